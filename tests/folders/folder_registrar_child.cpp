// A process that starts the library with the reference host and the cache folder given first
// on its command line, runs the commands that follow, stops the library and exits, which
// saves the registry. Each answer goes to standard output as one line of tab-separated fields.
//
//   register <folder> <qualifier>      register  <code> <cache file>
//   find <folder> <qualifier>          find      <code> <cache file>
//   unregister <folder> <qualifier>    unregister <code>
//   race-same <threads> <folder>       race      <code> <cache file>, once per thread, all
//                                      threads registering the folder at once
//   race-distinct <threads> <count>    race      <folder> <code> <cache file>: each thread
//                                      registers <count> folders of its own at once
//   race-mixed <threads> <rounds> <folders>
//                                      race      <folder> <code> <cache file>: each thread
//                                      registers and finds folders of a shared few by turns
//   series <prefix> <count>            series    <folder> <code> <cache file>: registers
//                                      <prefix>\0 ... one after the other, each line written
//                                      out as soon as its registration returns
//   pid                                pid       <process identifier>
//   chdir <path> / remove <path>       change the current folder / remove a file (POSIX paths)
//   create <path> / wait-for <path>    make an empty file / wait until a file exists, so that
//                                      a test can line up several children (POSIX paths)
//   exit-now                           ends the process at once, skipping the save at unload
//   terminate                          stops the library (ZavoFoundation::Terminate)
//   initialize <cache folder>          starts it again, with that cache folder
//   as-user <id>                       runs on as the unprivileged user and group <id>
//   limit-files <count|max>            limits the open descriptors (POSIX)
//   limit-memory <bytes|+bytes|max>    limits the address space (POSIX; "+": beyond its use)
//   pid-namespace                      goes on in a new pid namespace (POSIX)
//   fail-folder-flush <path>           every flush of that folder fails (POSIX path)
//   fail-stat-of <ending>              reading the status of an open file whose name ends so
//                                      fails (POSIX)
//                                      each of these six exits with status 3 when refused
//
// An out string the library leaves alone is printed as "(unchanged)".
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "child_faults.h"
#include "ostrum/threads.h"
#include "zavo/folders.h"
#include "zavo/frame.h"
#include "zavo/strings.h"
#include "zavo_host/reference_host.h"

namespace {

String16 Wide(const std::string& text) {
  return Korrin::StringUtils::VUTF8ToUTF16(String8(text.begin(), text.end()));
}

std::string Narrow(const String16& text) {
  const String8 utf8 = Korrin::StringUtils::VUTF16ToUTF8(text);
  return std::string(utf8.begin(), utf8.end());
}

constexpr const char16_t* kUnchanged = u"(unchanged)";

void PrintAnswer(const char* command, ResultCode code, const String16& cacheFile) {
  std::printf("%s\t%u\t%s\n", command, static_cast<unsigned>(code), Narrow(cacheFile).c_str());
}

// Every thread is started before any registers, so the registrations meet at the lock.
template <class Work>
void RunTogether(int threads, Work work) {
  std::vector<std::thread> running;
  std::atomic<int> waiting{threads};
  running.reserve(static_cast<std::size_t>(threads));
  for (int index = 0; index < threads; ++index) {
    running.emplace_back([&, index] {
      waiting.fetch_sub(1);
      while (waiting.load() > 0) std::this_thread::yield();
      work(index);
    });
  }
  for (std::thread& thread : running) thread.join();
}

void RaceSame(int threads, const String16& folder) {
  std::vector<String16> files(static_cast<std::size_t>(threads), kUnchanged);
  std::vector<ResultCode> codes(files.size());
  RunTogether(threads, [&](int index) {
    const auto slot = static_cast<std::size_t>(index);
    codes[slot] = FolderRegistrar::RegisterFolder(folder, u"", files[slot]);
  });
  for (std::size_t slot = 0; slot < files.size(); ++slot) {
    PrintAnswer("race", codes[slot], files[slot]);
  }
}

void RaceDistinct(int threads, int count) {
  struct Registration {
    String16 folder;
    ResultCode code = 0;
    String16 file = kUnchanged;
  };
  std::vector<Registration> registrations(static_cast<std::size_t>(threads * count));
  RunTogether(threads, [&](int thread) {
    for (int item = 0; item < count; ++item) {
      Registration& mine =
          registrations[static_cast<std::size_t>(thread) * static_cast<std::size_t>(count) +
                        static_cast<std::size_t>(item)];
      mine.folder = Wide("D:\\Race\\" + std::to_string(thread) + "\\" + std::to_string(item));
      mine.code = FolderRegistrar::RegisterFolder(mine.folder, u"", mine.file);
    }
  });
  for (const Registration& registration : registrations) {
    std::printf("race\t%s\t%u\t%s\n", Narrow(registration.folder).c_str(),
                static_cast<unsigned>(registration.code), Narrow(registration.file).c_str());
  }
}

void RaceMixed(int threads, int rounds, int folders) {
  struct Answer {
    String16 folder;
    ResultCode code = 0;
    String16 file = kUnchanged;
  };
  std::vector<std::vector<Answer>> answers(static_cast<std::size_t>(threads));
  RunTogether(threads, [&](int thread) {
    for (int round = 0; round < rounds; ++round) {
      const String16 folder = Wide("E:\\Mixed\\" + std::to_string((thread + round) % folders));
      Answer& registered = answers[static_cast<std::size_t>(thread)].emplace_back();
      registered.folder = folder;
      registered.code = FolderRegistrar::RegisterFolder(folder, u"", registered.file);
      Answer& found = answers[static_cast<std::size_t>(thread)].emplace_back();
      found.folder = folder;
      found.code = FolderRegistrar::FindFolder(folder, u"", found.file);
    }
  });
  for (const std::vector<Answer>& each : answers) {
    for (const Answer& answer : each) {
      std::printf("race\t%s\t%u\t%s\n", Narrow(answer.folder).c_str(),
                  static_cast<unsigned>(answer.code), Narrow(answer.file).c_str());
    }
  }
}

void RegisterSeries(const std::string& prefix, int count) {
  for (int item = 0; item < count; ++item) {
    const String16 folder = Wide(prefix + "\\" + std::to_string(item));
    String16 file = kUnchanged;
    const ResultCode code = FolderRegistrar::RegisterFolder(folder, u"", file);
    std::printf("series\t%s\t%u\t%s\n", Narrow(folder).c_str(), static_cast<unsigned>(code),
                Narrow(file).c_str());
    std::fflush(stdout);
  }
}

void WaitFor(const std::string& path) {
  while (!std::filesystem::exists(path)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

zavo_host::ReferenceHost* startedHost = nullptr;

void StartLibrary(const std::string& cacheFolder) {
  startedHost->SetFolder(zavo_host::Folder::Cache, Wide(cacheFolder));
  ZavoFoundation::Initialize(startedHost);
}

bool Refused(const std::string& command, const std::string& argument) {
  if (command == "as-user") return !zavo_test::BecomeUser(argument);
  if (command == "limit-files") return !zavo_test::LimitOpenFiles(argument);
  if (command == "limit-memory") return !zavo_test::LimitAddressSpace(argument);
  if (command == "fail-folder-flush") return !zavo_test::FailFolderFlushes(argument);
  return !zavo_test::FailStatusOfFilesEndingIn(argument);
}

// Runs the command at `arguments[next]`, returns the index of the one after it.
int RunCommand(char** arguments, int next, int end) {
  const std::string command = arguments[next];
  auto argument = [&](int offset) -> std::string {
    if (next + offset >= end) {
      std::fprintf(stderr, "%s: missing argument\n", command.c_str());
      std::exit(2);
    }
    return arguments[next + offset];
  };
  String16 cacheFile = kUnchanged;
  if (command == "register") {
    PrintAnswer("register",
                FolderRegistrar::RegisterFolder(Wide(argument(1)), Wide(argument(2)), cacheFile),
                cacheFile);
    return next + 3;
  }
  if (command == "find") {
    PrintAnswer("find",
                FolderRegistrar::FindFolder(Wide(argument(1)), Wide(argument(2)), cacheFile),
                cacheFile);
    return next + 3;
  }
  if (command == "unregister") {
    std::printf("unregister\t%u\n", static_cast<unsigned>(FolderRegistrar::UnRegisterFolder(
                                        Wide(argument(1)), Wide(argument(2)))));
    return next + 3;
  }
  if (command == "race-same") {
    RaceSame(std::stoi(argument(1)), Wide(argument(2)));
    return next + 3;
  }
  if (command == "race-distinct") {
    RaceDistinct(std::stoi(argument(1)), std::stoi(argument(2)));
    return next + 3;
  }
  if (command == "race-mixed") {
    RaceMixed(std::stoi(argument(1)), std::stoi(argument(2)), std::stoi(argument(3)));
    return next + 4;
  }
  if (command == "series") {
    RegisterSeries(argument(1), std::stoi(argument(2)));
    return next + 3;
  }
  if (command == "pid") {
    std::printf("pid\t%u\n", static_cast<unsigned>(ostrum::threads::GetCurrentProcessID()));
    return next + 1;
  }
  if (command == "chdir") {
    std::filesystem::current_path(argument(1));
    return next + 2;
  }
  if (command == "remove") {
    std::filesystem::remove(argument(1));
    return next + 2;
  }
  if (command == "create") {
    std::FILE* file = std::fopen(argument(1).c_str(), "w");
    if (file != nullptr) std::fclose(file);
    return next + 2;
  }
  if (command == "wait-for") {
    WaitFor(argument(1));
    return next + 2;
  }
  if (command == "terminate") {
    ZavoFoundation::Terminate(startedHost);
    return next + 1;
  }
  if (command == "initialize") {
    StartLibrary(argument(1));
    return next + 2;
  }
  if (command == "as-user" || command == "limit-files" || command == "limit-memory" ||
      command == "fail-folder-flush" || command == "fail-stat-of") {
    if (Refused(command, argument(1))) std::exit(3);
    return next + 2;
  }
  if (command == "pid-namespace") {
    if (!zavo_test::EnterNewPidNamespace()) std::exit(3);
    return next + 1;
  }
  if (command == "exit-now") {
    std::fflush(stdout);
    std::_Exit(0);
  }
  std::fprintf(stderr, "unknown command %s\n", command.c_str());
  std::exit(2);
}

}  // namespace

int main(int count, char** arguments) {
  if (count < 2) {
    std::fprintf(stderr, "usage: folder_registrar_child <cache folder> <command>...\n");
    return 2;
  }
  zavo_host::ReferenceHost host;
  startedHost = &host;
  StartLibrary(arguments[1]);
  for (int next = 2; next < count;) next = RunCommand(arguments, next, count);
  ZavoFoundation::Terminate(&host);
  return 0;
}
