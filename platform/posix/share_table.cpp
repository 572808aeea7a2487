// The process-wide table of open files that stands in for Windows share modes on POSIX.
#include "platform/posix/share_table.h"

#include "platform/never_destroyed.h"

namespace sys::posix {
namespace {

constexpr std::uint32_t kReadBit = static_cast<std::uint32_t>(FileAccess::kRead);
constexpr std::uint32_t kWriteBit = static_cast<std::uint32_t>(FileAccess::kWrite);

// Whether a share mode lets a handle with `access` be open beside it.
bool ShareAllows(FileShareMode share, FileAccess access) {
  const auto bits = static_cast<std::uint32_t>(access);
  if ((bits & kReadBit) != 0 && (share & kShareRead) == 0) return false;
  if ((bits & kWriteBit) != 0 && (share & kShareWrite) == 0) return false;
  return true;
}

}  // namespace

ShareTable& ShareTable::Instance() {
  // Never destroyed: handles may still be closed while static objects go away at exit.
  static NeverDestroyed<ShareTable> table;
  return *table;
}

Error ShareTable::Enter(const FileIdentity& identity, FileAccess access, FileShareMode share,
                        Entry* entry) {
  std::lock_guard<std::mutex> hold(mutex_);
  const auto [first, last] = handles_.equal_range(identity);
  for (auto open = first; open != last; ++open) {
    if (!ShareAllows(open->second.share, access) || !ShareAllows(share, open->second.access)) {
      return Error::kSharingViolation;
    }
  }
  const std::uint64_t serial = nextSerial_++;
  handles_.emplace_hint(last, identity, Handle{serial, access, share});
  *entry = Entry{identity, serial};
  return Error::kNone;
}

void ShareTable::Remove(const Entry& entry) {
  std::lock_guard<std::mutex> hold(mutex_);
  const auto [first, last] = handles_.equal_range(entry.identity);
  for (auto open = first; open != last; ++open) {
    if (open->second.serial == entry.serial) {
      handles_.erase(open);
      return;
    }
  }
}

Error ShareTable::CheckDeleteOrMove(const FileIdentity& identity) {
  std::lock_guard<std::mutex> hold(mutex_);
  return DeleteOrMoveAllowedLocked(identity) ? Error::kNone : Error::kSharingViolation;
}

bool ShareTable::DeleteOrMoveAllowedLocked(const FileIdentity& identity) const {
  const auto [first, last] = handles_.equal_range(identity);
  for (auto open = first; open != last; ++open) {
    if ((open->second.share & kShareDelete) == 0) return false;
  }
  return true;
}

}  // namespace sys::posix
