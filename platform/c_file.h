// Files as the C runtime's streams.
#pragma once

#include <cstdio>

#include "ostrum/types.h"
#include "platform/scoped_generic.h"

namespace sys {

// _wfopen: the path and mode in UTF-16 ("r", "w", "a", each optionally with "+", "b", "t",
// the behaviour letters "c", "n", "N", "S", "R", "T" and, for "w", "x" to create only a new
// file); null when the mode is not one of these or the open fails. The stream shares reading and
// writing but not deletion with the library's other handles, as the runtime library's streams do;
// on POSIX it takes part in the share-mode table until fclose.
std::FILE* OpenCFile(const String16& path, const String16& mode);

// Owns a stream and closes it when it goes; Close() gives fclose's result (0 or EOF).
struct CFileTraits {
  using Value = std::FILE*;
  static Value InvalidValue() { return nullptr; }
  static int Close(Value stream) { return std::fclose(stream); }
};
using ScopedCFile = ScopedGeneric<CFileTraits>;

}  // namespace sys
