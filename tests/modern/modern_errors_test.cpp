// Error codes of the modern interface: the library's result codes and zavo::errc, compared
// with the portable conditions of std::errc, and the non-throwing forms that never throw.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <system_error>
#include <type_traits>
#include <vector>

#include "test_support.h"
#include "zavo/modern.h"

namespace {

struct Mapping {
  ResultCode code;
  std::optional<std::errc> condition;  // none: the code is a condition of its own
};

TEST(ModernErrors, ResultCodesCompareWithThePortableConditionThatFits) {
  const std::vector<Mapping> mappings = {
      {kErr_NullPointer, std::errc::invalid_argument},
      {kErr_BadParameter, std::errc::invalid_argument},
      {kErr_PathNotFound, std::errc::no_such_file_or_directory},
      {kErr_AccessDenied, std::errc::permission_denied},
      {kErr_AlreadyExists, std::errc::file_exists},
      {kErr_FileTooLarge, std::errc::file_too_large},
      {kErr_OutOfMemory, std::errc::not_enough_memory},
      {kErr_Seek, std::errc::invalid_seek},
      {kErr_FileRead, std::errc::io_error},
      {kErr_FileWrite, std::errc::io_error},
      {kErr_FileSize, std::errc::io_error},
      {kErr_FileResize, std::errc::io_error},
      {kErr_StreamRead, std::errc::io_error},
      {kErr_FileClose, std::errc::io_error},
      {kErr_FileOpen, std::nullopt},
      {kErr_Failed, std::nullopt},
      {kErr_Generic, std::nullopt},
      {kErr_FolderNotRegistered, std::nullopt},
      {kErr_NoFileTimes, std::nullopt},
  };
  for (const Mapping& mapping : mappings) {
    const std::error_code error = zavo::make_error_code(mapping.code);
    const std::error_condition condition = error.default_error_condition();
    if (mapping.condition) {
      EXPECT_EQ(error, *mapping.condition) << error.message();
      // By name: on Windows the program and the library each have a runtime, and a category.
      EXPECT_STREQ(condition.category().name(), "generic") << error.message();
      EXPECT_EQ(condition.value(), static_cast<int>(*mapping.condition)) << error.message();
    } else {
      EXPECT_EQ(condition.category(), zavo::result_category()) << error.message();
      EXPECT_EQ(condition.value(), error.value()) << error.message();
      EXPECT_NE(error, std::errc::io_error) << error.message();
    }
  }
}

TEST(ModernErrors, TheModernCodesAreAnErrorCodeEnumeration) {
  static_assert(std::is_error_code_enum_v<zavo::errc>);
  const std::error_code missing = zavo::errc::no_such_station;
  EXPECT_EQ(missing.category().name(), std::string("zavo"));
  EXPECT_EQ(missing.message(), "no station of that name is registered");
  EXPECT_EQ(missing, zavo::errc::no_such_station);
  EXPECT_NE(missing, zavo::make_error_code(kErr_BadParameter));
  EXPECT_NE(missing, std::errc::invalid_argument);
  EXPECT_EQ(std::error_code(zavo::errc::station_exists), std::errc::file_exists);
  EXPECT_NE(std::error_code(zavo::errc::library_already_started), zavo::errc::station_exists);
}

TEST(ModernErrors, AFailedCallIsTestedAsWithTheStandardLibrary) {
  zavo_test::TempFolder folder;
  std::error_code error;
  EXPECT_TRUE(zavo::list_files(folder.path() / "missing", {}, error).empty());
  EXPECT_EQ(error, std::errc::no_such_file_or_directory);
  EXPECT_EQ(zavo::find_folder(folder.path(), error), std::filesystem::path());
  EXPECT_FALSE(error == std::errc::no_such_file_or_directory);
}

// The non-throwing forms are noexcept (the conversions of their arguments aside: a station
// name or a path made for the call may need memory).
namespace fs = std::filesystem;
std::error_code error;
const zavo::station_name name("news");
static_assert(noexcept(zavo::to_path(std::u16string_view(), error)));
static_assert(noexcept(zavo::list_files(fs::path(), zavo::list_options(), error)));
static_assert(noexcept(zavo::find_files(fs::path(), std::u16string_view(), error)));
static_assert(noexcept(zavo::register_folder(fs::path(), std::u16string_view(), error)));
static_assert(noexcept(zavo::find_folder(fs::path(), error)));
static_assert(noexcept(zavo::subscribe(name, zavo::message_handler(), error)));
static_assert(noexcept(zavo::publish(name, zavo::station_message(), error)));
static_assert(noexcept(zavo::make_station(name, error)));
static_assert(noexcept(zavo::start_library(fs::path(), error)));

}  // namespace
