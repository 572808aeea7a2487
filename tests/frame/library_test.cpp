// Starting and ending the library with a host: the folders the host's service answers, the
// loan of that service, smart interfaces and the reference host.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "zavo/frame.h"
#include "zavo_host/reference_host.h"

namespace {

using zavo_host::Folder;
using zavo_host::ReferenceHost;

// Every test leaves the process-wide folder service given back.
class LibraryTest : public ::testing::Test {
protected:
  // Runs while host_ is still alive, so the library does not keep a service of a destroyed host.
  // Tests that have already terminated reach it too; a repeated termination releases nothing a
  // second time.
  void TearDown() override { ZavoFoundation::Terminate(&host_); }

  // GoogleTest builds a new fixture for each test, so the folders, refusals and call counts start
  // afresh.
  ReferenceHost host_;
};

TEST_F(LibraryTest, FoldersComeFromTheHostAsGiven) {
  host_.SetFoldersBelow(u"C:\\Zavo\\");
  host_.SetFolder(Folder::Cache, u"D:\\cache");  // no separator added
  ASSERT_EQ(ZavoFoundation::Initialize(&host_), 0u);

  EXPECT_EQ(Zavo::Paths::WritersFolder(), u"C:\\Zavo\\Writers\\");
  EXPECT_EQ(Zavo::Paths::CodecsFolder(), u"C:\\Zavo\\Codecs\\");
  EXPECT_EQ(Zavo::Paths::SystemPresetsFolder(), u"C:\\Zavo\\SystemPresets\\");
  EXPECT_EQ(Zavo::Paths::FiltersFolder(), u"C:\\Zavo\\Filters\\");
  EXPECT_EQ(Zavo::Paths::PostEncoderCommandsFolder(), u"C:\\Zavo\\PostEncoderCommands\\");
  EXPECT_EQ(Zavo::Paths::ReadersFolder(), u"C:\\Zavo\\Readers\\");
  EXPECT_EQ(Zavo::Paths::CacheFolder(), u"D:\\cache");
}

TEST_F(LibraryTest, AnswersAreNotCached) {
  host_.SetFolder(Folder::Cache, u"first");
  ASSERT_EQ(ZavoFoundation::Initialize(&host_), 0u);
  EXPECT_EQ(Zavo::Paths::CacheFolder(), u"first");
  // At 14 units against 5, the new answer would come back cut if the library reused the length
  // from the first query.
  host_.SetFolder(Folder::Cache, u"second, longer");
  EXPECT_EQ(Zavo::Paths::CacheFolder(), u"second, longer");
}

TEST_F(LibraryTest, RefusedFolderServiceStillStartsTheLibrary) {
  host_.SetFoldersBelow(u"C:\\Zavo\\");
  host_.RefuseService(zavo_host::kFolderServiceName);

  // The two entry points differ: this one passes the refusal on, while ZavoFoundation::Initialize
  // still returns 0, so its callers notice a missing service only through empty folders.
  EXPECT_EQ(Zavo::Paths::Initialize(&host_), kErr_Failed);
  EXPECT_EQ(ZavoFoundation::Initialize(&host_), 0u);
  EXPECT_EQ(Zavo::Paths::CacheFolder(), u"");
  EXPECT_EQ(Zavo::Paths::WritersFolder(), u"");

  // Nothing was lent, so there is nothing to give back.
  ZavoFoundation::Terminate(&host_);
  EXPECT_EQ(host_.ReleaseCalls(zavo_host::kFolderServiceName), 0);
}

TEST_F(LibraryTest, ServiceIsBorrowedOnceAndGivenBackOnce) {
  host_.SetFoldersBelow(u"C:\\Zavo\\");
  EXPECT_EQ(Zavo::Paths::Initialize(&host_), 0u);
  // A second start with the service already held succeeds without asking the host, which keeps one
  // acquire matched by one release.
  EXPECT_EQ(Zavo::Paths::Initialize(&host_), 0u);
  EXPECT_EQ(host_.AcquireCalls(zavo_host::kFolderServiceName), 1);

  Zavo::Paths::Terminate(&host_);
  Zavo::Paths::Terminate(&host_);
  EXPECT_EQ(host_.ReleaseCalls(zavo_host::kFolderServiceName), 1);
  EXPECT_EQ(Zavo::Paths::CacheFolder(), u"");

  // After a termination a new start borrows again.
  EXPECT_EQ(Zavo::Paths::Initialize(&host_), 0u);
  EXPECT_EQ(host_.AcquireCalls(zavo_host::kFolderServiceName), 2);
  EXPECT_EQ(Zavo::Paths::CacheFolder(), u"C:\\Zavo\\Cache\\");
}

// Uses no fixture and starts nothing. The loan is process-wide, so this holds after other tests
// only because their TearDown gives the service back.
TEST(PathsTest, FolderQueriesBeforeInitializationAreEmpty) {
  EXPECT_EQ(Zavo::Paths::CacheFolder(), u"");
  EXPECT_EQ(Zavo::Paths::ReadersFolder(), u"");
}

// A services manager of the test's own, lending a folder service whose entries follow a script
// and record how they were called.
struct EntryCall {
  bool hadBuffer;
  // The value on entry, taken before the entry overwrites it.
  std::uint32_t count;
};

struct ScriptedEntry {
  // Length in UTF-16 units without the NUL; the library adds one unit for that itself.
  std::uint32_t reportedLength = 0;
  // At most reportedLength: the fill call is told reportedLength + 1 units, so a larger index
  // would write past the buffer.
  std::size_t nulAfter = 0;  // where the fill puts its NUL
  std::vector<EntryCall> calls;
};

// Global because a folder entry is a plain function that receives no pointer to its host; the
// fixture's SetUp clears it between tests.
ScriptedEntry scriptedCache;

// Plays the two-step protocol: a null buffer asks for the length, then a second call with a buffer
// of that length plus one gets the text.
void AnswerCache(char16_t* buffer, std::uint32_t* count) {
  scriptedCache.calls.push_back({buffer != nullptr, *count});
  if (buffer == nullptr) {
    *count = scriptedCache.reportedLength;
    return;
  }
  // Fills every unit it was told of, so that AddressSanitizer sees a buffer shorter than the
  // count.
  for (std::uint32_t index = 0; index < *count; ++index) buffer[index] = u'x';
  // Written over one of the x units. Those behind it stay x, so a caller that goes by the count
  // instead of the NUL returns extra characters.
  buffer[scriptedCache.nulAfter] = u'\0';
}

class ScriptedManager final : public Korrin::IVServicesManager {
public:
  // Sets the cache entry alone; the others keep the null that service_{} gave them, which
  // EntriesTheHostLeftEmptyAnswerEmpty relies on.
  ScriptedManager() { service_.GetCacheFolder = &AnswerCache; }
  virtual ~ScriptedManager() = default;

  ResultCode QueryInterface(const Korrin::_VGUID&, void** out) override {
    *out = nullptr;
    return kErr_NoInterface;
  }
  std::uint32_t AddRef() override { return 1; }
  std::uint32_t Release() override { return 1; }
  // Stores the service even when it reports a failure, as a careless host might.
  ResultCode AcquireService(const char*, std::int32_t, void** service) override {
    *service = &service_;
    // With a non-zero result the pointer is stored all the same, so the library has to go by the
    // result and not by the pointer.
    return acquireResult;
  }
  // Leaves the place as it is: only the library's own bookkeeping ends the loan.
  ResultCode ReleaseService(const char*, std::int32_t, void**) override {
    ++releaseCalls;
    return releaseResult;
  }

  ResultCode acquireResult = 0;
  ResultCode releaseResult = 0;
  int releaseCalls = 0;

private:
  Korrin::HostFolderService service_{};
};

class ScriptedFolderTest : public ::testing::Test {
protected:
  void SetUp() override { scriptedCache = {}; }
  void TearDown() override { ZavoFoundation::Terminate(&manager_); }
  // A failed ASSERT leaves only this helper, not the calling test.
  void Start() { ASSERT_EQ(Zavo::Paths::Initialize(&manager_), 0u); }

  ScriptedManager manager_;
};

TEST_F(ScriptedFolderTest, ZeroLengthAnswerAsksOnce) {
  Start();
  scriptedCache.reportedLength = 0;
  EXPECT_EQ(Zavo::Paths::CacheFolder(), u"");
  ASSERT_EQ(scriptedCache.calls.size(), 1u);
  EXPECT_FALSE(scriptedCache.calls[0].hadBuffer);
  EXPECT_EQ(scriptedCache.calls[0].count, 0u);
}

TEST_F(ScriptedFolderTest, SecondCallGetsOneUnitMoreAndTheAnswerEndsAtTheFirstNul) {
  Start();
  scriptedCache.reportedLength = 12;
  // Of 13 units filled, index 5 becomes NUL: five x come back and the seven x at indexes 6 to 12
  // are dropped.
  scriptedCache.nulAfter = 5;
  EXPECT_EQ(Zavo::Paths::CacheFolder(), u"xxxxx");
  ASSERT_EQ(scriptedCache.calls.size(), 2u);
  EXPECT_TRUE(scriptedCache.calls[1].hadBuffer);
  EXPECT_EQ(scriptedCache.calls[1].count, 13u);
}

TEST_F(ScriptedFolderTest, AnswerWithoutNulIsBoundedByTheBuffer) {
  Start();
  scriptedCache.reportedLength = 4;
  scriptedCache.nulAfter = 4;  // the last unit of the five it was given
  EXPECT_EQ(Zavo::Paths::CacheFolder(), u"xxxx");
}

TEST_F(ScriptedFolderTest, EntriesTheHostLeftEmptyAnswerEmpty) {
  Start();
  // GetWritersFolder is null here, so the query has to test the entry before calling it.
  EXPECT_EQ(Zavo::Paths::WritersFolder(), u"");
  EXPECT_TRUE(scriptedCache.calls.empty());
}

TEST_F(ScriptedFolderTest, RefusalPassesTheCodeOnAndLendsNothing) {
  manager_.acquireResult = 0xC00B0002;
  scriptedCache.reportedLength = 3;
  EXPECT_EQ(Zavo::Paths::Initialize(&manager_), 0xC00B0002u);
  EXPECT_EQ(Zavo::Paths::CacheFolder(), u"");
  // This is the deciding check: nulAfter is 0, so a call to the entry would also have produced an
  // empty string.
  EXPECT_TRUE(scriptedCache.calls.empty());
  ZavoFoundation::Terminate(&manager_);
  EXPECT_EQ(manager_.releaseCalls, 0);
}

TEST_F(ScriptedFolderTest, TerminationIgnoresTheReleaseResultAndEndsTheLoan) {
  Start();
  manager_.releaseResult = kErr_Failed;
  scriptedCache.reportedLength = 3;
  ZavoFoundation::Terminate(&manager_);
  // The failed release is not tried again, because the first call already dropped the loan.
  ZavoFoundation::Terminate(&manager_);
  EXPECT_EQ(manager_.releaseCalls, 1);
  EXPECT_EQ(Zavo::Paths::CacheFolder(), u"");
  EXPECT_TRUE(scriptedCache.calls.empty());
}

// Hosts built elsewhere fill the record by entry number, so each query must read its own entry.
TEST(HostFolderServiceTest, EachFolderEntryHasItsNumber) {
  using Korrin::HostFolderService;
  struct Entry {
    const char* name;
    std::size_t offset;
    std::size_t number;
  };
  const Entry entries[] = {
      {"writers", offsetof(HostFolderService, GetWritersFolder), 4},
      {"codecs", offsetof(HostFolderService, GetCodecsFolder), 5},
      {"system presets", offsetof(HostFolderService, GetSystemPresetsFolder), 6},
      {"cache", offsetof(HostFolderService, GetCacheFolder), 14},
      {"filters", offsetof(HostFolderService, GetFiltersFolder), 15},
      {"post-encode commands", offsetof(HostFolderService, GetPostEncoderCommandsFolder), 16},
      {"readers", offsetof(HostFolderService, GetReadersFolder), 19},
  };
  for (const Entry& entry : entries) {
    // Counts entries from 0: with 8-byte entries the cache, number 14, stands at offset 112. An
    // entry inserted or removed in front of it shifts it and fails here.
    EXPECT_EQ(entry.offset, entry.number * sizeof(Korrin::HostFolderEntry)) << entry.name;
  }
}

TEST(SmartInterfaceTest, HoldsOneReferencePerCopy) {
  ReferenceHost host;
  ASSERT_EQ(host.ReferenceCount(), 1u);
  {
    Korrin::CVSmartI<Korrin::IVServicesManager> held(&host);
    EXPECT_EQ(host.ReferenceCount(), 2u);
    EXPECT_EQ(held.get(), &host);
    {
      // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): the copy is under test
      const Korrin::CVSmartI<Korrin::IVServicesManager> copy(held);
      EXPECT_EQ(host.ReferenceCount(), 3u);
    }
    EXPECT_EQ(host.ReferenceCount(), 2u);
    Korrin::CVSmartI<Korrin::IVServicesManager> moved(std::move(held));
    EXPECT_EQ(host.ReferenceCount(), 2u);
    // A move hands the reference over instead of adding one, so the emptied source has nothing to
    // release when the block ends.
    EXPECT_EQ(held.get(), nullptr);  // NOLINT(bugprone-use-after-move)
  }
  EXPECT_EQ(host.ReferenceCount(), 1u);
}

TEST(ReferenceHostTest, HandsOutNoOtherInterface) {
  ReferenceHost host;
  void* out = &host;
  EXPECT_EQ(host.QueryInterface(Korrin::_VGUID{}, &out), 0x400D0004u);
  EXPECT_EQ(out, nullptr);
}

TEST(ReferenceHostTest, LendsTheDictionaryAndClearsThePlaceOnRelease) {
  ReferenceHost host;
  void* dictionary = nullptr;
  ASSERT_EQ(host.AcquireService(zavo_host::kDictionaryServiceName,
                                zavo_host::kDictionaryServiceVersion, &dictionary),
            0u);
  EXPECT_EQ(dictionary, ReferenceHost::DictionaryService());
  host.SetReleaseResult(zavo_host::kDictionaryServiceName, kErr_Failed);
  EXPECT_EQ(host.ReleaseService(zavo_host::kDictionaryServiceName,
                                zavo_host::kDictionaryServiceVersion, &dictionary),
            kErr_Failed);
  EXPECT_EQ(dictionary, nullptr);
}

TEST(ReferenceHostTest, RefusedServiceStoresNothing) {
  ReferenceHost host;
  host.RefuseService(zavo_host::kDictionaryServiceName);
  void* dictionary = nullptr;
  EXPECT_EQ(host.AcquireService(zavo_host::kDictionaryServiceName,
                                zavo_host::kDictionaryServiceVersion, &dictionary),
            kErr_Failed);
  EXPECT_EQ(dictionary, nullptr);
  EXPECT_EQ(host.AcquireCalls(zavo_host::kDictionaryServiceName), 1);
}

}  // namespace
