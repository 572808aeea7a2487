// The cost of a broadcast to 10 and 1000 listeners, beside Boost.Signals2 emitting to as many
// slots, a plain loop of virtual calls over as many listeners ("virtual"), and a plain loop
// making the two calls a broadcast makes for each listener ("dispatch": the public
// ProcessMessage, whose MessageDispatch is the library's and hands over to ListenToMessage),
// and a plain loop making two virtual calls a listener inside this program ("two-calls": a
// relay's virtual call, then ListenToMessage). "dispatch" crosses between this program and the
// library as a broadcast does; the other loops stay inside this program. Also a broadcast relayed
// through a station subscribed to another station, and one by identifier through the station
// registry. Rows are named <what>/<who>; throughput counts deliveries, one a listener.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "peer_support.h"
#include "zavo/messaging.h"

#ifdef ZAVO_BENCH_HAVE_BOOST_SIGNALS2
#include <boost/signals2/signal.hpp>
#endif

namespace bench {

// One virtual call that hands the message on through a second, as MessageDispatch does. It is
// outside the anonymous namespace so that the compiler cannot know it is the only relay and
// call it directly.
class MessageRelay {
public:
  virtual ~MessageRelay() = default;
  virtual void Relay(const Zavo::Message& message) { target->ListenToMessage(message); }
  Zavo::Listener* target = nullptr;
};

}  // namespace bench

namespace {

class CountingListener : public Zavo::Listener {
public:
  void ListenToMessage(const Zavo::Message& message) override { total += message.GetID(); }
  std::uint64_t total = 0;
};

void CountDeliveries(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BroadcastToListeners(benchmark::State& state) {
  std::vector<CountingListener> listeners(static_cast<std::size_t>(state.range(0)));
  Zavo::Broadcaster broadcaster;
  for (CountingListener& listener : listeners) broadcaster.AddListener(&listener);
  const Zavo::Message message(1);
  for (auto _ : state) broadcaster.BroadcastMessage(message);
  benchmark::DoNotOptimize(listeners.front().total);
  CountDeliveries(state);
}

// The floor: what handing the message to each listener costs without any bookkeeping.
void PlainVirtualCalls(benchmark::State& state) {
  std::vector<CountingListener> listeners(static_cast<std::size_t>(state.range(0)));
  std::vector<Zavo::Listener*> targets;
  targets.reserve(listeners.size());
  for (CountingListener& listener : listeners) targets.push_back(&listener);
  const Zavo::Message message(1);
  for (auto _ : state) {
    for (Zavo::Listener* target : targets) target->ListenToMessage(message);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(listeners.front().total);
  CountDeliveries(state);
}

// The calls a broadcast makes for each listener, without the walk: MessageDispatch in the
// library, then ListenToMessage back in this program.
void PlainDispatchCalls(benchmark::State& state) {
  std::vector<CountingListener> listeners(static_cast<std::size_t>(state.range(0)));
  std::vector<Zavo::Listener*> targets;
  targets.reserve(listeners.size());
  for (CountingListener& listener : listeners) targets.push_back(&listener);
  const Zavo::Message message(1);
  for (auto _ : state) {
    for (Zavo::Listener* target : targets) target->ProcessMessage(message);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(listeners.front().total);
  CountDeliveries(state);
}

// The floor of a delivery through two virtual calls, with neither call leaving this program.
void PlainTwoVirtualCalls(benchmark::State& state) {
  std::vector<CountingListener> listeners(static_cast<std::size_t>(state.range(0)));
  std::vector<bench::MessageRelay> relays(listeners.size());
  std::vector<bench::MessageRelay*> targets;
  for (std::size_t index = 0; index < listeners.size(); ++index) {
    relays[index].target = &listeners[index];
    targets.push_back(&relays[index]);
  }
  const Zavo::Message message(1);
  for (auto _ : state) {
    for (bench::MessageRelay* target : targets) target->Relay(message);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(listeners.front().total);
  CountDeliveries(state);
}

#ifdef ZAVO_BENCH_HAVE_BOOST_SIGNALS2
void Signals2Emit(benchmark::State& state) {
  std::vector<CountingListener> listeners(static_cast<std::size_t>(state.range(0)));
  boost::signals2::signal<void(const Zavo::Message&)> signal;
  for (CountingListener& listener : listeners) {
    signal.connect(
        [&listener](const Zavo::Message& message) { listener.ListenToMessage(message); });
  }
  const Zavo::Message message(1);
  for (auto _ : state) signal(message);
  benchmark::DoNotOptimize(listeners.front().total);
  CountDeliveries(state);
}
#else
void Signals2Emit(benchmark::State& state) { bench::SkipMissingPeer(state, "Boost.Signals2"); }
#endif

BENCHMARK(BroadcastToListeners)->Name("Broadcast/ours")->Arg(10)->Arg(1000);
BENCHMARK(Signals2Emit)->Name("Broadcast/Signals2")->Arg(10)->Arg(1000);
BENCHMARK(PlainVirtualCalls)->Name("Broadcast/virtual")->Arg(10)->Arg(1000);
BENCHMARK(PlainDispatchCalls)->Name("Broadcast/dispatch")->Arg(10)->Arg(1000);
BENCHMARK(PlainTwoVirtualCalls)->Name("Broadcast/two-calls")->Arg(10)->Arg(1000);

void RelayThroughStation(benchmark::State& state) {
  std::vector<CountingListener> listeners(static_cast<std::size_t>(state.range(0)));
  Zavo::Station upstream(u8"upstream");
  Zavo::Station relay(u8"relay");
  upstream.AddListener(&relay);
  for (CountingListener& listener : listeners) relay.AddListener(&listener);
  const Zavo::Message message(1);
  for (auto _ : state) upstream.BroadcastMessage(message);
  benchmark::DoNotOptimize(listeners.front().total);
  CountDeliveries(state);
}
BENCHMARK(RelayThroughStation)->Name("RelayThroughStation/ours")->Arg(1)->Arg(10);

// Includes finding the station under the registry lock and holding it for the call.
void BroadcastByIdentifier(benchmark::State& state) {
  const String8 identifier = u8"benchmark station";
  Zavo::StationRegistry::RegisterStation(identifier, nullptr);
  CountingListener listener;
  Zavo::StationUtils::AddListener(identifier, &listener);
  const Zavo::Message message(1);
  for (auto _ : state) Zavo::StationUtils::BroadcastMessage(identifier, message);
  benchmark::DoNotOptimize(listener.total);
  Zavo::StationUtils::RemoveListener(identifier, &listener);
  Zavo::StationRegistry::DisposeStation(identifier);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BroadcastByIdentifier)->Name("BroadcastByIdentifier/ours");

}  // namespace
