// Timecode: a time shown as text in one of fifteen display formats, parsed back from text,
// and moved by hours, minutes, seconds and frames or by feet and frames.
#pragma once

#include <cstdint>
#include <memory>

#include "zavo/export.h"
#include "zavo/time/frame_rate.h"
#include "zavo/time/time_value.h"
#include "zavo/types.h"

namespace Zavo {

// Display formats. hh:mm:ss:ff at the format's own rate unless said otherwise; "caller's"
// formats count at the rate given to the Timecode.
inline constexpr std::uint32_t kTimecodeFormat_Film24 = 100;          // kFrameRate_Film24
inline constexpr std::uint32_t kTimecodeFormat_PAL = 101;             // kFrameRate_VideoPAL
inline constexpr std::uint32_t kTimecodeFormat_NTSC_DropFrame = 102;  // hh;mm;ss;ff
inline constexpr std::uint32_t kTimecodeFormat_NTSC_NonDrop =
    103;  // kFrameRate_VideoNTSC, no frames dropped
inline constexpr std::uint32_t kTimecodeFormat_Video30 = 104;            // kFrameRate_Video30
inline constexpr std::uint32_t kTimecodeFormat_PAL_HD = 105;             // kFrameRate_VideoPAL_HD
inline constexpr std::uint32_t kTimecodeFormat_NTSC_HD_DropFrame = 106;  // hh;mm;ss;ff
inline constexpr std::uint32_t kTimecodeFormat_NTSC_HD_NonDrop =
    107;  // kFrameRate_VideoNTSC_HD, no frames dropped
inline constexpr std::uint32_t kTimecodeFormat_Video60 = 108;       // kFrameRate_Video60
inline constexpr std::uint32_t kTimecodeFormat_Frames = 109;        // a frame count, caller's rate
inline constexpr std::uint32_t kTimecodeFormat_23976 = 110;         // kFrameRate_23976
inline constexpr std::uint32_t kTimecodeFormat_Feet40 = 111;        // feet+ff, caller's rate
inline constexpr std::uint32_t kTimecodeFormat_Feet16 = 112;        // feet+ff, caller's rate
inline constexpr std::uint32_t kTimecodeFormat_AnyRate = 200;       // caller's rate
inline constexpr std::uint32_t kTimecodeFormat_Milliseconds = 201;  // hh:mm:ss.fff

// A time shown at a rate in one of the display formats, with a style.
class ZAVO_API Timecode {
public:
  // How the text is shown.
  struct Style {
    // The hours and their separator are shown only when this is 1.
    std::uint32_t hoursDisplay = 1;
    // Hours, minutes, seconds and frames without leading zeros when set.
    unsigned char noLeadingZeros = 0;
    // "+" before a positive time, "-" before a negative one.
    unsigned char showSign = 0;
    // The text and fields show the frame before the time: the stored time is one frame
    // earlier than the one given to SetTime and returned by GetTime.
    unsigned char inclusiveEnd = 0;
  };

  class PrivateImpl;

  // Time 0 at kFrameRate_VideoNTSC in drop-frame format, default style.
  Timecode();
  // The time at the rate in the format, default style.
  Timecode(const Time& time, const FrameRate& rate, std::uint32_t format);
  // The time at the rate in the format, with the style.
  Timecode(const Time& time, const FrameRate& rate, std::uint32_t format, const Style& style);
  // Copies the time, rate, format and style.
  Timecode(const Timecode& other);
  // Copies the time, rate, format and style.
  Timecode& operator=(const Timecode& other);
  ~Timecode();

  // Stores the time (one frame earlier with inclusiveEnd).
  void SetTime(const Time& time);
  // Parses the text at the object's rate and format (StringToTime); text that does not parse
  // stores kTime_Invalid.
  void SetTime(const String16& text);
  // The time given to SetTime.
  [[nodiscard]] Time GetTime() const;
  // The rate given at construction or to SetFormat.
  [[nodiscard]] FrameRate GetFrameRate() const;
  // The display format.
  [[nodiscard]] std::uint32_t GetFormat() const;
  // With inclusiveEnd, the stored frame-before moves from the old rate to the new one.
  void SetFormat(std::uint32_t format, const FrameRate& rate);
  // Replaces the style only: nothing is recomputed.
  void SetStyle(const Style& style);
  // The style.
  [[nodiscard]] Style GetStyle() const;

  // The time's text in the format and style.
  [[nodiscard]] String16 GetString() const;

  // The time that the text shows at the rate and format; empty text is kTime_Zero and text
  // that is not a timecode is kTime_Invalid. `addOneFrame` adds one frame at the rate (the
  // inclusiveEnd convention).
  static Time StringToTime(const String16& text, const FrameRate& rate, std::uint32_t format,
                           bool addOneFrame);

  // Moves the timecode in its own counting (drop-frame labels at the drop-frame formats);
  // hours are held within plus or minus 24.
  void IncrementHMSF(std::int32_t hours, std::int32_t minutes, std::int32_t seconds,
                     std::int32_t frames);
  // Moves the stored time by feet × frames per foot + frames.
  void IncrementFeetFrames(std::int32_t feet, std::int32_t frames);

private:
  std::unique_ptr<PrivateImpl> impl_;
};

}  // namespace Zavo
