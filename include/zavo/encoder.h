// Encoder support: preset detection, the disk-space check, dynamic libraries, file search and
// system services.
#pragma once

#include "zavo/encoder/disk_space_check.h"
#include "zavo/encoder/dynamic_libraries.h"
#include "zavo/encoder/file_search.h"
#include "zavo/encoder/preset_format_name.h"
#include "zavo/encoder/system_services.h"
