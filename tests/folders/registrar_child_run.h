// Running the registrar's child process (folder_registrar_child.cpp) and reading its answers.
#pragma once

#include <string>
#include <vector>

namespace zavo_test {

// One line of the child's output, split at its tabs.
using ChildAnswer = std::vector<std::string>;

struct ChildRun {
  int exitStatus = -1;  // the child's exit code; -1 when it did not exit normally
  std::vector<ChildAnswer> answers;
};

// A child started and not yet waited for.
struct StartedChild {
  int process = -1;
  int output = -1;  // the read end of its standard output
};

// Starts the child with the cache folder (library form; empty for none) and the commands.
StartedChild StartRegistrarChild(const std::string& cacheFolder,
                                 const std::vector<std::string>& commands);
// Reads the child's output to its end and waits for it. A last line cut short (the child
// was killed while writing it) is left out.
ChildRun FinishRegistrarChild(StartedChild child);
// Kills the child at once (it gets no chance to finish what it is doing) and finishes it.
ChildRun KillRegistrarChild(StartedChild child);

// Starts the child and finishes it.
ChildRun RunRegistrarChild(const std::string& cacheFolder,
                           const std::vector<std::string>& commands);

}  // namespace zavo_test
