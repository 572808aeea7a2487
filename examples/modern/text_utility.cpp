// A text utility with the modern interface: UTF-8 in, UTF-16 for the library, messages with
// typed placeholders, and Base64 that refuses damaged text.
#include <cstddef>
#include <cstdio>
#include <span>
#include <string>

#include "zavo/modern.h"

// An example stops at its first error: the exception's text, which the runtime prints when it
// ends the program, is what the reader needs.
// NOLINTNEXTLINE(bugprone-exception-escape)
int main() {
  const std::string title = "Caf\xC3\xA9 at dawn";  // UTF-8, as most code holds text
  const std::u16string wide = zavo::to_utf16(title);

  const std::u16string line =
      zavo::format(u"^1: take ^2 of ^3, ^4 s, id ^5", wide, 3, 12u, 12.5, zavo::hex{0xBEEF});
  std::printf("%s\n", zavo::to_utf8(line).c_str());

  const std::u16string encoded = zavo::base64_encode(std::as_bytes(std::span(title)));
  const auto decoded = zavo::base64_decode(encoded);
  std::printf("Base64 of %zu bytes: %zu characters, %s\n", title.size(), encoded.size(),
              decoded && decoded->size() == title.size() ? "decoded back" : "BROKEN");
  std::printf("\"A\" is %s\n", zavo::base64_decode(u"A") ? "ACCEPTED" : "refused");

  std::error_code error;
  static_cast<void>(zavo::format(error, u"^2", 1));
  std::printf("a missing argument: %s\n", error.message().c_str());
  return decoded && !zavo::base64_decode(u"A") && error ? 0 : 1;
}
