// NUL-terminated UTF-16 helpers and string duplication.
#include "zavo/strings/wide_cstring.h"

#include <cstddef>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "zavo/frame/exceptions.h"
#include "zavo/frame/result_codes.h"

namespace Korrin::StringUtils {
namespace {

using Units = std::char_traits<char16_t>;

// Turns a null argument into a kErr_NullPointer exception, which lets the functions that call it
// use their pointers without a further test.
void RequireNotNull(const void* pointer) {
  if (pointer == nullptr) throw Zavo::ZavoVRException(kErr_NullPointer);
}

// Adds 32 to 'A' through 'Z' alone: u'Q' (0x51) becomes u'q' (0x71), while an accented capital
// comes back unchanged.
char16_t FoldAsciiCapital(char16_t unit) {
  return (unit >= u'A' && unit <= u'Z') ? static_cast<char16_t>(unit + (u'a' - u'A')) : unit;
}

}  // namespace

// A count of 0 stands for the whole source. A terminator follows the copied units, so the
// destination needs count + 1 units: u"abcd" with count 2 gives u"ab". A nonzero count must not
// exceed what the source holds.
char16_t* VWCopy(char16_t* destination, const char16_t* source, unsigned long long count) {
  RequireNotNull(destination);
  RequireNotNull(source);
  if (count == 0) count = Units::length(source);
  const auto units = static_cast<std::size_t>(count);
  destination[units] = u'\0';
  Units::copy(destination, source, units);
  return destination;
}

unsigned long long VWLen(const char16_t* text) {
  RequireNotNull(text);
  return Units::length(text);
}

char16_t* VWStrcat(char16_t* destination, const char16_t* source) {
  RequireNotNull(destination);
  RequireNotNull(source);
  // The extra unit carries the source's terminator along; the destination needs room for both
  // lengths plus one.
  Units::copy(destination + Units::length(destination), source, Units::length(source) + 1);
  return destination;
}

unsigned char VWIsEqual(const char16_t* a, const char16_t* b, unsigned char ignoreCase) {
  RequireNotNull(a);
  RequireNotNull(b);
  const std::u16string_view left(a);
  const std::u16string_view right(b);
  // Folding maps one unit to one unit, so texts of different lengths cannot match in either mode.
  if (left.size() != right.size()) return 0;
  if (ignoreCase == 0) return left == right ? 1 : 0;
  for (std::size_t index = 0; index < left.size(); ++index) {
    if (FoldAsciiCapital(left[index]) != FoldAsciiCapital(right[index])) return 0;
  }
  return 1;
}

// The caller owns the copy and releases it with delete[]; null gives null, not an exception.
char* StringDuplicate(const char* text) {
  if (text == nullptr) return nullptr;
  const std::size_t size = std::strlen(text) + 1;
  char* copy = new char[size];
  std::memcpy(copy, text, size);
  return copy;
}

char16_t* StringDuplicate(const char16_t* text) {
  if (text == nullptr) return nullptr;
  const std::size_t length = Units::length(text);
  // Saturating, so that an impossible size fails in the allocator (an array new larger than
  // the address space throws std::bad_array_new_length) instead of wrapping to a small one.
  const std::size_t units = length < std::numeric_limits<std::size_t>::max() ? length + 1 : length;
  auto* copy = new char16_t[units];
  Units::copy(copy, text, units);
  return copy;
}

}  // namespace Korrin::StringUtils
