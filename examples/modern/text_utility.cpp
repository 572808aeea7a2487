// A text utility with the modern interface: a UTF-8 file to UTF-16 and back, Base64 there and
// back strictly, messages with typed placeholders, and malformed input reported where it is.
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <span>
#include <sstream>
#include <string>
#include <system_error>

#include "zavo/modern.h"

namespace {

// The file's bytes as they are.
std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return std::move(bytes).str();
}

void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

}  // namespace

// An example stops at its first error: the exception's text, which the runtime prints when it
// ends the program, is what the reader needs.
// NOLINTNEXTLINE(bugprone-exception-escape)
int main() {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("zavo-text-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(folder);
  // UTF-8 with two-, three- and four-byte sequences (the last a surrogate pair in UTF-16).
  const std::string notes =
      "Caf\xC3\xA9 at dawn \xE2\x80\x94 take 3\nMic \xF0\x9F\x8E\xA4 left, boom right\n"
      "Scene 12, \xC2\xBD speed\n";
  WriteFile(folder / "notes.txt", notes);

  const std::string read = ReadFile(folder / "notes.txt");
  const std::u16string wide = zavo::to_utf16_strict(read);
  const bool roundTrip = zavo::to_utf8(wide) == notes;
  std::printf("%s", zavo::format("^1: ^2 bytes of UTF-8, ^3 UTF-16 units, ^4\n", "notes.txt",
                                 read.size(), wide.size(), roundTrip ? "back as read" : "CHANGED")
                        .c_str());

  // MIME lines of 76 characters, read back by the strict decoder that takes that layout.
  const std::u16string encoded = zavo::base64_encode(read, zavo::base64_layout::mime);
  const auto decoded = zavo::base64_decode(encoded, zavo::base64_breaks::any_layout);
  const bool base64Back = decoded && std::ranges::equal(*decoded, std::as_bytes(std::span(read))) &&
                          encoded.find(u"\r\n") == 76;
  const bool damagedRefused =
      !zavo::base64_decode(encoded.substr(1), zavo::base64_breaks::any_layout);
  std::printf("Base64: %zu characters, %s; one character short: %s\n", encoded.size(),
              base64Back ? "decoded back" : "BROKEN", damagedRefused ? "refused" : "ACCEPTED");

  // A file with an overlong form of '/' (C0 AF) after "ok ", which no UTF-8 writer makes.
  WriteFile(folder / "damaged.txt", "ok \xC0\xAF then more");
  std::size_t offset = 0;
  try {
    const std::u16string taken = zavo::to_utf16_strict(ReadFile(folder / "damaged.txt"));
    std::printf("damaged.txt: TAKEN as %zu units\n", taken.size());
  } catch (const zavo::utf8_error& malformed) {
    std::printf("damaged.txt: %s\n", malformed.what());
    offset = malformed.offset();
  }

  std::error_code missing;
  const std::u16string unfilled = zavo::format(missing, u"^2", 1);
  std::printf("a missing argument: %s\n", missing.message().c_str());

  std::filesystem::remove_all(folder);
  const bool reported = offset == 3 && missing && unfilled.empty();
  return roundTrip && wide.size() == 64 && base64Back && damagedRefused && reported ? 0 : 1;
}
