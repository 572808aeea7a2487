// A process that saves numbered property lists to one file from several threads, without end,
// until it is killed:
//
//   proplist_saver_child <target> <threads> <marker>
//
// <target> is the file, in the library's path form. Once every thread has saved once, the
// process makes the empty file <marker> (a system path), so that a test can kill it in the
// middle of its saves. Saves that fail are tried again with the next round.
//
//   proplist_saver_child as-user <id> <target>
//
// saves one list to <target> as the unprivileged user and group <id>, for a test run by a user
// whom permissions do not bind; exits with 0 when saved, 1 when the save was refused, 3 when
// the user cannot be changed.
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

#include "child_faults.h"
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

int SaveOnceAs(const std::string& user, const String16& target) {
  if (!zavo_test::BecomeUser(user)) return 3;
  PropList list;
  zavo_test::FillNumberedList(list, {0, 1});
  try {
    ostrum::proplist::utils::SavePropList(target, list);
  } catch (const std::runtime_error&) {
    return 1;
  }
  return 0;
}

String16 LibraryPathArgument(const char* text) {
  const std::string bytes = text;
  return ostrum::utility::UTF8to16(String8(bytes.begin(), bytes.end()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "as-user")
    return SaveOnceAs(argv[2], LibraryPathArgument(argv[3]));
  if (argc != 4) return 2;
  const String16 target = LibraryPathArgument(argv[1]);
  const auto threads = static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10));

  std::atomic<unsigned> started{0};
  for (unsigned writer = 0; writer < threads; ++writer) {
    std::thread(SaveWithoutEnd, target, writer, std::ref(started)).detach();
  }
  while (started.load() < threads) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  std::ofstream(argv[3]).close();
  for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
}
