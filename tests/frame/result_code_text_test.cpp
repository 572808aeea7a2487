// The text of result codes: each code's name and meaning, and any other value in hex.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "zavo/frame.h"

namespace {

// Pairs a code with the complete text expected for it; both the table of known codes and the table
// of unknown ones use it.
struct CodeCase {
  ResultCode code;
  const char* text;
};

// Compares whole texts, so a change of wording in the library has to be repeated in this table.
TEST(ResultCodeText, NamesEachCodeWithItsMeaning) {
  const CodeCase cases[] = {
      {0, "success: the operation did what was asked"},
      {0xC0080001, "kErr_NullPointer: a required pointer argument was null"},
      {0xC0080003, "kErr_BadParameter: an argument was null, zero or otherwise unusable"},
      {0xC00B0002, "kErr_Failed: the operation failed for a reason that has no code of its own"},
      {0xC00C0001, "kErr_FileOpen: a file could not be opened or created"},
      {0xC00C0002, "kErr_FileRead: reading a port failed or delivered nothing"},
      {0xC00C0003, "kErr_FileWrite: writing a port failed"},
      {0xC00C0004, "kErr_FileSize: the size of a file could not be obtained"},
      {0xC00C0005, "kErr_FileResize: a file could not be given a new size"},
      {0xC00C0006, "kErr_StreamRead: a read stream could not deliver the requested bytes"},
      {0xC00C0007, "kErr_Seek: a read stream could not move to the requested position"},
      {0xC00C0008, "kErr_FileClose: a file could not be closed"},
      {0xC00C0009, "kErr_PathNotFound: a file or folder path does not exist"},
      {0xC00C000C, "kErr_AccessDenied: access was refused"},
      {0xC00C000F, "kErr_AlreadyExists: the object already exists"},
      {0xC00C0011, "kErr_FileTooLarge: a file is larger than the positions reading it can reach"},
      {0xC0010003, "kErr_Unavailable: the object has no data to work on, or the key is absent"},
      {0xC0010005, "kErr_OutOfMemory: a working buffer could not be allocated"},
      {0xC0060002, "kErr_NotFound: the searched-for item is not in the data"},
      {0xC0140001, "kErr_FolderNotRegistered: no folder is registered under the given keys"},
      {0xC0140003, "kErr_FolderNotCreated: a new registered folder could not be named or made"},
      {0x400D0004, "kErr_NoInterface: the object hands out no further interface"},
      {0xFFFFFFFF, "kErr_Generic: failure without further detail"},
      {6, "kErr_NoFileTimes: the file's attributes (and so its times) could not be read"},
  };
  for (const CodeCase& c : cases) {
    // std::hex affects only the failure message, where the code then reads as it does in the
    // table.
    EXPECT_EQ(Zavo::ResultCodeText(c.code), c.text) << std::hex << c.code;
  }
}

// The rows come from the included list, so a code added there without a name and meaning in
// ResultCodeText fails here.
TEST(ResultCodeText, GivesEveryCodeOfTheHeaderItsOwnName) {
  const struct {
    ResultCode code;
    std::string_view name;
  } headerCodes[] = {
#include "header_result_codes.inc"
  };
  // A truncated list would let the loop below pass while checking little; more than 22 codes are
  // accepted.
  ASSERT_GE(std::size(headerCodes), 22u);
  for (const auto& entry : headerCodes) {
    const std::string text = Zavo::ResultCodeText(entry.code);
    // The colon and space belong to the prefix, so a longer name that merely begins with the same
    // letters does not match.
    const std::string prefix = std::string(entry.name) + ": ";
    EXPECT_EQ(text.substr(0, prefix.size()), prefix) << text;
    // The prefix alone is not enough: at least one character of meaning has to follow it.
    EXPECT_GT(text.size(), prefix.size()) << entry.name << " has no meaning";
  }
}

// Several values sit next to known codes (5 and 7 around 6, 0xFFFFFFFE below 0xFFFFFFFF), so a
// lookup by range instead of exact value would fail. Small values are padded with zeros, 1 giving
// 0x00000001.
TEST(ResultCodeText, ShowsAnyOtherValueAsEightUpperCaseHexDigits) {
  const CodeCase cases[] = {
      {1, "unknown result code 0x00000001"},
      {5, "unknown result code 0x00000005"},
      {7, "unknown result code 0x00000007"},
      {0xC00C0010, "unknown result code 0xC00C0010"},
      {0xC0080002, "unknown result code 0xC0080002"},
      {0xDEADBEEF, "unknown result code 0xDEADBEEF"},
      {0xFFFFFFFE, "unknown result code 0xFFFFFFFE"},
      {0x400D0005, "unknown result code 0x400D0005"},
  };
  for (const CodeCase& c : cases) {
    EXPECT_EQ(Zavo::ResultCodeText(c.code), c.text);
  }
}

}  // namespace
