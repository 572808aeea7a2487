// The files a save writes beside its target before renaming them over it: their names, which
// say whose each one is, and the removal of those that ended saves left. Paths are UTF-16 in
// the library's form.
#pragma once

#include <string_view>

#include "ostrum/types.h"

namespace sys {

// A new path for a sibling of `target`, in its folder: the target's name, ".saving_", this
// process's identifier in decimal, '_', its ProcessNamespaceTag, '_', and 16 hexadecimal
// digits from the system's random source, which no other user can guess. Empty when no random
// number could be had.
String16 NewSavingSiblingPath(const String16& target);

// Whether `name` is the name of a sibling of the file named `targetName` that a save of an
// ended process left: written under this process's own tag (never an empty one) by a process
// that is not running. A sibling written under another tag may be a live save of another host
// or namespace, and is never judged ended.
bool IsLeftByEndedSave(std::u16string_view targetName, std::u16string_view name);

// Removes, from the folder that holds `target`, the regular files that IsLeftByEndedSave
// judges a sibling of it left by an ended save; nothing for a bare name without its folder.
// Best effort: what cannot be listed or removed stays, and nothing is thrown.
void RemoveSavesLeftByEndedProcesses(const String16& target) noexcept;

}  // namespace sys
