// Changes of the process's environment or locale that are put back when the object goes away.
#pragma once

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>

#include "test_environment.h"

namespace zavo_test {

class ScopedEnvironmentVariable {
public:
  // Sets the variable, or unsets it when `value` is null.
  ScopedEnvironmentVariable(const char* name, const char* value) : name_(name) {
    if (const char* previous = std::getenv(name)) previous_ = previous;
    SetEnvironment(name, value);
  }
  ~ScopedEnvironmentVariable() {
    SetEnvironment(name_.c_str(), previous_ ? previous_->c_str() : nullptr);
  }
  ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
  ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

private:
  std::string name_;
  std::optional<std::string> previous_;
};

// Switches the runtime library's character-type locale, as a program's setlocale would.
class ScopedCTypeLocale {
public:
  explicit ScopedCTypeLocale(const char* name) {
    const char* current = std::setlocale(LC_CTYPE, nullptr);
    previous_ = current != nullptr ? current : "C";
    applied_ = std::setlocale(LC_CTYPE, name) != nullptr;
  }
  ~ScopedCTypeLocale() { std::setlocale(LC_CTYPE, previous_.c_str()); }
  ScopedCTypeLocale(const ScopedCTypeLocale&) = delete;
  ScopedCTypeLocale& operator=(const ScopedCTypeLocale&) = delete;

  [[nodiscard]] bool applied() const { return applied_; }

private:
  std::string previous_;
  bool applied_ = false;
};

}  // namespace zavo_test
