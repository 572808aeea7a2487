// Types shared by every family of the library.
#pragma once

#include <cstdint>

#include "ostrum/types.h"
#include "zavo/export.h"

// Status of an operation: 0 is success, anything else a failure (zavo/frame.h has the codes).
using ResultCode = std::uint32_t;

namespace Korrin {

// A 16-byte identifier with the Windows GUID layout (the name is the one hosts use).
struct _VGUID {
  std::uint32_t data1;
  std::uint16_t data2;
  std::uint16_t data3;
  std::uint8_t data4[8];
};
using VGUID = _VGUID;

// A calendar date and time. Every record the library fills holds UTC and has `kind` 2.
struct VDateTime {
  std::uint16_t year;
  std::uint16_t milliseconds;
  std::int32_t kind;
  std::uint8_t day;     // of the month
  std::uint8_t month;   // 1 to 12
  std::uint8_t hour;
  std::uint8_t minute;
  std::uint8_t second;
};

// An image size in pixels.
struct VSize {
  std::int32_t width;
  std::int32_t height;
};

}  // namespace Korrin
