// Files and paths: path utilities, file specifications, folders and file operations.
#pragma once

#include "zavo/files/file_names.h"
#include "zavo/files/file_operations.h"
//file_spec
#include "zavo/files/folder.h"
//nfs
#include "zavo/files/narrow_folder.h"
#include "zavo/files/narrow_path_utils.h"
// path_normalization.h comes with the io branch
#include "zavo/files/path_utilities.h"
