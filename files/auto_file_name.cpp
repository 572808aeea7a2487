// Automatic file names: folder\<prefix><process>_<thread>_<tick><suffix>, made unique under
// the automatic-name lock and reserved by creating the empty file.
#include <mutex>

#include "files/auto_name_lock.h"
#include "files/path_text_rules.h"
#include "ostrum/string_stream.h"
#include "ostrum/threads.h"
#include "platform/clock.h"
#include "platform/error.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "zavo/files/file_names.h"
#include "zavo/files/path_utilities.h"
#include "zavo/frame/exceptions.h"

namespace Korrin::PathUtilities {
namespace {

bool IsExistingFolder(const String16& path) {
  return sys::PathExists(path) && sys::PathIsFolder(path);
}

// Creates the file only if no file of that name exists, so that a name another process took
// between the test and the creation is never handed out.
void CreateReservedFile(const String16& path) {
  sys::FileHandle handle = nullptr;
  const std::uint32_t error =
      sys::OpenFile(path, sys::FileAccess::kWrite, sys::kShareRead,
                    sys::FileDisposition::kCreateNew, sys::FileHint::kRandomAccess, &handle);
  if (error != sys::kErrorNone) throw UnableToCreateFile();
  sys::CloseFile(handle);
}

}  // namespace

String16 GetAutoFileName(const String16& folder, const String16& prefix, const String16& suffix) {
  ostrum::oUTF16StringStream numberText;
  std::lock_guard<std::recursive_mutex> hold(AutoFileNameLock());

  String16 base = folder;
  RemoveTrailingslash(base);
  if (!IsExistingFolder(base)) throw NotAValidFolderPath();
  AddTrailingslash(base);
  base += prefix;

  const std::uint32_t threadId = ostrum::threads::GetCurrentThreadID();
  const std::uint32_t processId = ostrum::threads::GetCurrentProcessID();
  // The number text is never cleared: each attempt appends a group, so every candidate is
  // longer than the one before and the search ends after as many attempts as there are
  // taken names.
  String16 candidate;
  do {
    numberText << processId << '_' << threadId << '_' << sys::TickCount();
    candidate.clear();
    candidate.append(base).append(numberText.str()).append(suffix);
  } while (sys::PathExists(candidate));

  CreateReservedFile(candidate);
  return candidate;
}

}  // namespace Korrin::PathUtilities
