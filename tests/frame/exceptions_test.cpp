// The exception classes: what catches each, and the text and code each keeps.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "zavo/frame.h"

namespace {

// Checks which handlers catch each exception class and what text and result code it carries. A
// table pairs a callable that throws one class with the expected text and family, and two tests
// walk it: one catches by the common base and compares texts, the other separates the path
// utilities family from the rest. The remaining tests throw directly to cover a narrower base, the
// result code, copying and the standard base.
struct ExceptionCase {
  const char* name;
  // Holds a throw expression rather than an exception object, because rethrowing a stored base
  // object by value would slice it to the base class.
  std::function<void()> raise;
  // A std::string, so comparing it with what() compares characters and not addresses.
  std::string text;
  bool isPathUtilsException;
};

std::vector<ExceptionCase> AllExceptions() {
  namespace PU = Korrin::PathUtilities;
  // Texts are matched exactly: the two "Unknown exception" texts have a space before the colon,
  // the more specific ones do not.
  return {
      {"ZavoException", [] { throw Zavo::ZavoException(); }, "class Zavo::ZavoException", false},
      {"ZavoVRException", [] { throw Zavo::ZavoVRException(kErr_Failed); },
       "class Zavo::ZavoVRException", false},
      {"PathUtilsException", [] { throw PU::PathUtilsException(); },
       "PathUtilsException : Unknown exception", true},
      {"UnableToGetTempFileName", [] { throw PU::UnableToGetTempFileName(); },
       "PathUtilsException: Temporary file name could not be obtained", true},
      {"UnableToCreateFile", [] { throw PU::UnableToCreateFile(); },
       "PathUtilsException: file / directory could not be created", true},
      {"NotAValidFolderPath", [] { throw PU::NotAValidFolderPath(); },
       "PathUtilsException: Folder path is not valid", true},
      {"ZavoFileUtilsException", [] { throw Korrin::ZavoFileUtilsException(); },
       "ZavoFileUtilsException : Unknown exception", false},
      {"ZavoNotAValidFolderPathException", [] { throw Korrin::ZavoNotAValidFolderPathException(); },
       "ZavoFileUtilsException: Folder path is not valid", false},
      {"eTolkDictInitFail", [] { throw Zavo::eTolkDictInitFail(); },
       "Failed to initialize Tolk Dictionary", false},
  };
}

TEST(ExceptionsTest, EveryClassIsCaughtAsZavoExceptionWithItsOwnText) {
  for (const ExceptionCase& entry : AllExceptions()) {
    SCOPED_TRACE(entry.name);
    // Without this flag, a callable that threw nothing would pass unnoticed.
    bool caught = false;
    try {
      entry.raise();
    } catch (const Zavo::ZavoException& error) {
      caught = true;
      EXPECT_EQ(error.what(), entry.text);
    }
    EXPECT_TRUE(caught);
  }
}

TEST(ExceptionsTest, PathUtilsExceptionCatchesExactlyItsSubtree) {
  for (const ExceptionCase& entry : AllExceptions()) {
    SCOPED_TRACE(entry.name);
    bool caughtAsPathUtils = false;
    // Handler order matters: the narrow type comes first, and the empty std::exception handler
    // absorbs the other five cases so the loop goes on.
    try {
      entry.raise();
    } catch (const Korrin::PathUtilities::PathUtilsException&) {
      caughtAsPathUtils = true;
    } catch (const std::exception&) {
    }
    EXPECT_EQ(caughtAsPathUtils, entry.isPathUtilsException);
  }
}

TEST(ExceptionsTest, FileUtilsBaseCatchesTheFolderPathException) {
  EXPECT_THROW(throw Korrin::ZavoNotAValidFolderPathException(), Korrin::ZavoFileUtilsException);
}

TEST(ExceptionsTest, VRExceptionCaughtAsBaseKeepsItsTextAndCode) {
  try {
    throw Zavo::ZavoVRException(kErr_NullPointer);
  } catch (const Zavo::ZavoException& error) {
    EXPECT_STREQ(error.what(), "class Zavo::ZavoVRException");
    // Works because the handler catches by reference, which keeps the thrown object's real type; a
    // catch by value would slice off the code.
    const auto* detailed = dynamic_cast<const Zavo::ZavoVRException*>(&error);
    ASSERT_NE(detailed, nullptr);
    EXPECT_EQ(detailed->GetResultCode(), 0xC0080001u);
  }
}

TEST(ExceptionsTest, CopyCarriesTheCodeAndTextStaysFixed) {
  const Zavo::ZavoVRException original(kErr_FileWrite);
  // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): the copy is under test
  const Zavo::ZavoVRException copy(original);
  EXPECT_EQ(copy.GetResultCode(), kErr_FileWrite);
  EXPECT_STREQ(copy.what(), original.what());
  // The text is static: the same pointer whatever the object.
  EXPECT_EQ(Zavo::ZavoVRException(kErr_Generic).what(), original.what());
}

TEST(ExceptionsTest, StandardExceptionHandlerCatchesTheTree) {
  EXPECT_THROW(throw Korrin::PathUtilities::UnableToCreateFile(), std::exception);
}

}  // namespace
