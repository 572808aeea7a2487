// A private folder for a fuzz target that must hand its input over as a file: made once per
// process, removed at exit.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace zavo_fuzz {

class FuzzTempFolder {
public:
  FuzzTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zavo-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
  }
  ~FuzzTempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  FuzzTempFolder(const FuzzTempFolder&) = delete;
  FuzzTempFolder& operator=(const FuzzTempFolder&) = delete;

  // A file name inside the folder, and the same in the library's path form (backslashes).
  std::filesystem::path File(const char* name) const { return path_ / name; }
  std::u16string LibraryFile(const char* name) const {
    std::u16string library;
    for (const char unit : File(name).string()) {
      library.push_back(unit == '/' ? u'\\'
                                    : static_cast<char16_t>(static_cast<unsigned char>(unit)));
    }
    return library;
  }

private:
  std::filesystem::path path_;
};

// The process's folder, made on first use.
inline const FuzzTempFolder& TempFolder() {
  static const FuzzTempFolder folder;
  return folder;
}

}  // namespace zavo_fuzz
