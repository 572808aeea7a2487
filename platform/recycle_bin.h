// Deleting through the shell, which can send files to the recycle bin.
#pragma once

#include <cstdint>

#include "ostrum/types.h"
#include "platform/error.h"

namespace sys {

inline constexpr std::uint32_t kShellSilent = 0x4;           // FOF_SILENT
inline constexpr std::uint32_t kShellNoConfirmation = 0x10;  // FOF_NOCONFIRMATION
inline constexpr std::uint32_t kShellAllowUndo = 0x40;       // FOF_ALLOWUNDO
inline constexpr std::uint32_t kShellNoErrorUi = 0x400;      // FOF_NOERRORUI

// SHFileOperationW with the operation delete (3) on a list of paths (each NUL-terminated, the
// list ended by a second NUL), no owner window and no target; kNone on success. With
// kShellAllowUndo every path goes to the recycle bin. The POSIX side sends them to the
// freedesktop.org trash of their volume and supports only that form: without kShellAllowUndo
// it refuses (kNotSupported), since the library never asks for a plain delete here.
[[nodiscard]] Error ShellDelete(const char16_t* pathList, std::uint32_t flags);

}  // namespace sys
