// Byte ports, streams, byte flipping, media writers and stream helpers.
#pragma once

#include "zavo/io/auto_ptr.h"
#include "zavo/io/bmp_file_writer.h"
#include "zavo/io/byte_flip.h"
#include "zavo/io/file_ports.h"
#include "zavo/io/pcm_file_writer.h"
#include "zavo/io/ports.h"
#include "zavo/io/ram_port.h"
#include "zavo/io/read_stream.h"
#include "zavo/io/stream_helpers.h"
#include "zavo/io/stream_interfaces.h"
#include "zavo/io/write_stream.h"
