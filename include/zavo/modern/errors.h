// Result codes as std::error_code, in the manner of std::filesystem: a fallible function of the
// modern interface comes as a form that throws std::system_error and a form that takes a
// std::error_code& and clears or sets it instead.
#pragma once

#include <string>
#include <system_error>

#include "zavo/export.h"
#include "zavo/frame/result_codes.h"

namespace zavo {

// The category of the library's result codes. Its message() is Zavo::ResultCodeText; its name
// is "zavo result". One object for the whole process, owned by the library, so that codes made
// in different modules compare equal.
[[nodiscard]] ZAVO_API const std::error_category& result_category() noexcept;

// The code as an error code of that category (0 is no error). Call it as
// zavo::make_error_code: ResultCode is a plain integer, which argument lookup cannot tie to
// this namespace.
[[nodiscard]] inline std::error_code make_error_code(ResultCode code) noexcept {
  return {static_cast<int>(code), result_category()};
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

}  // namespace detail
}  // namespace zavo
