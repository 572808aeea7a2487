// Subscriptions that leave their station when they end, and publishing that tells a missing
// station.
#include <gtest/gtest.h>

#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "zavo/messaging.h"
#include "zavo/modern.h"

namespace {

namespace Registry = Zavo::StationRegistry;

class ModernMessaging : public testing::Test {
protected:
  void SetUp() override {
    Registry::Terminate();
    Registry::RegisterStation(new Zavo::Station(u8"news"));
  }
  void TearDown() override { Registry::Terminate(); }

  std::vector<std::uint32_t> received;
  zavo::message_handler Record() {
    return [this](const Zavo::Message& message) { received.push_back(message.GetID()); };
  }
};

TEST_F(ModernMessaging, ASubscriptionHearsItsStationUntilItEnds) {
  zavo::subscription kept;
  {
    zavo::subscription made = zavo::subscribe("news", Record());
    EXPECT_TRUE(zavo::publish(u8"news", Zavo::Message(1)));
    kept = std::move(made);
  }
  EXPECT_TRUE(zavo::publish(std::string("news"), Zavo::Message(2)));
  kept.reset();
  EXPECT_FALSE(kept);
  EXPECT_TRUE(zavo::publish("news", Zavo::Message(3)));
  EXPECT_EQ(received, (std::vector<std::uint32_t>{1, 2}));
}

TEST_F(ModernMessaging, AMissingOrMisCasedStationIsReported) {
  EXPECT_FALSE(zavo::publish("News", Zavo::Message(1)));
  EXPECT_FALSE(zavo::publish("weather", Zavo::Message(1)));
  std::error_code error;
  const zavo::subscription none = zavo::subscribe("News", Record(), error);
  EXPECT_FALSE(none);
  EXPECT_EQ(error, zavo::make_error_code(kErr_BadParameter));
  EXPECT_THROW(static_cast<void>(zavo::subscribe("weather", Record())), std::system_error);
  EXPECT_THROW(static_cast<void>(zavo::subscribe("news", zavo::message_handler())),
               std::system_error);
  EXPECT_TRUE(received.empty());
}

struct Named : Zavo::Message {
  explicit Named(const char* text) : Message(7), name(text) {}
  const char* name;
};

TEST_F(ModernMessaging, ATypedSubscriptionHearsOnlyItsKindOfMessage) {
  std::vector<std::string> names;
  const zavo::subscription typed = zavo::subscribe<Named>(
      "news", [&names](const Named& message) { names.emplace_back(message.name); });
  EXPECT_TRUE(zavo::publish("news", Zavo::Message(7)));
  EXPECT_TRUE(zavo::publish("news", Named("first")));
  EXPECT_EQ(names, std::vector<std::string>{"first"});
  std::error_code error;
  EXPECT_FALSE(zavo::subscribe<Named>(
      "nowhere", [](const Named&) {}, error));
  EXPECT_EQ(error, zavo::make_error_code(kErr_BadParameter));
}

TEST_F(ModernMessaging, ASubscriptionOutlivingItsStationLeavesNothingBehind) {
  zavo::subscription made = zavo::subscribe("news", Record());
  Registry::DisposeStation(u8"news");
  made.reset();
  EXPECT_FALSE(zavo::publish("news", Zavo::Message(1)));
}

}  // namespace
