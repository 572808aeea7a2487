// Element arrays and UTF-16 strings on streams, in the stream's byte order.
#pragma once

#include <cstdint>

#include "zavo/io/read_stream.h"
#include "zavo/io/write_stream.h"
#include "zavo/types.h"

namespace Korrin {

// Writes `elementCount` elements of `elementSize` bytes, each with its bytes reversed when the
// stream is big-endian; the source is not changed. kErr_BadParameter for a null source or
// stream, and for a total of 0 bytes or one beyond 32 bits.
ZAVO_API ResultCode WriteBufferToStream(const void* source, std::uint32_t elementSize,
                                        std::uint32_t elementCount, CWriteStream* stream);

// Puts every code unit of the text as a 16-bit value and, when `terminate` is set, one zero
// unit. No length goes before the text. A failure does not stop the writing; the first one is
// returned, else 0.
ZAVO_API ResultCode VUtilsWriteStringToStream(CWriteStream& stream, const String16& text,
                                              unsigned char terminate);

// Reads 16-bit units up to and including a zero unit, or `maximum` units, whichever comes
// first, and replaces the text with the units before the zero. kErr_BadParameter for a
// maximum of 0; a failed read ends the reading and is returned, with the text as it was.
ZAVO_API ResultCode VUtilsReadStringFromStream(CReadStream& stream, String16& text,
                                               std::uint32_t maximum);

}  // namespace Korrin
