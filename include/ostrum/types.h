// The three string types shared by the core support library and the foundation library.
#pragma once

#include <string>

using String16 = std::u16string;  // UTF-16 text: paths and user-visible text
using String8 = std::u8string;    // UTF-8 text: identifiers, keys, property-list names
using StringA = std::string;      // text in the system code page
