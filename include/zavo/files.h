// Files and paths: path utilities, file specifications, folders and file operations.
#pragma once

#include "zavo/files/path_normalization.h"
