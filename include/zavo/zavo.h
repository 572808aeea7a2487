// Every family of the library.
#pragma once

#include "zavo/encoder.h"
#include "zavo/files.h"
#include "zavo/folders.h"
#include "zavo/frame.h"
#include "zavo/io.h"
#include "zavo/messaging.h"
#include "zavo/strings.h"
#include "zavo/time.h"
