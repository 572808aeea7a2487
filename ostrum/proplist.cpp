// The in-memory property list.
#include "ostrum/proplist.h"

namespace ostrum::proplist {

// Keeps named texts and named child lists in two separate maps, so a value and a child may share a
// name; a list owns its children.
PropList::PropList() = default;

PropList::~PropList() = default;

bool PropList::GetValue(const String8& name, String16& value) const {
  const auto found = values_.find(name);
  if (found == values_.end()) return false;
  value = found->second;
  return true;
}

void PropList::SetValue(const String8& name, const String16& value) {
  values_.insert_or_assign(name, value);
}

PropList* PropList::FindChild(const String8& name) {
  const auto found = children_.find(name);
  return found == children_.end() ? nullptr : found->second.get();
}

PropList* PropList::AddChild(const String8& name) {
  auto& child = children_[name];
  // A name already present gets a fresh, empty list here and its old child is destroyed, so
  // earlier pointers to that child dangle.
  child = std::make_unique<PropList>();
  return child.get();
}

void PropList::RemoveValue(const String8& name) { values_.erase(name); }

void PropList::Clear() {
  values_.clear();
  children_.clear();
}

}  // namespace ostrum::proplist
