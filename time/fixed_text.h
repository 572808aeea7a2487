// A text builder in a fixed buffer on the stack: appending never allocates, and text beyond
// the capacity is dropped rather than written past the end.
#pragma once

#include <charconv>
#include <cstddef>
#include <string>

namespace Zavo::timetext {

template <class Char, std::size_t Capacity>
class FixedText {
public:
  // 7-bit text, widened unit for unit.
  FixedText& Append(const char* ascii) {
    while (*ascii != '\0') Append(*ascii++);
    return *this;
  }
  FixedText& Append(char ascii) {
    if (size_ < Capacity) units_[size_++] = static_cast<Char>(ascii);
    return *this;
  }
  // Decimal, with a leading "-" when negative.
  FixedText& AppendInteger(long long value) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    return AppendRange(digits, result.ptr);
  }
  // As a narrow stream writes a double at its default settings: six significant digits, the
  // shorter of fixed and scientific notation, no trailing zeros (printf's %g), independent of
  // any locale.
  FixedText& AppendDefaultDouble(double value) {
    char digits[32];
    const auto result =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 6);
    return AppendRange(digits, result.ptr);
  }

  [[nodiscard]] std::size_t size() const { return size_; }
  [[nodiscard]] const Char* data() const { return units_; }
  [[nodiscard]] std::basic_string<Char> ToString() const {
    return std::basic_string<Char>(units_, size_);
  }
  // The text with a terminating zero (the buffer keeps one unit beyond the capacity for it).
  const Char* TerminatedText() {
    units_[size_] = Char(0);
    return units_;
  }

private:
  FixedText& AppendRange(const char* first, const char* last) {
    while (first != last) Append(*first++);
    return *this;
  }

  Char units_[Capacity + 1];
  std::size_t size_ = 0;
};

}  // namespace Zavo::timetext
