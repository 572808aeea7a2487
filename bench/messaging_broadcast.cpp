// The cost of a broadcast: to 1, 10 and 1000 listeners, relayed through a station subscribed
// to another station, and by identifier through the station registry.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "zavo/messaging.h"

namespace {

class CountingListener : public Zavo::Listener {
public:
  void ListenToMessage(const Zavo::Message& message) override { total += message.GetID(); }
  std::uint64_t total = 0;
};

void BroadcastToListeners(benchmark::State& state) {
  std::vector<CountingListener> listeners(static_cast<std::size_t>(state.range(0)));
  Zavo::Broadcaster broadcaster;
  for (CountingListener& listener : listeners) broadcaster.AddListener(&listener);
  const Zavo::Message message(1);
  for (auto _ : state) broadcaster.BroadcastMessage(message);
  benchmark::DoNotOptimize(listeners.front().total);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BroadcastToListeners)->Arg(1)->Arg(10)->Arg(1000);

void RelayThroughStation(benchmark::State& state) {
  std::vector<CountingListener> listeners(static_cast<std::size_t>(state.range(0)));
  Zavo::Station upstream(u8"upstream");
  Zavo::Station relay(u8"relay");
  upstream.AddListener(&relay);
  for (CountingListener& listener : listeners) relay.AddListener(&listener);
  const Zavo::Message message(1);
  for (auto _ : state) upstream.BroadcastMessage(message);
  benchmark::DoNotOptimize(listeners.front().total);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(RelayThroughStation)->Arg(1)->Arg(10);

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
}
BENCHMARK(BroadcastByIdentifier);

}  // namespace
