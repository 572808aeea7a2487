// Text for new code: UTF-8 held in std::string or std::u8string and UTF-16 in std::u16string,
// type-safe placeholder substitution, and Base64 over bytes. Each function hands its work to
// the legacy function that holds the rule (Korrin::StringUtils, Korrin::Encode and Decode).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "zavo/modern/errors.h"
#include "zavo/strings/base64.h"
#include "zavo/strings/conversions.h"
#include "zavo/strings/placeholders.h"

namespace zavo {

// --- UTF-8 and UTF-16 ---
// Malformed input becomes U+FFFD, one per maximal bad subpart, as the legacy conversions do.

[[nodiscard]] inline std::u16string to_utf16(std::u8string_view utf8) {
  return Korrin::StringUtils::VUTF8ToUTF16(String8(utf8));
}
// UTF-8 in a std::string, as most code holds it.
[[nodiscard]] inline std::u16string to_utf16(std::string_view utf8) {
  return to_utf16(std::u8string_view(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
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
  MessageText(const char16_t* text) : text_(text) {}
  // NOLINTNEXTLINE(google-explicit-constructor): implicit on purpose
  MessageText(const std::u16string& text) : text_(text.c_str()) {}
  [[nodiscard]] const char16_t* c_str() const { return text_; }

private:
  const char16_t* text_;
};

// The character types; signed and unsigned char are std::int8_t and std::uint8_t, numbers.
template <class T>
inline constexpr bool kIsCharacter =
    std::is_same_v<T, char> || std::is_same_v<T, wchar_t> || std::is_same_v<T, char8_t> ||
    std::is_same_v<T, char16_t> || std::is_same_v<T, char32_t>;

// Each supported argument type: its type letter and the value that goes through the varargs.
// Integers must fit 32 bits; characters and bool are refused, since it is unclear whether
// they mean a number or a character. Other types have no letter (see format_argument).
template <class T>
struct Argument {};
template <class T>
requires std::is_floating_point_v<T> &&(sizeof(T) <= sizeof(double)) struct Argument<T> {
  static constexpr unsigned char kLetter = 'd';
  static double Pass(T value) { return value; }
};
template <class T>
requires std::is_integral_v<T> && std::is_signed_v<T> &&
    (!kIsCharacter<T>)&&(sizeof(T) <= 4) struct Argument<T> {
  static constexpr unsigned char kLetter = 'i';
  static std::int32_t Pass(T value) { return value; }
};
template <class T>
requires std::is_integral_v<T> && std::is_unsigned_v<T> &&
    (!kIsCharacter<T>)&&(!std::is_same_v<T, bool>)&&(sizeof(T) <= 4) struct Argument<T> {
  static constexpr unsigned char kLetter = 'u';
  static std::uint32_t Pass(T value) { return value; }
};
template <>
struct Argument<hex> {
  static constexpr unsigned char kLetter = 'h';
  static std::uint32_t Pass(hex value) { return value.value; }
};
template <>
struct Argument<const char16_t*> {
  static constexpr unsigned char kLetter = 'w';
  static const char16_t* Pass(const char16_t* value) { return value; }
};
template <>
struct Argument<char16_t*> : Argument<const char16_t*> {};
template <>
struct Argument<std::u16string> {
  static constexpr unsigned char kLetter = 'w';
  static const char16_t* Pass(const std::u16string& value) { return value.c_str(); }
};
// A view is not NUL-terminated: it travels as a copy (see Held).
template <>
struct Argument<std::u16string_view> : Argument<std::u16string> {};

// What an argument is held as while the two calls of the engine run: a view becomes a
// terminated copy, a std::u16string is referred to, and everything else (numbers, pointers,
// string literals decayed to pointers) is held by value.
// An argument as a value: arrays (string literals) become pointers to const.
template <class T>
using Decayed = std::decay_t<const T&>;
template <class T>
using Held = std::conditional_t<std::is_same_v<Decayed<T>, std::u16string_view>, std::u16string,
                                std::conditional_t<std::is_same_v<Decayed<T>, std::u16string>,
                                                   const std::u16string&, Decayed<T>>>;
template <class T>
using Kind =
    std::conditional_t<std::is_same_v<Decayed<T>, std::u16string_view>, std::u16string, Decayed<T>>;

}  // namespace detail

// The types that format takes: floating-point numbers, integers of at most 32 bits (bool and
// the character types excepted; std::int8_t and std::uint8_t are numbers), zavo::hex, const
// char16_t*, std::u16string and std::u16string_view. An argument of any other type does not
// compile.
template <class T>
concept format_argument = requires {
  detail::Argument<detail::Kind<T>>::kLetter;
};

namespace detail {

template <class... Args>
inline constexpr unsigned char kTypeLetters[] = {Argument<Kind<Args>>::kLetter..., 0};

template <class... Held>
ResultCode Substitute(const char16_t* message, char16_t* output, std::uint32_t& count,
                      const unsigned char* types, const std::tuple<Held...>& arguments) {
  return std::apply(
      [&](const auto&... argument) {
        return Korrin::StringUtils::VReplace(
            message, output, &count, types,
            Argument<std::decay_t<decltype(argument)>>::Pass(argument)...);
      },
      arguments);
}

}  // namespace detail

// The message with "^1", "^2", ... replaced by the arguments' texts, as VReplace makes them
// ("^0" and '^' without digits stay a literal '^'); the type letters come from the argument
// types at compile time. Numbers: floating point with three fraction digits, integers in
// decimal, zavo::hex in hexadecimal; strings as they are. An empty message gives empty text.
// Fails with kErr_BadParameter for a placeholder beyond the arguments or a null string.
//
// The non-throwing form takes the error code first, since the arguments come last.
template <format_argument... Args>
[[nodiscard]] std::u16string format(std::error_code& error, detail::MessageText message,
                                    const Args&... args) {
  error.clear();
  if (*message.c_str() == u'\0') return {};
  const std::tuple<detail::Held<Args>...> held(args...);
  const unsigned char* const types = detail::kTypeLetters<Args...>;
  std::uint32_t count = 0;
  if (detail::Failed(detail::Substitute(message.c_str(), nullptr, count, types, held), error)) {
    return {};
  }
  // The engine writes count units and a terminator, which the string keeps room for.
  std::u16string text(count, u'\0');
  if (detail::Failed(detail::Substitute(message.c_str(), text.data(), count, types, held), error)) {
    return {};
  }
  return text;
}

template <format_argument... Args>
// As above, throwing std::system_error where that form sets the error code.
[[nodiscard]] std::u16string format(detail::MessageText message, const Args&... args) {
  std::error_code error;
  std::u16string text = format(error, message, args...);
  detail::ThrowIfFailed(error, "zavo::format");
  return text;
}

// --- Base64 ---

// Standard Base64 with '=' padding and a "\r\n" line break where Korrin::Encode puts them.
[[nodiscard]] inline std::u16string base64_encode(std::span<const std::byte> bytes) {
  const auto* first = reinterpret_cast<const unsigned char*>(bytes.data());
  return Korrin::Encode(std::vector<unsigned char>(first, first + bytes.size()));
}

// The bytes of Base64 text, or nothing when the text is not exactly what base64_encode makes
// of some bytes, with its line breaks or with none at all: any other character, a misplaced
// line break, missing or misplaced padding, or a last group with bits set beyond its bytes is
// refused. The forgiving decoder of the legacy interface (Korrin::Decode) stays as it is.
[[nodiscard]] inline std::optional<std::vector<std::byte>> base64_decode(std::u16string_view text) {
  const String16 given(text);
  const std::vector<unsigned char> decoded = Korrin::Decode(given);
  // Strict by comparison: the text must be the canonical encoding of what it decodes to.
  String16 canonical = Korrin::Encode(decoded);
  if (given.find_first_of(u"\r\n") == String16::npos)
    std::erase_if(canonical, [](char16_t unit) { return unit == u'\r' || unit == u'\n'; });
  if (canonical != given) return std::nullopt;
  const auto* first = reinterpret_cast<const std::byte*>(decoded.data());
  return std::vector<std::byte>(first, first + decoded.size());
}

}  // namespace zavo
