// The process's localizer, which knows no translations and answers with the default text.
#include <cstring>

#include "ostrum/config.h"
#include "ostrum/utility.h"

namespace ostrum::config {

Localizer& Localizer::Get() {
  static Localizer localizer;
  return localizer;
}

Localizer::~Localizer() = default;

String16 Localizer::GetString(const char* keyAndDefault) const {
  if (keyAndDefault == nullptr) return {};
  const char* text = keyAndDefault;
  if (const char* equals = std::strchr(keyAndDefault, '='); equals != nullptr) text = equals + 1;
  return utility::UTF8to16(String8(reinterpret_cast<const char8_t*>(text)));
}

}  // namespace ostrum::config
