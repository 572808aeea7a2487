// Base64 in the layouts other programs write, on the library's encoder and decoder. The encoder
// writes the legacy layout; the other layouts are made from it in place, moving the characters
// to close up its breaks and, for MIME, putting them back every 76 characters. The strict
// decoder first checks the text in one pass (alphabet, padding, unused bits, line breaks),
// and then leaves the decoding to the forgiving decoder, which on checked text gives exactly
// the bytes encoded.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "zavo/modern/text.h"
#include "zavo/strings/base64.h"

namespace zavo {
namespace {

// Characters in the first line of the legacy layout, and in every full line after it (and in
// every full MIME line).
constexpr std::size_t kFirstLegacyLine = 4;
constexpr std::size_t kFullLine = 76;
constexpr std::size_t kBreakUnits = 2;

// Rewrites legacy-layout text in place with a "\r\n" after every `width` characters (none at
// the end), or with no break at all when `width` is 0. Every character lands at or before its
// place in the legacy text, and each break written lands on units already read, so a single
// forward pass over the string does it.
void Relayout(std::u16string& text, std::size_t width) {
  char16_t* const data = text.data();
  const char16_t* in = data;
  const char16_t* const end = data + text.size();
  char16_t* out = data;
  std::size_t column = 0;
  std::size_t line = kFirstLegacyLine;
  while (in != end) {
    std::size_t run = std::min(line, static_cast<std::size_t>(end - in));
    while (run != 0) {
      if (width != 0 && column == width) {
        *out++ = u'\r';
        *out++ = u'\n';
        column = 0;
      }
      const std::size_t take = width == 0 ? run : std::min(run, width - column);
      out = std::copy(in, in + take, out);
      in += take;
      run -= take;
      column += take;
    }
    in += std::min(kBreakUnits, static_cast<std::size_t>(end - in));
    line = kFullLine;
  }
  text.resize(static_cast<std::size_t>(out - data));
}

std::u16string Encode(const std::vector<unsigned char>& bytes, base64_layout layout) {
  std::u16string text = Korrin::Encode(bytes);
  switch (layout) {
    case base64_layout::legacy:
      break;
    case base64_layout::single_line:
      Relayout(text, 0);
      break;
    case base64_layout::mime:
      Relayout(text, kFullLine);
      break;
  }
  return text;
}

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
    kinds[static_cast<std::size_t>(kAlphabet[value])] = static_cast<std::uint8_t>(value);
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
  bool End(std::size_t length) const {
    if (pendingBreak_) return LastLine(pendingLength_, true);
    return LastLine(length, false);
  }

private:
  bool LastLine(std::size_t length, bool breakAfter) const {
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

// True when the units are Base64 text as base64_encode writes it, with the breaks `breaks`
// allows.
template <class Unit>
bool IsStrictBase64(std::basic_string_view<Unit> text, base64_breaks breaks) {
  LineCheck lines(breaks);
  std::size_t characters = 0;
  std::size_t lineLength = 0;
  std::size_t padding = 0;
  std::uint8_t lastValue = 0;
  for (std::size_t index = 0; index < text.size(); ++index) {
    const std::uint8_t kind = KindOf(static_cast<char16_t>(text[index]));
    if (kind < kPadding) {
      if (padding != 0 || !lines.Character()) return false;
      lastValue = kind;
    } else if (kind == kPadding) {
      if (!lines.Character()) return false;
      ++padding;
    } else if (kind == kCarriageReturn || kind == kLineFeed) {
      if (kind == kCarriageReturn) {
        if (index + 1 == text.size() || text[index + 1] != Unit('\n')) return false;
        ++index;
      } else if (breaks != base64_breaks::any_layout) {
        return false;
      }
      if (!lines.Break(lineLength)) return false;
      lineLength = 0;
      continue;
    } else {
      return false;
    }
    ++characters;
    ++lineLength;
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
  return Encode(std::vector<unsigned char>(first, first + bytes.size()), layout);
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
