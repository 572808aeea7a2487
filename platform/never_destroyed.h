// An object made in place that is never destroyed: for a process-wide table that static
// objects may still use while the process ends, after the table's own destructor would have
// run. A static NeverDestroyed<T> has a trivial destructor, so no exit-time code touches it.
#pragma once

#include <memory>
#include <new>
#include <utility>

namespace sys {

template <typename T>
class NeverDestroyed {
public:
  template <typename... Arguments>
  explicit NeverDestroyed(Arguments&&... arguments) {
    std::construct_at(reinterpret_cast<T*>(storage_), std::forward<Arguments>(arguments)...);
  }
  NeverDestroyed(const NeverDestroyed&) = delete;
  NeverDestroyed& operator=(const NeverDestroyed&) = delete;

  T* get() { return std::launder(reinterpret_cast<T*>(storage_)); }
  T& operator*() { return *get(); }

private:
  alignas(T) unsigned char storage_[sizeof(T)];
};

}  // namespace sys
