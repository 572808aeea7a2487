// A watch-folder tool with the modern interface: new files are announced on a station that
// the tool's parts subscribe to; a subscription ends with its scope.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "zavo/messaging.h"
#include "zavo/modern.h"

namespace {

// A message carrying the path of a file that arrived.
struct FileArrived : Zavo::Message {
  static constexpr std::uint32_t kID = 0x46494C45;  // 'FILE'
  explicit FileArrived(std::filesystem::path file) : Message(kID), path(std::move(file)) {}
  std::filesystem::path path;
};

}  // namespace

// An example stops at its first error: the exception's text, which the runtime prints when it
// ends the program, is what the reader needs.
// NOLINTNEXTLINE(bugprone-exception-escape)
int main() {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "zavo-watch";
  std::filesystem::create_directories(folder);
  for (const char* name : {"a.mov", "b.MOV", "notes.txt"}) std::ofstream(folder / name) << name;

  Zavo::StationRegistry::RegisterStation(new Zavo::Station(u8"arrivals"));
  int heard = 0;
  {
    const zavo::subscription logger =
        zavo::subscribe<FileArrived>("arrivals", [&heard](const FileArrived& arrived) {
          std::printf("arrived: %s\n", arrived.path.filename().string().c_str());
          ++heard;
        });
    for (const auto& file : zavo::list_files(folder, {.extensions = {u".mov"}})) {
      zavo::publish("arrivals", FileArrived(file));
    }
  }
  const bool quiet = zavo::publish("arrivals", FileArrived(folder / "late.mov"));
  const bool misCased = zavo::publish("Arrivals", FileArrived(folder));
  std::printf("a mis-cased station %s\n", misCased ? "EXISTS" : "does not exist");

  Zavo::StationRegistry::Terminate();
  std::filesystem::remove_all(folder);
  return heard == 2 && quiet && !misCased ? 0 : 1;
}
