// Timecode text with the modern interface: shown in a format, and parsed strictly.
#include <cstdio>
#include <string>

#include "zavo/modern.h"

int main() {
  const zavo::frame_rate rate = zavo::frame_rates::ntsc;
  const zavo::timecode_format dropFrame = zavo::timecode_format::ntsc_drop_frame;
  const zavo::media_time frame1800 = zavo::media_time::from_frames(1800, rate);
  const std::u16string text = zavo::format_timecode(frame1800, dropFrame, rate);
  std::printf("frame 1800 at 29.97 drop-frame: %s\n", zavo::to_utf8(text).c_str());

  // The form in which only the frames separator marks drop-frame.
  const zavo::timecode_style framesMark{.drop_frame = zavo::drop_frame_marks::frames_separator};
  const std::u16string marked = zavo::format_timecode(frame1800, dropFrame, rate, framesMark);
  std::printf("the same, frames separator only: %s\n", zavo::to_utf8(marked).c_str());

  int refused = 0;
  for (const char16_t* label : {u"00;01;00;01", u"00;00;00;45", u"25;00;00;00", u"00:01;00;02"}) {
    const auto time = zavo::parse_timecode(label, dropFrame, rate);
    std::printf("%s: %s\n", zavo::to_utf8(label).c_str(), time ? "taken" : "refused");
    refused += time ? 0 : 1;
  }
  const auto back = zavo::parse_timecode(text, dropFrame, rate);
  const auto markedBack = zavo::parse_timecode(marked, dropFrame, rate);
  const bool written = text == u"00;01;00;02" && marked == u"00:01:00;02";
  return written && back == frame1800 && markedBack == frame1800 && refused == 4 ? 0 : 1;
}
