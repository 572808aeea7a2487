// The process's native locale.
#include "ostrum/locale.h"

#include <exception>

namespace ostrum {
namespace {

std::locale MakeNativeLocale() noexcept {
  try {
    return std::locale("");
  } catch (const std::exception&) {
    // The environment names a locale that is not installed.
    return std::locale::classic();
  }
}

}  // namespace

const std::locale& Locale::Native() {
  static const std::locale native = MakeNativeLocale();
  return native;
}

}  // namespace ostrum
