// The base of the implementation objects: its destructor is the one key function that gives
// the class a single vtable, in the library.
#include "zavo/time/impl.h"

namespace Zavo {

Impl::~Impl() = default;

}  // namespace Zavo
