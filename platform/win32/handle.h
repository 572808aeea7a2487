// Windows handles that close themselves: kernel handles (files, events) and folder searches.
#pragma once

#include "platform/error.h"
#include "platform/scoped_generic.h"
#include "platform/win32/last_error.h"
#include "platform/win32/windows_api.h"

namespace sys::win32 {

// CreateFileW answers INVALID_HANDLE_VALUE on failure, CreateEventA a null handle: neither is
// closed. Close gives Error::kNone or the error of a close that failed (a delayed write may
// only show there).
struct HandleTraits {
  using Value = HANDLE;
  static Value InvalidValue() { return nullptr; }
  static bool IsValid(Value handle) { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }
  static Error Close(Value handle) { return CloseHandle(handle) ? Error::kNone : LastError(); }
};
using Handle = ScopedGeneric<HandleTraits>;

// A search from FindFirstFileW or FindFirstFileExW, ended by FindClose.
struct FindHandleTraits {
  using Value = HANDLE;
  static Value InvalidValue() { return INVALID_HANDLE_VALUE; }
  static Error Close(Value handle) { return FindClose(handle) ? Error::kNone : LastError(); }
};
using FindHandle = ScopedGeneric<FindHandleTraits>;

}  // namespace sys::win32
