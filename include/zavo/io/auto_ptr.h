// CVAutoPtr: the single-owner pointer_ in which factories hand out ports.
#pragma once

#include <type_traits>

namespace Korrin {

// Owns the object it was built from (when that is not null) and deletes it, through its virtual
// destructor, when it goes away. Moving hands the ownership on; it cannot be copied. An empty
// CVAutoPtr is how a factory reports failure.
template <class T>
class CVAutoPtr {
public:
  // Empty.
  CVAutoPtr() noexcept = default;
  // Owns `object` unless it is null.
  explicit CVAutoPtr(T* object) noexcept : owns_(object != nullptr), pointer_(object) {}
  // Takes the other's object over; the other is left empty.
  CVAutoPtr(CVAutoPtr&& other) noexcept : CVAutoPtr(other.release()) {}
  // Takes over the object of a CVAutoPtr to a derived class; the other is left empty.
  template <class U>
  requires std::is_convertible_v<U*, T*> CVAutoPtr(CVAutoPtr<U>&& other)
  noexcept : CVAutoPtr(other.release()) {}
  // Deletes the object held, then takes the other's over; the other is left empty.
  CVAutoPtr& operator=(CVAutoPtr&& other) noexcept {
    if (this != &other) Reset(other.release());
    return *this;
  }
  CVAutoPtr(const CVAutoPtr&) = delete;
  CVAutoPtr& operator=(const CVAutoPtr&) = delete;
  ~CVAutoPtr() { Reset(nullptr); }

  // The object held, or null.
  [[nodiscard]] T* get() const noexcept { return pointer_; }
  // Calls through the object held.
  T* operator->() const noexcept { return pointer_; }
  // The object held.
  T& operator*() const noexcept { return *pointer_; }
  // True while an object is held.
  explicit operator bool() const noexcept { return pointer_ != nullptr; }

  // Gives the object up without deleting it; the CVAutoPtr is empty afterwards.
  T* release() noexcept {
    T* const held = pointer_;
    owns_ = false;
    pointer_ = nullptr;
    return held;
  }

private:
  void Reset(T* replacement) noexcept {
    if (owns_ && pointer_ != nullptr) delete pointer_;
    owns_ = replacement != nullptr;
    pointer_ = replacement;
  }

  bool owns_ = false;
  T* pointer_ = nullptr;
};

}  // namespace Korrin
