// POSIX programs never run under Wine.
#include "test_platform.h"

namespace zavo_test {

bool RunningUnderWine() { return false; }

}  // namespace zavo_test
