// Finding the writer (output format) that an encoder preset was made for. A preset is UTF-16
// little-endian text whose element beginning "<Header" carries WriterFormatName="<name>"; the
// name is found without parsing the markup.
#pragma once

#include <cstdint>
#include <cstdio>

#include "zavo/types.h"

namespace Korrin {

// Finds the format name in the stream from its current position, reading blocks of 1023 units
// that do not overlap (a marker split between two blocks is not found), and copies it with a
// terminating zero into `name`, which holds `capacity` + 1 units. The stream is left where the
// search stopped. kErr_BadParameter for a null stream or buffer or a capacity of 0;
// kErr_Failed on a read error; kErr_NotFound when there is no header, marker or quoted value,
// or when the name is longer than the capacity or than 259 units. A failure leaves `name`
// untouched.
ZAVO_API ResultCode VGetFormatName(std::FILE* stream, char16_t* name, std::uint32_t capacity);
// The same on the file at the path (in the system code page, or UTF-16), opened for binary
// reading and closed again; kErr_FileOpen when it cannot be opened.
ZAVO_API ResultCode VGetFormatName(const char* path, char16_t* name, std::uint32_t capacity);
ZAVO_API ResultCode VGetFormatName(const char16_t* path, char16_t* name, std::uint32_t capacity);

// Sets `isForWriter` to 1 when the preset file at the path (system code page) belongs to the
// writer, else 0. Older writer names count as their successors: a name holding "Halvard Vorlic
// Video" or "KZM | K7M (H.264)" counts as "KZM | K7M", and a preset named "MPEG" also belongs
// to "MPEG2-DVD". Names compare exactly. kErr_BadParameter for a null argument, kErr_FileOpen,
// or the failure of the search, with `isForWriter` untouched.
ZAVO_API ResultCode VIsPresetFileForThisWriter(const char* path, const char16_t* writerName,
                                               unsigned char* isForWriter);
// The same for `unitCount` units of preset text in memory, written to a unique temporary file
// (prefix "vpr") that is removed again in every case. kErr_Failed when the temporary file
// cannot be made or fully written.
ZAVO_API ResultCode VIsPresetForThisWriter(const char16_t* presetText, std::uint32_t unitCount,
                                           const char16_t* writerName, unsigned char* isForWriter);

}  // namespace Korrin
