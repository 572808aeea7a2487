// The host's interfaces, as the library calls them. Virtual-table order is part of the contract.
#pragma once

#include <cstdint>

#include "zavo/types.h"

namespace Korrin {

// The root of the host's interfaces: reference counting and interface lookup.
class IVUnknown {
public:
  // Stores the interface named by `id` at `out`, or returns a failure when there is none.
  virtual ResultCode QueryInterface(const _VGUID& id, void** out) = 0;
  // Adds a reference; returns the new count.
  virtual std::uint32_t AddRef() = 0;
  // Drops a reference; returns the lowered count.
  virtual std::uint32_t Release() = 0;

protected:
  ~IVUnknown() = default;
};

// The host's services manager: lends named, versioned services.
class IVServicesManager : public IVUnknown {
public:
  // Stores the service's pointer at `service` and returns 0 when the service is lent.
  virtual ResultCode AcquireService(const char* name, std::int32_t version, void** service) = 0;
  // Gives back a service taken with AcquireService.
  virtual ResultCode ReleaseService(const char* name, std::int32_t version, void** service) = 0;

protected:
  ~IVServicesManager() = default;
};

// One entry of the host folder service. With a null buffer it stores the length of its answer
// in `count`; with a buffer it fills it, NUL-terminated.
using HostFolderEntry = void (*)(char16_t* buffer, std::uint32_t* count);

// The host folder service ("Korr Host Service", version 2): entries numbered from 0.
struct HostFolderService {
  // Entries 0 to 3, which the library does not call.
  HostFolderEntry reserved0to3[4];
  HostFolderEntry GetWritersFolder;        // 4
  HostFolderEntry GetCodecsFolder;         // 5
  HostFolderEntry GetSystemPresetsFolder;  // 6
  // Entries 7 to 13, which the library does not call.
  HostFolderEntry reserved7to13[7];
  HostFolderEntry GetCacheFolder;                // 14
  HostFolderEntry GetFiltersFolder;              // 15
  HostFolderEntry GetPostEncoderCommandsFolder;  // 16
  // Entries 17 and 18, which the library does not call.
  HostFolderEntry reserved17to18[2];
  HostFolderEntry GetReadersFolder;  // 19
};

// Holds one reference to an interface of the IVUnknown family, COM style: taking a pointer
// adds a reference, copying adds one, destruction releases one.
template <class T>
class CVSmartI {
public:
  // Holds nothing.
  CVSmartI() = default;
  // Takes a reference to `pointer` (none for a null pointer).
  explicit CVSmartI(T* pointer) : pointer_(pointer) {
    if (pointer_ != nullptr) pointer_->AddRef();
  }
  // Shares the other's interface, adding a reference.
  CVSmartI(const CVSmartI& other) : CVSmartI(other.pointer_) {}
  // Takes the other's reference over; the other is left empty.
  CVSmartI(CVSmartI&& other) noexcept : pointer_(other.pointer_) { other.pointer_ = nullptr; }
  // Takes the other's reference, releasing the one held before.
  CVSmartI& operator=(CVSmartI other) noexcept {
    T* previous = pointer_;
    pointer_ = other.pointer_;
    other.pointer_ = previous;
    return *this;
  }
  ~CVSmartI() {
    if (pointer_ != nullptr) {
      pointer_->Release();
      pointer_ = nullptr;
    }
  }

  // The interface held, or null.
  [[nodiscard]] T* get() const { return pointer_; }
  // Calls through the interface held.
  T* operator->() const { return pointer_; }

private:
  T* pointer_ = nullptr;
};

}  // namespace Korrin
