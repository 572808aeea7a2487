// The UTF-8 number reader.
#include <charconv>
#include <limits>
#include <string_view>
#include <system_error>

#include "ostrum/string_stream.h"

namespace ostrum {
namespace {

bool IsSpace(char8_t unit) {
  return unit == u8' ' || unit == u8'\t' || unit == u8'\n' || unit == u8'\v' || unit == u8'\f' ||
         unit == u8'\r';
}

bool IsDigit(char8_t unit) { return unit >= u8'0' && unit <= u8'9'; }

// The decimal number at the start of a text, as far as it is well formed.
struct NumberPrefix {
  std::size_t length = 0;  // 0 when there is no number
  // Where the first significant digit stands: the value lies in [10^(m-1), 10^m). Only its
  // sign matters, to tell a value that overflowed from one that underflowed.
  long long magnitude = 0;
  bool reachedEnd = false;  // the scan ran to the end of the text
};

constexpr long long kExponentLimit = 100000;  // far beyond any double; stops the sum growing

std::size_t SkipDigits(std::u8string_view text, std::size_t position) {
  while (position < text.size() && IsDigit(text[position])) ++position;
  return position;
}

std::size_t SkipZeros(std::u8string_view text, std::size_t position, std::size_t end) {
  while (position < end && text[position] == u8'0') ++position;
  return position;
}

long long ReadExponent(std::u8string_view text, std::size_t begin, std::size_t end) {
  long long exponent = 0;
  for (std::size_t index = begin; index < end && exponent < kExponentLimit; ++index) {
    exponent = exponent * 10 + (text[index] - u8'0');
  }
  return exponent;
}

// Reads [+-]digits[.digits] or [+-].digits, then an exponent (e|E)[+-]digits only when it has
// digits: "1e" is the number 1 followed by "e".
NumberPrefix ScanNumber(std::u8string_view text) {
  NumberPrefix prefix;
  std::size_t position = 0;
  if (position < text.size() && (text[position] == u8'+' || text[position] == u8'-')) ++position;

  const std::size_t integerStart = position;
  position = SkipDigits(text, position);
  bool hasDigits = position > integerStart;
  prefix.magnitude = static_cast<long long>(position - SkipZeros(text, integerStart, position));
  if (position < text.size() && text[position] == u8'.') {
    const std::size_t fractionStart = position + 1;
    const std::size_t fractionEnd = SkipDigits(text, fractionStart);
    hasDigits = hasDigits || fractionEnd > fractionStart;
    position = fractionEnd;
    if (prefix.magnitude == 0) {
      prefix.magnitude =
          -static_cast<long long>(SkipZeros(text, fractionStart, fractionEnd) - fractionStart);
    }
  }
  if (!hasDigits) {
    prefix.reachedEnd = position == text.size();
    return prefix;
  }

  if (position < text.size() && (text[position] == u8'e' || text[position] == u8'E')) {
    std::size_t exponentStart = position + 1;
    const bool negative = exponentStart < text.size() && text[exponentStart] == u8'-';
    if (exponentStart < text.size() && (text[exponentStart] == u8'+' || negative)) {
      ++exponentStart;
    }
    const std::size_t exponentEnd = SkipDigits(text, exponentStart);
    if (exponentEnd > exponentStart) {
      const long long exponent = ReadExponent(text, exponentStart, exponentEnd);
      prefix.magnitude += negative ? -exponent : exponent;
      position = exponentEnd;
    }
  }
  prefix.length = position;
  prefix.reachedEnd = position == text.size();
  return prefix;
}

}  // namespace

// NOLINTNEXTLINE(modernize-pass-by-value): the exported signature takes a reference
iUTF8StringStream::iUTF8StringStream(const String8& text) : text_(text) {}

iUTF8StringStream& iUTF8StringStream::operator>>(double& value) {
  if (fail_ || bad_) return *this;
  while (position_ < text_.size() && IsSpace(text_[position_])) ++position_;
  if (position_ == text_.size()) {
    // Nothing left to read: as the standard sentry, the value is left alone.
    eof_ = true;
    fail_ = true;
    return *this;
  }

  const std::u8string_view rest(text_.data() + position_, text_.size() - position_);
  const NumberPrefix prefix = ScanNumber(rest);
  eof_ = prefix.reachedEnd;
  if (prefix.length == 0) {
    value = 0.0;
    fail_ = true;
    return *this;
  }

  // from_chars takes no leading '+'.
  const char* first = reinterpret_cast<const char*>(rest.data());
  const char* const last = first + prefix.length;
  if (*first == '+') ++first;
  double parsed = 0.0;
  const auto result = std::from_chars(first, last, parsed, std::chars_format::general);
  position_ += prefix.length;

  if (result.ec == std::errc::result_out_of_range) {
    const bool negative = *first == '-';
    if (prefix.magnitude > 0) {
      // As the standard extraction: the largest finite value, and the fail flag.
      parsed =
          negative ? std::numeric_limits<double>::lowest() : std::numeric_limits<double>::max();
      fail_ = true;
    } else {
      parsed = negative ? -0.0 : 0.0;
    }
  } else if (result.ec != std::errc{} || result.ptr != last) {
    // The scan and from_chars disagree on what a number is; treat the text as not a number.
    parsed = 0.0;
    fail_ = true;
  }
  value = parsed;
  return *this;
}

}  // namespace ostrum
