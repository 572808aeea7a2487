// Byte ports, streams, byte flipping, media writers and stream helpers.
#pragma once

#include "zavo/io/byte_flip.h"
