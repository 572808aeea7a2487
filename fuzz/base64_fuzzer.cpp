// Base64 text from outside (any UTF-16 units) through Decode, and any bytes through Encode.
// Encoding what was decoded and decoding it again must give the same bytes, and both paths
// (with the AVX2 kernels where the processor has them, and without) the reference results,
// also on encoded text with one unit changed or removed.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

#include "fuzz_check.h"
#include "fuzz_input.h"
#include "strings/base64_kernels.h"
#include "zavo/strings/base64.h"

namespace {

bool IsEncodedUnit(char16_t unit) {
  return unit == u'\r' || unit == u'\n' ||
         (unit < 0x80 && Korrin::IsBase64(static_cast<char>(unit)));
}

namespace base64 = Korrin::base64;

void CheckDecodePaths(const String16& text, const std::vector<unsigned char>& decoded) {
  ZAVO_FUZZ_CHECK(decoded == base64::ReferenceDecode(text));
  ZAVO_FUZZ_CHECK(base64::Decode(text, sys::VectorPath::kPortable) == decoded);
  for (sys::VectorPath path : {sys::VectorPath::kAvx2, sys::VectorPath::kAvx512}) {
    if (sys::CanRun(path)) ZAVO_FUZZ_CHECK(base64::Decode(text, path) == decoded);
  }
}

void CheckRoundTrip(const std::vector<unsigned char>& bytes) {
  const String16 text = Korrin::Encode(bytes);
  ZAVO_FUZZ_CHECK(text == base64::ReferenceEncode(bytes));
  ZAVO_FUZZ_CHECK(base64::Encode(bytes, sys::VectorPath::kPortable) == text);
  for (sys::VectorPath path : {sys::VectorPath::kAvx2, sys::VectorPath::kAvx512}) {
    if (sys::CanRun(path)) ZAVO_FUZZ_CHECK(base64::Encode(bytes, path) == text);
  }
  for (const char16_t unit : text) ZAVO_FUZZ_CHECK(IsEncodedUnit(unit));
  ZAVO_FUZZ_CHECK(Korrin::Decode(text) == bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zavo_fuzz::FuzzInput input(data, size);
  if (input.TakeByte() % 2 == 0) {
    const String16 text = input.TakeRestAsUnits();
    const std::vector<unsigned char> bytes = Korrin::Decode(text);
    CheckDecodePaths(text, bytes);
    // Each group of four characters gives at most three bytes.
    ZAVO_FUZZ_CHECK(bytes.size() <= (text.size() + 3) / 4 * 3);
    CheckRoundTrip(bytes);
  } else {
    // A place in the encoded text and what happens there, so that the decoder also sees the
    // encoder's lines with one unit changed or removed.
    const auto place = input.Take<std::uint16_t>();
    const std::uint8_t change = input.TakeByte();
    const std::u8string raw = input.TakeRestAsBytes();
    const std::vector<unsigned char> bytes(raw.begin(), raw.end());
    CheckRoundTrip(bytes);
    String16 damaged = Korrin::Encode(bytes);
    if (!damaged.empty()) {
      static constexpr char16_t kReplacements[] = {u'=', u'\r',  u'\n',  u' ',
                                                   u'A', 0x0141, 0xFF2F, 0};
      // One choice more than there are replacements: the unit is removed.
      const std::size_t choice = change % (std::size(kReplacements) + 1);
      const std::size_t at = place % damaged.size();
      if (choice == std::size(kReplacements)) {
        damaged.erase(at, 1);
      } else {
        damaged[at] = kReplacements[choice];
      }
      CheckDecodePaths(damaged, Korrin::Decode(damaged));
    }
  }
  return 0;
}
