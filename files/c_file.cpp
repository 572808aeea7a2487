// Files opened as the runtime library's streams.
#include "platform/c_file.h"

#include "zavo/files/folder.h"
#include "zavo/frame/result_codes.h"
#include "zavo/strings/conversions.h"

namespace Korrin::FileUtils {

// NOLINTNEXTLINE(performance-unnecessary-value-param): the exported signature takes a copy
std::FILE* OpenAsCFile(String16 path, const char* mode) {
  if (mode == nullptr) return nullptr;
  return sys::OpenCFile(path, StringUtils::VAsciiToUTF16(mode));
}

ResultCode CloseCFile(std::FILE* file) {
  if (file == nullptr) return kErr_FileClose;
  return std::fclose(file) == 0 ? 0 : kErr_FileClose;
}

}  // namespace Korrin::FileUtils
