// Result codes as std::error_code, in the manner of std::filesystem: a fallible function of the
// modern interface comes as a form that throws std::system_error and a noexcept form that takes
// a std::error_code& and clears or sets it instead.
//
// Two categories meet here. The library's result codes (ResultCode, zavo::result_category)
// are what the legacy calls return and what most modern calls report. The failures that only
// the modern interface knows have their own enumeration, zavo::errc. Both compare with
// std::errc where a portable condition fits:
//   if (error == std::errc::no_such_file_or_directory) ...
#pragma once

#include <exception>
#include <new>
#include <string>
#include <system_error>
#include <type_traits>

#include "zavo/export.h"
#include "zavo/frame/result_codes.h"

namespace zavo {

// The category of the library's result codes. Its message() is the code's text ("kErr_FileOpen:
// a file could not be opened or created"); its name is "zavo result". One object for the whole
// process, owned by the library, so that codes made in different modules compare equal.
//
// Its default_error_condition() maps the codes that mean what a std::errc means:
// kErr_NullPointer and kErr_BadParameter to invalid_argument; kErr_PathNotFound to
// no_such_file_or_directory; kErr_AccessDenied to permission_denied; kErr_AlreadyExists to
// file_exists; kErr_FileTooLarge to file_too_large; kErr_OutOfMemory to not_enough_memory;
// kErr_Seek to invalid_seek; kErr_FileRead, kErr_FileWrite, kErr_FileSize, kErr_FileResize,
// kErr_StreamRead and kErr_FileClose to io_error. The other codes (kErr_FileOpen among them,
// which does not say why the file could not be opened) stay conditions of this category.
[[nodiscard]] ZAVO_API const std::error_category& result_category() noexcept;

// The code as an error code of that category (0 is no error). Call it as
// zavo::make_error_code: ResultCode is a plain integer, which argument lookup cannot tie to
// this namespace.
[[nodiscard]] inline std::error_code make_error_code(ResultCode code) noexcept {
  return {static_cast<int>(code), result_category()};
}

// The failures of the modern interface that no result code of the library names. An
// error_code enumeration: `error == zavo::errc::no_such_station` works, and so does
// `std::error_code error = zavo::errc::no_such_station`.
enum class errc {
  // No station of that name is registered.
  no_such_station = 1,
  // A station of that name is registered already (by the caller or by anyone else).
  station_exists,
  // A library session is open already in this process; one owner at a time starts and stops
  // the library.
  library_already_started,
};

// The category of zavo::errc; its name is "zavo". station_exists is equivalent to
// std::errc::file_exists; the other codes stay conditions of their own.
[[nodiscard]] ZAVO_API const std::error_category& modern_category() noexcept;

// The enumerator as an error code of modern_category(); found by argument lookup.
[[nodiscard]] inline std::error_code make_error_code(errc code) noexcept {
  return {static_cast<int>(code), modern_category()};
}

namespace detail {

// Stores a legacy result in `error`; true when it is a failure.
inline bool Failed(ResultCode code, std::error_code& error) noexcept {
  if (code == 0) {
    error.clear();
    return false;
  }
  error = make_error_code(code);
  return true;
}

// Throws std::system_error for a failure recorded by a non-throwing form.
inline void ThrowIfFailed(const std::error_code& error, const char* what) {
  if (error) throw std::system_error(error, what);
}

// The code for an exception that reached a non-throwing form: running out of memory is
// kErr_OutOfMemory, anything else kErr_Failed. Call it inside a catch block.
[[nodiscard]] inline std::error_code CurrentExceptionAsError() noexcept {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    return make_error_code(kErr_OutOfMemory);
  } catch (...) {
    return make_error_code(kErr_Failed);
  }
}

}  // namespace detail
}  // namespace zavo

namespace std {
// Makes zavo::errc an error code enumeration: its values convert to std::error_code.
template <>
struct is_error_code_enum<zavo::errc> : true_type {};
}  // namespace std
