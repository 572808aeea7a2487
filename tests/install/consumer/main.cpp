// Calls the installed library across its boundary: the frame with a host that lends nothing,
// an exception thrown inside the library and caught here by its type, and the core support
// library. Exits non-zero on the first surprise.
#include <cstdio>

#include "ostrum/utility.h"
#include "zavo/frame.h"
#include "zavo/strings.h"

namespace {

class LendsNothing final : public Korrin::IVServicesManager {
public:
  virtual ~LendsNothing() = default;
  ResultCode QueryInterface(const Korrin::_VGUID&, void** out) override {
    *out = nullptr;
    return kErr_NoInterface;
  }
  std::uint32_t AddRef() override { return 1; }
  std::uint32_t Release() override { return 1; }
  ResultCode AcquireService(const char*, std::int32_t, void**) override { return kErr_Failed; }
  ResultCode ReleaseService(const char*, std::int32_t, void**) override { return 0; }
};

int Fail(const char* what) {
  std::fprintf(stderr, "consumer: %s\n", what);
  return 1;
}

}  // namespace

int main() {
  LendsNothing host;
  if (ZavoFoundation::Initialize(&host) != 0) return Fail("Initialize did not return 0");
  if (!Zavo::Paths::CacheFolder().empty()) return Fail("a folder without a folder service");
  ZavoFoundation::Terminate(&host);

  try {
    static_cast<void>(Korrin::StringUtils::VWLen(nullptr));
    return Fail("VWLen(nullptr) did not throw");
  } catch (const Zavo::ZavoVRException& error) {
    if (error.GetResultCode() != kErr_NullPointer) return Fail("wrong code in the exception");
  }

  if (ostrum::utility::UTF16to8(u"ok") != u8"ok") return Fail("the core library's transcoder");
  std::puts("consumer: the installed library works");
  return 0;
}
