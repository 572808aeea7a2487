// Changing the environment on POSIX: the runtime library's environment is the process's.
#include <cstdlib>

#include "test_environment.h"

namespace zavo_test {

void SetEnvironment(const char* name, const char* value) {
  if (value != nullptr) {
    ::setenv(name, value, 1);
  } else {
    ::unsetenv(name);
  }
}

}  // namespace zavo_test
