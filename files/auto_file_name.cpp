// Automatic file names: folder\<prefix><process>_<thread>_<tick><suffix>, made unique under
// the automatic-name lock and reserved by creating the empty file. Taken names are followed by
// a two-group name and then by names with a count after the two groups.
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
// between the test and the creation is never handed out. The open can fail after it made the
// file (its status could not be read, say): only "it exists" says the name was someone else's,
// so on any other failure a file found under the name is this call's and is removed.
void CreateReservedFile(const String16& path) {
  sys::ScopedFileHandle handle;
  const sys::Error error =
      sys::OpenFile(path, sys::FileAccess::kWrite, sys::kShareRead,
                    sys::FileDisposition::kCreateNew, sys::FileHint::kRandomAccess, handle.out());
  if (error == sys::Error::kNone) return;
  if (error != sys::Error::kFileExists && sys::PathExists(path)) {
    static_cast<void>(sys::RemoveFile(path));
  }
  throw UnableToCreateFile();
}

void ComposeName(String16& name, const String16& base, const String16& numberText,
                 const String16& suffix) {
  name.clear();
  name.append(base).append(numberText).append(suffix);
}

// Counts the candidates past the second, for the whole process; guarded by the
// automatic-name lock.
std::uint32_t laterCandidateCount = 0;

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
  String16 candidate;
  numberText << processId << '_' << threadId << '_' << sys::TickCount();
  ComposeName(candidate, base, numberText.str(), suffix);
  // The stream is not cleared: the second candidate's number text is the first group followed
  // by a second one with the tick count read again.
  if (sys::PathExists(candidate)) {
    numberText << processId << '_' << threadId << '_' << sys::TickCount();
    ComposeName(candidate, base, numberText.str(), suffix);
  }
  // The tick count moves only every millisecond (every 10 to 16 on Windows), so calls that
  // share a tick find both names taken. From then on the two groups stay and a count follows
  // them: the name keeps its length however many calls share a tick, and the count, shared by
  // the process, never offers one name twice.
  if (sys::PathExists(candidate)) {
    const String16 groups = numberText.take();
    do {
      numberText << groups << '_' << ++laterCandidateCount;
      ComposeName(candidate, base, numberText.take(), suffix);
    } while (sys::PathExists(candidate));
  }

  CreateReservedFile(candidate);
  return candidate;
}

}  // namespace Korrin::PathUtilities
