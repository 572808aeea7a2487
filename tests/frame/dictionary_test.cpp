// The borrowed dictionary service, and readable texts for Windows error numbers.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "ostrum/config.h"
#include "zavo/frame.h"
#include "zavo_host/reference_host.h"

namespace {

using Manager = Korrin::CVSmartI<Korrin::IVServicesManager>;

// The host counts acquires and releases by service name, and its refusal and release result are
// set by name too, so every such call here passes this one.
constexpr const char* kDictionary = zavo_host::kDictionaryServiceName;
constexpr const char16_t* kFallbackSentence =
    u"There was an error converting this Win32 error to a message!";

// Every test leaves the dictionary given back, so the next one starts from null as a fresh
// process does.
class TolkDictionary : public ::testing::Test {
protected:
  // Runs even when an ASSERT has cut a test short, and while the host still exists. The result is
  // ignored because some tests have already terminated or never borrowed; only the null pointer
  // afterwards matters.
  void TearDown() override {
    Zavo::TerminateTolkDict(Manager(&host));
    EXPECT_EQ(Zavo::GetDictionary(), nullptr);
  }

  // Built anew for each test, so counts, refusals and release results never carry over, whereas
  // the pointer behind GetDictionary outlives the fixture.
  zavo_host::ReferenceHost host;
};

TEST_F(TolkDictionary, IsNullBeforeInitialization) { EXPECT_EQ(Zavo::GetDictionary(), nullptr); }

TEST_F(TolkDictionary, BorrowsTheServiceAndHandsItOn) {
  const std::uint32_t references = host.ReferenceCount();
  EXPECT_EQ(Zavo::InitTolkDict(Manager(&host)), 0U);
  EXPECT_EQ(host.ReferenceCount(), references);
  EXPECT_EQ(host.AcquireCalls(kDictionary), 1);
  ASSERT_NE(Zavo::GetDictionary(), nullptr);
  EXPECT_EQ(static_cast<void*>(Zavo::GetDictionary()),
            zavo_host::ReferenceHost::DictionaryService());

  // A second call borrows again, without complaint.
  EXPECT_EQ(Zavo::InitTolkDict(Manager(&host)), 0U);
  EXPECT_EQ(host.AcquireCalls(kDictionary), 2);
  EXPECT_EQ(host.ReferenceCount(), references);

  EXPECT_EQ(Zavo::TerminateTolkDict(Manager(&host)), 0U);
  // Borrows do not nest: after two acquires, one terminate makes one release and already leaves
  // the pointer null.
  EXPECT_EQ(host.ReleaseCalls(kDictionary), 1);
  EXPECT_EQ(host.ReferenceCount(), references);
  EXPECT_EQ(Zavo::GetDictionary(), nullptr);  // cleared by the manager through its place
}

TEST_F(TolkDictionary, RefusalThrowsAndReleasesTheManager) {
  host.RefuseService(kDictionary);
  const std::uint32_t references = host.ReferenceCount();
  try {
    Zavo::InitTolkDict(Manager(&host));
    FAIL() << "no exception";
  } catch (const Zavo::eTolkDictInitFail& error) {
    EXPECT_STREQ(error.what(), "Failed to initialize Tolk Dictionary");
  }
  // The manager went in by value, so its reference has to be given back while the exception
  // unwinds. The refused attempt still counts as one acquire.
  EXPECT_EQ(host.ReferenceCount(), references);
  EXPECT_EQ(host.AcquireCalls(kDictionary), 1);
  EXPECT_EQ(Zavo::GetDictionary(), nullptr);
}

TEST_F(TolkDictionary, RefusalLeavesAnEarlierDictionaryInPlace) {
  ASSERT_EQ(Zavo::InitTolkDict(Manager(&host)), 0U);
  host.RefuseService(kDictionary);
  EXPECT_THROW(Zavo::InitTolkDict(Manager(&host)), Zavo::eTolkDictInitFail);
  EXPECT_EQ(static_cast<void*>(Zavo::GetDictionary()),
            zavo_host::ReferenceHost::DictionaryService());
}

// A caller that keeps its own reference and passes a copy gets back to exactly its own count.
TEST_F(TolkDictionary, CopiesPassedByValueAreReleased) {
  // Taken before the baseline is read, so the count below includes this reference and must return
  // to exactly that number, on success and on refusal alike.
  const Manager kept(&host);
  const std::uint32_t references = host.ReferenceCount();
  EXPECT_EQ(Zavo::InitTolkDict(kept), 0U);
  EXPECT_EQ(host.ReferenceCount(), references);
  EXPECT_EQ(Zavo::TerminateTolkDict(kept), 0U);
  EXPECT_EQ(host.ReferenceCount(), references);
  host.RefuseService(kDictionary);
  EXPECT_THROW(Zavo::InitTolkDict(kept), Zavo::eTolkDictInitFail);
  EXPECT_EQ(host.ReferenceCount(), references);
}

TEST_F(TolkDictionary, TerminatePassesOnTheReleaseResult) {
  ASSERT_EQ(Zavo::InitTolkDict(Manager(&host)), 0U);
  host.SetReleaseResult(kDictionary, 0xC00B0002);
  const std::uint32_t references = host.ReferenceCount();
  // The failure code comes back unchanged, and the manager's reference is still dropped.
  EXPECT_EQ(Zavo::TerminateTolkDict(Manager(&host)), 0xC00B0002U);
  EXPECT_EQ(host.ReferenceCount(), references);
  host.SetReleaseResult(kDictionary, 0);
}

TEST_F(TolkDictionary, WithoutAManagerNothingIsBorrowed) {
  // The two calls report a null manager differently: initialization throws the same exception as a
  // refusal, termination returns an error code.
  EXPECT_THROW(Zavo::InitTolkDict(Manager()), Zavo::eTolkDictInitFail);
  EXPECT_EQ(Zavo::TerminateTolkDict(Manager()), kErr_NullPointer);
  EXPECT_EQ(Zavo::GetDictionary(), nullptr);
}

TEST(Win32ErrorCodeToMessage, GivesTheSystemsTextUntrimmed) {
  const String16 notFound = Korrin::Win32ErrorCodeToMessage(2);
  // Guards the substr below: with fewer than two characters the unsigned subtraction would wrap
  // and substr would throw.
  ASSERT_GT(notFound.size(), 2U);
  EXPECT_EQ(notFound.substr(notFound.size() - 2), u"\r\n");
  EXPECT_NE(notFound, kFallbackSentence);
  // Two different error numbers must give different texts, which a fixed sentence could not do.
  EXPECT_NE(notFound, Korrin::Win32ErrorCodeToMessage(5));
}

// Numbers with the customer bit (bit 29) set are never the system's own.
TEST(Win32ErrorCodeToMessage, FallsBackToTheLocalizedSentence) {
  // The string passed holds a key, then "=", then the default text; the result is compared with
  // the part after "=".
  const String16 fallback = ostrum::config::Localizer::Get().GetString(
      "$$$/Zavo/Common/WinOSErrorConversionFailed=There was an error converting this Win32 "
      "error to a message!");
  EXPECT_EQ(fallback, kFallbackSentence);
  EXPECT_EQ(Korrin::Win32ErrorCodeToMessage(0x20001234), fallback);
}

}  // namespace
