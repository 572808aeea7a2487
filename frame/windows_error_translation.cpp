// Windows error numbers as result codes.
#include "frame/windows_error_translation.h"

#include "zavo/frame/result_codes.h"

namespace Zavo {

ResultCode ResultCodeFromWindowsError(std::uint32_t windowsError) {
  switch (windowsError) {
    case 2:
    case 3:
      return kErr_PathNotFound;
    case 5:
      return kErr_AccessDenied;
    case 183:
      return kErr_AlreadyExists;
    default:
      return kErr_Generic;
  }
}

}  // namespace Zavo
