// The reference host.
#include "zavo_host/reference_host.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "zavo/frame/result_codes.h"

namespace zavo_host {
namespace {

// Must equal the number of Folder enumerators: they run from 0 (Writers) to 6 (Readers) and index
// the array unchecked, so a new folder needs a larger count here.
constexpr std::size_t kFolderCount = 7;

// The folder service's entries take no context, so what they answer lives here, for the
// whole process, behind its own lock (entries may be called from any thread).
struct FolderTable {
  std::mutex lock;
  std::array<String16, kFolderCount> paths;
};

// The table is built on the first call, and the language makes that first construction
// thread-safe, so entries may run before any host exists; each path is empty until set.
FolderTable& Folders() {
  static FolderTable table;
  return table;
}

std::size_t IndexOf(Folder folder) { return static_cast<std::size_t>(folder); }

// One entry of the folder service. The length it reports counts no terminator; a fill writes
// as much of the answer as the buffer holds beside a NUL.
template <Folder folder>
void AnswerFolder(char16_t* buffer, std::uint32_t* count) {
  if (count == nullptr) return;
  // This is a copy made under the table's lock, which is free again before the caller's buffer is
  // written. A size query and the fill after it each read the table anew.
  const String16 path = ReferenceHost::GetFolder(folder);
  if (buffer == nullptr) {
    *count = static_cast<std::uint32_t>(path.size());
    return;
  }
  // Without room for even the NUL nothing is written; going on would wrap *count - 1 to 4294967295
  // and copy the whole path into a buffer of no size.
  if (*count == 0) return;
  // For "C:\Cache\" the query reports 9, so a full copy needs a count of 10. With a count of 5,
  // four units and the NUL are written, and *count stays 5.
  const std::size_t units = std::min<std::size_t>(path.size(), *count - 1);
  std::copy_n(path.data(), units, buffer);
  buffer[units] = u'\0';
}

Korrin::HostFolderService MakeFolderService() {
  Korrin::HostFolderService service{};
  service.GetWritersFolder = &AnswerFolder<Folder::Writers>;
  service.GetCodecsFolder = &AnswerFolder<Folder::Codecs>;
  service.GetSystemPresetsFolder = &AnswerFolder<Folder::SystemPresets>;
  service.GetCacheFolder = &AnswerFolder<Folder::Cache>;
  service.GetFiltersFolder = &AnswerFolder<Folder::Filters>;
  service.GetPostEncoderCommandsFolder = &AnswerFolder<Folder::PostEncoderCommands>;
  service.GetReadersFolder = &AnswerFolder<Folder::Readers>;
  return service;
}

// The dictionary record: the library hands its address on and never looks inside.
struct DictionaryRecord {
  char tag[8];
};

bool Is(const char* name, const char* expected) { return std::strcmp(name, expected) == 0; }

}  // namespace

ReferenceHost::ReferenceHost() = default;
ReferenceHost::~ReferenceHost() = default;

void ReferenceHost::SetFolder(Folder folder, const String16& path) {
  FolderTable& table = Folders();
  const std::lock_guard guard(table.lock);
  table.paths[IndexOf(folder)] = path;
}

// The root is joined as it stands: "C:\Host" without its final backslash would give
// "C:\HostWriters\". The lock is taken once per folder, so a reader on another thread can meet old
// and new paths side by side.
void ReferenceHost::SetFoldersBelow(const String16& root) {
  SetFolder(Folder::Writers, root + u"Writers\\");
  SetFolder(Folder::Codecs, root + u"Codecs\\");
  SetFolder(Folder::SystemPresets, root + u"SystemPresets\\");
  SetFolder(Folder::Cache, root + u"Cache\\");
  SetFolder(Folder::Filters, root + u"Filters\\");
  SetFolder(Folder::PostEncoderCommands, root + u"PostEncoderCommands\\");
  SetFolder(Folder::Readers, root + u"Readers\\");
}

String16 ReferenceHost::GetFolder(Folder folder) {
  FolderTable& table = Folders();
  const std::lock_guard guard(table.lock);
  return table.paths[IndexOf(folder)];
}

void ReferenceHost::RefuseService(const std::string& name, bool refuse) {
  const std::lock_guard guard(mutex_);
  refused_[name] = refuse;
}

void ReferenceHost::SetReleaseResult(const std::string& name, ResultCode code) {
  const std::lock_guard guard(mutex_);
  releaseResults_[name] = code;
}

int ReferenceHost::AcquireCalls(const std::string& name) const {
  const std::lock_guard guard(mutex_);
  // A lookup with find adds no entry, so a name never asked for gives 0 and the map stays as it
  // was.
  const auto found = acquireCalls_.find(name);
  return found == acquireCalls_.end() ? 0 : found->second;
}

int ReferenceHost::ReleaseCalls(const std::string& name) const {
  const std::lock_guard guard(mutex_);
  const auto found = releaseCalls_.find(name);
  return found == releaseCalls_.end() ? 0 : found->second;
}

std::uint32_t ReferenceHost::ReferenceCount() const {
  const std::lock_guard guard(mutex_);
  return references_;
}

Korrin::HostFolderService* ReferenceHost::FolderService() {
  static Korrin::HostFolderService service = MakeFolderService();
  return &service;
}

void* ReferenceHost::DictionaryService() {
  static DictionaryRecord record{"tolk"};
  return &record;
}

ResultCode ReferenceHost::QueryInterface(const Korrin::_VGUID&, void** out) {
  // The caller's pointer is cleared even though the query fails, so no stale interface is left in
  // it.
  if (out != nullptr) *out = nullptr;
  return kErr_NoInterface;
}

std::uint32_t ReferenceHost::AddRef() {
  const std::lock_guard guard(mutex_);
  return ++references_;
}

// The host lives on its user's stack: the last Release does not delete it.
std::uint32_t ReferenceHost::Release() {
  const std::lock_guard guard(mutex_);
  // Extra releases stop at 0; the unsigned count would otherwise wrap to 4294967295.
  if (references_ > 0) --references_;
  return references_;
}

ResultCode ReferenceHost::AcquireService(const char* name, std::int32_t version, void** service) {
  // Checked before the name becomes a map key, since a std::string cannot be made from null; such
  // calls are not counted.
  if (name == nullptr || service == nullptr) return kErr_NullPointer;
  const std::lock_guard guard(mutex_);
  // Counted before the outcome is known, so refused, unknown and wrong-version requests count too.
  ++acquireCalls_[name];
  const auto refusal = refused_.find(name);
  if (refusal != refused_.end() && refusal->second) return kErr_Failed;
  // The version must match exactly: 1 or 3 fails just as an unknown name does, with *service
  // untouched.
  if (Is(name, kFolderServiceName) && version == kFolderServiceVersion) {
    *service = FolderService();
    return 0;
  }
  if (Is(name, kDictionaryServiceName) && version == kDictionaryServiceVersion) {
    *service = DictionaryService();
    return 0;
  }
  return kErr_Failed;
}

ResultCode ReferenceHost::ReleaseService(const char* name, std::int32_t, void** service) {
  if (name == nullptr) return kErr_NullPointer;
  const std::lock_guard guard(mutex_);
  ++releaseCalls_[name];
  const bool known = Is(name, kFolderServiceName) || Is(name, kDictionaryServiceName);
  // The pointer is cleared whatever result code was set for the name, so a release told to fail
  // still takes the service away.
  if (known && service != nullptr) *service = nullptr;
  const auto result = releaseResults_.find(name);
  return result == releaseResults_.end() ? 0 : result->second;
}

}  // namespace zavo_host
