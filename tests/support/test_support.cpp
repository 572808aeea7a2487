// The helpers every test program shares: unique temporary folders, whole-file reading and
// writing, and library-form paths and UTF-16 text from test values.
#include "test_support.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <random>
#include <stdexcept>

namespace zavo_test {
namespace {

// Gives tests a private folder on disk, whole-file reading and writing, and text in the library's
// form. A TempFolder makes its folder on construction and deletes the tree on destruction, so it
// must outlive whatever uses the paths it hands out. Names combine the process id, a counter and a
// random number, which keeps parallel runs and leftovers of earlier ones apart.
std::filesystem::path MakeUniqueFolder() {
  static std::atomic<unsigned> counter{0};
  std::random_device seed;
  const auto base = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    auto candidate = base / ("zavo-test-" + std::to_string(::getpid()) + "-" +
                             std::to_string(counter++) + "-" + std::to_string(seed() % 100000));
    std::error_code error;
    // An existing folder makes this return false, so a folder is never shared; the next attempt
    // uses a new name.
    if (std::filesystem::create_directory(candidate, error)) return candidate;
  }
  throw std::runtime_error("cannot make a temporary test folder");
}

}  // namespace

TempFolder::TempFolder() : path_(MakeUniqueFolder()) {}

TempFolder::~TempFolder() {
  // The error_code form keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::u16string TempFolder::LibraryPath() const { return ToLibraryPath(path_) + u"\\"; }

std::u16string TempFolder::LibraryPath(const std::string& name) const {
  return ToLibraryPath(path_ / name);
}

std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  // The file was opened at its end, so the position is its size; -1 stands for a failed open.
  const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
  if (size < 0) throw std::runtime_error("cannot read " + path.string());
  std::string contents(static_cast<std::size_t>(size), '\0');
  if (!in.seekg(0).read(contents.data(), size)) {
    throw std::runtime_error("cannot read " + path.string());
  }
  return contents;
}

void WriteWholeFile(const std::filesystem::path& path, const std::string& contents) {
  // The temporary stream closes at the end of the statement, so the content is flushed before the
  // function returns.
  std::ofstream(path, std::ios::binary) << contents;
}

std::u16string ToLibraryPath(const std::filesystem::path& path) {
  std::u16string text = path.u16string();
  for (auto& unit : text) {
    if (unit == u'/') unit = u'\\';
  }
  return text;
}

std::u16string U16(const char* utf8) {
  // Through char8_t the path reads the bytes as UTF-8, whatever the system's narrow encoding is.
  return std::filesystem::path(reinterpret_cast<const char8_t*>(utf8)).u16string();
}

}  // namespace zavo_test
