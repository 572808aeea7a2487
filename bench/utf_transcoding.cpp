// UTF-8 <-> UTF-16 transcoding of the core support library on 1 MiB of text: pure ASCII (the
// fast path) and a mix of one-, two-, three- and four-byte characters.
#include <benchmark/benchmark.h>

#include <string>

#include "ostrum/utility.h"

namespace {

constexpr std::size_t kTextBytes = 1 << 20;

String8 Repeat(const String8& piece) {
  String8 text;
  text.reserve(kTextBytes + piece.size());
  while (text.size() < kTextBytes) text += piece;
  text.resize(kTextBytes);
  // The cut may have split the last character; end on whole characters.
  while (!text.empty() && (text.back() & 0xC0) == 0x80) text.pop_back();
  if (!text.empty() && text.back() >= 0xC0) text.pop_back();
  return text;
}

const String8& AsciiText() {
  static const String8 text = Repeat(u8"C:\\Media\\Clips\\Take 042 - final.mov; ");
  return text;
}

const String8& MixedText() {
  static const String8 text =
      Repeat(u8"Clip 12 \u00C9t\u00E9 Gr\u00FC\u00DFe \u65E5\u672C\u8A9E \U0001F3AC ok; ");
  return text;
}

void UTF8to16(benchmark::State& state, const String8& text) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(ostrum::utility::UTF8to16(text));
  }
  state.SetBytesProcessed(static_cast<long long>(state.iterations()) *
                          static_cast<long long>(text.size()));
}

void UTF16to8(benchmark::State& state, const String8& text) {
  const String16 wide = ostrum::utility::UTF8to16(text);
  for (auto _ : state) {
    benchmark::DoNotOptimize(ostrum::utility::UTF16to8(wide));
  }
  state.SetBytesProcessed(static_cast<long long>(state.iterations()) *
                          static_cast<long long>(wide.size() * sizeof(char16_t)));
}

void BM_UTF8to16_Ascii(benchmark::State& state) { UTF8to16(state, AsciiText()); }
void BM_UTF8to16_Mixed(benchmark::State& state) { UTF8to16(state, MixedText()); }
void BM_UTF16to8_Ascii(benchmark::State& state) { UTF16to8(state, AsciiText()); }
void BM_UTF16to8_Mixed(benchmark::State& state) { UTF16to8(state, MixedText()); }

BENCHMARK(BM_UTF8to16_Ascii);
BENCHMARK(BM_UTF8to16_Mixed);
BENCHMARK(BM_UTF16to8_Ascii);
BENCHMARK(BM_UTF16to8_Mixed);

}  // namespace
