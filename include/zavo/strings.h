// Strings: conversions, wide C-string helpers, placeholder substitution, Base64.
#pragma once

#include "zavo/strings/base64.h"
#include "zavo/strings/conversions.h"
#include "zavo/strings/placeholders.h"
#include "zavo/strings/wide_cstring.h"
