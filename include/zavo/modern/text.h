// Text for new code: UTF-8 held in std::string or std::u8string and UTF-16 in std::u16string,
// type-safe placeholder substitution, and Base64 over bytes. Each function hands its work to
// the legacy function that holds the rule (Korrin::StringUtils, Korrin::Encode and Decode).
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "zavo/export.h"
#include "zavo/frame/exceptions.h"
#include "zavo/modern/errors.h"
#include "zavo/strings/base64.h"
#include "zavo/strings/conversions.h"
#include "zavo/strings/placeholders.h"

namespace zavo {

namespace detail {

// In a catch block: the exception being handled as an error code, for the non-throwing forms.
inline std::error_code CurrentFailure() noexcept {
  try {
    throw;
  } catch (const Zavo::ZavoVRException& failure) {
    return make_error_code(failure.GetResultCode());
  } catch (const std::bad_alloc&) {
    return make_error_code(kErr_OutOfMemory);
  } catch (...) {
    return make_error_code(kErr_Failed);
  }
}

// The bytes of a std::string as UTF-8 code units.
inline std::u8string_view AsUtf8(std::string_view text) noexcept {
  return {reinterpret_cast<const char8_t*>(text.data()), text.size()};
}

}  // namespace detail

// --- UTF-8 and UTF-16 ---
// Malformed input becomes U+FFFD, one per maximal bad subpart, as the legacy conversions do.

// UTF-8 as UTF-16.
[[nodiscard]] inline std::u16string to_utf16(std::u8string_view utf8) {
  return Korrin::StringUtils::VUTF8ToUTF16(String8(utf8));
}
// UTF-8 in a std::string, as most code holds it.
[[nodiscard]] inline std::u16string to_utf16(std::string_view utf8) {
  return to_utf16(detail::AsUtf8(utf8));
}
// UTF-16 to UTF-8.
[[nodiscard]] inline std::u8string to_u8string(std::u16string_view utf16) {
  return Korrin::StringUtils::VUTF16ToUTF8(String16(utf16));
}
// UTF-8 in a std::string.
[[nodiscard]] inline std::string to_utf8(std::u16string_view utf16) {
  const std::u8string utf8 = to_u8string(utf16);
  return std::string(reinterpret_cast<const char*>(utf8.data()), utf8.size());
}

// --- Validating UTF-8 to UTF-16 ---
// The same conversion for text that must be well-formed: the first malformed sequence (an
// overlong form, an encoded surrogate, a value above U+10FFFF, a stray continuation byte or a
// sequence cut short by the end of the text) fails the call, and its byte offset is reported.
// A U+FFFD written in the text is well-formed and converts as itself.

// Malformed UTF-8: kErr_BadParameter, and where in the text the first malformed sequence
// starts, in bytes.
class utf8_error : public std::system_error {
public:
  // The error for a malformed sequence at byte `offset`.
  explicit utf8_error(std::size_t offset)
      : std::system_error(make_error_code(kErr_BadParameter),
                          "malformed UTF-8 at byte " + std::to_string(offset)),
        offset_(offset) {}
  // The byte offset of the first malformed sequence.
  [[nodiscard]] std::size_t offset() const noexcept { return offset_; }

private:
  std::size_t offset_;
};

// The UTF-16 text, or an empty string with `error` set: kErr_BadParameter when the text is
// malformed, kErr_OutOfMemory when the result does not fit in memory. `offset` receives the
// byte offset of the first malformed sequence, or the text's size when there is none.
[[nodiscard]] ZAVO_API std::u16string to_utf16_strict(std::u8string_view utf8,
                                                      std::error_code& error,
                                                      std::size_t& offset) noexcept;
// UTF-8 in a std::string.
[[nodiscard]] inline std::u16string to_utf16_strict(std::string_view utf8, std::error_code& error,
                                                    std::size_t& offset) noexcept {
  return to_utf16_strict(detail::AsUtf8(utf8), error, offset);
}
// As above, throwing utf8_error for malformed text (std::bad_alloc when out of memory).
[[nodiscard]] inline std::u16string to_utf16_strict(std::u8string_view utf8) {
  std::error_code error;
  std::size_t offset = 0;
  std::u16string text = to_utf16_strict(utf8, error, offset);
  if (error == make_error_code(kErr_OutOfMemory)) throw std::bad_alloc();
  if (error) throw utf8_error(offset);
  return text;
}
// UTF-8 in a std::string.
[[nodiscard]] inline std::u16string to_utf16_strict(std::string_view utf8) {
  return to_utf16_strict(detail::AsUtf8(utf8));
}

// --- Placeholder substitution ---

// An unsigned 32-bit number shown in hexadecimal: format(u"^1", hex{255}) gives "ff".
struct hex {
  // The number shown.
  std::uint32_t value;
};

namespace detail {

// The message as the legacy engine takes it: NUL-terminated. Made from a literal or a
// std::u16string without a copy.
class MessageText {
public:
  // NOLINTNEXTLINE(google-explicit-constructor): implicit on purpose
  MessageText(const char16_t* text) noexcept : text_(text) {}
  // NOLINTNEXTLINE(google-explicit-constructor): implicit on purpose
  MessageText(const std::u16string& text) noexcept : text_(text.c_str()) {}
  [[nodiscard]] const char16_t* c_str() const noexcept { return text_; }

private:
  const char16_t* text_;
};

// The character types; signed and unsigned char are std::int8_t and std::uint8_t, numbers.
template <class T>
inline constexpr bool kIsCharacter =
    std::is_same_v<T, char> || std::is_same_v<T, wchar_t> || std::is_same_v<T, char8_t> ||
    std::is_same_v<T, char16_t> || std::is_same_v<T, char32_t>;

template <class T>
inline constexpr bool kIsNumberInteger =
    std::is_integral_v<T> && !kIsCharacter<T> && !std::is_same_v<T, bool>;

// Each supported argument type: the type letter the engine reads it with, what the argument
// is held as while the two calls of the engine run (Hold), and the value that goes through
// the varargs (Pass). Characters and bool are refused, since it is unclear whether they mean
// a number or a character. Other types have no letter (see format_argument).
template <class T>
struct Argument {};

template <class T>
requires std::is_floating_point_v<T> &&(sizeof(T) <= sizeof(double)) struct Argument<T> {
  static constexpr unsigned char kLetter = 'd';
  static T Hold(T value) { return value; }
  static double Pass(T value) { return value; }
};

// Integers of up to 32 bits go to the engine as they are.
template <class T>
requires kIsNumberInteger<T> && std::is_signed_v<T> &&(sizeof(T) <= 4) struct Argument<T> {
  static constexpr unsigned char kLetter = 'i';
  static T Hold(T value) { return value; }
  static std::int32_t Pass(T value) { return value; }
};
template <class T>
requires kIsNumberInteger<T> && std::is_unsigned_v<T> &&(sizeof(T) <= 4) struct Argument<T> {
  static constexpr unsigned char kLetter = 'u';
  static T Hold(T value) { return value; }
  static std::uint32_t Pass(T value) { return value; }
};

// The engine has no letter for wider integers (std::size_t, 64-bit numbers): they are written
// here in decimal, as the engine writes the narrower ones, and go to it as text.
template <class T>
requires kIsNumberInteger<T> &&(sizeof(T) > 4) && (sizeof(T) <= 8) struct Argument<T> {
  static constexpr unsigned char kLetter = 'w';
  static std::u16string Hold(T value) {
    char digits[24];
    char* const end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return std::u16string(&digits[0], end);
  }
  static const char16_t* Pass(const std::u16string& text) { return text.c_str(); }
};

template <>
struct Argument<hex> {
  static constexpr unsigned char kLetter = 'h';
  static hex Hold(hex value) { return value; }
  static std::uint32_t Pass(hex value) { return value.value; }
};

// UTF-16 text: a pointer or a std::u16string is passed where it is; a view is not
// NUL-terminated and travels as a copy.
template <>
struct Argument<const char16_t*> {
  static constexpr unsigned char kLetter = 'w';
  static const char16_t* Hold(const char16_t* text) { return text; }
  static const char16_t* Pass(const char16_t* text) { return text; }
};
template <>
struct Argument<char16_t*> : Argument<const char16_t*> {};
template <>
struct Argument<std::u16string> {
  static constexpr unsigned char kLetter = 'w';
  static const std::u16string* Hold(const std::u16string& text) { return &text; }
  static const char16_t* Pass(const std::u16string* text) { return text->c_str(); }
};
template <>
struct Argument<std::u16string_view> {
  static constexpr unsigned char kLetter = 'w';
  static std::u16string Hold(std::u16string_view text) { return std::u16string(text); }
  static const char16_t* Pass(const std::u16string& text) { return text.c_str(); }
};

// UTF-8 text goes to the engine converted, malformed sequences replaced as to_utf16 does.
template <>
struct Argument<std::string_view> {
  static constexpr unsigned char kLetter = 'w';
  static std::u16string Hold(std::string_view text) { return to_utf16(text); }
  static const char16_t* Pass(const std::u16string& text) { return text.c_str(); }
};
template <>
struct Argument<std::string> : Argument<std::string_view> {};
// A null pointer stays null, which the engine refuses as it refuses a null UTF-16 string.
template <>
struct Argument<const char*> {
  static constexpr unsigned char kLetter = 'w';
  static std::optional<std::u16string> Hold(const char* text) {
    if (text == nullptr) return std::nullopt;
    return to_utf16(std::string_view(text));
  }
  static const char16_t* Pass(const std::optional<std::u16string>& text) {
    return text ? text->c_str() : nullptr;
  }
};
template <>
struct Argument<char*> : Argument<const char*> {};

// An argument as a value: arrays (string literals) become pointers to const.
template <class T>
using Kind = std::decay_t<const T&>;

template <class T>
using Held = decltype(Argument<Kind<T>>::Hold(std::declval<const T&>()));

}  // namespace detail

// The types that format takes: floating-point numbers of at most double's size, integers of
// up to 64 bits (bool and the character types excepted; std::int8_t and std::uint8_t are
// numbers), zavo::hex, UTF-16 text (const char16_t*, std::u16string, std::u16string_view) and
// UTF-8 text (const char*, std::string, std::string_view). An argument of any other type does
// not compile.
template <class T>
concept format_argument = requires {
  detail::Argument<detail::Kind<T>>::kLetter;
};

namespace detail {

template <class... Args>
inline constexpr unsigned char kTypeLetters[] = {Argument<Kind<Args>>::kLetter..., 0};

template <class... Args>
ResultCode Substitute(const char16_t* message, char16_t* output, std::uint32_t& count,
                      const std::tuple<Held<Args>...>& held) {
  return [&]<std::size_t... Index>(std::index_sequence<Index...>) {
    return Korrin::StringUtils::VReplace(message, output, &count, kTypeLetters<Args...>,
                                         Argument<Kind<Args>>::Pass(std::get<Index>(held))...);
  }
  (std::index_sequence_for<Args...>{});
}

}  // namespace detail

// The message with "^1", "^2", ... replaced by the arguments' texts, as VReplace makes them
// ("^0" and '^' without digits stay a literal '^'); the type letters come from the argument
// types at compile time. Numbers: floating point with three fraction digits, integers in
// decimal, zavo::hex in hexadecimal; strings as they are. An empty message gives empty text.
// Fails with kErr_BadParameter for a placeholder beyond the arguments or a null string,
// kErr_NullPointer for a null message and kErr_OutOfMemory when the text does not fit in
// memory.
//
// The non-throwing form takes the error code first, since the arguments come last.
template <format_argument... Args>
[[nodiscard]] std::u16string format(std::error_code& error, detail::MessageText message,
                                    const Args&... args) noexcept {
  error.clear();
  if (message.c_str() == nullptr) {
    error = make_error_code(kErr_NullPointer);
    return {};
  }
  if (*message.c_str() == u'\0') return {};
  try {
    // Braces, not parentheses: clang 14 reads "held(Hold(args)...)" as declaring a function.
    const std::tuple<detail::Held<Args>...> held{
        detail::Argument<detail::Kind<Args>>::Hold(args)...};
    std::uint32_t count = 0;
    if (detail::Failed(detail::Substitute<Args...>(message.c_str(), nullptr, count, held), error)) {
      return {};
    }
    // The engine writes count units and a terminator, which the string keeps room for.
    std::u16string text(count, u'\0');
    if (detail::Failed(detail::Substitute<Args...>(message.c_str(), text.data(), count, held),
                       error)) {
      return {};
    }
    return text;
  } catch (...) {
    error = detail::CurrentFailure();
    return {};
  }
}

template <format_argument... Args>
// As above, throwing std::system_error where that form sets the error code.
[[nodiscard]] std::u16string format(detail::MessageText message, const Args&... args) {
  std::error_code error;
  std::u16string text = format(error, message, args...);
  detail::ThrowIfFailed(error, "zavo::format");
  return text;
}

// A UTF-8 message gives UTF-8 text: the same substitution, the message converted to UTF-16
// and the result back, malformed sequences replaced as to_utf16 does.
template <format_argument... Args>
[[nodiscard]] std::string format(std::error_code& error, std::string_view message,
                                 const Args&... args) noexcept {
  try {
    const std::u16string wide = to_utf16(message);
    const std::u16string text = format(error, wide, args...);
    return to_utf8(text);
  } catch (...) {
    error = detail::CurrentFailure();
    return {};
  }
}

template <format_argument... Args>
// As above, throwing std::system_error where that form sets the error code.
[[nodiscard]] std::string format(std::string_view message, const Args&... args) {
  std::error_code error;
  std::string text = format(error, message, args...);
  detail::ThrowIfFailed(error, "zavo::format");
  return text;
}

// --- Base64 ---

// Where the encoder puts its "\r\n" line breaks.
enum class base64_layout {
  // A break after the first 4 characters, then after every 76, as Korrin::Encode writes it
  // (with a break at the end when the last line is full).
  legacy,
  // One line, no break.
  single_line,
  // A break after every 76 characters, none at the end (MIME).
  mime,
};

// Which line breaks the strict decoder takes.
enum class base64_breaks {
  // Exactly those base64_encode writes in the legacy layout, or none at all.
  legacy,
  // Those of any layout above, each break "\r\n" or "\n", and one more break at the end
  // (as a file of Base64 text has). Line lengths are still checked: a text with breaks must
  // keep to the legacy or the MIME layout.
  any_layout,
};

// Standard Base64 with '=' padding, in the chosen layout.
[[nodiscard]] ZAVO_API std::u16string base64_encode(std::span<const std::byte> bytes,
                                                    base64_layout layout = base64_layout::legacy);
// The bytes of a std::string (which need not be text).
[[nodiscard]] ZAVO_API std::u16string base64_encode(std::string_view bytes,
                                                    base64_layout layout = base64_layout::legacy);

// The bytes of Base64 text, or nothing when the text is not exactly what base64_encode makes
// of some bytes, with the line breaks `breaks` allows: any other character, a misplaced line
// break, missing or misplaced padding, or a last group with bits set beyond its bytes is
// refused. The forgiving decoder of the legacy interface (Korrin::Decode) stays as it is.
[[nodiscard]] ZAVO_API std::optional<std::vector<std::byte>> base64_decode(
    std::u16string_view text, base64_breaks breaks = base64_breaks::legacy);
// Base64 text held in 8-bit characters (UTF-8 or ASCII).
[[nodiscard]] ZAVO_API std::optional<std::vector<std::byte>> base64_decode(
    std::string_view text, base64_breaks breaks = base64_breaks::legacy);

}  // namespace zavo
