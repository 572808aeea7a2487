// The fault tests' system side, Windows: no small volumes, FIFOs or user switch to be had
// from a test; a child is timed with WaitForSingleObject.
#include <windows.h>

#include <utility>

#include "registrar_faults.h"

namespace zavo_test {

SmallVolume::SmallVolume(std::filesystem::path folder, unsigned long long)
    : folder_(std::move(folder)), why_("no memory-backed volume can be mounted on Windows") {}

SmallVolume::~SmallVolume() = default;

bool SmallVolume::Resize(unsigned long long) { return false; }

bool MakeFifo(const std::filesystem::path&) { return false; }

bool RunningAsRoot() { return false; }

std::string ProcessNamespaceTag() { return {}; }

std::string WhyAddressSpaceCannotBeLimited() { return "Windows has no address-space limit"; }

ChildRun FinishRegistrarChildWithin(StartedChild child, int seconds, bool& ended) {
  const HANDLE process = LongToHandle(child.process);
  ended = WaitForSingleObject(process, static_cast<DWORD>(seconds) * 1000) == WAIT_OBJECT_0;
  return ended ? FinishRegistrarChild(child) : KillRegistrarChild(child);
}

}  // namespace zavo_test
