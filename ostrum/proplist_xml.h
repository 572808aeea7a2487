// The XML form of a property list.
//
//   <?xml version="1.0" encoding="UTF-8"?>
//   <plist>
//     <value name="CacheFile" text="\tmp\ZavoCache1_2_3.vpc"/>
//     <list name="C:\Media\Clip#qual">
//       ...
//     </list>
//   </plist>
//
// Names and values are attributes, so that any text can be a name. A text that XML cannot carry
// (a NUL or another control character, an unpaired surrogate, bytes that are not UTF-8) is
// written instead in hexadecimal, as "name-utf8-hex" (the name's bytes) or "text-utf16-hex"
// (four digits a UTF-16 unit), so that every list reads back exactly as it was written.
#pragma once

#include <string>

#include "ostrum/proplist.h"

namespace ostrum::proplist::xml {

std::string Write(const PropList& list);

// Fills `list`, which must be empty, from the text of a property-list file. Throws
// std::runtime_error when the text is not well-formed XML or not a property list; `list` may
// then hold part of the file.
void Read(const std::string& text, PropList& list);

}  // namespace ostrum::proplist::xml
