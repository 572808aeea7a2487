// The process's native locale.
#pragma once

#include <locale>

#include "ostrum/export.h"

namespace ostrum {

// Access to the process's native locale.
class OSTRUM_API Locale {
public:
  // The locale the environment names (as `std::locale("")`), made once. When the environment
  // names a locale that is not installed, the classic locale. Never throws.
  static const std::locale& Native();
};

}  // namespace ostrum
