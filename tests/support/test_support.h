// Helpers shared by every test program.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>

// Debian's GoogleTest declares its printer for char8_t strings but, built without char8_t,
// its library lacks the definition: an EXPECT_EQ on two UTF-8 strings would not link.
// test_support.cpp supplies it (the bytes, quoted). Nothing needs declaring here: a second
// PrintTo overload would be ambiguous with GoogleTest's own.

namespace zavo_test {

// A fresh folder below the system temporary folder, removed with everything in it when the
// object goes away. Each test that touches the disk works in one of its own.
class TempFolder {
public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  [[nodiscard]] const std::filesystem::path& path() const { return path_; }
  // The folder in the library's path form: backslashes, with a trailing backslash.
  [[nodiscard]] std::u16string LibraryPath() const;
  // A name inside the folder in the library's path form.
  [[nodiscard]] std::u16string LibraryPath(const std::string& name) const;

private:
  std::filesystem::path path_;
};

// The whole content of a file (std::runtime_error when it cannot be read), and a file made
// with a given content (binary). A refused write is not reported: the racing tests write
// where a delete may still be pending.
std::string ReadWholeFile(const std::filesystem::path& path);
void WriteWholeFile(const std::filesystem::path& path, const std::string& contents);

// A POSIX path in the library's form (every '/' a '\'), as UTF-16.
std::u16string ToLibraryPath(const std::filesystem::path& path);

// UTF-16 text from a UTF-8 literal, for readable expectations.
std::u16string U16(const char* utf8);

}  // namespace zavo_test
