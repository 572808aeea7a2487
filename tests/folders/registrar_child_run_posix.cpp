// Starting a child process is the operating system's business: this is the tests' POSIX side.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <sstream>
#include <stdexcept>

#include "registrar_child_run.h"

// POSIX leaves this declaration to the program. It is handed to posix_spawn so that the child gets
// the tests' environment.
extern char** environ;

namespace zavo_test {
namespace {

// Reads until the pipe reports its end, which comes once every write end is closed. A read
// interrupted by a signal is tried again.
std::string ReadAll(int descriptor) {
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
    if (count == 0) return text;
    if (count < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("cannot read the child's output");
    }
    text.append(buffer, static_cast<std::size_t>(count));
  }
}

std::vector<ChildAnswer> SplitAnswers(const std::string& output) {
  std::vector<ChildAnswer> answers;
  // Keeps the text up to the last newline: "a\nb" gives "a\n". Without a newline, npos + 1 wraps
  // to 0 and nothing is kept.
  std::istringstream lines(output.substr(0, output.rfind('\n') + 1));
  for (std::string line; std::getline(lines, line);) {
    ChildAnswer fields;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) {
      fields.push_back(line.substr(start, tab - start));
    }
    // The rest after the last tab is a field even when empty, so "find\t" gives two fields.
    fields.push_back(line.substr(start));
    answers.push_back(std::move(fields));
  }
  return answers;
}

int WaitForExit(pid_t child) {
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) throw std::runtime_error("cannot wait for the child");
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

StartedChild StartRegistrarChild(const std::string& cacheFolder,
                                 const std::vector<std::string>& commands) {
  // The cache folder is passed even when empty, which keeps the commands at their positions.
  std::vector<std::string> words{ZAVO_FOLDER_REGISTRAR_CHILD, cacheFolder};
  words.insert(words.end(), commands.begin(), commands.end());
  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  // These pointers lead into words, which must stay unchanged until the child is started.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) throw std::runtime_error("cannot make a pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The write end is copied to standard output before the original is closed; the other order
  // would leave nothing to copy.
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  // The parent's write end is closed next, or ReadAll would wait forever for the end.
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeEnds[1]);
  if (spawned != 0) {
    ::close(pipeEnds[0]);
    throw std::runtime_error("cannot start the child");
  }
  return {child, pipeEnds[0]};
}

ChildRun FinishRegistrarChild(StartedChild child) {
  // Reading comes before waiting: a child blocked on a full pipe would never exit.
  const std::string output = ReadAll(child.output);
  ::close(child.output);
  ChildRun run;
  run.exitStatus = WaitForExit(child.process);
  run.answers = SplitAnswers(output);
  return run;
}

ChildRun KillRegistrarChild(StartedChild child) {
  ::kill(child.process, SIGKILL);
  // Output already in the pipe outlives the child and is still read.
  return FinishRegistrarChild(child);
}

ChildRun RunRegistrarChild(const std::string& cacheFolder,
                           const std::vector<std::string>& commands) {
  return FinishRegistrarChild(StartRegistrarChild(cacheFolder, commands));
}

}  // namespace zavo_test
