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
  CVAutoPtr() noexcept = default;
  explicit CVAutoPtr(T* object) noexcept : owns_(object != nullptr), pointer_(object) {}
  CVAutoPtr(CVAutoPtr&& other) noexcept : CVAutoPtr(other.release()) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> CVAutoPtr(CVAutoPtr<U>&& other)
  noexcept : CVAutoPtr(other.release()) {}
  CVAutoPtr& operator=(CVAutoPtr&& other) noexcept {
    if (this != &other) Reset(other.release());
    return *this;
  }
  CVAutoPtr(const CVAutoPtr&) = delete;
  CVAutoPtr& operator=(const CVAutoPtr&) = delete;
  ~CVAutoPtr() { Reset(nullptr); }

  T* get() const noexcept { return pointer_; }
  T* operator->() const noexcept { return pointer_; }
  T& operator*() const noexcept { return *pointer_; }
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
