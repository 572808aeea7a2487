// Not built into a test program: the modern_headers_under_clang test hands it to clang, which
// must read the whole modern face and the templates a user instantiates first (formatting with
// arguments among them) without an error.
#include <system_error>

#include "zavo/modern.h"

std::u16string FormatWithArguments() {
  std::error_code error;
  return zavo::format(error, u"^0 of ^1 at ^2", 3, u"takes", 2.5);
}

std::u16string FormatOrThrow() { return zavo::format(u"^0 ^1", 42u, std::u16string(u"frames")); }
