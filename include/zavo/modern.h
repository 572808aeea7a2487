// The modern C++20 face of the library (namespace zavo): thin functions over the legacy
// interface for new code, with RAII, views, type-safe arguments and std::error_code.
#pragma once

#include "zavo/modern/errors.h"
#include "zavo/modern/files.h"
#include "zavo/modern/folders.h"
#include "zavo/modern/io.h"
#include "zavo/modern/library.h"
#include "zavo/modern/messaging.h"
#include "zavo/modern/text.h"
#include "zavo/modern/time.h"
