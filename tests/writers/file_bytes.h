// Reading back what the writers wrote: whole files, little-endian fields, and file streams.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "zavo/io.h"

namespace writers_test {

std::vector<unsigned char> ReadFileBytes(const std::filesystem::path& path);

std::uint16_t LittleEndian16(const std::vector<unsigned char>& bytes, std::size_t offset);
std::uint32_t LittleEndian32(const std::vector<unsigned char>& bytes, std::size_t offset);
std::string Text(const std::vector<unsigned char>& bytes, std::size_t offset, std::size_t length);

// A heap stream (the writers release, and so delete, the streams they are given) over a new file
// port on the path, which it owns; null when the file cannot be made.
Korrin::CWriteStream* NewFileStream(
    const std::u16string& path, Korrin::KorrByteOrdering order = Korrin::kByteOrder_LittleEndian,
    std::uint32_t startPosition = 0);

}  // namespace writers_test
