// Starting a child process is the operating system's business: this is the tests' Windows side.
// The child's standard output comes back through an anonymous pipe.
#include <windows.h>

#include <sstream>
#include <stdexcept>

#include "command_line.h"
#include "registrar_child_run.h"

namespace zavo_test {
namespace {

class OwnedHandle {
public:
  explicit OwnedHandle(HANDLE handle = nullptr) : handle_(handle) {}
  ~OwnedHandle() { Close(); }
  OwnedHandle(const OwnedHandle&) = delete;
  OwnedHandle& operator=(const OwnedHandle&) = delete;
  HANDLE get() const { return handle_; }
  HANDLE* out() { return &handle_; }
  HANDLE release() {
    HANDLE handle = handle_;
    handle_ = nullptr;
    return handle;
  }
  void Close() {
    if (handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    handle_ = nullptr;
  }

private:
  HANDLE handle_;
};

std::string ReadAll(HANDLE pipe) {
  std::string text;
  char buffer[4096];
  DWORD count = 0;
  while (ReadFile(pipe, buffer, sizeof buffer, &count, nullptr) && count > 0) {
    text.append(buffer, count);
  }
  return text;  // ERROR_BROKEN_PIPE: the child closed its end
}

// A last line cut short (the child was killed while writing it) is left out.
std::vector<ChildAnswer> SplitAnswers(const std::string& output) {
  std::vector<ChildAnswer> answers;
  std::istringstream lines(output.substr(0, output.rfind('\n') + 1));
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    ChildAnswer fields;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) {
      fields.push_back(line.substr(start, tab - start));
    }
    fields.push_back(line.substr(start));
    answers.push_back(std::move(fields));
  }
  return answers;
}

// Only the low 32 bits of a Windows handle are significant, so a handle fits the int fields
// of StartedChild.
int ToInt(HANDLE handle) { return static_cast<int>(HandleToLong(handle)); }
HANDLE ToHandle(int value) { return LongToHandle(value); }

}  // namespace

StartedChild StartRegistrarChild(const std::string& cacheFolder,
                                 const std::vector<std::string>& commands) {
  std::vector<std::string> arguments{cacheFolder};
  arguments.insert(arguments.end(), commands.begin(), commands.end());
  std::string commandLine = CommandLine(ZAVO_FOLDER_REGISTRAR_CHILD, arguments);

  SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  OwnedHandle readEnd;
  OwnedHandle writeEnd;
  if (!CreatePipe(readEnd.out(), writeEnd.out(), &inheritable, 0) ||
      !SetHandleInformation(readEnd.get(), HANDLE_FLAG_INHERIT, 0)) {
    throw std::runtime_error("cannot make a pipe");
  }
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = writeEnd.get();
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                      &startup, &process)) {
    throw std::runtime_error("cannot start the child");
  }
  CloseHandle(process.hThread);
  // The child holds the only write end once this one closes: its exit ends the reading.
  return {ToInt(process.hProcess), ToInt(readEnd.release())};
}

ChildRun FinishRegistrarChild(StartedChild started) {
  OwnedHandle child(ToHandle(started.process));
  OwnedHandle output(ToHandle(started.output));
  const std::string text = ReadAll(output.get());
  ChildRun run;
  DWORD exitCode = 0;
  if (WaitForSingleObject(child.get(), INFINITE) == WAIT_OBJECT_0 &&
      GetExitCodeProcess(child.get(), &exitCode)) {
    run.exitStatus = static_cast<int>(exitCode);
  }
  run.answers = SplitAnswers(text);
  return run;
}

ChildRun KillRegistrarChild(StartedChild started) {
  TerminateProcess(ToHandle(started.process), 1);
  ChildRun run = FinishRegistrarChild(started);
  run.exitStatus = -1;  // it did not exit by itself
  return run;
}

ChildRun RunRegistrarChild(const std::string& cacheFolder,
                           const std::vector<std::string>& commands) {
  return FinishRegistrarChild(StartRegistrarChild(cacheFolder, commands));
}

}  // namespace zavo_test
