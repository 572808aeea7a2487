// The transcoders behind ostrum::utility::UTF8to16 and UTF16to8, for a chosen path, and the
// plain reference transcoders whose results they must give exactly.
#pragma once

#include "ostrum/transcoding/kernels.h"
#include "ostrum/types.h"

namespace ostrum::utility::transcoding {

[[nodiscard]] String16 UTF8to16(const String8& text, Path path);
[[nodiscard]] String8 UTF16to8(const String16& text, Path path);

[[nodiscard]] String16 ReferenceUTF8to16(const String8& text);
[[nodiscard]] String8 ReferenceUTF16to8(const String16& text);

}  // namespace ostrum::utility::transcoding
