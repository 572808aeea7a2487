// Changing the process's environment from a test, on every platform.
#pragma once

namespace zavo_test {

// Sets the variable to `value` (UTF-8, may be empty), or removes it when `value` is null. The
// change is seen both by the runtime library's getenv and by the system's own environment
// block, which the library reads on Windows.
void SetEnvironment(const char* name, const char* value);

}  // namespace zavo_test
