// The text of each result code: its name and a one-line meaning.
#include "zavo/frame/result_codes.h"

#include <array>
#include <cstdio>

namespace Zavo {
namespace {

// The text is a plain pointer, so an entry must point at something that outlives the table, as the
// string literals here do.
struct CodeText {
  ResultCode code;
  const char* text;
};

// The array's size is deduced from the list, which is why each entry spells out CodeText. The
// table is searched from the top and the first match wins, so were two codes to share a value,
// only the earlier text would be returned. A code without an entry still gets an answer, through
// the numeric fallback in ResultCodeText.
constexpr std::array kCodeTexts{
    CodeText{0, "success: the operation did what was asked"},
    CodeText{kErr_NullPointer, "kErr_NullPointer: a required pointer argument was null"},
    CodeText{kErr_BadParameter,
             "kErr_BadParameter: an argument was null, zero or otherwise unusable"},
    CodeText{kErr_Failed,
             "kErr_Failed: the operation failed for a reason that has no code of its own"},
    CodeText{kErr_FileOpen, "kErr_FileOpen: a file could not be opened or created"},
    CodeText{kErr_FileRead, "kErr_FileRead: reading a port failed or delivered nothing"},
    CodeText{kErr_FileWrite, "kErr_FileWrite: writing a port failed"},
    CodeText{kErr_FileSize, "kErr_FileSize: the size of a file could not be obtained"},
    CodeText{kErr_FileResize, "kErr_FileResize: a file could not be given a new size"},
    CodeText{kErr_StreamRead,
             "kErr_StreamRead: a read stream could not deliver the requested bytes"},
    CodeText{kErr_Seek, "kErr_Seek: a read stream could not move to the requested position"},
    CodeText{kErr_FileClose, "kErr_FileClose: a file could not be closed"},
    CodeText{kErr_PathNotFound, "kErr_PathNotFound: a file or folder path does not exist"},
    CodeText{kErr_AccessDenied, "kErr_AccessDenied: access was refused"},
    CodeText{kErr_AlreadyExists, "kErr_AlreadyExists: the object already exists"},
    CodeText{kErr_FileTooLarge,
             "kErr_FileTooLarge: a file is larger than the positions reading it can reach"},
    CodeText{kErr_Unavailable,
             "kErr_Unavailable: the object has no data to work on, or the key is absent"},
    CodeText{kErr_OutOfMemory, "kErr_OutOfMemory: a working buffer could not be allocated"},
    CodeText{kErr_NotFound, "kErr_NotFound: the searched-for item is not in the data"},
    CodeText{kErr_FolderNotRegistered,
             "kErr_FolderNotRegistered: no folder is registered under the given keys"},
    CodeText{kErr_FolderNotCreated,
             "kErr_FolderNotCreated: a new registered folder could not be named or made"},
    CodeText{kErr_NoInterface, "kErr_NoInterface: the object hands out no further interface"},
    CodeText{kErr_Generic, "kErr_Generic: failure without further detail"},
    CodeText{kErr_NoFileTimes,
             "kErr_NoFileTimes: the file's attributes (and so its times) could not be read"},
};

}  // namespace

std::string ResultCodeText(ResultCode code) {
  for (const CodeText& entry : kCodeTexts) {
    if (entry.code == code) return entry.text;
  }
  // The literal has the shape of the finished text: 22 characters up to and including 0x, eight
  // digits and the terminating zero make 31 bytes. A longer wording in the format needs the same
  // change here, or snprintf cuts the text short.
  char text[sizeof "unknown result code 0x00000000"];
  // The cast gives %X the unsigned argument it expects; 42, if not in the table, would print as
  // 0x0000002A.
  std::snprintf(text, sizeof text, "unknown result code 0x%08X", static_cast<unsigned>(code));
  return text;
}

}  // namespace Zavo
