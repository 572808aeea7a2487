// NUL-terminated UTF-16 helpers and string duplication.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "zavo/frame/exceptions.h"
#include "zavo/frame/result_codes.h"
#include "zavo/strings.h"

namespace StringUtils = Korrin::StringUtils;

namespace {

// Checks the helpers for NUL-terminated UTF-16 text (copy, length, append, compare) and the narrow
// and wide StringDuplicate. Buffers are filled with a marker unit first, so the tests see both
// what was written and where writing stopped. Null pointers split the functions in two: the wide
// helpers throw an exception carrying a result code, while StringDuplicate returns null.
constexpr char16_t kUntouched = u'#';

// Taking the array by reference keeps its length, so the whole buffer is filled and not just a
// pointer's worth.
template <std::size_t N>
void FillUntouched(char16_t (&buffer)[N]) {
  std::fill(std::begin(buffer), std::end(buffer), kUntouched);
}

TEST(VWCopy, CopiesExactlyCountUnitsAndTerminates) {
  char16_t buffer[8];
  FillUntouched(buffer);
  EXPECT_EQ(StringUtils::VWCopy(buffer, u"abcdef", 3), buffer);
  EXPECT_EQ(std::u16string(buffer), u"abc");
  // Three units and the terminator take indexes 0 to 3, so index 4 is the first that must stay
  // unchanged.
  EXPECT_EQ(buffer[4], kUntouched);
}

// Zero means "up to the terminator", not "nothing". A caller with a computed length of 0 therefore
// gets the whole source copied and needs a buffer for all of it.
TEST(VWCopy, CountZeroCopiesTheWholeSource) {
  char16_t buffer[8];
  FillUntouched(buffer);
  EXPECT_EQ(StringUtils::VWCopy(buffer, u"abcdef", 0), buffer);
  EXPECT_EQ(std::u16string(buffer), u"abcdef");
  EXPECT_EQ(buffer[7], kUntouched);

  FillUntouched(buffer);
  StringUtils::VWCopy(buffer, u"", 0);
  EXPECT_EQ(buffer[0], u'\0');
  EXPECT_EQ(buffer[1], kUntouched);
}

TEST(VWCopy, DoesNotStopAtANulInsideTheCount) {
  const char16_t source[] = {u'a', 0, u'b', u'c', 0};
  char16_t buffer[6];
  FillUntouched(buffer);
  StringUtils::VWCopy(buffer, source, 3);
  // The explicit length of 4 carries the comparison past the inner NUL; the last unit compared is
  // the terminator that VWCopy adds after the three copied units.
  EXPECT_EQ(std::u16string(buffer, 4), std::u16string(u"a\0b\0", 4));
  EXPECT_EQ(buffer[4], kUntouched);
}

TEST(VWLen, CountsUnitsBeforeTheTerminator) {
  EXPECT_EQ(StringUtils::VWLen(u""), 0u);
  EXPECT_EQ(StringUtils::VWLen(u"abc"), 3u);
  // U+1F600 is a surrogate pair, so the length is 1 + 2 units, not two characters.
  EXPECT_EQ(StringUtils::VWLen(u"a\U0001F600"), 3u);
}

TEST(VWStrcat, AppendsAtTheTerminator) {
  char16_t buffer[8] = u"ab";
  EXPECT_EQ(StringUtils::VWStrcat(buffer, u"cd"), buffer);
  EXPECT_EQ(std::u16string(buffer), u"abcd");
  StringUtils::VWStrcat(buffer, u"");
  EXPECT_EQ(std::u16string(buffer), u"abcd");

  char16_t empty[4] = u"";
  StringUtils::VWStrcat(empty, u"xy");
  EXPECT_EQ(std::u16string(empty), u"xy");
}

// The pairs [ and {, and @ and `, differ by 0x20 just as A and a do. Folding by setting that bit
// on every unit would make them equal, so the range A to Z must be tested first.
TEST(VWIsEqual, FoldsOnlyAsciiCapitalsWhenAsked) {
  const struct {
    const char16_t* a;
    const char16_t* b;
    unsigned char exact;
    unsigned char folded;
  } cases[] = {
      {u"Folder", u"Folder", 1, 1},
      {u"Folder", u"FOLDER", 0, 1},
      {u"a", u"ab", 0, 0},
      {u"ab", u"a", 0, 0},
      {u"", u"", 1, 1},
      {u"", u"a", 0, 0},
      {u"\u00c9t\u00e9", u"\u00e9t\u00e9", 0, 0},  // an accented capital is not folded
      {u"[x]", u"{x}", 0, 0},                      // neighbours of A-Z and a-z stay apart
      {u"@Z", u"`z", 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StringUtils::VWIsEqual(c.a, c.b, 0), c.exact);
    EXPECT_EQ(StringUtils::VWIsEqual(c.a, c.b, 1), c.folded);
    EXPECT_EQ(StringUtils::VWIsEqual(c.a, c.b, 0x80), c.folded) << "any non-zero flag folds";
  }
}

// An exception of another type is not caught here; it leaves the helper and GoogleTest reports it
// as a failure of the test.
void ExpectNullPointerThrown(const std::function<void()>& call) {
  try {
    call();
    ADD_FAILURE() << "no exception";
  } catch (const Zavo::ZavoVRException& error) {
    EXPECT_EQ(error.GetResultCode(), kErr_NullPointer);
  }
}

TEST(WideHelpers, NullPointersThrowNullPointerCode) {
  char16_t buffer[4] = u"ab";
  ExpectNullPointerThrown([&] { StringUtils::VWCopy(nullptr, u"ab", 0); });
  // A count of 1 shows that a null source is refused on the counted path too, not only when the
  // whole source is copied.
  ExpectNullPointerThrown([&] { StringUtils::VWCopy(buffer, nullptr, 1); });
  ExpectNullPointerThrown([] { StringUtils::VWLen(nullptr); });
  ExpectNullPointerThrown([&] { StringUtils::VWStrcat(nullptr, u"ab"); });
  ExpectNullPointerThrown([&] { StringUtils::VWStrcat(buffer, nullptr); });
  ExpectNullPointerThrown([] { StringUtils::VWIsEqual(nullptr, u"a", 0); });
  ExpectNullPointerThrown([] { StringUtils::VWIsEqual(u"a", nullptr, 1); });
  // The refused calls must not have changed the destination.
  EXPECT_EQ(std::u16string(buffer), u"ab");
}

TEST(StringDuplicate, CopiesIntoANewArrayWithTerminator) {
  const char* narrowSource = "clip.mov";
  // The caller owns the copy; the array form of unique_ptr releases it with delete[].
  std::unique_ptr<char[]> narrow(StringUtils::StringDuplicate(narrowSource));
  ASSERT_NE(narrow.get(), nullptr);
  EXPECT_NE(narrow.get(), narrowSource);
  EXPECT_STREQ(narrow.get(), narrowSource);

  const char16_t* wideSource = u"caf\u00e9";
  std::unique_ptr<char16_t[]> wide(StringUtils::StringDuplicate(wideSource));
  ASSERT_NE(wide.get(), nullptr);
  EXPECT_NE(wide.get(), wideSource);
  EXPECT_EQ(std::u16string(wide.get()), wideSource);

  // An empty source still gives an array holding just the terminator, so callers can tell it from
  // the null that a null source gives.
  std::unique_ptr<char[]> emptyNarrow(StringUtils::StringDuplicate(""));
  ASSERT_NE(emptyNarrow.get(), nullptr);
  EXPECT_EQ(emptyNarrow[0], '\0');
  std::unique_ptr<char16_t[]> emptyWide(StringUtils::StringDuplicate(u""));
  ASSERT_NE(emptyWide.get(), nullptr);
  EXPECT_EQ(emptyWide[0], u'\0');
}

TEST(StringDuplicate, NullGivesNull) {
  // The casts choose between the narrow and wide overloads; a bare nullptr would fit both and not
  // compile.
  EXPECT_EQ(StringUtils::StringDuplicate(static_cast<const char*>(nullptr)), nullptr);
  EXPECT_EQ(StringUtils::StringDuplicate(static_cast<const char16_t*>(nullptr)), nullptr);
}

}  // namespace
