// The property list in memory: values by name, child lists and clearing.
#include "ostrum/proplist.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace {

using ostrum::proplist::PropList;

// A miss is reported through the return value alone: GetValue gives false and leaves the caller's
// string as it was, which the "untouched" start value makes visible.
TEST(PropList, StoresValuesByName) {
  PropList list;
  String16 value = u"untouched";
  EXPECT_FALSE(list.GetValue(u8"CacheFile", value));
  EXPECT_EQ(value, u"untouched");

  list.SetValue(u8"CacheFile", u"\\tmp\\a.vpc");
  list.SetValue(u8"CacheFile", u"\\tmp\\b.vpc");
  // An empty name with an empty value is still an entry. Only GetValue's true result tells it from
  // a name that is absent, and it brings the count to 2 after three SetValue calls.
  list.SetValue(u8"", u"");
  ASSERT_TRUE(list.GetValue(u8"CacheFile", value));
  EXPECT_EQ(value, u"\\tmp\\b.vpc");
  ASSERT_TRUE(list.GetValue(u8"", value));
  EXPECT_EQ(value, u"");
  EXPECT_EQ(list.Values().size(), 2u);
}

TEST(PropList, AddChildGivesANewEmptyListThatFindChildFinds) {
  PropList list;
  EXPECT_EQ(list.FindChild(u8"C:\\Media"), nullptr);

  PropList* child = list.AddChild(u8"C:\\Media");
  ASSERT_NE(child, nullptr);
  child->SetValue(u8"CacheFile", u"x");
  EXPECT_EQ(list.FindChild(u8"C:\\Media"), child);
  EXPECT_EQ(list.FindChild(u8"c:\\media"), nullptr);  // names are exact

  // A child and a value may share a name; they are separate.
  list.SetValue(u8"C:\\Media", u"value");
  EXPECT_EQ(list.FindChild(u8"C:\\Media"), child);

  // Adding under a name already taken starts afresh: CacheFile is gone from the list there, and
  // the count stays 1.
  PropList* replaced = list.AddChild(u8"C:\\Media");
  String16 value;
  EXPECT_FALSE(replaced->GetValue(u8"CacheFile", value));
  EXPECT_EQ(list.FindChild(u8"C:\\Media"), replaced);
  EXPECT_EQ(list.Children().size(), 1u);
}

TEST(PropList, ClearEmptiesValuesAndChildren) {
  PropList list;
  list.SetValue(u8"a", u"1");
  // A grandchild gives Clear a nested tree to drop.
  list.AddChild(u8"b")->AddChild(u8"c");
  list.Clear();
  EXPECT_TRUE(list.Values().empty());
  EXPECT_TRUE(list.Children().empty());
}

}  // namespace
