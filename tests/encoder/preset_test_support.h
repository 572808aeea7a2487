// Preset fixtures for the tests: UTF-16 little-endian text written byte by byte, and a
// temporary folder that the system's temporary paths point into while it lives.
#pragma once

#include <filesystem>
#include <string>

#include "scoped_environment.h"
#include "test_platform.h"
#include "test_support.h"

namespace encoder_test {

inline std::string LittleEndianBytes(const std::u16string& text) {
  std::string bytes;
  bytes.reserve(text.size() * 2);
  for (const char16_t unit : text) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes;
}

// A header element naming the writer, as presets carry it.
inline std::u16string PresetNaming(const std::u16string& writer) {
  return u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<Preset>\n  <Header Version=\"3\" "
         u"WriterFormatName=\"" +
         writer + u"\" Name=\"Test\"/>\n  <Body/>\n</Preset>\n";
}

// Points the variable that the system's temporary folder follows at a folder of its own.
class ScopedTemporaryFolder : public zavo_test::ScopedEnvironmentVariable {
public:
  explicit ScopedTemporaryFolder(const std::filesystem::path& folder)
      : ScopedEnvironmentVariable(zavo_test::kTempFolderVariable, folder.string().c_str()) {}
};

}  // namespace encoder_test
