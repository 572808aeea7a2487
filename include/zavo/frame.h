// Library frame: result codes, exceptions, host interfaces, start and stop, the standard
// folders, the dictionary, system error texts and the trace sink.
#pragma once

#include "zavo/frame/dictionary.h"
#include "zavo/frame/exceptions.h"
#include "zavo/frame/interfaces.h"
#include "zavo/frame/library.h"
#include "zavo/frame/result_codes.h"
#include "zavo/frame/trace.h"
