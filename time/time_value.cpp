// Writing a time to a narrow stream.
#include "zavo/time/time_value.h"

#include <ostream>

namespace Zavo {

std::ostream& operator<<(std::ostream& out, const Time& time) {
  return out << static_cast<double>(time.GetTicks()) / static_cast<double>(kTicksPerSecond);
}

}  // namespace Zavo
