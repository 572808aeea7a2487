// Registration keys of names that hold lone surrogates: the escapes that stand for bytes a
// POSIX name holds but UTF-8 cannot carry. Such names must not share a key with each other or
// with any well-formed name, and well-formed names keep the keys saved registries hold.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "folders/registration_key.h"
#include "zavo/strings/conversions.h"

namespace {

using FolderRegistrar::MakeRegistrationKey;

TEST(RegistrationKey, AWellFormedNameKeepsItsUtf8Key) {
  struct Case {
    String16 folder;
    String16 qualifier;
    String16 joined;  // the key's text before the conversion
  };
  const std::vector<Case> cases = {
      {u"C:\\Media\\", u"", u"C:\\Media"},
      {u"\\media\\caf\u00E9", u"720p", u"\\media\\caf\u00E9#720p"},
      {u"\\media\\caf\uFFFD", u"", u"\\media\\caf\uFFFD"},
      {u"\\media\\\U0001F3AC clips\\", u"\u00E9t\u00E9",
       u"\\media\\\U0001F3AC clips#\u00E9t\u00E9"},
  };
  for (const Case& each : cases) {
    EXPECT_EQ(MakeRegistrationKey(each.folder, each.qualifier),
              Korrin::StringUtils::VUTF16ToUTF8(each.joined));
  }
}

TEST(RegistrationKey, NamesWithLoneSurrogatesGetKeysOfTheirOwn) {
  struct Name {
    String16 folder;
    String16 qualifier;
  };
  // Any two of these differ only at a lone surrogate, or where one of them holds one.
  const std::vector<Name> names = {
      {u"\\media\\caf\xDCE9", u""},
      {u"\\media\\caf\xDCE8", u""},
      {u"\\media\\caf\uFFFD", u""},
      {u"\\media\\caf", u""},
      {u"\\media\\caf\xDCE9\xDCE8", u""},
      {u"\\media\\sub\xDC5Cname", u""},
      {u"\\media\\sub\\name", u""},
      {u"\\media\\caf\xD800", u""},
      {u"\\media\\caf\xDBFF", u""},
      {u"\\media\\caf\xDCE9", u"\xDC80"},
      {u"\\media\\caf\xDCE9", u"\uFFFD"},
      {u"\\media\\caf\xDCE9", u"\xDC81"},
      // A surrogate pair is no lone surrogate, and two lone ones in the wrong order stay so.
      {u"\\media\\\xD83C\xDFAC", u""},
      {u"\\media\\\xDFAC\xD83C", u""},
  };
  std::set<String8> keys;
  for (const Name& name : names) {
    EXPECT_TRUE(keys.insert(MakeRegistrationKey(name.folder, name.qualifier)).second)
        << "a key is shared, at name " << keys.size();
  }
}

TEST(RegistrationKey, ALoneSurrogateIsKeptAsItsOwnThreeBytes) {
  EXPECT_EQ(MakeRegistrationKey(u"caf\xDCE9\\", u"q\xD800"),
            String8(u8"caf\xED\xB3\xA9#q\xED\xA0\x80"));
}

}  // namespace
