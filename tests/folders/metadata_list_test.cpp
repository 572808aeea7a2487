// MetadataList: values stored in and read from its node, and its dirty flag.
#include "zavo/folders/metadata_list.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "ostrum/proplist.h"
#include "zavo/frame/result_codes.h"

namespace {

// Values are checked through the list and then in the node itself, so a list that merely kept its
// own copy would fail.
TEST(MetadataListTest, StoresValuesInItsNodeUnderTheUTF8Key) {
  ostrum::proplist::PropList node;
  zavo::MetadataList list(&node);
  String16 value = u"untouched";
  EXPECT_FALSE(list.IsDirty());
  EXPECT_EQ(list.GetValue(u"Duration", value), kErr_Unavailable);
  EXPECT_EQ(value, u"untouched");

  EXPECT_EQ(list.SetValue(u"Duration", u"00:01:30"), 0u);
  EXPECT_TRUE(list.IsDirty());
  EXPECT_EQ(list.GetValue(u"Duration", value), 0u);
  EXPECT_EQ(value, u"00:01:30");
  EXPECT_EQ(list.GetValue(u"duration", value), kErr_Unavailable) << "keys are compared exactly";

  // The é is one UTF-16 unit but two bytes in UTF-8, so this key is found in the node only if it
  // was really converted; an ASCII key would not show that.
  EXPECT_EQ(list.SetValue(u"Durée", u"90"), 0u);
  String16 inNode;
  ASSERT_TRUE(node.GetValue(u8"Durée", inNode));
  EXPECT_EQ(inNode, u"90");
  ASSERT_TRUE(node.GetValue(u8"Duration", inNode));
  EXPECT_EQ(inNode, u"00:01:30");
}

// An empty value differs from a missing one: reading it succeeds and overwrites the earlier text.
TEST(MetadataListTest, AnEmptyValueIsStoredAndMakesTheListDirty) {
  ostrum::proplist::PropList node;
  zavo::MetadataList list(&node);
  EXPECT_EQ(list.SetValue(u"Comment", u""), 0u);
  EXPECT_TRUE(list.IsDirty());
  String16 value = u"untouched";
  EXPECT_EQ(list.GetValue(u"Comment", value), 0u);
  EXPECT_EQ(value, u"");
}

TEST(MetadataListTest, ValuesAlreadyInTheNodeAreReadAndTheListStaysClean) {
  ostrum::proplist::PropList node;
  node.SetValue(u8"Codec", u"PCM");
  // The list is const, so reading and asking for the flag must both work without changing it.
  const zavo::MetadataList list(&node);
  String16 value;
  EXPECT_EQ(list.GetValue(u"Codec", value), 0u);
  EXPECT_EQ(value, u"PCM");
  EXPECT_FALSE(list.IsDirty());
}

TEST(MetadataListTest, WithoutANodeNothingIsAvailableAndTheListStaysClean) {
  zavo::MetadataList list(nullptr);
  // A refused store must not set the flag, since no node has changed.
  EXPECT_EQ(list.SetValue(u"Duration", u"1"), kErr_Unavailable);
  EXPECT_FALSE(list.IsDirty());
  String16 value = u"untouched";
  EXPECT_EQ(list.GetValue(u"Duration", value), kErr_Unavailable);
  EXPECT_EQ(value, u"untouched");
}

TEST(MetadataListTest, ThreadsStoringAtOnceLoseNothing) {
  constexpr int kThreads = 4;
  constexpr int kEach = 300;
  ostrum::proplist::PropList node;
  zavo::MetadataList list(&node);
  std::vector<std::thread> threads;
  threads.reserve(static_cast<std::size_t>(kThreads));
  for (int thread = 0; thread < kThreads; ++thread) {
    threads.emplace_back([&list, thread] {
      String16 readBack;
      for (int item = 0; item < kEach; ++item) {
        const std::string key = std::to_string(thread) + "/" + std::to_string(item);
        // Widening char by char is right because the keys hold just digits and a slash.
        const String16 wideKey(key.begin(), key.end());
        list.SetValue(wideKey, wideKey);
        list.GetValue(wideKey, readBack);
        // The result is dropped; the call is there to read the flag while other threads store.
        static_cast<void>(list.IsDirty());
      }
    });
  }
  // The node is read directly below, past the list, so the threads must have ended first.
  for (std::thread& thread : threads) thread.join();
  // 4 * 300 = 1200 different keys; fewer would mean lost stores.
  EXPECT_EQ(node.Values().size(), static_cast<std::size_t>(kThreads * kEach));
  String16 value;
  EXPECT_EQ(list.GetValue(u"3/299", value), 0u);
  EXPECT_EQ(value, u"3/299");
}

}  // namespace
