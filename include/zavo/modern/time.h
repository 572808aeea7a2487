// Timecode text for new code: a time shown in one of the display formats, and a strict parser
// that takes exactly the texts that display writes.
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
// format_timecode gives for some time at that format, rate and style. Every text that
// format_timecode writes is taken, and the time read writes that same text again.
//
// So every field must be in range (00;00;00;45, 00;00;99;00 and 25;00;00;00 are refused), a
// drop-frame label that the counting skips is refused (00;01;00;01 at 29.97), and so is text
// that the legacy parser reads only by normalising it (missing or extra digits, spaces, a sign
// the style does not write). The fields count as the display counts them: at the format's own
// rate whatever the caller's rate, and at the caller's-rate format in whole frames a second
// (29 at 29.97, so 00:00:02:00 is frame 58). Hours come round at 24, and without a sign a
// negative time shows the text of a positive one, so a text reads as the time nearest zero
// that shows it on the side of its sign (no sign is the positive side): the start of its
// frame, or one tick from zero for the zero label with a sign ("+00:00:00:00", "-0+00"),
// which the display writes for a time within a frame of zero. With inclusiveEnd the time is
// one frame later, as the display shows the frame before it. The legacy parser
// (Timecode::StringToTime) stays as it is.
[[nodiscard]] ZAVO_API std::optional<Zavo::Time> parse_timecode(
    std::u16string_view text, std::uint32_t format, const Zavo::FrameRate& rate,
    const Zavo::Timecode::Style& style = {});

}  // namespace zavo
