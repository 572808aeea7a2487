// One folder search over FindFirstFile, FindNextFile and FindClose, written once for the wide
// and the code-page forms of the API. Only the API's calls and how an entry's name reaches the
// library's text differ between the two; the search itself is the same.
#pragma once

#include <cstdint>

#include "platform/error.h"
#include "platform/win32/handle.h"
#include "platform/win32/last_error.h"
#include "platform/win32/windows_api.h"

namespace sys::win32 {

template <class Char>
struct FindApi;

template <>
struct FindApi<char16_t> {
  using Data = WIN32_FIND_DATAW;
  static HANDLE First(const wchar_t* pattern, Data& found) {
    return FindFirstFileW(pattern, &found);
  }
  static bool Next(HANDLE find, Data& found) { return FindNextFileW(find, &found) != FALSE; }
  static const char16_t* Name(const Data& found) { return Utf16(found.cFileName); }
};

template <>
struct FindApi<char> {
  using Data = WIN32_FIND_DATAA;
  static HANDLE First(const char* pattern, Data& found) { return FindFirstFileA(pattern, &found); }
  static bool Next(HANDLE find, Data& found) { return FindNextFileA(find, &found) != FALSE; }
  // The system has already put '?' for each character of the name the code page lacks.
  static const char* Name(const Data& found) { return found.cFileName; }
};

// The search behind FolderSearch (Entry = FoundEntry) and FolderSearchA (FoundEntryA): the
// entry's name is its text type, and that type picks the API's form.
template <class Entry>
class FindSearch {
  using Text = decltype(Entry::name);
  using Api = FindApi<typename Text::value_type>;

public:
  // A search started again first ends the one before.
  [[nodiscard]] Error First(const Text& pattern, Entry& entry) {
    find_.reset();
    const auto* systemPattern = ApiPath(pattern);
    if (systemPattern == nullptr) return Error::kInvalidName;
    typename Api::Data found{};
    find_.reset(Api::First(systemPattern, found));
    if (!find_) return win32::LastError();
    Deliver(found, entry);
    return Error::kNone;
  }

  bool Next(Entry& entry) {
    if (!find_) return false;
    typename Api::Data found{};
    if (!Api::Next(find_.get(), found)) return false;
    Deliver(found, entry);
    return true;
  }

private:
  static void Deliver(const typename Api::Data& found, Entry& entry) {
    entry.name.assign(Api::Name(found));
    entry.attributes = found.dwFileAttributes;
  }

  FindHandle find_;
};

}  // namespace sys::win32
