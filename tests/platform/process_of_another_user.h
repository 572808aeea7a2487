// A live process of one user asked about by a process of another, for the tests of what the
// seam answers about processes it may not signal. Both are children of the test, each dropped
// to a user of its own; that needs root, and on Windows it is not offered at all.
#pragma once

#include <cstdint>
#include <string>

namespace zavo_test {

struct AnswerAcrossUsers {
  std::string notRun;          // why the children could not be run; empty when they ran
  bool signalRefused = false;  // the system refused the asker to signal the other process
  bool answer = false;         // what `ask` answered
};

// Starts a child running as user and group `ownerId` that waits, and then one running as
// `askerId` that calls `ask` with the first one's process identifier while it lives.
AnswerAcrossUsers AskAboutAnotherUsersProcess(const std::string& ownerId,
                                              const std::string& askerId,
                                              bool (*ask)(std::uint32_t processId));

}  // namespace zavo_test
