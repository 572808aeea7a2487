// How RegisterFolder's cost grows with the registry: folders registered one after another
// (each new registration saves the whole registry), timing the 1st, the 100th and the
// 10,000th. The registry is one per process, so one run fills it once. Counters give the
// microseconds of one registration at each of those sizes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "zavo/folders.h"
#include "zavo/frame.h"
#include "zavo/strings.h"
#include "zavo_host/reference_host.h"

namespace {

String16 Wide(const std::string& text) {
  return Korrin::StringUtils::VUTF8ToUTF16(String8(text.begin(), text.end()));
}

// A path in the library's own form, with backslashes.
String16 LibraryPath(const std::filesystem::path& path) {
  std::string text = path.string();
  for (char& c : text) {
    if (c == '/') c = '\\';
  }
  return Wide(text);
}

double MicrosecondsToRegister(const String16& folder) {
  String16 cacheFile;
  const auto start = std::chrono::steady_clock::now();
  const ResultCode result = FolderRegistrar::RegisterFolder(folder, String16(), cacheFile);
  const auto end = std::chrono::steady_clock::now();
  if (result != 0) return -1;
  return std::chrono::duration<double, std::micro>(end - start).count();
}

void RegisterFolders(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  const std::filesystem::path cache = std::filesystem::temp_directory_path() /
                                      ("zavo-bench-registrar-" + std::to_string(::getpid()));
  std::filesystem::create_directories(cache);
  zavo_host::ReferenceHost host;
  host.SetFolder(zavo_host::Folder::Cache, LibraryPath(cache) + u"\\");
  ZavoFoundation::Initialize(&host);
  for (auto _ : state) {
    for (std::size_t index = 1; index <= count; ++index) {
      const double microseconds =
          MicrosecondsToRegister(Wide("C:\\Media\\Folder " + std::to_string(index)));
      if (microseconds < 0) {
        state.SkipWithError("RegisterFolder failed");
        break;
      }
      if (index == 1 || index == 100 || index == 10000) {
        state.counters["us_at_" + std::to_string(index)] = microseconds;
      }
    }
  }
  ZavoFoundation::Terminate(&host);
  std::error_code ignored;
  std::filesystem::remove_all(cache, ignored);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(RegisterFolders)
    ->Name("RegisterFolder/ours")
    ->Arg(10000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
