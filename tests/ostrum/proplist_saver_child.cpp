// A process that saves numbered property lists to one file from several threads, without end,
// until it is killed:
//
//   proplist_saver_child <target> <threads> <marker>
//
// <target> is the file, in the library's path form. Once every thread has saved once, the
// process makes the empty file <marker> (a system path), so that a test can kill it in the
// middle of its saves. Saves that fail are tried again with the next round.
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <utility>

#include "numbered_list.h"
#include "ostrum/utility.h"

namespace {

using ostrum::proplist::PropList;

void SaveWithoutEnd(const String16& target, unsigned writer, std::atomic<unsigned>& started) {
  bool saved = false;
  for (unsigned round = 0;; ++round) {
    PropList list;
    zavo_test::FillNumberedList(list, {writer, round});
    try {
      ostrum::proplist::utils::SavePropList(target, list);
    } catch (const std::exception&) {
      continue;
    }
    if (!std::exchange(saved, true)) ++started;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  const std::string targetText = argv[1];
  const String16 target = ostrum::utility::UTF8to16(String8(targetText.begin(), targetText.end()));
  const auto threads = static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10));

  std::atomic<unsigned> started{0};
  for (unsigned writer = 0; writer < threads; ++writer) {
    std::thread(SaveWithoutEnd, target, writer, std::ref(started)).detach();
  }
  while (started.load() < threads) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  std::ofstream(argv[3]).close();
  for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
}
