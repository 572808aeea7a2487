// The user's home drive and home path, from which the preferences folder is made.
#pragma once

#include "ostrum/types.h"

namespace sys {

// The values of "HOMEDRIVE" and "HOMEPATH" (empty when not set). POSIX has neither: when both
// are unset, the home drive is empty and the home path is HOME in library form, so that the
// two together name the user's home.
String16 HomeDrive();
String16 HomePath();

}  // namespace sys
