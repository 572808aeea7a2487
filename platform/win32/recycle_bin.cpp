// Deleting through the shell, Windows side: SHFileOperationW, which with FOF_ALLOWUNDO sends
// the files to the recycle bin.
#include "platform/recycle_bin.h"

#include "platform/error.h"
#include "platform/win32/windows_api.h"

// After <windows.h>, which the header above brings in.
#include <shellapi.h>

namespace sys {

Error ShellDelete(const char16_t* pathList, std::uint32_t flags) {
  static_assert(kShellSilent == FOF_SILENT && kShellNoConfirmation == FOF_NOCONFIRMATION &&
                kShellAllowUndo == FOF_ALLOWUNDO && kShellNoErrorUi == FOF_NOERRORUI);
  SHFILEOPSTRUCTW operation{};
  operation.hwnd = nullptr;
  operation.wFunc = FO_DELETE;
  operation.pFrom = win32::Wide(pathList);
  operation.pTo = nullptr;
  operation.fFlags = static_cast<FILEOP_FLAGS>(flags);
  const int result = SHFileOperationW(&operation);
  if (result != 0) return ErrorFromNumber(static_cast<std::uint32_t>(result));
  // A user (or, silently, the shell) may stop the operation part way: not a success.
  return operation.fAnyOperationsAborted ? Error::kCancelled : Error::kNone;
}

}  // namespace sys
