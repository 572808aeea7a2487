// UTF-8 <-> UTF-16 transcoding of the core support library on 1 MiB of text: pure ASCII (the
// fast path), a repeated piece mixing one-, two-, three- and four-byte characters, and such
// characters drawn at random. Beside it, on the same text: ICU's u_strFromUTF8 and u_strToUTF8
// and iconv, each returning a new string as ours does, and memcpy of the same input bytes into
// a buffer made beforehand, the floor for ASCII.
// Rows are named <conversion>_<text>/<who>; throughput counts input bytes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "bench_inputs.h"
#include "ostrum/utility.h"
#include "peer_support.h"

#ifdef ZAVO_BENCH_HAVE_ICU
#include <unicode/ustring.h>
#endif
#ifdef ZAVO_BENCH_HAVE_ICONV
#include <iconv.h>
#endif

namespace {

using bench::TextNamed;

void CountBytes(benchmark::State& state, std::size_t bytes) {
  state.SetBytesProcessed(static_cast<long long>(state.iterations()) *
                          static_cast<long long>(bytes));
}

// --- ours ---

void UTF8to16(benchmark::State& state, const char* textName) {
  const String8& text = TextNamed(textName);
  for (auto _ : state) {
    benchmark::DoNotOptimize(ostrum::utility::UTF8to16(text));
  }
  CountBytes(state, text.size());
}

void UTF16to8(benchmark::State& state, const char* textName) {
  const String16 wide = ostrum::utility::UTF8to16(TextNamed(textName));
  for (auto _ : state) {
    benchmark::DoNotOptimize(ostrum::utility::UTF16to8(wide));
  }
  CountBytes(state, wide.size() * sizeof(char16_t));
}

// --- memcpy of the same input bytes ---

void CopyUTF8Bytes(benchmark::State& state, const char* textName) {
  const String8& text = TextNamed(textName);
  std::vector<char8_t> copy(text.size());
  for (auto _ : state) {
    std::memcpy(copy.data(), text.data(), text.size());
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
  CountBytes(state, text.size());
}

void CopyUTF16Bytes(benchmark::State& state, const char* textName) {
  const String16 wide = ostrum::utility::UTF8to16(TextNamed(textName));
  std::vector<char16_t> copy(wide.size());
  for (auto _ : state) {
    std::memcpy(copy.data(), wide.data(), wide.size() * sizeof(char16_t));
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
  CountBytes(state, wide.size() * sizeof(char16_t));
}

// --- ICU ---

#ifdef ZAVO_BENCH_HAVE_ICU
String16 IcuUTF8to16(const String8& text) {
  String16 result(text.size(), u'\0');
  std::int32_t length = 0;
  UErrorCode error = U_ZERO_ERROR;
  u_strFromUTF8(result.data(), static_cast<std::int32_t>(result.size()), &length,
                reinterpret_cast<const char*>(text.data()), static_cast<std::int32_t>(text.size()),
                &error);
  result.resize(U_SUCCESS(error) ? static_cast<std::size_t>(length) : 0);
  return result;
}

// Measures first (the preflight call), as ours does, so that the result is allocated once.
String8 IcuUTF16to8(const String16& text) {
  std::int32_t length = 0;
  UErrorCode error = U_ZERO_ERROR;
  u_strToUTF8(nullptr, 0, &length, text.data(), static_cast<std::int32_t>(text.size()), &error);
  String8 result(static_cast<std::size_t>(length), u8'\0');
  error = U_ZERO_ERROR;
  u_strToUTF8(reinterpret_cast<char*>(result.data()), length, &length, text.data(),
              static_cast<std::int32_t>(text.size()), &error);
  return result;
}

void IcuFromUTF8(benchmark::State& state, const char* textName) {
  const String8& text = TextNamed(textName);
  for (auto _ : state) benchmark::DoNotOptimize(IcuUTF8to16(text));
  CountBytes(state, text.size());
}

void IcuToUTF8(benchmark::State& state, const char* textName) {
  const String16 wide = ostrum::utility::UTF8to16(TextNamed(textName));
  for (auto _ : state) benchmark::DoNotOptimize(IcuUTF16to8(wide));
  CountBytes(state, wide.size() * sizeof(char16_t));
}
#else
void IcuFromUTF8(benchmark::State& state, const char*) { bench::SkipMissingPeer(state, "ICU"); }
void IcuToUTF8(benchmark::State& state, const char*) { bench::SkipMissingPeer(state, "ICU"); }
#endif

// --- iconv ---

#ifdef ZAVO_BENCH_HAVE_ICONV
// One conversion descriptor per benchmark, opened once as a caller would keep it.
class IconvConverter {
public:
  IconvConverter(const char* to, const char* from) : descriptor_(iconv_open(to, from)) {}
  ~IconvConverter() {
    if (IsOpen()) iconv_close(descriptor_);
  }
  IconvConverter(const IconvConverter&) = delete;
  IconvConverter& operator=(const IconvConverter&) = delete;
  // iconv_open fails with (iconv_t)-1.
  // NOLINTNEXTLINE(performance-no-int-to-ptr)
  [[nodiscard]] bool IsOpen() const { return descriptor_ != reinterpret_cast<iconv_t>(-1); }

  // Converts the whole input into output of at most `capacity` bytes; returns the bytes made.
  std::size_t Convert(const void* input, std::size_t size, void* output, std::size_t capacity) {
    char* in = static_cast<char*>(const_cast<void*>(input));
    char* out = static_cast<char*>(output);
    std::size_t inLeft = size;
    std::size_t outLeft = capacity;
    iconv(descriptor_, nullptr, nullptr, nullptr, nullptr);
    iconv(descriptor_, &in, &inLeft, &out, &outLeft);
    return capacity - outLeft;
  }

private:
  iconv_t descriptor_;
};

void IconvFromUTF8(benchmark::State& state, const char* textName) {
  const String8& text = TextNamed(textName);
  IconvConverter converter("UTF-16LE", "UTF-8");
  if (!converter.IsOpen()) return state.SkipWithError("iconv cannot convert UTF-8 to UTF-16LE");
  for (auto _ : state) {
    String16 result(text.size(), u'\0');
    const std::size_t bytes =
        converter.Convert(text.data(), text.size(), result.data(), result.size() * 2);
    result.resize(bytes / 2);
    benchmark::DoNotOptimize(result);
  }
  CountBytes(state, text.size());
}

// iconv cannot measure first: the result is made at the largest size UTF-8 can need and cut.
void IconvToUTF8(benchmark::State& state, const char* textName) {
  const String16 wide = ostrum::utility::UTF8to16(TextNamed(textName));
  IconvConverter converter("UTF-8", "UTF-16LE");
  if (!converter.IsOpen()) return state.SkipWithError("iconv cannot convert UTF-16LE to UTF-8");
  for (auto _ : state) {
    String8 result(wide.size() * 3, u8'\0');
    result.resize(converter.Convert(wide.data(), wide.size() * 2, result.data(), result.size()));
    benchmark::DoNotOptimize(result);
  }
  CountBytes(state, wide.size() * sizeof(char16_t));
}
#else
void IconvFromUTF8(benchmark::State& state, const char*) { bench::SkipMissingPeer(state, "iconv"); }
void IconvToUTF8(benchmark::State& state, const char*) { bench::SkipMissingPeer(state, "iconv"); }
#endif

using Run = void (*)(benchmark::State&, const char*);

struct Row {
  const char* conversion;
  const char* who;
  Run run;
};

constexpr Row kRows[] = {
    {"UTF8to16", "ours", UTF8to16},       {"UTF8to16", "ICU", IcuFromUTF8},
    {"UTF8to16", "iconv", IconvFromUTF8}, {"UTF8to16", "memcpy", CopyUTF8Bytes},
    {"UTF16to8", "ours", UTF16to8},       {"UTF16to8", "ICU", IcuToUTF8},
    {"UTF16to8", "iconv", IconvToUTF8},   {"UTF16to8", "memcpy", CopyUTF16Bytes},
};

[[maybe_unused]] const bool kRegistered = [] {
  for (const char* text : {"Ascii", "Mixed", "RandomMix"}) {
    for (const Row& row : kRows) {
      const std::string name = std::string(row.conversion) + "_" + text + "/" + row.who;
      benchmark::RegisterBenchmark(name.c_str(), row.run, text);
    }
  }
  return true;
}();

}  // namespace
