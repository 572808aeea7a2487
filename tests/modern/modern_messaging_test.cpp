// Subscriptions that leave their station when they end, and publishing that tells a missing
// station.
#include <gtest/gtest.h>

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

TEST_F(ModernMessaging, ASubscriptionOutlivingItsStationLeavesNothingBehind) {
  zavo::subscription made = zavo::subscribe("news", Record());
  Registry::DisposeStation(u8"news");
  made.reset();
  EXPECT_FALSE(zavo::publish("news", Zavo::Message(1)));
}

}  // namespace
