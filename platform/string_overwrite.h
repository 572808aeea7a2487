// Sizing a string for a result that is written straight into it, without zeroing it first.
// Header-only and free of any operating-system call, like unicode_codec.h: the core support
// library's transcoders and the library's Base64 fill their results with it.
#pragma once

#include <cstddef>
#include <string>
#include <version>

namespace sys {
// Internal to each file: the files that use it may be built for different language versions
// (see cmake/ZavoLanguage.cmake), and so hold different bodies of it.
namespace {

// Sizes `text` to `size` units, keeping the units it has (up to `size`), and calls
// `fill(data, size)` to write the rest; `fill` returns the size to keep, at most `size`.
// Where the standard library has resize_and_overwrite, the new units are not written before
// `fill` writes them; elsewhere they are zeroed first.
template <class String, class Fill>
void ResizeAndOverwrite(String& text, std::size_t size, Fill fill) {
#if defined(__cpp_lib_string_resize_and_overwrite)
  // `fill` is given the size asked for, not the one handed to the operation: GCC 12's library
  // hands it the capacity it chose, which may be larger.
  text.resize_and_overwrite(size, [&fill, size](typename String::value_type* data, std::size_t) {
    return static_cast<std::size_t>(fill(data, size));
  });
#else
  text.resize(size);
  text.resize(fill(text.data(), size));
#endif
}

}  // namespace
}  // namespace sys
