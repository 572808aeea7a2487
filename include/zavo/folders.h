// Folder registry and metadata cache: the cache file of each media folder, remembered across
// runs, and the small stores of metadata text kept beside it.
#pragma once

#include "zavo/folders/folder_metadata_search.h"
#include "zavo/folders/folder_registrar.h"
#include "zavo/folders/metadata_list.h"
