// A link to a folder on Windows: a symbolic link, made by the Unix tools under Wine, which
// makes none of its own.
#include <windows.h>

#include "test_platform.h"

namespace zavo_test {
namespace {

bool Exists(const std::filesystem::path& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Wine makes no link of its own (its CreateSymbolicLinkW answers success and makes nothing) and
// cannot remove a Unix one, which it shows as the folder it leads to. So the Unix tools do it,
// started in the link's folder through Wine's drive Z:, which holds the Unix root; Wine cannot
// wait for a Unix process, so the outcome is waited for.
std::string RunUnixTool(const wchar_t* tool, std::wstring command,
                        const std::filesystem::path& link, bool linkWanted) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(tool, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      link.parent_path().c_str(), &startup, &process)) {
    return "the Unix tool could not be started: error " + std::to_string(GetLastError());
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  for (int wait = 0; wait < 500 && Exists(link) != linkWanted; ++wait) Sleep(10);
  return Exists(link) == linkWanted ? std::string() : "the Unix tool did not finish";
}

std::wstring Quoted(const std::wstring& text) { return L"\"" + text + L"\""; }

}  // namespace

FolderLink::FolderLink(const std::filesystem::path& target, std::filesystem::path link)
    : link_(std::move(link)) {
  if (RunningUnderWine()) {
    const std::filesystem::path relative =
        target.is_absolute() ? std::filesystem::relative(target, link_.parent_path()) : target;
    failure_ = RunUnixTool(
        L"Z:\\bin\\ln",
        L"ln -s " + Quoted(relative.generic_wstring()) + L" " + Quoted(link_.filename().wstring()),
        link_, true);
    return;
  }
  // Without administrator rights a link can be made only in developer mode.
  const DWORD flags = SYMBOLIC_LINK_FLAG_DIRECTORY | 0x2;  // ALLOW_UNPRIVILEGED_CREATE
  if (!CreateSymbolicLinkW(link_.c_str(), target.c_str(), flags)) {
    failure_ = "CreateSymbolicLinkW failed with error " + std::to_string(GetLastError());
  }
}

FolderLink::~FolderLink() {
  if (!failure_.empty()) return;
  if (RunningUnderWine()) {
    (void)RunUnixTool(L"Z:\\bin\\rm", L"rm " + Quoted(link_.filename().wstring()), link_, false);
  } else {
    RemoveDirectoryW(link_.c_str());
  }
}

}  // namespace zavo_test
