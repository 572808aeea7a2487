// The host's localized string dictionary, borrowed once and handed to every component that asks.
#include "zavo/frame/dictionary.h"

#include "zavo/frame/exceptions.h"
#include "zavo/frame/result_codes.h"

namespace Zavo {
namespace {

constexpr const char* kDictionaryServiceName = "Zavo Tolk Service";
constexpr std::int32_t kDictionaryServiceVersion = 0;

// The place the manager stores the dictionary in, and may clear on release. No lock: the host
// sets it before components ask for it and gives it back after they are done.
void* gDictionary = nullptr;

}  // namespace

// A second call borrows the service again and overwrites the pointer.
// NOLINTNEXTLINE(performance-unnecessary-value-param): the exported signature takes a copy
ResultCode InitTolkDict(Korrin::CVSmartI<Korrin::IVServicesManager> manager) {
  // Without a manager there is nothing to borrow from: the same failure as a refusal.
  if (manager.get() == nullptr) throw eTolkDictInitFail();
  const ResultCode result =
      manager->AcquireService(kDictionaryServiceName, kDictionaryServiceVersion, &gDictionary);
  if (result != 0) throw eTolkDictInitFail();
  return 0;
}

// The pointer is left to the manager, which may clear it through the place it is given.
// NOLINTNEXTLINE(performance-unnecessary-value-param): the exported signature takes a copy
ResultCode TerminateTolkDict(Korrin::CVSmartI<Korrin::IVServicesManager> manager) {
  if (manager.get() == nullptr) return kErr_NullPointer;
  return manager->ReleaseService(kDictionaryServiceName, kDictionaryServiceVersion, &gDictionary);
}

ZavoTolkService* GetDictionary() { return static_cast<ZavoTolkService*>(gDictionary); }

}  // namespace Zavo
