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

// Runs the child with the cache folder (library form; empty for none) and the commands.
ChildRun RunRegistrarChild(const std::string& cacheFolder,
                           const std::vector<std::string>& commands);

}  // namespace zavo_test
