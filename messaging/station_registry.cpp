// The process-wide table of stations: registration, creation on first find, retains,
// deferred disposal and termination.
#include "zavo/messaging/station_registry.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <vector>

#include "messaging/held_station.h"
#include "ostrum/string_stream.h"

namespace Zavo {

// An empty string, constant-initialized (its constructor is constexpr), so that static
// initializers elsewhere may already use it. Not marked constinit: clang rejects that for
// libstdc++'s strings, and the fuzz build uses clang.
const String8 kNoStation{};

namespace StationRegistry {

struct StationRecord {
  StationFactory factory = nullptr;  // null for a station registered ready-made
  Station* station = nullptr;        // null until made
  std::uint32_t retainCount = 0;
  bool disposePending = false;
  bool factoryRunning = false;  // a FindStation of this identifier is inside the factory
  std::uint32_t holds = 0;      // StationUtils calls working on the station
};

// Destroys a station the registry has let go of, or, while a broadcast walk of it is under way
// (a listener ended it mid-broadcast), leaves that to the walk's end. The walk counter is the
// broadcaster's own and unguarded: only the thread using the station can be walking it.
class StationDisposal {
public:
  static void Destroy(Station* station) noexcept {
    if (station == nullptr) return;
    Broadcaster& broadcaster = *station;
    if (broadcaster.walksUnderWay_ != 0)
      broadcaster.deleteWhenWalksEnd_ = true;
    else
      delete station;
  }
};

namespace {

// A station unregistered while StationUtils calls still held it; the last of them destroys it.
struct OrphanedStation {
  Station* station;
  std::uint32_t holds;
};

// Identifiers in unsigned byte order, a prefix before the longer identifiers it starts.
using RecordMap = std::map<String8, StationRecord>;

struct Registry {
  // Recursive: factories and station destructors run under it and may call back in.
  std::recursive_mutex lock;
  RecordMap records;
  std::vector<OrphanedStation> orphans;
};

Registry& TheRegistry() {
  // Made on first use and never destroyed, so that it serves callers in static destructors
  // too; stations left at exit without Terminate are not destroyed.
  static auto* const registry = new Registry;
  return *registry;
}

using Guard = std::lock_guard<std::recursive_mutex>;

constinit std::atomic<std::uint32_t> lastUniqueNumber{0};

Station* MakePlainStation(const String8& identifier) { return new Station(identifier); }

// The record whose factory a FindStation on this thread is running, if it is still there.
StationRecord* RecordBeingMade(Registry& registry, const String8& identifier) {
  const auto found = registry.records.find(identifier);
  if (found == registry.records.end() || !found->second.factoryRunning) return nullptr;
  return &found->second;
}

// Runs the record's factory under the lock. The factory may call the registry again, even
// empty it, so the record is looked up afresh once it returns.
StationRecord* MakeStation(Registry& registry, RecordMap::iterator found) {
  const String8 identifier = found->first;
  const StationFactory factory = found->second.factory;
  found->second.factoryRunning = true;
  Station* made = nullptr;
  try {
    made = factory(identifier);
  } catch (...) {
    if (StationRecord* record = RecordBeingMade(registry, identifier))
      record->factoryRunning = false;
    throw;
  }
  StationRecord* record = RecordBeingMade(registry, identifier);
  if (record == nullptr) {
    // The registry was emptied while the factory ran: nothing would own the station.
    delete made;
    return nullptr;
  }
  record->factoryRunning = false;
  record->station = made;
  return made != nullptr ? record : nullptr;
}

// The record of the identifier with its station made, or null. Under the lock.
StationRecord* FindMadeRecord(Registry& registry, const String8& identifier) {
  const auto found = registry.records.find(identifier);
  if (found == registry.records.end()) return nullptr;
  StationRecord& record = found->second;
  if (record.station != nullptr) return &record;
  // A factory that looks up its own identifier finds nothing instead of recursing.
  if (record.factoryRunning || record.factory == nullptr) return nullptr;
  return MakeStation(registry, found);
}

// Erases the record and destroys its station, or leaves the station to its last hold. Under
// the lock; the station's destructor may call back in.
void Unregister(Registry& registry, RecordMap::iterator found) {
  Station* const station = found->second.station;
  const std::uint32_t holds = found->second.holds;
  if (holds != 0) registry.orphans.push_back({station, holds});
  found->second.station = nullptr;
  registry.records.erase(found);
  if (holds == 0) StationDisposal::Destroy(station);
}

}  // namespace

void RegisterStation(const String8& identifier, StationFactory factory) {
  Registry& registry = TheRegistry();
  const Guard guard(registry.lock);
  registry.records.try_emplace(identifier,
                               StationRecord{factory != nullptr ? factory : &MakePlainStation});
}

void RegisterStation(Station* station) {
  if (station == nullptr) return;
  Registry& registry = TheRegistry();
  const Guard guard(registry.lock);
  registry.records.try_emplace(station->GetStationID(), StationRecord{nullptr, station});
}

Station* FindStation(const String8& identifier) {
  Registry& registry = TheRegistry();
  const Guard guard(registry.lock);
  const StationRecord* record = FindMadeRecord(registry, identifier);
  return record != nullptr ? record->station : nullptr;
}

void RetainStation(const String8& identifier) {
  Registry& registry = TheRegistry();
  const Guard guard(registry.lock);
  const auto found = registry.records.find(identifier);
  if (found != registry.records.end()) ++found->second.retainCount;
}

void ReleaseStation(const String8& identifier) {
  Registry& registry = TheRegistry();
  const Guard guard(registry.lock);
  const auto found = registry.records.find(identifier);
  if (found == registry.records.end() || found->second.station == nullptr) return;
  StationRecord& record = found->second;
  --record.retainCount;  // wraps at 0, as the count is unsigned
  if (record.retainCount == 0 && record.disposePending) Unregister(registry, found);
}

void DisposeStation(const String8& identifier) {
  Registry& registry = TheRegistry();
  const Guard guard(registry.lock);
  const auto found = registry.records.find(identifier);
  if (found == registry.records.end() || found->second.station == nullptr) return;
  if (found->second.retainCount != 0) {
    found->second.disposePending = true;
    return;
  }
  Unregister(registry, found);
}

String8 UniqueStationID() {
  const std::uint32_t number = lastUniqueNumber.fetch_add(1, std::memory_order_relaxed) + 1;
  ostrum::oUTF8StringStream text;
  text << "Station #" << number;
  return text.take();
}

String8 RegisterUniqueStation() {
  String8 identifier = UniqueStationID();
  RegisterStation(identifier, nullptr);
  return identifier;
}

void Terminate() {
  Registry& registry = TheRegistry();
  RecordMap taken;
  {
    const Guard guard(registry.lock);
    const auto held = std::count_if(registry.records.begin(), registry.records.end(),
                                    [](const auto& entry) { return entry.second.holds != 0; });
    registry.orphans.reserve(registry.orphans.size() + static_cast<std::size_t>(held));
    taken.swap(registry.records);
    for (auto& [identifier, record] : taken) {
      if (record.station == nullptr || record.holds == 0) continue;
      registry.orphans.push_back({record.station, record.holds});
      record.station = nullptr;
    }
  }
  // Outside the lock, in ascending identifier order.
  for (auto& [identifier, record] : taken) StationDisposal::Destroy(record.station);
}

HeldStation::HeldStation(const String8& identifier) {
  Registry& registry = TheRegistry();
  const Guard guard(registry.lock);
  record_ = FindMadeRecord(registry, identifier);
  if (record_ == nullptr) return;
  ++record_->holds;
  station_ = record_->station;
}

HeldStation::~HeldStation() {
  if (station_ == nullptr) return;
  Registry& registry = TheRegistry();
  Station* orphanToDestroy = nullptr;
  {
    const Guard guard(registry.lock);
    const auto orphan =
        std::find_if(registry.orphans.begin(), registry.orphans.end(),
                     [this](const OrphanedStation& entry) { return entry.station == station_; });
    if (orphan == registry.orphans.end()) {
      // Still registered: a held record is never erased without orphaning its station.
      --record_->holds;
    } else if (--orphan->holds == 0) {
      orphanToDestroy = orphan->station;
      registry.orphans.erase(orphan);
    }
  }
  StationDisposal::Destroy(orphanToDestroy);
}

}  // namespace StationRegistry
}  // namespace Zavo
