// Calls one benchmark row's function on one vector path a given number of times, on the
// benchmarks' own inputs, so that an emulator can count the instructions a call costs on a
// processor this machine is not (bench/qemu_per_call.py): the inputs are made the same way
// whatever the count of calls, so the difference between two counts is the calls alone.
//
//   path_calls ROW PATH CALLS     e.g. path_calls UTF8to16_Mixed NEON 3
//
// ROW is UTF8to16_<text>, UTF16to8_<text> (text Ascii, Mixed or RandomMix), Base64Encode_1MiB
// or Base64Decode_1MiB; PATH is a vector path's name (portable, SSE2, AVX2, NEON).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "bench_inputs.h"
#include "ostrum/transcoding/transcoders.h"
#include "platform/vector_path.h"
#include "strings/base64_kernels.h"

namespace {

namespace transcoding = ostrum::utility::transcoding;

bool PathNamed(std::string_view name, sys::VectorPath& path) {
  for (sys::VectorPath each : {sys::VectorPath::kPortable, sys::VectorPath::kSse2,
                               sys::VectorPath::kAvx2, sys::VectorPath::kNeon}) {
    if (name == sys::VectorPathName(each)) {
      path = each;
      return true;
    }
  }
  return false;
}

// Runs `call` `calls` times and returns the sizes of its results added up, which the program
// prints so that no call can be left out.
template <class Call>
std::size_t Repeat(long calls, const Call& call) {
  std::size_t total = 0;
  for (long index = 0; index < calls; ++index) total += call().size();
  return total;
}

// The row's input is made before its calls start; -1 for an unknown row.
long long RunRow(std::string_view row, sys::VectorPath path, long calls) {
  constexpr std::string_view kUTF8to16 = "UTF8to16_";
  constexpr std::string_view kUTF16to8 = "UTF16to8_";
  if (row.starts_with(kUTF8to16)) {
    const String8& text = bench::TextNamed(std::string(row.substr(kUTF8to16.size())).c_str());
    return static_cast<long long>(Repeat(calls, [&] { return transcoding::UTF8to16(text, path); }));
  }
  if (row.starts_with(kUTF16to8)) {
    const String16 wide = transcoding::ReferenceUTF8to16(
        bench::TextNamed(std::string(row.substr(kUTF16to8.size())).c_str()));
    return static_cast<long long>(Repeat(calls, [&] { return transcoding::UTF16to8(wide, path); }));
  }
  if (row == "Base64Encode_1MiB") {
    const std::vector<unsigned char>& block = bench::RandomBlock();
    return static_cast<long long>(
        Repeat(calls, [&] { return Korrin::base64::Encode(block, path); }));
  }
  if (row == "Base64Decode_1MiB") {
    const String16 text = Korrin::base64::ReferenceEncode(bench::RandomBlock());
    return static_cast<long long>(
        Repeat(calls, [&] { return Korrin::base64::Decode(text, path); }));
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  sys::VectorPath path{};
  if (argc != 4 || !PathNamed(argv[2], path)) {
    std::fprintf(stderr, "usage: path_calls ROW PATH CALLS\n");
    return 2;
  }
  if (!sys::CanRun(path)) {
    std::fprintf(stderr, "this processor does not run the %s path\n", argv[2]);
    return 1;
  }
  const long long total = RunRow(argv[1], path, std::strtol(argv[3], nullptr, 10));
  if (total < 0) {
    std::fprintf(stderr, "no row named %s\n", argv[1]);
    return 2;
  }
  std::printf("%lld\n", total);
  return 0;
}
