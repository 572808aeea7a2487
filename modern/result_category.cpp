// The error categories of the library's result codes and of the modern interface's own codes.
#include <string>
#include <string_view>
#include <system_error>

#include "zavo/frame/result_codes.h"
#include "zavo/modern/errors.h"

namespace zavo {
namespace {

// The portable condition a result code means, or none (an unmatched code stays its own).
bool PortableCondition(ResultCode code, std::errc& condition) noexcept {
  switch (code) {
    case kErr_NullPointer:
    case kErr_BadParameter:
      condition = std::errc::invalid_argument;
      return true;
    case kErr_PathNotFound:
      condition = std::errc::no_such_file_or_directory;
      return true;
    case kErr_AccessDenied:
      condition = std::errc::permission_denied;
      return true;
    case kErr_AlreadyExists:
      condition = std::errc::file_exists;
      return true;
    case kErr_FileTooLarge:
      condition = std::errc::file_too_large;
      return true;
    case kErr_OutOfMemory:
      condition = std::errc::not_enough_memory;
      return true;
    case kErr_Seek:
      condition = std::errc::invalid_seek;
      return true;
    case kErr_FileRead:
    case kErr_FileWrite:
    case kErr_FileSize:
    case kErr_FileResize:
    case kErr_StreamRead:
    case kErr_FileClose:
      condition = std::errc::io_error;
      return true;
    default:
      return false;
  }
}

// A program and the library may each hold a copy of the standard library of their own (the
// static runtime on Windows), and so each its own generic category: a portable condition is
// known by its category's name as well as by the object.
bool IsGeneric(const std::error_category& category) noexcept {
  return category == std::generic_category() || std::string_view(category.name()) == "generic";
}

// Whether a code of `category` with that value, whose portable condition (if any) is given,
// stands for `condition`.
bool Equivalent(const std::error_category& category, int value, const std::errc* portable,
                const std::error_condition& condition) noexcept {
  if (portable != nullptr && IsGeneric(condition.category())) {
    return condition.value() == static_cast<int>(*portable);
  }
  return condition.category() == category && condition.value() == value;
}

class ResultCategory final : public std::error_category {
public:
  [[nodiscard]] const char* name() const noexcept override { return "zavo result"; }
  [[nodiscard]] std::string message(int value) const override {
    return Zavo::ResultCodeText(static_cast<ResultCode>(value));
  }
  [[nodiscard]] std::error_condition default_error_condition(int value) const noexcept override {
    std::errc condition{};
    if (PortableCondition(static_cast<ResultCode>(value), condition)) return condition;
    return {value, *this};
  }
  [[nodiscard]] bool equivalent(int value,
                                const std::error_condition& condition) const noexcept override {
    std::errc portable{};
    const bool fits = PortableCondition(static_cast<ResultCode>(value), portable);
    return Equivalent(*this, value, fits ? &portable : nullptr, condition);
  }
};

class ModernCategory final : public std::error_category {
public:
  [[nodiscard]] const char* name() const noexcept override { return "zavo"; }
  [[nodiscard]] std::string message(int value) const override {
    switch (static_cast<errc>(value)) {
      case errc::no_such_station:
        return "no station of that name is registered";
      case errc::station_exists:
        return "a station of that name is registered already";
      case errc::library_already_started:
        return "a library session is open already";
    }
    return "unknown zavo error " + std::to_string(value);
  }
  [[nodiscard]] std::error_condition default_error_condition(int value) const noexcept override {
    if (static_cast<errc>(value) == errc::station_exists) return std::errc::file_exists;
    return {value, *this};
  }
  [[nodiscard]] bool equivalent(int value,
                                const std::error_condition& condition) const noexcept override {
    const std::errc exists = std::errc::file_exists;
    const bool fits = static_cast<errc>(value) == errc::station_exists;
    return Equivalent(*this, value, fits ? &exists : nullptr, condition);
  }
};

}  // namespace

const std::error_category& result_category() noexcept {
  static const ResultCategory category;
  return category;
}

const std::error_category& modern_category() noexcept {
  static const ModernCategory category;
  return category;
}

}  // namespace zavo
