// How GoogleTest shows the seam's errors: as their Windows numbers, where it would otherwise
// show the bytes of an enumeration.
#pragma once

#include <ostream>

#include "platform/error.h"

namespace sys {

inline void PrintTo(Error error, std::ostream* out) {
  *out << "Windows error " << ErrorNumber(error);
}

}  // namespace sys
