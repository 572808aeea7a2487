// UTF-16 strings on streams: the code units as 16-bit values in the stream's byte order,
// optionally ended by a zero unit, with no length in front.
#include "zavo/frame/result_codes.h"
#include "zavo/io/stream_helpers.h"

namespace Korrin {

ResultCode VUtilsWriteStringToStream(CWriteStream& stream, const String16& text,
                                     unsigned char terminate) {
  // A failure does not stop the loop; the stream refuses every unit after a refused write.
  ResultCode first = 0;
  const auto put = [&stream, &first](char16_t unit) {
    const ResultCode result = stream.PutShort(static_cast<std::int16_t>(unit));
    if (first == 0) first = result;
  };
  for (const char16_t unit : text) put(unit);
  if (terminate != 0) put(u'\0');
  return first;
}

ResultCode VUtilsReadStringFromStream(CReadStream& stream, String16& text, std::uint32_t maximum) {
  if (maximum == 0) return kErr_BadParameter;
  String16 units;
  for (std::uint32_t count = 0; count < maximum; ++count) {
    std::int16_t unit = 0;
    // A failed read leaves nothing to take for the text: the stream's failure is the answer.
    if (const ResultCode result = stream.ReadShort(&unit)) return result;
    if (unit == 0) break;
    units.push_back(static_cast<char16_t>(unit));
  }
  text = std::move(units);
  return 0;
}

}  // namespace Korrin
