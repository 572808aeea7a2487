// Strings: conversions, wide C-string helpers.
#pragma once

#include "zavo/strings/conversions.h"
#include "zavo/strings/wide_cstring.h"
