// The POSIX stand-in for Windows share modes: a process-wide table of the files this process
// holds open, by device and inode, with each handle's access and share mode.
//
// A new open must allow, through its share mode, the access of every handle already open, and
// every open handle must allow the new open's access through its share mode (Windows' two-way
// rule). Deleting or moving a file needs delete sharing from every open handle. A refusal is
// kSharingViolation. Handles opened for attributes only are never entered. Only this process's
// handles are known: other processes are not coordinated with, as POSIX has no share modes.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <utility>

#include "platform/error.h"
#include "platform/file.h"
#include "platform/posix/file_identity.h"

namespace sys::posix {

class ShareTable {
public:
  // Names one entered handle, for its removal.
  struct Entry {
    FileIdentity identity{};
    std::uint64_t serial = 0;
  };

  static ShareTable& Instance();

  // Enters a handle with `access` (read, write or both) and `share`, or returns kSharingViolation
  // when the share modes conflict with a handle already entered. May throw std::bad_alloc.
  [[nodiscard]] Error Enter(const FileIdentity& identity, FileAccess access, FileShareMode share,
                            Entry* entry);
  void Remove(const Entry& entry);

  // kNone when every entered handle of the file shares delete access, else kSharingViolation.
  [[nodiscard]] Error CheckDeleteOrMove(const FileIdentity& identity);

  // Runs `action` (a delete or move of the file, returning a Windows error number) when every
  // entered handle shares delete access, with the table held, so that no open of this process
  // slips in between the check and the action; else returns kSharingViolation.
  template <class Action>
  [[nodiscard]] Error IfDeleteOrMoveAllowed(const FileIdentity& identity, Action&& action) {
    std::lock_guard<std::mutex> hold(mutex_);
    if (!DeleteOrMoveAllowedLocked(identity)) return Error::kSharingViolation;
    return std::forward<Action>(action)();
  }

private:
  struct Handle {
    std::uint64_t serial;
    FileAccess access;
    FileShareMode share;
  };

  [[nodiscard]] bool DeleteOrMoveAllowedLocked(const FileIdentity& identity) const;

  std::mutex mutex_;
  std::multimap<FileIdentity, Handle> handles_;
  std::uint64_t nextSerial_ = 1;
};

}  // namespace sys::posix
