// Files and paths: path utilities, file specifications, folders and file operations.
#pragma once

#include "zavo/files/file_names.h"
#include "zavo/files/file_operations.h"
#include "zavo/files/file_spec.h"
#include "zavo/files/folder.h"
#include "zavo/files/narrow_file_spec.h"
#include "zavo/files/narrow_folder.h"
#include "zavo/files/narrow_path_utils.h"
#include "zavo/files/path_normalization.h"
#include "zavo/files/path_utilities.h"
