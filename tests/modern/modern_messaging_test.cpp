// Stations owned by their maker, subscriptions that leave their station when they end, and
// publishing that tells a missing station and the handlers that failed.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <system_error>
#include <type_traits>
#include <utility>
#include <vector>

#include "zavo/messaging.h"
#include "zavo/modern.h"

namespace {

namespace Registry = Zavo::StationRegistry;

// Gives each messaging test a fresh registry holding one station, "news", and a handler that notes
// the ids it hears. The tests publish numbered messages and read the ids back from `received`,
// which shows who heard what and in which order. Stations and subscriptions are owning objects, so
// most checks move, reset or destroy one and then publish or look up the name again. The rest
// separate two kinds of trouble: a missing station, reported as an error, and a failing handler,
// counted in the publish result.
class ModernMessaging : public testing::Test {
protected:
  void SetUp() override {
    // The registry is shared by the whole process, and a taken name is refused, so anything an
    // earlier test left behind has to go before "news" is made.
    Registry::Terminate();
    news = zavo::make_station("news");
  }
  void TearDown() override {
    // The station gives up its place before the registry is ended. Tests that have already reset
    // or moved `news` come through here too, so resetting an empty station must do no harm.
    news.reset();
    Registry::Terminate();
  }

  zavo::station news;
  std::vector<std::uint32_t> received;
  // The handler holds `this`, so the fixture must outlive each subscription made with it; the
  // tests keep those as local variables, which end before `TearDown`. Several recorders share one
  // list.
  zavo::message_handler Record() {
    return [this](const zavo::station_message& message) { received.push_back(message.GetID()); };
  }
};

TEST_F(ModernMessaging, ASubscriptionHearsItsStationUntilItEnds) {
  zavo::subscription kept;
  {
    zavo::subscription made = zavo::subscribe(news, Record());
    static_cast<void>(zavo::publish(u8"news", zavo::station_message(1)));
    kept = std::move(made);
  }
  // `made` has been destroyed by now. Message 2 still arrives, so the destruction of a moved-from
  // subscription does not unsubscribe the one that took over.
  static_cast<void>(zavo::publish(std::string("news"), zavo::station_message(2)));
  kept.reset();
  EXPECT_FALSE(kept);
  // Nobody is listening any more, yet this does not throw: a station without subscribers is not a
  // missing station.
  static_cast<void>(zavo::publish("news", zavo::station_message(3)));
  EXPECT_EQ(received, (std::vector<std::uint32_t>{1, 2}));
}

TEST_F(ModernMessaging, AMissingOrMisCasedStationIsItsOwnError) {
  // "News" differs from the fixture's station in case alone, and "weather" was never made; both
  // count as missing.
  for (const char* name : {"News", "weather"}) {
    std::error_code error;
    static_cast<void>(zavo::publish(name, zavo::station_message(1), error));
    EXPECT_EQ(error, zavo::errc::no_such_station) << name;
    const zavo::subscription none = zavo::subscribe(name, Record(), error);
    EXPECT_FALSE(none);
    EXPECT_EQ(error, zavo::errc::no_such_station) << name;
    EXPECT_THROW(zavo::publish(name, zavo::station_message(1)), std::system_error);
    EXPECT_THROW(static_cast<void>(zavo::subscribe(name, Record())), std::system_error);
  }
  std::error_code error;
  // Here the station exists and the handler is empty, which is reported as a bad parameter rather
  // than as a missing station.
  EXPECT_FALSE(zavo::subscribe("news", zavo::message_handler(), error));
  EXPECT_EQ(error, zavo::make_error_code(kErr_BadParameter));
  EXPECT_TRUE(received.empty());
}

// A derived message with the fixed id 7. It stores the pointer and not the characters, so the text
// must outlive the message; the tests pass literals.
struct Named : zavo::station_message {
  explicit Named(const char* text) : zavo::station_message(7), name(text) {}
  const char* name;
};

TEST_F(ModernMessaging, ATypedSubscriptionHearsOnlyItsKindOfMessage) {
  std::vector<std::string> names;
  const zavo::subscription typed = zavo::subscribe<Named>(
      news, [&names](const Named& message) { names.emplace_back(message.name); });
  // A plain message with the same id 7 must not be delivered: the subscription selects by the
  // message's type, not by its id.
  static_cast<void>(zavo::publish("news", zavo::station_message(7)));
  static_cast<void>(zavo::publish("news", Named("first")));
  EXPECT_EQ(names, std::vector<std::string>{"first"});
  std::error_code error;
  EXPECT_FALSE(zavo::subscribe<Named>(
      "nowhere", [](const Named&) {}, error));
  EXPECT_EQ(error, zavo::errc::no_such_station);
}

TEST_F(ModernMessaging, AGenericHandlerHearsEveryMessageWithoutNamingAType) {
  std::vector<std::uint32_t> ids;
  // The parameter is `const auto&`, so no message type can be read from the handler; it is
  // subscribed to the base message and receives derived ones as well.
  const zavo::subscription every =
      zavo::subscribe(news, [&ids](const auto& message) { ids.push_back(message.GetID()); });
  static_cast<void>(zavo::publish(news, zavo::station_message(3)));
  static_cast<void>(zavo::publish(news, Named("derived")));
  EXPECT_EQ(ids, (std::vector<std::uint32_t>{3, 7}));
}

TEST_F(ModernMessaging, ASubscriptionOutlivingItsStationLeavesNothingBehind) {
  zavo::subscription made = zavo::subscribe(news, Record());
  // The station goes first, so the subscription's own reset finds nothing left to leave and must
  // cope with that.
  news.reset();
  made.reset();
  std::error_code error;
  static_cast<void>(zavo::publish("news", zavo::station_message(1), error));
  EXPECT_EQ(error, zavo::errc::no_such_station);
}

// --- Handlers that fail ---

TEST_F(ModernMessaging, AFailingHandlerIsCountedAndTheBroadcastGoesOn) {
  // Subscribed oldest first; the newest hears first.
  std::vector<zavo::subscription> subscriptions;
  subscriptions.push_back(zavo::subscribe(news, Record()));
  subscriptions.push_back(zavo::subscribe(
      news, [](const zavo::station_message&) { throw std::runtime_error("second"); }));
  subscriptions.push_back(zavo::subscribe(news, Record()));
  subscriptions.push_back(zavo::subscribe(
      news, [](const zavo::station_message&) { throw std::logic_error("newest"); }));

  std::error_code error;
  const zavo::publish_result sent = zavo::publish(news, zavo::station_message(5), error);
  // Failing handlers are no error of the publish itself; the code stays clear and the failures are
  // in the result.
  EXPECT_FALSE(error);
  // Delivery runs logic_error, record, runtime_error, record. Two ids prove that the broadcast
  // went on after each of the two throws.
  EXPECT_EQ(received, (std::vector<std::uint32_t>{5, 5}));
  EXPECT_EQ(sent.failed, 2u);
  EXPECT_FALSE(sent.all_handled());
  EXPECT_THROW(
      {
        try {
          // The result keeps the first failure in delivery order, which is the newest handler's.
          // The inner catch checks its text and throws it on, so that the outer check can see its
          // type.
          sent.rethrow_failure();
        } catch (const std::logic_error& first) {
          EXPECT_STREQ(first.what(), "newest");
          throw;
        }
      },
      std::logic_error);

  // The throwing form counts the same way; it throws only for a missing station.
  const zavo::publish_result again = zavo::publish(news, zavo::station_message(6));
  EXPECT_EQ(again.failed, 2u);
  EXPECT_TRUE(again.first_failure);
}

TEST_F(ModernMessaging, AnExceptionOutsideTheStandardTreeEndsTheBroadcast) {
  const zavo::subscription last = zavo::subscribe(news, Record());
  // Subscribed last and so called first: had the broadcast gone on after the int, the recorder
  // above would have noted an id.
  const zavo::subscription first =
      zavo::subscribe(news, [](const zavo::station_message&) { throw 42; });
  std::error_code error;
  const zavo::publish_result sent = zavo::publish(news, zavo::station_message(1), error);
  EXPECT_FALSE(error);
  EXPECT_EQ(sent.failed, 1u);
  EXPECT_THROW(sent.rethrow_failure(), int);
  // Without an error code to fill, the call lets the int through to the caller, while the form
  // above holds it in the result.
  EXPECT_THROW(zavo::publish(news, zavo::station_message(2)), int);
  EXPECT_TRUE(received.empty());
}

TEST_F(ModernMessaging, APublishInsideAHandlerCountsOnItsOwn) {
  zavo::station inner = zavo::make_station("inner");
  const zavo::subscription failing =
      zavo::subscribe(inner, [](const zavo::station_message&) { throw std::runtime_error("x"); });
  zavo::publish_result nested;
  // Publishes to another station while "news" is still delivering. The inner failure belongs to
  // `nested`; the outer publish saw its own handler return normally, so it counts none.
  const zavo::subscription relay = zavo::subscribe(news, [&](const zavo::station_message&) {
    nested = zavo::publish(inner, zavo::station_message(2));
  });
  const zavo::publish_result outer = zavo::publish(news, zavo::station_message(1));
  EXPECT_TRUE(outer.all_handled());
  EXPECT_EQ(nested.failed, 1u);
}

TEST_F(ModernMessaging, LegacyListenersHearAPublishWithoutBeingCounted) {
  // Counts before it throws, so the test can tell a listener that was called and failed from one
  // that was never called.
  struct Thrower final : Zavo::Listener {
    int heard = 0;
    void ListenToMessage(const Zavo::Message&) override {
      ++heard;
      throw std::runtime_error("legacy");
    }
  } legacy;
  Zavo::StationUtils::AddListener(u8"news", &legacy);
  const zavo::subscription modern = zavo::subscribe(news, Record());
  const zavo::publish_result sent = zavo::publish(news, zavo::station_message(4));
  EXPECT_EQ(legacy.heard, 1);
  EXPECT_EQ(received, std::vector<std::uint32_t>{4});
  EXPECT_TRUE(sent.all_handled());
  // The station was given a bare pointer to a local object, so it has to be taken back before
  // `legacy` goes out of scope.
  Zavo::StationUtils::RemoveListener(u8"news", &legacy);
}

// --- Owning a station ---

TEST_F(ModernMessaging, AStationLivesAsLongAsItsOwner) {
  zavo::station moved = std::move(news);
  EXPECT_FALSE(news);
  EXPECT_TRUE(moved);
  EXPECT_EQ(moved.name().view(), u8"news");
  EXPECT_NE(Registry::FindStation(u8"news"), nullptr);
  // Assigning over a station gives up the one it held: "news" leaves the registry as "other" takes
  // its place in `moved`.
  moved = zavo::make_station("other");
  EXPECT_EQ(Registry::FindStation(u8"news"), nullptr);
  EXPECT_NE(Registry::FindStation(u8"other"), nullptr);
  moved.reset();
  EXPECT_EQ(Registry::FindStation(u8"other"), nullptr);
}

TEST_F(ModernMessaging, ATakenNameIsRefusedAndItsStationLeftAlone) {
  // Registered directly, with no owning object, to show that `make_station` respects any name in
  // the registry and not just those it made itself.
  Registry::RegisterStation(u8"legacy", nullptr);
  const zavo::subscription listening = zavo::subscribe(news, Record());
  for (const char* taken : {"news", "legacy"}) {
    std::error_code error;
    const zavo::station second = zavo::make_station(taken, error);
    EXPECT_FALSE(second) << taken;
    EXPECT_EQ(error, zavo::errc::station_exists) << taken;
    // The library's own code also compares equal to the standard condition, so callers can test
    // for either.
    EXPECT_EQ(error, std::errc::file_exists) << taken;
    EXPECT_THROW(static_cast<void>(zavo::make_station(taken)), std::system_error);
  }
  // The refused attempts, and the destruction of the empty `second`, left the station and its
  // subscriber in place.
  static_cast<void>(zavo::publish(news, zavo::station_message(9)));
  EXPECT_EQ(received, std::vector<std::uint32_t>{9});
  EXPECT_NE(Registry::FindStation(u8"legacy"), nullptr);
}

// --- Station names ---

// A name's view taken from a temporary would dangle, so it does not compile.
template <class Name>
concept ViewOfTemporary = requires {
  Name(std::string("news")).view();
};
// Asked through a concept because the call depends on the template parameter: an unusable `view()`
// then makes the answer false instead of stopping the build.
static_assert(!ViewOfTemporary<zavo::station_name>);
static_assert(std::is_copy_constructible_v<zavo::station_name>);

TEST_F(ModernMessaging, ANameKeepsItsTextWhateverBecomesOfItsSource) {
  std::string text = "news";
  const zavo::station_name fromString = text;
  std::u8string text8 = u8"news";
  const zavo::station_name fromU8String = text8;
  const zavo::station_name fromView = std::string_view(text);
  const zavo::station_name fromTemporary = std::string("ne") + "ws";
  // The long text outgrows the old storage, while the u8 text below, as long as "news", may
  // overwrite it in place. A name that merely pointed at its source would go wrong either way.
  text.assign("gone, and longer than any small-string buffer holds");
  text8.assign(u8"gone");
  // Loops over pointers, because a braced list of names would hold copies and not the four objects
  // made above.
  for (const zavo::station_name* name : {&fromString, &fromU8String, &fromView, &fromTemporary}) {
    EXPECT_EQ(name->view(), u8"news");
    std::error_code error;
    static_cast<void>(zavo::publish(*name, zavo::station_message(1), error));
    EXPECT_FALSE(error);
  }
}

}  // namespace
