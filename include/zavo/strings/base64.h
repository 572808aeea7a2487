// Byte blocks as Base64 text in UTF-16, and back.
#pragma once

#include <vector>

#include "zavo/types.h"

namespace Korrin {

// Standard Base64 with '=' padding. A line break "\r\n" follows each group of three bytes
// whose first byte's index is divisible by 57: the first line holds 4 characters, every later
// line 76. An empty block gives an empty string.
ZAVO_API String16 Encode(const std::vector<unsigned char>& bytes);

// Accepts any text: everything but the Base64 characters (line breaks, spaces, any character
// outside 7-bit text) is skipped. A last group short of four characters is completed with
// 'A'; an '=' in the third or fourth place of a group drops that group's byte, wherever the
// group stands. '=' in the first two places counts as the value 63.
ZAVO_API std::vector<unsigned char> Decode(const String16& text);

// True for 'A'-'Z', 'a'-'z', '0'-'9', '+', '/' and '='.
ZAVO_API bool IsBase64(char character);

}  // namespace Korrin
