// Encoder support: preset detection, the disk-space check, dynamic libraries, file search and
// system services.
#pragma once

#include "zavo/encoder/system_services.h"
