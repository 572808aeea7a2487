// MetadataList: named text values kept in one node of a property list, guarded by a lock of
// its own, with a flag that tells its owner the node has changed.
#pragma once

#include <mutex>

#include "zavo/types.h"

namespace ostrum::proplist {
class PropList;
}

namespace zavo {

// Named text values in one property-list node, under the list's own lock, with a changed flag.
class ZAVO_API MetadataList {
public:
  // Starts clean. The node is borrowed and may be null: the list then holds nothing and
  // accepts nothing. The node's owner keeps it alive as long as the list.
  explicit MetadataList(ostrum::proplist::PropList* node);
  MetadataList(const MetadataList&) = delete;
  MetadataList& operator=(const MetadataList&) = delete;

  // True once a value has been stored; nothing here clears it.
  bool IsDirty() const;
  // The value under `key` (compared as its UTF-8 text, exactly): 0 and `value` filled, or
  // kErr_Unavailable with `value` untouched when there is no node or no such value.
  ResultCode GetValue(const String16& key, String16& value) const;
  // Stores `value` under `key` and marks the list dirty: 0, or kErr_Unavailable without a node.
  ResultCode SetValue(const String16& key, const String16& value);

private:
  bool dirty{false};
  ostrum::proplist::PropList* node;
  // Guards the flag and the calls into the node; it does not guard the node against other
  // users of the same property list.
  mutable std::mutex listLock;
};

}  // namespace zavo
