// The running process's paths: its executable, and changing its current folder (reading it is
// in platform/current_directory.h).
#pragma once

#include <cstdint>

#include "ostrum/types.h"
#include "platform/error.h"

namespace sys {

// GetModuleFileNameW with no module: the executable's full path; empty when unknown.
String16 ExecutablePath();
// SetCurrentDirectoryW.
[[nodiscard]] Error SetCurrentFolder(const String16& path);

}  // namespace sys
