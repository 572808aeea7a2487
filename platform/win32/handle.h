// A Windows handle that closes itself.
#pragma once

#include "platform/win32/windows_api.h"

namespace sys::win32 {

class Handle {
public:
  Handle() = default;
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() { Close(); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  Handle(Handle&& other) noexcept : handle_(other.release()) {}
  Handle& operator=(Handle&& other) noexcept {
    if (this != &other) {
      Close();
      handle_ = other.release();
    }
    return *this;
  }

  HANDLE get() const { return handle_; }
  // CreateFileW answers INVALID_HANDLE_VALUE on failure, CreateEventA a null handle.
  bool valid() const { return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE; }
  HANDLE release() {
    HANDLE handle = handle_;
    handle_ = nullptr;
    return handle;
  }
  // Closes now; false when the system reports a failure (a delayed write may only show here).
  bool Close() {
    if (!valid()) return true;
    const BOOL closed = CloseHandle(handle_);
    handle_ = nullptr;
    return closed != FALSE;
  }

private:
  HANDLE handle_ = nullptr;
};

}  // namespace sys::win32
