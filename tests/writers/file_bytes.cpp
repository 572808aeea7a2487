// Reading back what the writers wrote: whole files and the little-endian fields in them.
#include "file_bytes.h"

#include <memory>

#include "test_support.h"

namespace writers_test {

// Gives the tests the bytes of a written file, fields picked out of them, and streams over new
// files. The field readers use at, so an offset past the end throws instead of reading outside the
// vector, and they build values by shifts, which gives the same answer on hosts of either byte
// order.
std::vector<unsigned char> ReadFileBytes(const std::filesystem::path& path) {
  const std::string bytes = zavo_test::ReadWholeFile(path);
  return {bytes.begin(), bytes.end()};
}

std::uint16_t LittleEndian16(const std::vector<unsigned char>& bytes, std::size_t offset) {
  return static_cast<std::uint16_t>(bytes.at(offset) | bytes.at(offset + 1) << 8);
}

std::uint32_t LittleEndian32(const std::vector<unsigned char>& bytes, std::size_t offset) {
  return static_cast<std::uint32_t>(LittleEndian16(bytes, offset)) |
         static_cast<std::uint32_t>(LittleEndian16(bytes, offset + 2)) << 16;
}

std::string Text(const std::vector<unsigned char>& bytes, std::size_t offset, std::size_t length) {
  std::string text;
  for (std::size_t i = 0; i < length; ++i) text.push_back(static_cast<char>(bytes.at(offset + i)));
  return text;
}

Korrin::CWriteStream* NewFileStream(const std::u16string& path, Korrin::KorrByteOrdering order,
                                    std::uint32_t startPosition) {
  auto port = std::make_unique<Korrin::CFilePort>(Korrin::kAccessMode_ReadWrite, 0);
  if (port->Open(path.c_str()) != 0) return nullptr;
  auto* stream = new Korrin::CWriteStream(port.get(), order, 4096, startPosition, false);
  // The stream owns the port from here; releasing only after the constructor returns keeps the
  // port from leaking if that throws.
  static_cast<void>(port.release());
  return stream;
}

}  // namespace writers_test
