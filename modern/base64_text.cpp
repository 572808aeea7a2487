// Base64 in the layouts other programs write, on the library's encoders and decoder. The strict
// decoder first checks the text in one pass (alphabet, padding, unused bits, line breaks),
// and then leaves the decoding to the forgiving decoder, which on checked text gives exactly
// the bytes encoded.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/vector_path.h"
#include "strings/base64_layouts.h"
#include "zavo/modern/text.h"
#include "zavo/strings/base64.h"

namespace zavo {
namespace {

// Characters in the first line of the legacy layout, and in every full line after it (and in
// every full MIME line).
constexpr std::size_t kFirstLegacyLine = 4;
constexpr std::size_t kFullLine = 76;

// The value of each Base64 character, and marks for the other units the check tells apart.
constexpr std::uint8_t kPadding = 64;
constexpr std::uint8_t kCarriageReturn = 65;
constexpr std::uint8_t kLineFeed = 66;
constexpr std::uint8_t kForeign = 67;
constexpr std::array<std::uint8_t, 128> MakeKinds() {
  constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::array<std::uint8_t, 128> kinds{};
  kinds.fill(kForeign);
  for (std::size_t value = 0; value < 64; ++value) {
    kinds[static_cast<unsigned char>(kAlphabet[value])] = static_cast<std::uint8_t>(value);
  }
  kinds['='] = kPadding;
  kinds['\r'] = kCarriageReturn;
  kinds['\n'] = kLineFeed;
  return kinds;
}
constexpr std::array<std::uint8_t, 128> kKinds = MakeKinds();

std::uint8_t KindOf(char16_t unit) { return unit < kKinds.size() ? kKinds[unit] : kForeign; }

// The line lengths seen so far, checked as each line ends. A line is checked as inside the text
// once more text follows its break; the last line (with or without a break after it) at the end.
class LineCheck {
public:
  explicit LineCheck(base64_breaks breaks) : breaks_(breaks) {}

  // A break after `length` characters. False when it cannot stand there.
  bool Break(std::size_t length) {
    if (length == 0 || pendingBreak_) return false;  // an empty line
    pendingBreak_ = true;
    pendingLength_ = length;
    return true;
  }

  // A character after a break: the line before it is one inside the text. The first such
  // line is 4 characters in the legacy layout and a full line in MIME; every later one is full.
  bool Character() {
    if (!pendingBreak_) return true;
    pendingBreak_ = false;
    if (lines_++ != 0) return pendingLength_ == kFullLine;
    return pendingLength_ == kFirstLegacyLine ||
           (breaks_ == base64_breaks::any_layout && pendingLength_ == kFullLine);
  }

  // The end of the text, `length` characters after the last break.
  [[nodiscard]] bool End(std::size_t length) const {
    if (pendingBreak_) return LastLine(pendingLength_, true);
    return LastLine(length, false);
  }

private:
  [[nodiscard]] bool LastLine(std::size_t length, bool breakAfter) const {
    // A single line may be as long as it is, with a break after it or (legacy) without.
    if (lines_ == 0 && (breaks_ == base64_breaks::any_layout || !breakAfter)) return true;
    if (breaks_ == base64_breaks::any_layout) return length <= kFullLine;
    // Exactly as the legacy encoder ends: a break after a full line, and after no other.
    const std::size_t full = lines_ == 0 ? kFirstLegacyLine : kFullLine;
    return length <= full && breakAfter == (length == full);
  }

  base64_breaks breaks_;
  std::size_t lines_ = 0;  // lines followed by more text
  bool pendingBreak_ = false;
  std::size_t pendingLength_ = 0;
};

// True for 'A'-'Z', 'a'-'z', '0'-'9', '+' and '/', computed in 16 bits without a branch or a
// table, so that a loop over a block of units becomes vector compares.
template <class Unit>
bool IsPlain(Unit unit) {
  const auto value = static_cast<std::uint16_t>(static_cast<std::make_unsigned_t<Unit>>(unit));
  const auto letter = static_cast<std::uint16_t>((value | 0x20) - 'a');
  const auto digit = static_cast<std::uint16_t>(value - '0');
  return (letter < 26) | (digit < 10) | (value == '+') | (value == '/');
}

// True when the `kCount` units are plain, with one test at the end so that the loop becomes
// vector compares.
template <std::size_t kCount, class Unit>
[[gnu::always_inline]] inline bool AllPlain(const Unit* units) {
  std::uint16_t foreign = 0;
  for (std::size_t index = 0; index < kCount; ++index) {
    foreign |= static_cast<std::uint16_t>(!IsPlain(units[index]));
  }
  return foreign == 0;
}

// True when the 76 units of a full line are plain: five blocks of 16, the last one overlapping
// the fourth so as to end with the line.
template <class Unit>
bool IsPlainLine(const Unit* units) {
  static_assert(kFullLine > 64 && kFullLine <= 80);
  // Every block is looked at, without a branch between them.
  const bool first = AllPlain<16>(units);
  const bool second = AllPlain<16>(units + 16);
  const bool third = AllPlain<16>(units + 32);
  const bool fourth = AllPlain<16>(units + 48);
  const bool last = AllPlain<16>(units + kFullLine - 16);
  return first & second & third & fourth & last;
}

// The number of plain characters from `units` on: blocks of 16 while they are plain, then one
// at a time.
template <class Unit>
std::size_t PlainRun(const Unit* units, std::size_t size) {
  constexpr std::size_t kBlock = 16;
  std::size_t run = 0;
  while (size - run >= kBlock && AllPlain<kBlock>(units + run)) run += kBlock;
  while (run < size && IsPlain(units[run])) ++run;
  return run;
}

// The units of the line break at `index` ("\r\n", or "\n" where `breaks` takes it), or 0
// for none.
template <class Unit>
std::size_t BreakAt(std::basic_string_view<Unit> text, std::size_t index, base64_breaks breaks) {
  if (text[index] == Unit('\r'))
    return index + 1 < text.size() && text[index + 1] == Unit('\n') ? 2 : 0;
  return text[index] == Unit('\n') && breaks == base64_breaks::any_layout ? 1 : 0;
}

// True when the units are Base64 text as base64_encode writes it, with the breaks `breaks`
// allows. Runs of plain characters, most of the text, are skipped in blocks; the line and
// padding rules apply at the units between them.
template <class Unit>
bool IsStrictBase64(std::basic_string_view<Unit> text, base64_breaks breaks) {
  LineCheck lines(breaks);
  std::size_t characters = 0;
  std::size_t lineLength = 0;
  std::size_t padding = 0;
  std::uint8_t lastValue = 0;
  std::size_t index = 0;
  while (index < text.size()) {
    // Most lines are full lines of plain characters: one step each.
    while (lineLength == 0 && text.size() - index > kFullLine && IsPlainLine(text.data() + index)) {
      const std::size_t breakUnits = BreakAt(text, index + kFullLine, breaks);
      if (breakUnits == 0) break;
      if (padding != 0 || !lines.Character() || !lines.Break(kFullLine)) return false;
      characters += kFullLine;
      lastValue = KindOf(static_cast<char16_t>(text[index + kFullLine - 1]));
      index += kFullLine + breakUnits;
    }
    if (index == text.size()) break;
    const std::size_t run = PlainRun(text.data() + index, text.size() - index);
    if (run != 0) {
      if (padding != 0 || !lines.Character()) return false;
      index += run;
      characters += run;
      lineLength += run;
      lastValue = KindOf(static_cast<char16_t>(text[index - 1]));
      continue;
    }
    const std::uint8_t kind = KindOf(static_cast<char16_t>(text[index++]));
    if (kind == kPadding) {
      if (!lines.Character()) return false;
      ++padding;
      ++characters;
      ++lineLength;
      continue;
    }
    if (kind == kCarriageReturn) {
      if (index == text.size() || text[index] != Unit('\n')) return false;
      ++index;
    } else if (kind != kLineFeed || breaks != base64_breaks::any_layout) {
      return false;
    }
    if (!lines.Break(lineLength)) return false;
    lineLength = 0;
  }
  if (characters % 4 != 0 || padding > 2 || !lines.End(lineLength)) return false;
  // The bits of the last character beyond the group's bytes must be clear.
  const std::uint8_t unusedBits = padding == 2 ? 0x0F : padding == 1 ? 0x03 : 0x00;
  return (lastValue & unusedBits) == 0;
}

std::optional<std::vector<std::byte>> DecodeChecked(const String16& text) {
  const std::vector<unsigned char> decoded = Korrin::Decode(text);
  const auto* const first = reinterpret_cast<const std::byte*>(decoded.data());
  return std::vector<std::byte>(first, first + decoded.size());
}

}  // namespace

std::u16string base64_encode(std::span<const std::byte> bytes, base64_layout layout) {
  const auto* const first = reinterpret_cast<const unsigned char*>(bytes.data());
  switch (layout) {
    case base64_layout::single_line:
      return Korrin::base64::EncodeInLayout(
          first, bytes.size(), Korrin::base64::Layout::kSingleLine, sys::FastestVectorPath());
    case base64_layout::mime:
      return Korrin::base64::EncodeInLayout(first, bytes.size(), Korrin::base64::Layout::kMime,
                                            sys::FastestVectorPath());
    case base64_layout::legacy:
      break;
  }
  return Korrin::Encode(std::vector<unsigned char>(first, first + bytes.size()));
}

std::u16string base64_encode(std::string_view bytes, base64_layout layout) {
  return base64_encode(std::as_bytes(std::span(bytes)), layout);
}

std::optional<std::vector<std::byte>> base64_decode(std::u16string_view text,
                                                    base64_breaks breaks) {
  if (!IsStrictBase64(text, breaks)) return std::nullopt;
  return DecodeChecked(String16(text));
}

std::optional<std::vector<std::byte>> base64_decode(std::string_view text, base64_breaks breaks) {
  if (!IsStrictBase64(text, breaks)) return std::nullopt;
  return DecodeChecked(String16(text.begin(), text.end()));
}

}  // namespace zavo
