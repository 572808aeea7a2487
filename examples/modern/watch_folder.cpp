// A watch-folder tool with the modern interface: each media folder is registered in the
// library's folder registry, whose cache file remembers the files already announced; a run
// lists the folders' media files, below subfolders too, and publishes one message a new file.
// Two runs, each its own library session, show that the registry kept the folders.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "zavo/modern.h"

namespace {

// A message carrying the path of a file that arrived.
struct FileArrived : zavo::station_message {
  static constexpr std::uint32_t kID = 0x46494C45;  // 'FILE'
  explicit FileArrived(std::filesystem::path file)
      : zavo::station_message(kID), path(std::move(file)) {}
  std::filesystem::path path;
};

// What one run saw of a folder: its cache file and the files it announced.
struct FolderRun {
  std::filesystem::path cacheFile;
  std::size_t announced = 0;
};

// The names a cache file holds, one a line.
std::set<std::string> KnownFiles(const std::filesystem::path& cacheFile) {
  std::set<std::string> known;
  std::ifstream in(cacheFile);
  for (std::string line; std::getline(in, line);) known.insert(line);
  return known;
}

// Announces the folder's media files that its cache file does not hold yet, and adds them.
FolderRun Watch(const std::filesystem::path& folder) {
  FolderRun run{zavo::register_folder(folder)};
  std::set<std::string> known = KnownFiles(run.cacheFile);
  std::ofstream cache(run.cacheFile, std::ios::app);
  const zavo::list_options media{.recursive = true, .extensions = {u".mov", u".wav"}};
  for (const auto& file : zavo::list_files(folder, media)) {
    const std::string name = file.lexically_relative(folder).generic_string();
    if (!known.insert(name).second) continue;
    if (!zavo::publish("arrivals", FileArrived(file)).all_handled()) return {};
    if (!(cache << name << '\n')) return {};
    ++run.announced;
  }
  return run;
}

// One run of the tool in its own library session: the folders' runs, in the order given.
std::vector<FolderRun> RunOnce(const std::filesystem::path& libraryRoot,
                               const std::vector<std::filesystem::path>& folders) {
  const zavo::library_session session = zavo::start_library(libraryRoot);
  const zavo::station arrivals = zavo::make_station("arrivals");
  std::size_t heard = 0;
  const zavo::subscription logger =
      zavo::subscribe<FileArrived>(arrivals, [&heard](const FileArrived& arrived) {
        std::printf("arrived: %s\n", arrived.path.filename().string().c_str());
        ++heard;
      });
  std::vector<FolderRun> runs;
  std::size_t announced = 0;
  for (const auto& folder : folders) {
    runs.push_back(Watch(folder));
    announced += runs.back().announced;
  }
  if (heard != announced) return {};
  return runs;
}

void Touch(const std::filesystem::path& file) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << file.filename().string();
}

}  // namespace

// An example stops at its first error: the exception's text, which the runtime prints when it
// ends the program, is what the reader needs.
// NOLINTNEXTLINE(bugprone-exception-escape)
int main() {
  const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                     ("zavo-watch-" + std::to_string(std::random_device{}()));
  const std::filesystem::path camera = root / "media" / "camera";
  const std::filesystem::path sound = root / "media" / "sound";
  for (const auto& file :
       {camera / "a.mov", camera / "day2" / "b.MOV", camera / "notes.txt", sound / "room.wav"}) {
    Touch(file);
  }

  bool ok = false;
  try {
    // Before any session has registered it, the folder has no cache file.
    std::error_code unregistered;
    {
      const zavo::library_session session = zavo::start_library(root / "library");
      const std::filesystem::path none = zavo::find_folder(camera, unregistered);
      ok = none.empty() && unregistered == zavo::make_error_code(kErr_FolderNotRegistered);
    }

    const std::vector<FolderRun> first = RunOnce(root / "library", {camera, sound});
    Touch(camera / "day3" / "c.mov");
    const std::vector<FolderRun> second = RunOnce(root / "library", {camera, sound});

    ok = ok && first.size() == 2 && second.size() == 2;
    ok = ok && first[0].announced == 2 && first[1].announced == 1;    // a.mov, b.MOV; room.wav
    ok = ok && second[0].announced == 1 && second[1].announced == 0;  // c.mov alone
    ok = ok && first[0].cacheFile == second[0].cacheFile &&
         first[1].cacheFile == second[1].cacheFile && first[0].cacheFile != first[1].cacheFile;
    std::printf("the registry %s the folders' cache files across sessions\n",
                ok ? "kept" : "DID NOT keep");

    // Publishing to a station nobody made is reported, not ignored.
    std::error_code noStation;
    const zavo::publish_result lost =
        zavo::publish("arrivals", FileArrived(camera / "a.mov"), noStation);
    ok = ok && noStation == zavo::errc::no_such_station && lost.all_handled();
  } catch (const std::system_error& failure) {
    std::printf("watching failed: %s\n", failure.what());
    ok = false;
  }
  std::filesystem::remove_all(root);
  return ok ? 0 : 1;
}
