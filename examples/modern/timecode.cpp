// Timecode text with the modern interface: shown in a format, and parsed strictly.
#include <cstdio>
#include <string>

#include "zavo/modern.h"

int main() {
  const Zavo::FrameRate rate = Zavo::FrameRates::kFrameRate_VideoNTSC;
  const Zavo::Time frame1800(1800, rate);
  const std::u16string text =
      zavo::format_timecode(frame1800, Zavo::kTimecodeFormat_NTSC_DropFrame, rate);
  std::printf("frame 1800 at 29.97 drop-frame: %s\n", zavo::to_utf8(text).c_str());

  int refused = 0;
  for (const char16_t* label : {u"00;01;00;01", u"00;00;00;45", u"25;00;00;00"}) {
    const auto time = zavo::parse_timecode(label, Zavo::kTimecodeFormat_NTSC_DropFrame, rate);
    std::printf("%s: %s\n", zavo::to_utf8(label).c_str(), time ? "taken" : "refused");
    refused += time ? 0 : 1;
  }
  const auto back = zavo::parse_timecode(text, Zavo::kTimecodeFormat_NTSC_DropFrame, rate);
  return back && refused == 3 ? 0 : 1;
}
