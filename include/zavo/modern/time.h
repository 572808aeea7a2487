// Timecode text for new code: a time shown in one of the display formats, and a strict parser
// that refuses what the legacy parser would normalise. Both go through Zavo::Timecode.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "zavo/export.h"
#include "zavo/time/frame_rate.h"
#include "zavo/time/time_value.h"
#include "zavo/time/timecode.h"

namespace zavo {

// The time as text at the format (a Zavo::kTimecodeFormat_ code) and rate, in the style given.
[[nodiscard]] inline std::u16string format_timecode(const Zavo::Time& time, std::uint32_t format,
                                                    const Zavo::FrameRate& rate,
                                                    const Zavo::Timecode::Style& style = {}) {
  return Zavo::Timecode(time, rate, format, style).GetString();
}

// The time that the text shows, or nothing when the text is not exactly the text that
// format_timecode gives for some time at that format, rate and style. So every field must be
// in range (00;00;00;45, 00;00;99;00 and 25;00;00;00 are refused), a drop-frame label that the
// counting skips is refused (00;01;00;01 at 29.97), and so is text that the legacy parser
// reads only by normalising it (missing or extra digits, spaces). The legacy parser
// (Timecode::StringToTime) stays as it is.
[[nodiscard]] ZAVO_API std::optional<Zavo::Time> parse_timecode(
    std::u16string_view text, std::uint32_t format, const Zavo::FrameRate& rate,
    const Zavo::Timecode::Style& style = {});

}  // namespace zavo
