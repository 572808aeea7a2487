// MetadataList: named text values in one property-list node, under a lock of their own.
#include "zavo/folders/metadata_list.h"

#include "ostrum/proplist.h"
#include "zavo/frame/result_codes.h"
#include "zavo/strings/conversions.h"

namespace zavo {

// A null node is accepted here; GetValue and SetValue then answer kErr_Unavailable.
MetadataList::MetadataList(ostrum::proplist::PropList* listNode) : node(listNode) {}

bool MetadataList::IsDirty() const {
  const std::lock_guard hold(listLock);
  return dirty;
}

// An absent key and a null node give the same code, so a caller cannot tell them apart.
ResultCode MetadataList::GetValue(const String16& key, String16& value) const {
  const std::lock_guard hold(listLock);
  if (node == nullptr) return kErr_Unavailable;
  return node->GetValue(Korrin::StringUtils::VUTF16ToUTF8(key), value) ? 0 : kErr_Unavailable;
}

ResultCode MetadataList::SetValue(const String16& key, const String16& value) {
  const std::lock_guard hold(listLock);
  if (node == nullptr) return kErr_Unavailable;
  node->SetValue(Korrin::StringUtils::VUTF16ToUTF8(key), value);
  // Set even when the value equals the stored one, but not when the node is null.
  dirty = true;
  return 0;
}

}  // namespace zavo
