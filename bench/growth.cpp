// How cost grows with size: a station registry filled with 1, 100 and 10,000 stations (each
// registered, found, which makes it, and disposed), and the listing of a folder of 100 and
// 10,000 files beside std::filesystem's directory_iterator over the same folder, the work any
// listing needs. Rows are named <what>/<who>/<count>; throughput counts stations or files, so
// a flat figure across counts means cost grows linearly.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "zavo/files.h"
#include "zavo/messaging.h"
#include "zavo/strings.h"

namespace {

String8 StationName(std::size_t index) {
  const std::string text = "growth station " + std::to_string(index);
  return String8(text.begin(), text.end());
}

void FillStationRegistry(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  std::vector<String8> names;
  for (std::size_t index = 0; index < count; ++index) names.push_back(StationName(index));
  for (auto _ : state) {
    for (const String8& name : names) Zavo::StationRegistry::RegisterStation(name, nullptr);
    for (const String8& name : names) {
      benchmark::DoNotOptimize(Zavo::StationRegistry::FindStation(name));
    }
    for (const String8& name : names) Zavo::StationRegistry::DisposeStation(name);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FillStationRegistry)->Name("StationRegistry/ours")->Arg(1)->Arg(100)->Arg(10000);

// A folder of empty files in the temporary folder, removed when the benchmark is done.
class ScratchFolder {
public:
  explicit ScratchFolder(std::size_t files)
      : path_(std::filesystem::temp_directory_path() /
              ("zavo-bench-listing-" + std::to_string(::getpid()) + "-" + std::to_string(files))) {
    std::filesystem::create_directories(path_);
    for (std::size_t index = 0; index < files; ++index) {
      std::FILE* file =
          std::fopen((path_ / ("clip " + std::to_string(index) + ".mov")).c_str(), "w");
      if (file != nullptr) std::fclose(file);
    }
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  [[nodiscard]] const std::filesystem::path& path() const { return path_; }

  // The folder's path in the library's own form, with backslashes.
  [[nodiscard]] String16 LibraryPath() const {
    std::string text = path_.string();
    for (char& c : text) {
      if (c == '/') c = '\\';
    }
    return Korrin::StringUtils::VUTF8ToUTF16(String8(text.begin(), text.end()));
  }

private:
  std::filesystem::path path_;
};

void ListFolder(benchmark::State& state) {
  const ScratchFolder scratch(static_cast<std::size_t>(state.range(0)));
  const Korrin::FileUtils::Folder folder =
      Korrin::FileUtils::Folder::CreateFolderObject(scratch.LibraryPath());
  for (auto _ : state) {
    std::vector<String16> files;
    std::vector<Korrin::FileUtils::Folder> folders;
    folder.GetContainedFileAndFolderList(files, folders);
    if (files.size() != static_cast<std::size_t>(state.range(0))) {
      state.SkipWithError("the listing missed files");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void IterateDirectory(benchmark::State& state) {
  const ScratchFolder scratch(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(scratch.path())) {
      if (entry.is_regular_file()) files.push_back(entry.path().filename());
    }
    benchmark::DoNotOptimize(files.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(ListFolder)->Name("FolderListing/ours")->Arg(100)->Arg(10000);
BENCHMARK(IterateDirectory)->Name("FolderListing/directory_iterator")->Arg(100)->Arg(10000);

}  // namespace
