// Types shared by every family of the library.
#pragma once

#include <cstdint>

#include "ostrum/types.h"
#include "zavo/export.h"

// Status of an operation: 0 is success, anything else a failure (zavo/frame.h has the codes).
using ResultCode = std::uint32_t;

namespace Korrin {

// A 16-byte identifier with the Windows GUID layout (the name is the one hosts use).
struct _VGUID {  // NOLINT(bugprone-reserved-identifier): the name hosts know it by
  // The first 4 bytes, as a number.
  std::uint32_t data1;
  // The next 2 bytes, as a number.
  std::uint16_t data2;
  // The next 2 bytes, as a number.
  std::uint16_t data3;
  // The last 8 bytes.
  std::uint8_t data4[8];
};
// The same identifier under the name without the underscore.
using VGUID = _VGUID;

// A calendar date and time. Every record the library fills holds UTC and has `kind` 2.
struct VDateTime {
  // The year, in full.
  std::uint16_t year;
  // 0 to 999.
  std::uint16_t milliseconds;
  // 2 for UTC.
  std::int32_t kind;
  std::uint8_t day;    // of the month
  std::uint8_t month;  // 1 to 12
  // 0 to 23.
  std::uint8_t hour;
  // 0 to 59.
  std::uint8_t minute;
  // 0 to 59.
  std::uint8_t second;
};

// An image size in pixels.
struct VSize {
  // In pixels.
  std::int32_t width;
  // In pixels.
  std::int32_t height;
};

}  // namespace Korrin
