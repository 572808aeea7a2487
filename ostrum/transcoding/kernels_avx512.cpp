// The table of the AVX-512 kernels. UTF-8 decoding and the ASCII runs keep their AVX2 kernels,
// which every processor with AVX-512 runs: the decoder's block stage is bound by its table
// shuffles, which work on 128-bit lanes at any width, and the ASCII kernels by memory.
#if defined(__x86_64__)
#include "ostrum/transcoding/kernels_avx512.h"

#include "ostrum/transcoding/kernels.h"
#include "ostrum/transcoding/kernels_avx2.h"

namespace ostrum::utility::transcoding {

const Kernels kAvx512Kernels = {avx2::WidenAscii, avx2::NarrowAscii, avx512::EncodeUTF8,
                                avx2::DecodeUTF8, avx2::DecodeUTF8Blocks};

}  // namespace ostrum::utility::transcoding
#endif
