// The AVX-512 kernels, each algorithm in a file of its own (all of them compiled with AVX-512
// enabled); kernels_avx512.cpp gathers them, with the AVX2 kernels AVX-512 does not speed up,
// into kAvx512Kernels. Nothing here may be called before the processor has said it runs
// AVX-512.
#pragma once

#include <cstddef>

namespace ostrum::utility::transcoding::avx512 {

// As the Kernels member of the same name.
std::size_t EncodeUTF8(const char16_t* in, std::size_t count, char8_t* out, std::size_t& written);

}  // namespace ostrum::utility::transcoding::avx512
