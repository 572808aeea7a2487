// Finding a module's resources in its ELF file image.
#include "platform/posix/elf_resources.h"

#include <elf.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <tuple>

namespace sys::posix {
namespace {

constexpr std::string_view kResourcePrefix = ".resource.";

// The image as a bounded byte range: every read is checked against its end.
class Image {
public:
  Image(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}

  std::size_t size() const { return size_; }
  const unsigned char* data() const { return data_; }

  // True when [offset, offset + length) lies inside the image.
  bool Holds(std::uint64_t offset, std::uint64_t length) const {
    return offset <= size_ && length <= size_ - offset;
  }

  // Copies a record at the offset; false when it does not lie inside the image.
  template <class Record>
  bool Read(std::uint64_t offset, Record& record) const {
    if (!Holds(offset, sizeof(Record))) return false;
    std::memcpy(&record, data_ + offset, sizeof(Record));
    return true;
  }

private:
  const unsigned char* data_;
  std::size_t size_;
};

// The NUL-terminated text at `offset` of a string table held in [tableOffset, tableOffset +
// tableSize), which the caller has checked lies in the image; nothing when it runs past the
// table.
std::optional<std::string_view> TableString(const Image& image, std::uint64_t tableOffset,
                                            std::uint64_t tableSize, std::uint64_t offset) {
  if (offset >= tableSize) return std::nullopt;
  const auto* start = reinterpret_cast<const char*>(image.data() + tableOffset + offset);
  const auto available = static_cast<std::size_t>(tableSize - offset);
  const void* end = std::memchr(start, '\0', available);
  if (end == nullptr) return std::nullopt;
  return std::string_view(start, static_cast<std::size_t>(static_cast<const char*>(end) - start));
}

// An integer identifier as resources carry one: 1 to 65535 in decimal, without a leading zero.
std::optional<std::uint16_t> IntegerIdentifier(std::string_view text) {
  if (text.empty() || text.size() > 5 || text.front() == '0') return std::nullopt;
  std::uint32_t value = 0;
  for (const char digit : text) {
    if (digit < '0' || digit > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint32_t>(digit - '0');
  }
  if (value > 0xFFFF) return std::nullopt;
  return static_cast<std::uint16_t>(value);
}

// A section name ".resource.<TYPE>.<ID>" split into type and ID; the type holds no '.'.
bool SplitResourceName(std::string_view name, std::string_view& type, std::string_view& id) {
  if (name.substr(0, kResourcePrefix.size()) != kResourcePrefix) return false;
  name.remove_prefix(kResourcePrefix.size());
  const std::size_t dot = name.find('.');
  if (dot == 0 || dot == std::string_view::npos || dot + 1 == name.size()) return false;
  type = name.substr(0, dot);
  id = name.substr(dot + 1);
  return true;
}

template <class Header, class Program>
bool SegmentsInside(const Image& image, const Header& header) {
  if (header.e_phnum == 0) return true;
  if (header.e_phentsize != sizeof(Program)) return false;
  if (!image.Holds(header.e_phoff, std::uint64_t{header.e_phnum} * sizeof(Program))) return false;
  for (std::uint64_t index = 0; index < header.e_phnum; ++index) {
    Program program;
    image.Read(header.e_phoff + index * sizeof(Program), program);
    if (program.p_type == PT_LOAD && !image.Holds(program.p_offset, program.p_filesz)) {
      return false;
    }
  }
  return true;
}

template <class Header, class Section, class Program>
std::optional<std::vector<ElfResource>> ReadResources(const Image& image) {
  Header header;
  if (!image.Read(0, header)) return std::nullopt;
  if (header.e_type != ET_DYN && header.e_type != ET_EXEC) return std::nullopt;
  if (!SegmentsInside<Header, Program>(image, header)) return std::nullopt;

  std::vector<ElfResource> resources;
  if (header.e_shoff == 0) return resources;  // no section table: a module without resources
  if (header.e_shentsize != sizeof(Section)) return std::nullopt;

  // Section 0 carries the count and the name table's index when they do not fit the header.
  Section first;
  if (!image.Read(header.e_shoff, first)) return std::nullopt;
  const std::uint64_t count = header.e_shnum != 0 ? header.e_shnum : first.sh_size;
  const std::uint64_t namesIndex =
      header.e_shstrndx == SHN_XINDEX ? first.sh_link : header.e_shstrndx;
  if (count > image.size() / sizeof(Section) ||
      !image.Holds(header.e_shoff, count * sizeof(Section)) || namesIndex >= count) {
    return std::nullopt;
  }

  const auto sectionAt = [&](std::uint64_t index) {
    Section section;
    image.Read(header.e_shoff + index * sizeof(Section), section);
    return section;
  };
  const Section names = sectionAt(namesIndex);
  if (names.sh_type == SHT_NOBITS || !image.Holds(names.sh_offset, names.sh_size)) {
    return std::nullopt;
  }

  for (std::uint64_t index = 0; index < count; ++index) {
    const Section section = sectionAt(index);
    const bool hasBytes = section.sh_type != SHT_NOBITS && section.sh_type != SHT_NULL;
    if (hasBytes && !image.Holds(section.sh_offset, section.sh_size)) return std::nullopt;
    if (!hasBytes) continue;
    const auto name = TableString(image, names.sh_offset, names.sh_size, section.sh_name);
    if (!name) return std::nullopt;
    std::string_view type;
    std::string_view id;
    if (!SplitResourceName(*name, type, id)) continue;
    const auto integer = IntegerIdentifier(id);
    resources.push_back(ElfResource{type, id, integer.has_value(), integer.value_or(0),
                                    static_cast<std::size_t>(section.sh_offset),
                                    static_cast<std::size_t>(section.sh_size)});
  }

  std::stable_sort(resources.begin(), resources.end(),
                   [](const ElfResource& a, const ElfResource& b) {
                     return std::tuple(a.type, a.isInteger, a.id, a.name) <
                            std::tuple(b.type, b.isInteger, b.id, b.name);
                   });
  return resources;
}

}  // namespace

std::optional<std::vector<ElfResource>> ReadElfResources(const unsigned char* data,
                                                         std::size_t size) {
  const Image image(data, size);
  unsigned char ident[EI_NIDENT];
  if (!image.Read(0, ident)) return std::nullopt;
  if (std::memcmp(ident, ELFMAG, SELFMAG) != 0 || ident[EI_VERSION] != EV_CURRENT) {
    return std::nullopt;
  }
  const unsigned char nativeOrder =
      std::endian::native == std::endian::little ? ELFDATA2LSB : ELFDATA2MSB;
  if (ident[EI_DATA] != nativeOrder) return std::nullopt;
  if (ident[EI_CLASS] == ELFCLASS64)
    return ReadResources<Elf64_Ehdr, Elf64_Shdr, Elf64_Phdr>(image);
  if (ident[EI_CLASS] == ELFCLASS32)
    return ReadResources<Elf32_Ehdr, Elf32_Shdr, Elf32_Phdr>(image);
  return std::nullopt;
}

}  // namespace sys::posix
