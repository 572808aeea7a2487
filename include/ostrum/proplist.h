// Property lists: a tree of named string values and named child lists, kept in XML files.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include "ostrum/export.h"
#include "ostrum/types.h"

namespace ostrum::proplist {

// A property list: string values and child lists, each under a UTF-8 name.
class OSTRUM_API PropList {
public:
  PropList();
  virtual ~PropList();
  PropList(const PropList&) = delete;
  PropList& operator=(const PropList&) = delete;

  // The value stored under `name`: true and `value` filled when it exists, else false and
  // `value` untouched.
  virtual bool GetValue(const String8& name, String16& value) const;
  // Stores `value` under `name`, replacing an earlier value.
  virtual void SetValue(const String8& name, const String16& value);
  // The child list stored under `name`, or null.
  virtual PropList* FindChild(const String8& name);
  // A new empty child list under `name`; it replaces a child of the same name.
  virtual PropList* AddChild(const String8& name);
  // Removes the value stored under `name`, if there is one.
  void RemoveValue(const String8& name);

  // Reading the whole list (for saving and for callers that walk it).
  [[nodiscard]] const std::map<String8, String16>& Values() const { return values_; }
  // The child lists, by name.
  [[nodiscard]] const std::map<String8, std::unique_ptr<PropList>>& Children() const {
    return children_;
  }
  // Empties the list.
  void Clear();

private:
  std::map<String8, String16> values_;
  std::map<String8, std::unique_ptr<PropList>> children_;
};

namespace utils {

// Why LoadPropList failed. A caller that needs no more than "the load failed" catches it as
// the std::runtime_error it is.
class OSTRUM_API LoadError : public std::runtime_error {
public:
  // What went wrong.
  enum class Cause {
    kMissing,     // no file of that name (or a folder on its way is missing)
    kUnreadable,  // the file is there but could not be read: permission, an I/O error, no
                  // descriptor free, not a regular file (a folder, a FIFO, a device)
    kMalformed,   // read, but not a well-formed property list
  };

  // The cause, the system's error number (0 when it gave none) and the message.
  LoadError(Cause cause, std::uint32_t systemError, const std::string& what);

  // What went wrong.
  [[nodiscard]] Cause cause() const noexcept { return cause_; }
  // The Windows error number the system gave for a missing or unreadable file; 0 when the
  // file was malformed.
  [[nodiscard]] std::uint32_t systemError() const noexcept { return systemError_; }

private:
  Cause cause_;
  std::uint32_t systemError_;
};

// Replaces the content of `list` with the file at `path` (a UTF-16 path in the library's
// form). Only a regular file is read: anything else fails at once rather than wait on it.
// Throws LoadError when the file is missing, cannot be read or is not a well-formed property
// list, and std::bad_alloc when memory runs out on the way (the file could not be read either);
// `list` is left empty in every case. `flag` is reserved and ignored.
OSTRUM_API void LoadPropList(const String16& path, PropList& list, bool flag);

// Writes `list` to `path` atomically. Each save writes the whole text to a sibling file of its
// own in the target's folder, flushes it to disk, and renames it over the target. The sibling is
// named after the target with ".saving_", the process identifier in decimal, '_', a tag of the
// host's boot and the process's namespace, '_', and 16 random hexadecimal digits appended (for
// example "MasterFolderList.xml.saving_4242_<tag>_9f0c2a7e1b3d4c58"); it is always made new,
// never written through a file or link already there. Throws std::runtime_error when any step
// fails (a full disk, for example); the target is then untouched and the sibling removed. After
// a save, the siblings of the target that saves of ended processes left are removed: only those
// written under this process's own tag, by a process that is not running.
//
// Saves to one path from several threads, or processes, may run at once, and loads alongside
// them. No save makes another fail, and the target always holds one whole saved list: never a
// torn or mixed file, not even when a process is killed in the middle of a save, and a load
// never sees a partial one. When saves overlap, the last rename wins: the target holds the list
// of the save that renamed last, whichever began first. A process killed during a save may
// leave its sibling behind. Where the system cannot replace a file that is open (Windows), a
// save waits up to two seconds for those that hold the target to let it go, then fails.
OSTRUM_API void SavePropList(const String16& path, const PropList& list);

}  // namespace utils
}  // namespace ostrum::proplist
