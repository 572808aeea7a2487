// The library locale. A function-local static, so that it is made on first use from the native
// locale and no other file's static initialisation can see it unmade.
#include "ostrum/locale.h"
#include "zavo/strings/conversions.h"

namespace Korrin::StringUtils {
namespace {

std::locale& LibraryLocale() {
  static std::locale locale(ostrum::Locale::Native());
  return locale;
}

}  // namespace

void InitVLocale(const std::locale& locale) { LibraryLocale() = locale; }

const std::locale& VLocale() { return LibraryLocale(); }

}  // namespace Korrin::StringUtils
