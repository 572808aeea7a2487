// Messages from outside through placeholder substitution, with arguments of every type letter.
// The measuring call and the filling call must agree, and the result must fit exactly the
// buffer the measure asks for (count + 1 units, allocated to that size so that the address
// sanitizer sees a single unit written beyond it).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz_check.h"
#include "fuzz_input.h"
#include "zavo/frame/exceptions.h"
#include "zavo/frame/result_codes.h"
#include "zavo/strings/placeholders.h"

namespace {

struct Arguments {
  double number;
  std::int32_t integer;
  std::uint32_t unsignedInteger;
  std::u16string first;
  std::u16string second;
};

constexpr int kPatternCount = 6;

// One call of VReplace with the type list of `pattern` and arguments that match it.
ResultCode Substitute(int pattern, const char16_t* message, char16_t* output, std::uint32_t* count,
                      const Arguments& a) {
  using Korrin::StringUtils::VReplace;
  const auto* types = [pattern] {
    static const char* const kTypes[kPatternCount] = {"", "w", "dihu", "wwiw", "iz", "uuuuuuuuuuu"};
    return reinterpret_cast<const unsigned char*>(kTypes[pattern]);
  }();
  switch (pattern) {
    case 0:
      return VReplace(message, output, count, types);
    case 1:
      return VReplace(message, output, count, types, a.first.c_str());
    case 2:
      return VReplace(message, output, count, types, a.number, a.integer, a.integer,
                      a.unsignedInteger);
    case 3:
      return VReplace(message, output, count, types, a.first.c_str(), a.second.c_str(), a.integer,
                      a.first.c_str());
    case 4:
      return VReplace(message, output, count, types, a.integer);
    default:
      return VReplace(message, output, count, types, 1u, 22u, 333u, 4444u, 5u, 6u, 7u, 8u, 9u,
                      a.unsignedInteger, 11u);
  }
}

std::u16string WithoutNul(std::u16string text) {
  for (char16_t& unit : text) {
    if (unit == u'\0') unit = u'^';
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zavo_fuzz::FuzzInput input(data, size);
  const int pattern = input.TakeByte() % kPatternCount;
  Arguments arguments{
      input.Take<double>(), input.Take<std::int32_t>(), input.Take<std::uint32_t>(), {}, {}};
  arguments.first = WithoutNul(input.TakeUnits(input.TakeByte() % 16));
  arguments.second = WithoutNul(input.TakeUnits(input.TakeByte() % 16));
  const std::u16string text = WithoutNul(input.TakeRestAsUnits());

  std::uint32_t count = 0;
  ResultCode measured = 0;
  try {
    measured = Substitute(pattern, text.c_str(), nullptr, &count, arguments);
  } catch (const Zavo::ZavoVRException&) {
    ZAVO_FUZZ_CHECK(false);  // only a null message may throw
  }
  if (measured != 0) {
    ZAVO_FUZZ_CHECK(measured == kErr_BadParameter);
    return 0;
  }

  auto exact = std::make_unique<char16_t[]>(std::size_t{count} + 1);
  std::uint32_t exactCount = count;
  ZAVO_FUZZ_CHECK(Substitute(pattern, text.c_str(), exact.get(), &exactCount, arguments) == 0);
  ZAVO_FUZZ_CHECK(exact[count] == u'\0');
  ZAVO_FUZZ_CHECK(exactCount == count);
  ZAVO_FUZZ_CHECK(std::char_traits<char16_t>::length(exact.get()) == count);
  return 0;
}
