// Time and timecode: frame rates, time values, timecode text, and the media-format records.
#pragma once

#include "zavo/time/frame_rate.h"
#include "zavo/time/impl.h"
#include "zavo/time/media_format.h"
#include "zavo/time/time_value.h"
#include "zavo/time/timecode.h"
