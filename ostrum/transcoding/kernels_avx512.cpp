// The table of the AVX-512 kernels. UTF-8 decoding and the ASCII runs keep their AVX2 kernels,
// which every processor with AVX-512 runs. There is no AVX-512 version of them: the AVX2
// decoder already keeps its lead on mixed text, and the ASCII kernels run near the speed of a
// copy.
#if defined(__x86_64__)
#include "ostrum/transcoding/kernels_avx512.h"

#include "ostrum/transcoding/kernels.h"
#include "ostrum/transcoding/kernels_avx2.h"

namespace ostrum::utility::transcoding {

const Kernels kAvx512Kernels = {avx2::WidenAscii, avx2::NarrowAscii, avx512::EncodeUTF8,
                                avx2::DecodeUTF8, avx2::DecodeUTF8Blocks};

}  // namespace ostrum::utility::transcoding
#endif
