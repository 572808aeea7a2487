// Narrow text, POSIX side.
//
// The system code page is the codeset of the environment's locale (LC_ALL, LC_CTYPE, LANG),
// read at each call through newlocale so that the process locale is never touched, and
// converted with iconv. The runtime library's conversions use the current locale as setlocale
// left it; wchar_t is UTF-32 here, so characters are converted one at a time and counted in
// UTF-16 units. In the "C" locale glibc refuses every byte of 0x80 and above, where the Windows
// runtime widens it: that is this platform's answer and is kept.
#include "platform/code_page.h"

#include <iconv.h>
#include <langinfo.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

#include "platform/scoped_generic.h"
#include "platform/unicode_codec.h"

namespace sys {
namespace {

constexpr const char* kUTF16Native =
    std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

// The locale name that governs LC_CTYPE in the environment, by POSIX's precedence: LC_ALL,
// then LC_CTYPE, then LANG, the first that is set and not empty; else the "C" locale.
const char* EnvironmentCTypeLocaleName() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return "C";
}

std::string CodesetOfLocale(const char* name) {
  locale_t locale = newlocale(LC_CTYPE_MASK, name, static_cast<locale_t>(nullptr));
  if (locale == static_cast<locale_t>(nullptr)) {
    // A locale that the environment names but that is not installed: the "C" locale, as
    // setlocale(LC_ALL, "") would fall back to.
    locale = newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(nullptr));
  }
  if (locale == static_cast<locale_t>(nullptr)) return "ANSI_X3.4-1968";
  std::string codeset = nl_langinfo_l(CODESET, locale);
  freelocale(locale);
  return codeset;
}

// The environment's codeset. Making a locale object costs tens of microseconds, so each thread
// keeps the answer for the locale name it last saw; reading the name is cheap.
const std::string& EnvironmentCodeset() {
  thread_local std::string lastName;
  thread_local std::string lastCodeset;
  const char* name = EnvironmentCTypeLocaleName();
  if (lastCodeset.empty() || lastName != name) {
    lastCodeset = CodesetOfLocale(name);
    lastName = name;
  }
  return lastCodeset;
}

struct ConversionTraits {
  using Value = iconv_t;
  // iconv_open fails with (iconv_t)-1.
  // NOLINTNEXTLINE(performance-no-int-to-ptr)
  static Value InvalidValue() { return reinterpret_cast<iconv_t>(-1); }
  static int Close(Value conversion) { return iconv_close(conversion); }
};

class Converter {
public:
  Converter(const char* to, const char* from) : conversion_(iconv_open(to, from)) {}

  [[nodiscard]] bool valid() const { return conversion_.valid(); }

  // Converts all of `input` into `output` (bytes), growing it as needed; false when a
  // character is invalid or has no form in the target.
  bool Convert(const char* input, std::size_t inputBytes, std::string& output) {
    output.resize(inputBytes * 2 + 8);
    char* in = const_cast<char*>(input);  // iconv's historical signature; it does not write
    std::size_t inLeft = inputBytes;
    std::size_t produced = 0;
    bool flushing = false;
    for (;;) {
      char* out = output.data() + produced;
      std::size_t outLeft = output.size() - produced;
      const std::size_t result = flushing
                                     ? iconv(conversion_.get(), nullptr, nullptr, &out, &outLeft)
                                     : iconv(conversion_.get(), &in, &inLeft, &out, &outLeft);
      produced = output.size() - outLeft;
      if (result != static_cast<std::size_t>(-1)) {
        // The second pass writes the shift sequence that returns a stateful target to its
        // initial state.
        if (flushing) break;
        flushing = true;
        continue;
      }
      if (errno != E2BIG) return false;
      output.resize(output.size() * 2);
    }
    output.resize(produced);
    return true;
  }

private:
  ScopedGeneric<ConversionTraits> conversion_;
};

String16 FromNativeUTF16Bytes(const std::string& bytes) {
  String16 text(bytes.size() / sizeof(char16_t), u'\0');
  std::memcpy(text.data(), bytes.data(), text.size() * sizeof(char16_t));
  return text;
}

bool IsUnicodeScalar(wchar_t character) {
  // A negative character becomes a number past 0x10FFFF, which is refused below.
  // NOLINTNEXTLINE(bugprone-signed-char-misuse)
  const auto codePoint = static_cast<std::uint32_t>(character);
  return codePoint <= 0x10FFFF && !unicode::IsSurrogate(codePoint);
}

}  // namespace

std::optional<String16> SystemCodePageToUTF16(const char* text) {
  if (text == nullptr) return std::nullopt;
  const std::string& codeset = EnvironmentCodeset();
  Converter converter(kUTF16Native, codeset.c_str());
  std::string bytes;
  if (!converter.valid() || !converter.Convert(text, std::strlen(text), bytes)) {
    return std::nullopt;
  }
  return FromNativeUTF16Bytes(bytes);
}

std::optional<StringA> UTF16ToSystemCodePage(const String16& text) {
  const std::string& codeset = EnvironmentCodeset();
  Converter converter(codeset.c_str(), kUTF16Native);
  std::string bytes;
  if (!converter.valid() || !converter.Convert(reinterpret_cast<const char*>(text.data()),
                                               text.size() * sizeof(char16_t), bytes)) {
    return std::nullopt;
  }
  return bytes;
}

bool SystemCodePageIsUTF8() { return EnvironmentCodeset() == "UTF-8"; }

long long MultibyteToUTF16(const char* source, char16_t* destination, std::size_t limit) {
  if (source == nullptr) return -1;
  std::mbstate_t state{};
  const char* cursor = source;
  // mbrtowc may look at up to this many bytes; counting the terminator keeps it inside the text.
  std::size_t available = std::strlen(source) + 1;
  std::size_t written = 0;
  for (;;) {
    wchar_t character = 0;
    const std::size_t length = std::mbrtowc(&character, cursor, available, &state);
    if (length == static_cast<std::size_t>(-1) || length == static_cast<std::size_t>(-2)) {
      return -1;
    }
    if (length == 0) {
      if (destination != nullptr && written < limit) destination[written] = u'\0';
      break;
    }
    if (!IsUnicodeScalar(character)) return -1;
    char16_t units[2];
    const std::size_t width = unicode::EncodeUTF16(static_cast<char32_t>(character), units);
    if (destination != nullptr) {
      if (written + width > limit) break;
      std::copy_n(units, width, destination + written);
    }
    written += width;
    cursor += length;
    available -= length;
  }
  return static_cast<long long>(written);
}

long long UTF16ToMultibyte(const char16_t* source, char* destination, std::size_t limit) {
  if (source == nullptr) return -1;
  std::mbstate_t state{};
  char bytes[MB_LEN_MAX];
  std::size_t written = 0;
  const char16_t* const end = source + std::char_traits<char16_t>::length(source);
  for (const char16_t* cursor = source;;) {
    if (cursor == end) {
      // The terminator, after the shift sequence (if any) that ends a stateful encoding; the
      // shift bytes count, the terminator does not.
      const std::size_t length = std::wcrtomb(bytes, L'\0', &state);
      if (length == static_cast<std::size_t>(-1) || written + length > limit) break;
      if (destination != nullptr) std::memcpy(destination + written, bytes, length);
      written += length - 1;
      break;
    }
    const char16_t* next = cursor;
    const char32_t codePoint = unicode::DecodeUTF16(next, end);
    if (unicode::IsSurrogate(codePoint)) return -1;  // unpaired: no character to convert
    const std::size_t length = std::wcrtomb(bytes, static_cast<wchar_t>(codePoint), &state);
    if (length == static_cast<std::size_t>(-1)) return -1;
    if (written + length > limit) break;
    if (destination != nullptr) std::memcpy(destination + written, bytes, length);
    written += length;
    cursor = next;
  }
  return static_cast<long long>(written);
}

std::size_t MultibyteMaxLength() { return MB_CUR_MAX; }

}  // namespace sys
