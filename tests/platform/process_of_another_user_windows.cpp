// Windows side: a test cannot start a process as another user without that user's password.
#include "process_of_another_user.h"

namespace zavo_test {

AnswerAcrossUsers AskAboutAnotherUsersProcess(const std::string&, const std::string&,
                                              bool (*)(std::uint32_t)) {
  AnswerAcrossUsers result;
  result.notRun = "a process cannot be started as another user here";
  return result;
}

}  // namespace zavo_test
