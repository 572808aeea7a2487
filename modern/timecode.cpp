// The strict timecode parser of the modern interface: the legacy parser, then the legacy
// display of what it read, compared with the text. Both run on the stack, without the
// Timecode object's allocation or a string of their own.
#include "time/timecode_impl.h"
#include "zavo/modern/time.h"

namespace zavo {

std::optional<Zavo::Time> parse_timecode(std::u16string_view text, std::uint32_t format,
                                         const Zavo::FrameRate& rate,
                                         const Zavo::Timecode::Style& style) {
  if (text.empty()) return std::nullopt;
  const Zavo::Time time = Zavo::ParseTimecodeText(text, rate, format, style.inclusiveEnd != 0);
  if (time == Zavo::kTime_Invalid) return std::nullopt;
  // Strict by comparison: the rules of the fields stay in the one parser and display.
  const Zavo::Timecode::PrivateImpl shown(time, rate, format, style);
  const Zavo::TimecodeText shownText = Zavo::ShowTimecode(shown);
  if (std::u16string_view(shownText.data(), shownText.size()) != text) return std::nullopt;
  return time;
}

}  // namespace zavo
