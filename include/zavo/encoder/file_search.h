// Finding the entries of a folder whose names match a wildcard pattern ('*' and '?', as the
// system's find-file services read them). The search never changes the process's current
// directory: the folder is searched by its full path, so other threads' relative paths stay
// valid while it runs.
#pragma once

#include <cstdint>
#include <vector>

#include "zavo/frame/interfaces.h"
#include "zavo/types.h"

namespace Korrin {

// A block that the caller allocates and the list form fills: the record, then the array of
// `count` pointers that `names` points to, then the names, each ending with a zero byte.
struct FileList {
  std::uint32_t count;
  char** names;
};

// Appends the folder's files (never its subfolders, nor "." and "..") that match the pattern,
// each written as the folder without its trailing '\', a '\' and the entry's name, in the
// order the system enumerates them. Each result is a new array that the caller releases with
// delete[]; the vector's existing elements stay. A null folder adds nothing and returns 0; a
// null pattern matches nothing; a folder that does not exist or cannot be read gives
// kErr_PathNotFound with nothing added. Paths and pattern are in the system code page; the
// manager is not used.
ZAVO_API ResultCode VUtilsFindFilesFromName(std::vector<char*>& results, const char* folder,
                                            const char* pattern, IVServicesManager* manager);
// The same in UTF-16; with `fullPaths` clear, each result is the entry's name alone.
ZAVO_API ResultCode VUtilsFindFilesFromName(std::vector<char16_t*>& results, const char16_t* folder,
                                            const char16_t* pattern, IVServicesManager* manager,
                                            unsigned char fullPaths);

// Packs the full paths of the matching entries into one FileList block (note the order of the
// arguments: pattern first). With `noRecursion` 0 the matching subfolders are searched with the
// same pattern instead of being listed, depth first, so "*" walks the whole tree (each folder
// once: a link to a folder already searched, as in a loop, is listed rather than searched);
// otherwise subfolders are listed beside the files. `size` receives the block's size in
// bytes. Callers call twice: with a null list to learn the size, then with a block of that size
// and `size` still holding it. When the block is too small for the list (the folder grew in
// between), nothing is written, `size` receives the new size, and the result is
// kErr_BadParameter. A null size does nothing and returns 0; a folder or subfolder that does
// not exist or cannot be read gives kErr_PathNotFound with the list and the size untouched.
ZAVO_API ResultCode VUtilsFindFilesFromName(const char* pattern, const char* folder, FileList* list,
                                            std::uint32_t* size, std::uint32_t noRecursion);

}  // namespace Korrin
