// The child's faults, Windows side: the tests that need them are POSIX only, and Windows has
// no per-process switch of user or limits of the same kind.
#include <cstdio>

#include "child_faults.h"

namespace zavo_test {
namespace {

bool Unsupported(const char* what) {
  std::fprintf(stderr, "%s: not offered on Windows\n", what);
  return false;
}

}  // namespace

bool BecomeUser(const std::string&) { return Unsupported("change the user"); }
bool LimitOpenFiles(const std::string&) { return Unsupported("limit the open files"); }
bool LimitAddressSpace(const std::string&) { return Unsupported("limit the address space"); }
bool EnterNewPidNamespace() { return Unsupported("enter a new pid namespace"); }
bool FailFolderFlushes(const std::string&) { return Unsupported("fail folder flushes"); }
bool FailStatusOfFilesEndingIn(const std::string&) { return Unsupported("fail status reads"); }

}  // namespace zavo_test
