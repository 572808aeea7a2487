// errno values as Windows error numbers, and the texts of those numbers, on POSIX.
#include "platform/error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

// Checks how errno values become Windows error numbers and which of those numbers have a text. One
// table feeds two tests: the first maps each row and compares the number, and a later one asks for
// a text for each nonzero number, so a new row extends both checks. The two flags separate cases
// where one errno has several Windows numbers: ENOENT gives 2, but 3 when a folder on the way is
// missing.
struct MappingCase {
  int errnoValue;
  bool isFolder;
  bool folderOnWayMissing;
  std::uint32_t expected;
};

constexpr MappingCase kMappingCases[] = {
    {0, false, false, 0},           {ENOENT, false, false, 2},         {ENOENT, false, true, 3},
    {EACCES, false, false, 5},      {EPERM, false, false, 5},          {EEXIST, false, false, 80},
    {EEXIST, true, false, 183},     {ENOSPC, false, false, 112},       {EXDEV, false, false, 17},
    {ENOTEMPTY, false, false, 145}, {ENAMETOOLONG, false, false, 206}, {EBUSY, false, false, 170},
    {EMFILE, false, false, 4},      {ENFILE, false, false, 4},         {ENOMEM, false, false, 8},
    {EINVAL, false, false, 87},     {EBADF, false, false, 6},          {ENOTDIR, false, false, 3},
    {ENOTDIR, true, false, 267},    {EROFS, false, false, 19},         {EIO, false, false, 31},
    {ELOOP, false, false, 31},  // no Windows counterpart: a general failure
};

TEST(ErrorTest, ErrnoMapsToTheNearestWindowsError) {
  for (const MappingCase& entry : kMappingCases) {
    EXPECT_EQ(sys::ErrorNumber(sys::WindowsErrorFromErrno(entry.errnoValue, entry.isFolder,
                                                          entry.folderOnWayMissing)),
              entry.expected)
        << "errno " << entry.errnoValue << " (" << std::strerror(entry.errnoValue) << ")";
  }
}

TEST(ErrorTest, KnownNumberHasTheErrnoTextEndingAsWindowsTextsDo) {
  const auto message = sys::SystemErrorMessage(sys::ErrorFromNumber(2));
  ASSERT_TRUE(message.has_value());
  // The expected wording comes from strerror at run time, so the test holds whatever the C
  // library's phrasing; only the CR LF ending is fixed.
  EXPECT_EQ(*message, std::string(std::strerror(ENOENT)) + "\r\n");
  EXPECT_EQ(sys::SystemErrorMessage(sys::ErrorFromNumber(183)),
            std::string(std::strerror(EEXIST)) + "\r\n");
}

TEST(ErrorTest, EveryNumberTheMappingGivesHasAText) {
  for (const MappingCase& entry : kMappingCases) {
    // Zero means success and has no text, as the next test pins.
    if (entry.expected == 0) continue;
    const auto message = sys::SystemErrorMessage(sys::ErrorFromNumber(entry.expected));
    ASSERT_TRUE(message.has_value()) << "Windows error " << entry.expected;
    EXPECT_TRUE(message->ends_with("\r\n"));
    // The line ending alone is two characters, so this fails for a message with no wording before
    // it.
    EXPECT_GT(message->size(), 2u);
  }
}

TEST(ErrorTest, OtherNumbersHaveNoText) {
  for (const std::uint32_t error : {0u, 1u, 7u, 1000u, 0xFFFFFFFFu}) {
    EXPECT_EQ(sys::SystemErrorMessage(sys::ErrorFromNumber(error)), std::nullopt)
        << "Windows error " << error;
  }
}

}  // namespace
