// Process and thread identifiers, Windows side.
#include "platform/process.h"

#include <iterator>

#include "platform/win32/handle.h"
#include "platform/win32/windows_api.h"

namespace sys {
namespace {

// The installation's identity, a GUID made when the system was set up; empty when unreadable.
std::u16string MachineIdentity() {
  wchar_t text[64] = {};
  DWORD size = sizeof text;
  if (RegGetValueW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Cryptography", L"MachineGuid",
                   RRF_RT_REG_SZ | RRF_SUBKEY_WOW6464KEY, nullptr, text, &size) != ERROR_SUCCESS) {
    return {};
  }
  std::u16string digits;
  for (const wchar_t* unit = text; *unit != L'\0'; ++unit) {
    if ((*unit >= L'0' && *unit <= L'9') || (*unit >= L'a' && *unit <= L'f')) {
      digits += static_cast<char16_t>(*unit);
    } else if (*unit >= L'A' && *unit <= L'F') {
      digits += static_cast<char16_t>(*unit - L'A' + L'a');
    }
  }
  constexpr std::size_t kGuidDigits = 32;
  return digits.size() == kGuidDigits ? digits : std::u16string();
}

// When this boot began, in whole seconds of the system clock: the clock now less the time
// since the start. Process identifiers are reused only within one boot. Two processes that
// read it across a second's edge, or across a change of the clock, get different numbers and
// then leave each other's files alone, which is the safe way to err.
std::u16string BootSecond() {
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  const ULONGLONG hundredNanoseconds =
      (static_cast<ULONGLONG>(now.dwHighDateTime) << 32 | now.dwLowDateTime) -
      GetTickCount64() * 10000;
  std::u16string digits;
  for (ULONGLONG second = hundredNanoseconds / 10000000; second != 0; second /= 10) {
    digits.insert(digits.begin(), static_cast<char16_t>(u'0' + second % 10));
  }
  return digits;
}

}  // namespace

std::uint32_t CurrentProcessId() { return GetCurrentProcessId(); }

std::uint32_t CurrentThreadId() { return GetCurrentThreadId(); }

// OpenProcess answers ERROR_INVALID_PARAMETER for an identifier that names no process; a
// process that has ended but is still held open by someone is signalled.
bool ProcessIsRunning(std::uint32_t processId) {
  const win32::Handle process(
      OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
  if (!process) return GetLastError() != ERROR_INVALID_PARAMETER;
  return WaitForSingleObject(process.get(), 0) == WAIT_TIMEOUT;
}

// Read once: the machine and its boot do not change while a process runs. Kept in a plain
// array, which is never destroyed: a save made while static objects are being destroyed (the
// folder registry's, at unload) still reads it.
std::u16string ProcessNamespaceTag() {
  struct TagText {
    char16_t text[64];
  };
  static const TagText tag = [] {
    TagText made{};
    const std::u16string machine = MachineIdentity();
    const std::u16string boot = BootSecond();
    if (machine.empty() || boot.empty()) return made;
    const std::u16string whole = machine + u'-' + boot;
    if (whole.size() < std::size(made.text)) whole.copy(made.text, whole.size());
    return made;
  }();
  return std::u16string(tag.text);
}

}  // namespace sys
