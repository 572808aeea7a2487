// Any bytes as a preset file through VGetFormatName on a stream (a memory stream, so that no
// file is needed), with a random capacity. The name buffer is exactly capacity + 1 units: a
// found name ends within it, and a failure leaves it untouched.
#include <stdio.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz_check.h"
#include "fuzz_input.h"
#include "zavo/encoder/preset_format_name.h"
#include "zavo/frame/result_codes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zavo_fuzz::FuzzInput input(data, size);
  const std::uint32_t capacity = input.Take<std::uint16_t>() % 300;
  std::string file = input.TakeBytes(input.remaining());
  if (file.empty()) return 0;  // a memory stream needs at least one byte

  std::FILE* stream = ::fmemopen(file.data(), file.size(), "rb");
  if (stream == nullptr) return 0;
  const std::size_t units = std::size_t{capacity} + 1;
  const auto name = std::make_unique<char16_t[]>(units);
  for (std::size_t index = 0; index < units; ++index) name[index] = u'#';

  const ResultCode result = Korrin::VGetFormatName(stream, name.get(), capacity);
  std::fclose(stream);

  if (result == 0) {
    ZAVO_FUZZ_CHECK(std::char_traits<char16_t>::find(name.get(), units, u'\0') != nullptr);
  } else {
    ZAVO_FUZZ_CHECK(result == kErr_NotFound || result == kErr_BadParameter ||
                    result == kErr_Failed);
    for (std::size_t index = 0; index < units; ++index) ZAVO_FUZZ_CHECK(name[index] == u'#');
  }
  return 0;
}
