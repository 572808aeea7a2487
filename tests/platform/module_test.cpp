// The table of loaded modules outlives the static objects that release modules at exit.
#include "platform/module.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/process_paths.h"

namespace {

// An object of static lifetime made before the first module was loaded is destroyed after
// the seam's own state: releasing its module then must still work.
struct ModuleHolder {
  sys::ModuleHandle module = nullptr;
  ~ModuleHolder() {
    if (module != nullptr && !sys::FreeModule(module)) ::_exit(3);
  }
};

[[noreturn]] void LoadIntoAHolderAndExit() {
  static ModuleHolder holder;
  holder.module = sys::LoadModule(sys::ExecutablePath(), sys::ModuleLoadMode::kDataOnly);
  if (holder.module == nullptr) ::_exit(4);
  std::exit(0);
}

TEST(ModuleTableTest, OutlivesStaticObjectsThatReleaseModulesAtExit) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process, no module loaded yet
  EXPECT_EXIT(LoadIntoAHolderAndExit(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
