// One owner for every kind of system handle: descriptors, Windows handles, find handles,
// streams. A traits type says what the handle is and how it goes:
//
//   struct Traits {
//     using Value = ...;                 // the handle type
//     static Value InvalidValue();       // what an owner that holds nothing holds
//     static R Close(Value value);       // gives the handle back; R{} means it went cleanly
//     static bool IsValid(Value value);  // optional: for kinds with more than one invalid value
//   };
//
// The owner is move-only and closes what it holds when it goes, so that no path out of a
// function leaks a handle. It costs nothing over the bare handle.
#pragma once

#include <utility>

namespace sys {

template <typename Traits>
class ScopedGeneric {
public:
  using Value = typename Traits::Value;
  using CloseResult = decltype(Traits::Close(Traits::InvalidValue()));

  ScopedGeneric() = default;
  explicit ScopedGeneric(Value value) noexcept : value_(value) {}
  ~ScopedGeneric() { reset(); }
  ScopedGeneric(ScopedGeneric&& other) noexcept : value_(other.release()) {}
  ScopedGeneric& operator=(ScopedGeneric&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }
  ScopedGeneric(const ScopedGeneric&) = delete;
  ScopedGeneric& operator=(const ScopedGeneric&) = delete;

  [[nodiscard]] Value get() const noexcept { return value_; }
  [[nodiscard]] bool valid() const noexcept { return IsValid(value_); }
  explicit operator bool() const noexcept { return valid(); }

  // Gives up ownership without closing.
  [[nodiscard]] Value release() noexcept { return std::exchange(value_, Traits::InvalidValue()); }

  // Closes what is held, if anything, and takes `value` in its place. A failing close has no
  // one to tell here: callers that must know use Close().
  void reset(Value value = Traits::InvalidValue()) noexcept {
    const Value old = std::exchange(value_, value);
    if (IsValid(old)) static_cast<void>(Traits::Close(old));
  }

  // Where a function that opens stores its new handle; anything held before is closed first.
  [[nodiscard]] Value* out() noexcept {
    reset();
    return &value_;
  }

  // Closes now and gives the close's result (a write may only fail when its file is closed);
  // CloseResult{} when nothing was held.
  [[nodiscard]] CloseResult Close() noexcept {
    if (!valid()) return CloseResult{};
    return Traits::Close(release());
  }

private:
  static bool IsValid(Value value) noexcept {
    if constexpr (requires { Traits::IsValid(value); }) {
      return Traits::IsValid(value);
    } else {
      return value != Traits::InvalidValue();
    }
  }

  Value value_ = Traits::InvalidValue();
};

}  // namespace sys
