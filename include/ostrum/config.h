// The process's localizer.
#pragma once

#include "ostrum/export.h"
#include "ostrum/types.h"

namespace ostrum::config {

// Gives the message texts of keys, with their default texts.
class OSTRUM_API Localizer {
public:
  // The process's localizer, made on first use.
  static Localizer& Get();

  virtual ~Localizer();

  // Given "$$$/" + key path + "=" + default text, the message for the key. This localizer
  // knows no translations: it returns the default text after the first "=" (the whole text
  // when there is none), widened from UTF-8. A null pointer gives an empty string.
  virtual String16 GetString(const char* keyAndDefault) const;
};

}  // namespace ostrum::config
