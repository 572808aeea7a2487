// The running process's paths: its executable and its current folder.
#pragma once

#include <cstdint>

#include "ostrum/types.h"

namespace sys {

// GetModuleFileNameW with no module: the executable's full path; empty when unknown.
String16 ExecutablePath();
// GetCurrentDirectoryW: without a trailing '\' (except for a root).
String16 CurrentFolder();
// SetCurrentDirectoryW.
std::uint32_t SetCurrentFolder(const String16& path);

}  // namespace sys
