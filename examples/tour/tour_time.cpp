// Time: one moment shown in several timecode formats and read back, a drop-frame minute
// boundary stepped across, and the conversion of a host time code to audio samples.
#include <cstdio>

#include "tour.h"
#include "zavo/time.h"

namespace {

using Zavo::FrameRate;
using Zavo::Time;
using Zavo::Timecode;
namespace rates = Zavo::FrameRates;

// The format and rate of a row serve both to write the text and to read it back. The text names
// neither, so reading it with another pair could give another time.
struct ShownFormat {
  const char* name;
  std::uint32_t format;
  FrameRate rate;
};

void ShowOneTimeInSeveralFormats() {
  const Time time = Time(3723.5);  // 1 hour, 2 minutes, 3.5 seconds
  const ShownFormat formats[] = {
      {"PAL 25", Zavo::kTimecodeFormat_PAL, rates::kFrameRate_VideoPAL},
      {"NTSC drop-frame", Zavo::kTimecodeFormat_NTSC_DropFrame, rates::kFrameRate_VideoNTSC},
      {"NTSC non-drop", Zavo::kTimecodeFormat_NTSC_NonDrop, rates::kFrameRate_VideoNTSC},
      {"film 24, frames", Zavo::kTimecodeFormat_Frames, rates::kFrameRate_Film24},
      {"film 24, 35 mm feet", Zavo::kTimecodeFormat_Feet16, rates::kFrameRate_Film24},
      {"milliseconds", Zavo::kTimecodeFormat_Milliseconds, rates::kFrameRate_Film24},
  };
  std::printf("  %.1f seconds (read back: the start of the frame shown):\n", 3723.5);
  for (const ShownFormat& shown : formats) {
    const String16 text = Timecode(time, shown.rate, shown.format).GetString();
    // A moment inside a frame comes back as that frame's start. At 25 frames a second 3723.5 s is
    // frame 93087.5, shown as frame 93087 and read back as 3723.48 s; at 24 it is exactly frame
    // 89364 and nothing is lost.
    const Time back = Timecode::StringToTime(text, shown.rate, shown.format, false);
    std::printf("    %-20s %-14s read back as %.6f s\n", shown.name, tour::Printable(text).c_str(),
                static_cast<double>(back.GetTicks()) / static_cast<double>(Zavo::kTicksPerSecond));
  }
}

void ShowDropFrameStep() {
  // Frames count from 0 and a drop-frame label counts 30 to the second, so frame 1799 is the last
  // of the first minute, 00:00:59;29. The next one, 1800, is labelled 00:01:00;02: only labels are
  // skipped, and the frame count goes on without a gap.
  Timecode timecode(Time(1799, rates::kFrameRate_VideoNTSC), rates::kFrameRate_VideoNTSC,
                    Zavo::kTimecodeFormat_NTSC_DropFrame);
  const String16 before = timecode.GetString();
  timecode.IncrementHMSF(0, 0, 0, 1);
  std::printf("  one frame after %s is %s (frame %lld): the labels ;00 and ;01 are skipped\n",
              tour::Printable(before).c_str(), tour::Printable(timecode.GetString()).c_str(),
              timecode.GetTime().ToFrame64(rates::kFrameRate_VideoNTSC));
}

void ShowTextThatIsNotATimecode() {
  // The first text has four filled fields, the second an empty field in the middle, and the third
  // a frame number too large for a signed 64-bit integer. StringToTime reports a text it cannot
  // read by returning kTime_Invalid, so the result has to be compared before it is used as a time.
  for (const char16_t* text : {u"01:02:03:04", u"12::30", u"00:00:00:99999999999999999999"}) {
    const Time time =
        Timecode::StringToTime(text, rates::kFrameRate_VideoPAL, Zavo::kTimecodeFormat_PAL, false);
    std::printf("  \"%s\" at PAL reads as %s\n", tour::Printable(String16(text)).c_str(),
                time == Zavo::kTime_Invalid ? "kTime_Invalid" : "a time");
  }
}

void ShowHostTimeCode() {
  // The braces zero every field, and only the sample rate is then set, as the conversion from
  // milliseconds needs it: 1500 * 48000 / 1000 = 72000.
  Korrin::AudioInfo audio{};
  audio.sampleRate = 48000;
  const Korrin::KorrTimeCode position{Korrin::kKorrTimeCodeFormat_Milliseconds, 1500};
  std::printf("  1500 ms at 48000 Hz is sample %lld\n",
              Korrin::KorrTimeCodeToNumSamples(audio, position));
}

void ShowTime(tour::Context&) {
  ShowOneTimeInSeveralFormats();
  ShowDropFrameStep();
  ShowTextThatIsNotATimecode();
  ShowHostTimeCode();
}

}  // namespace

ZAVO_TOUR_STEP(30, "Time: timecode text in several formats, and back", ShowTime);
