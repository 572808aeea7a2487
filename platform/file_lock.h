// An exclusive lock between processes, held on a companion lock file, for work on a file that
// several processes share (the folder registry's save). Paths are UTF-16 in the library's form;
// errors are Windows errors (Error::kNone for none).
#pragma once

#include <cstdint>

#include "ostrum/types.h"
#include "platform/error.h"
#include "platform/scoped_generic.h"

namespace sys {

// Takes the lock when made, waiting for any other holder; gives it back when destroyed (or
// when the process ends, however it ends). The lock file is made when missing and left in
// place: removing it could let two processes lock two different files of the same name.
// A lock file the process may read but not write is locked all the same, so that every process
// that can see the shared file can lock it. Only a regular file is a lock file: a link, a FIFO
// or anything else in its place is not opened through or waited on, and the lock then fails
// with kAccessDenied (or the error of the open). The lock is advisory: it keeps out only processes
// that take it too.
class ExclusiveFileLock {
public:
  explicit ExclusiveFileLock(const String16& lockFilePath);
  ExclusiveFileLock(const ExclusiveFileLock&) = delete;
  ExclusiveFileLock& operator=(const ExclusiveFileLock&) = delete;

  // kNone when the lock is held; else why it could not be taken.
  [[nodiscard]] Error error() const { return error_; }

private:
  // The locked file's system handle, given back (and the lock with it) by Close.
  struct LockFileTraits {
    using Value = std::intptr_t;
    static Value InvalidValue() { return -1; }
    static void Close(Value handle);
  };

  ScopedGeneric<LockFileTraits> handle_;
  Error error_ = Error::kNone;
};

}  // namespace sys
