// What the benchmarks that compare the library with a peer library share.
#pragma once

#include <benchmark/benchmark.h>

#include <string>

namespace bench {

// Stands in for the rows of a peer library that was not found when the program was built, so
// that a run says which comparison it could not make.
inline void SkipMissingPeer(benchmark::State& state, const char* peer) {
  state.SkipWithError((std::string(peer) + " was not found when this benchmark was built").c_str());
  for (auto _ : state) {
  }
}

}  // namespace bench
