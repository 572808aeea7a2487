// The ANSI forms on POSIX: the code-page text is widened and handed to the wide forms, and
// wide results are narrowed back. Text that does not widen names nothing (kInvalidName).
#include "platform/file_system_narrow.h"

#include <optional>

#include "platform/code_page.h"
#include "platform/error.h"
#include "platform/file_system.h"
#include "platform/folder_search.h"
#include "platform/posix/path_translation.h"
#include "platform/system_folders.h"
#include "platform/unicode_codec.h"

namespace sys {
namespace {

// In a UTF-8 code page a narrow path is the system's own bytes: a byte that is not UTF-8 passes
// as it does in the wide paths (platform/posix/path_translation.h), so that every name a narrow
// search lists can be handed back. A narrow '\' is always a separator, so a name that holds one
// has no narrow spelling: it narrows with '?' in its place, as a character the code page lacks.
// Text holding a NUL names nothing: the conversion would read only the text before it.
std::optional<String16> Widen(const StringA& text) {
  if (text.find('\0') != StringA::npos) return std::nullopt;
  if (SystemCodePageIsUTF8()) return posix::FromSystemText(text.data(), text.size());
  return SystemCodePageToUTF16(text.c_str());
}

std::optional<StringA> Narrow(const String16& text) {
  if (SystemCodePageIsUTF8()) return posix::ToSystemText(text);
  return UTF16ToSystemCodePage(text);
}

// A surrogate pair is one character; any other unit, an unpaired surrogate too, is one.
std::size_t CharacterLength(const String16& text, std::size_t at) {
  const bool pair = at + 1 < text.size() && unicode::IsLeadSurrogate(text[at]) &&
                    unicode::IsTrailSurrogate(text[at + 1]);
  return pair ? 2 : 1;
}

// Windows puts '?' for a character the code page lacks.
StringA NarrowWithSubstitutes(const String16& text) {
  if (auto whole = Narrow(text)) return std::move(*whole);
  StringA narrow;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = CharacterLength(text, i);
    auto character = Narrow(text.substr(i, length));
    narrow += character ? *character : StringA("?");
    i += length;
  }
  return narrow;
}

}  // namespace

bool PathExistsA(const StringA& path) {
  const auto wide = Widen(path);
  return wide && PathExists(*wide);
}

bool PathIsFolderA(const StringA& path) {
  const auto wide = Widen(path);
  return wide && PathIsFolder(*wide);
}

Error MakeFolderWithParentsA(const StringA& path) {
  const auto wide = Widen(path);
  return wide ? MakeFolderWithParents(*wide) : Error::kInvalidName;
}

Error IdentifyFolderA(const StringA& path, FolderIdentity& identity) {
  const auto wide = Widen(path);
  return wide ? IdentifyFolder(*wide, identity) : Error::kInvalidName;
}

Error TempFolderPathA(StringA& folder) {
  String16 wide;
  if (const Error error = TempFolderPath(wide); error != Error::kNone) return error;
  const auto narrow = Narrow(wide);
  if (!narrow) return Error::kInvalidName;
  folder = *narrow;
  return Error::kNone;
}

Error MakeTempFileNameA(const StringA& folder, const StringA& prefix, StringA& path) {
  const auto wideFolder = Widen(folder);
  const auto widePrefix = Widen(prefix);
  if (!wideFolder || !widePrefix) return Error::kInvalidName;
  String16 widePath;
  if (const Error error = MakeTempFileName(*wideFolder, *widePrefix, widePath);
      error != Error::kNone) {
    return error;
  }
  path = NarrowWithSubstitutes(widePath);
  return Error::kNone;
}

struct FolderSearchA::State {
  FolderSearch search;
};

FolderSearchA::FolderSearchA() = default;
FolderSearchA::~FolderSearchA() = default;

Error FolderSearchA::First(const StringA& pattern, FoundEntryA& entry) {
  const auto wide = Widen(pattern);
  if (!wide) return Error::kInvalidName;
  state_ = std::make_unique<State>();
  FoundEntry wideEntry;
  if (const Error error = state_->search.First(*wide, wideEntry); error != Error::kNone) {
    state_.reset();
    return error;
  }
  entry = FoundEntryA{NarrowWithSubstitutes(wideEntry.name), wideEntry.attributes};
  return Error::kNone;
}

bool FolderSearchA::Next(FoundEntryA& entry) {
  FoundEntry wideEntry;
  if (!state_ || !state_->search.Next(wideEntry)) return false;
  entry = FoundEntryA{NarrowWithSubstitutes(wideEntry.name), wideEntry.attributes};
  return true;
}

}  // namespace sys
