// The AVX2 kernels, each algorithm in a file of its own (all of them compiled with AVX2
// enabled); kernels_avx2.cpp gathers them into kAvx2Kernels. Nothing here may be called before
// the processor has said it runs AVX2.
#pragma once

#include <cstddef>

namespace ostrum::utility::transcoding::avx2 {

// As the Kernels members of the same names.
std::size_t WidenAscii(const char8_t* in, std::size_t count, char16_t* out);
std::size_t NarrowAscii(const char16_t* in, std::size_t count, char8_t* out);
std::size_t EncodeUTF8(const char16_t* in, std::size_t count, char8_t* out, std::size_t& written);
std::size_t DecodeUTF8(const char8_t* in, std::size_t count, char16_t* out, std::size_t& written);
std::size_t DecodeUTF8Blocks(const char8_t* in, std::size_t count, char16_t* out,
                             std::size_t& written);

// The block stage of DecodeUTF8Blocks, which DecodeUTF8 runs first: moves `out` past the units
// it writes and returns where the characters written end.
[[nodiscard]] std::size_t DecodeBlocks(const char8_t* in, std::size_t count, char16_t*& out);

}  // namespace ostrum::utility::transcoding::avx2
