// Reading the resources of an ELF module from its file image: the sections named
// ".resource.<TYPE>.<ID>", which a module makes with
// __attribute__((section(".resource.PIPL.16000"), used, retain)) or objcopy --add-section.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace sys::posix {

struct ElfResource {
  std::string_view type;  // points into the image
  std::string_view name;  // the ID as written, points into the image
  bool isInteger;         // the ID is decimal, without a leading zero, from 1 to 65535
  std::uint16_t id;       // when isInteger
  std::size_t offset;     // of the data in the image
  std::size_t size;
};

// The resources of the image, ordered by type, then those named by text (by name) before those
// with integer identifiers (ascending). Nothing when the image is not a shared object or
// executable of this machine's byte order, or when any of its headers, segments or sections
// lies outside the image (a file cut short): every offset is checked before it is read.
std::optional<std::vector<ElfResource>> ReadElfResources(const unsigned char* image,
                                                         std::size_t size);

}  // namespace sys::posix
