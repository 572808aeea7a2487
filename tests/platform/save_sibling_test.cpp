// The names of save siblings: each new one differs from the last in digits nobody can guess,
// and says which process made it, under which namespace tag.
#include "platform/save_sibling.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/process.h"

namespace {

TEST(SaveSiblingTest, NewNamesSayWhoseTheyAreAndDifferInTheirRandomDigits) {
  const String16 target = u"C:\\Cache\\list.xml";
  const String16 tag = sys::ProcessNamespaceTag();
  ASSERT_FALSE(tag.empty()) << "the system gives no namespace tag";
  const std::string process = std::to_string(sys::CurrentProcessId());
  const String16 stem =
      target + u".saving_" + String16(process.begin(), process.end()) + u'_' + tag + u'_';
  const String16 first = sys::NewSavingSiblingPath(target);
  const String16 second = sys::NewSavingSiblingPath(target);
  for (const String16& name : {first, second}) {
    ASSERT_TRUE(name.starts_with(stem));
    const String16 random = name.substr(stem.size());
    EXPECT_EQ(random.size(), 16u);
    EXPECT_EQ(random.find_first_not_of(u"0123456789abcdef"), String16::npos);
  }
  EXPECT_NE(first, second);
  // This process runs: its own siblings are never judged left by an ended save.
  EXPECT_FALSE(sys::IsLeftByEndedSave(u"list.xml", first.substr(first.find(u"list.xml"))));
}

}  // namespace
