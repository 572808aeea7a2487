// Reads typed values off the front of a fuzz input, so that one input can steer a target's
// choices (which operation, which format) and still give it text to parse.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace zavo_fuzz {

class FuzzInput {
public:
  FuzzInput(const std::uint8_t* data, std::size_t size) : next_(data), end_(data + size) {}

  bool empty() const { return next_ == end_; }
  std::size_t remaining() const { return static_cast<std::size_t>(end_ - next_); }

  // The next byte, or 0 once the input is used up.
  std::uint8_t TakeByte() { return empty() ? 0 : *next_++; }

  // The next value of the integer type, little-endian, zero-filled past the end.
  template <class Integer>
  Integer Take() {
    Integer value{};
    const std::size_t count = remaining() < sizeof value ? remaining() : sizeof value;
    std::memcpy(&value, next_, count);
    next_ += count;
    return value;
  }

  // At most `limit` bytes.
  std::string TakeBytes(std::size_t limit) {
    const std::size_t count = remaining() < limit ? remaining() : limit;
    std::string bytes(reinterpret_cast<const char*>(next_), count);
    next_ += count;
    return bytes;
  }

  // At most `limit` UTF-16 units, two bytes each.
  std::u16string TakeUnits(std::size_t limit) {
    const std::size_t count = remaining() / 2 < limit ? remaining() / 2 : limit;
    std::u16string units(count, u'\0');
    std::memcpy(units.data(), next_, count * 2);
    next_ += count * 2;
    return units;
  }

  // The rest as UTF-16 units, two bytes each (a last odd byte is dropped).
  std::u16string TakeRestAsUnits() {
    std::u16string units = TakeUnits(remaining() / 2);
    next_ = end_;
    return units;
  }

  std::u8string TakeRestAsBytes() {
    std::u8string bytes(reinterpret_cast<const char8_t*>(next_), remaining());
    next_ = end_;
    return bytes;
  }

private:
  const std::uint8_t* next_;
  const std::uint8_t* end_;
};

}  // namespace zavo_fuzz
