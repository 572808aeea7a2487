// Base64 in the layouts other programs write, beside the legacy one that Encode writes: one
// unbroken line, or MIME lines of 76 characters. The same kernels write them.
#pragma once

#include <cstddef>

#include "platform/vector_path.h"
#include "zavo/types.h"

namespace Korrin::base64 {

enum class Layout {
  kSingleLine,  // no line break
  kMime,        // "\r\n" after every 76 characters, none at the end
};

// Standard Base64 with '=' padding of the `size` bytes at `bytes`, in `layout`. Full lines of
// 57 bytes go to the AVX2 kernel on the AVX2 path; the rest, and everything on other paths,
// one group at a time.
[[nodiscard]] String16 EncodeInLayout(const unsigned char* bytes, std::size_t size, Layout layout,
                                      sys::VectorPath path);

}  // namespace Korrin::base64
