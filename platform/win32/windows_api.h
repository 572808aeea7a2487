// The Windows API as the Windows side of the seam includes it: <windows.h> without its rarely
// used parts and without the min and max macros, and the casts between the library's UTF-16
// units (char16_t) and the API's (wchar_t, also UTF-16 units on Windows).
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>

static_assert(sizeof(wchar_t) == sizeof(char16_t), "wchar_t holds UTF-16 units on Windows");

namespace sys::win32 {

inline const wchar_t* Wide(const char16_t* text) { return reinterpret_cast<const wchar_t*>(text); }
inline wchar_t* Wide(char16_t* text) { return reinterpret_cast<wchar_t*>(text); }
inline const char16_t* Utf16(const wchar_t* text) {
  return reinterpret_cast<const char16_t*>(text);
}
inline char16_t* Utf16(wchar_t* text) { return reinterpret_cast<char16_t*>(text); }

// A path as the API takes it, or null when it holds a NUL: the API reads a path only up to its
// first NUL, so the call would reach another file. Callers answer null as an invalid name.
inline const wchar_t* ApiPath(const std::u16string& path) {
  return path.find(u'\0') == std::u16string::npos ? Wide(path.c_str()) : nullptr;
}
inline const char* ApiPath(const std::string& path) {
  return path.find('\0') == std::string::npos ? path.c_str() : nullptr;
}

}  // namespace sys::win32
