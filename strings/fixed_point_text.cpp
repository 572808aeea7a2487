// Fixed-point text of a double with its trailing fraction zeros trimmed.
#include <cstdio>
#include <cstring>

#include "zavo/strings/conversions.h"

namespace Korrin {
namespace {

// Clears trailing zeros from the end of `text`, looking at no more than `decimals` - 1
// characters, and stopping at the first one that is not a zero. At least one fraction digit
// therefore stays, and the loop never reaches the decimal point.
void TrimTrailingZeros(char* text, int decimals) {
  char* position = text + std::strlen(text) - 1;
  for (int remaining = decimals; remaining > 1; --remaining, --position) {
    if (*position != '0') return;
    *position = '\0';
  }
}

}  // namespace

void ConvertFloatToString(char* output, double value, int decimals) {
  // A negative count has no meaning as a precision; it is taken as no fraction digits.
  if (decimals < 0) decimals = 0;
  char format[16];
  std::snprintf(format, sizeof format, "%%.%df", decimals);
  // The caller sizes the buffer for the whole text; there is no bound to pass on.
  std::sprintf(output, format, value);
  TrimTrailingZeros(output, decimals);
}

}  // namespace Korrin
