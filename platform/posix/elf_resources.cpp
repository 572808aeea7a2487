// Finding a module's resources in its ELF file, from its tables alone.
#include "platform/posix/elf_resources.h"

#include <elf.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <new>
#include <string_view>
#include <tuple>

namespace sys::posix {
namespace {

constexpr std::string_view kResourcePrefix = ".resource.";

// The records of a table are read this many at a time: a table of any length is walked in
// the same small buffer.
constexpr std::size_t kRecordsPerRead = 64;

// True when [offset, offset + length) lies inside the file.
bool Holds(const ElfSource& source, std::uint64_t offset, std::uint64_t length) {
  const std::uint64_t size = source.size();
  return offset <= size && length <= size - offset;
}

// Reads a record at the offset; false when it does not lie inside the file or cannot be read.
template <class Record>
bool ReadRecord(const ElfSource& source, std::uint64_t offset, Record& record) {
  return Holds(source, offset, sizeof(Record)) && source.Read(offset, &record, sizeof(Record));
}

// Calls `visit` for each of the `count` records at `offset`, which the caller has checked lie
// inside the file; false when a read fails or `visit` returns false.
template <class Record, class Visitor>
bool ForEachRecord(const ElfSource& source, std::uint64_t offset, std::uint64_t count,
                   Visitor visit) {
  std::array<Record, kRecordsPerRead> records;
  for (std::uint64_t done = 0; done < count;) {
    const auto batch =
        static_cast<std::size_t>(std::min<std::uint64_t>(count - done, kRecordsPerRead));
    if (!source.Read(offset + done * sizeof(Record), records.data(), batch * sizeof(Record))) {
      return false;
    }
    for (std::size_t index = 0; index < batch; ++index) {
      if (!visit(records[index])) return false;
    }
    done += batch;
  }
  return true;
}

// The NUL-terminated text at `offset` of a string table; nothing when it runs past the table.
std::optional<std::string_view> TableString(std::string_view table, std::uint64_t offset) {
  if (offset >= table.size()) return std::nullopt;
  table.remove_prefix(static_cast<std::size_t>(offset));
  const std::size_t end = table.find('\0');
  if (end == std::string_view::npos) return std::nullopt;
  return table.substr(0, end);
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
bool SegmentsInside(const ElfSource& source, const Header& header) {
  if (header.e_phnum == 0) return true;
  if (header.e_phentsize != sizeof(Program)) return false;
  if (!Holds(source, header.e_phoff, std::uint64_t{header.e_phnum} * sizeof(Program))) {
    return false;
  }
  return ForEachRecord<Program>(
      source, header.e_phoff, header.e_phnum, [&](const Program& program) {
        return program.p_type != PT_LOAD || Holds(source, program.p_offset, program.p_filesz);
      });
}

// The whole table of section names, which every section's name points into.
template <class Section>
std::optional<std::string> ReadNameTable(const ElfSource& source, const Section& names) {
  if (names.sh_type == SHT_NOBITS || !Holds(source, names.sh_offset, names.sh_size)) {
    return std::nullopt;
  }
  std::string table;
  if (names.sh_size > table.max_size()) throw std::bad_alloc();
  table.resize(static_cast<std::size_t>(names.sh_size));
  if (!source.Read(names.sh_offset, table.data(), table.size())) return std::nullopt;
  return table;
}

template <class Header, class Section, class Program>
std::optional<std::vector<ElfResource>> ReadResources(const ElfSource& source) {
  Header header;
  if (!ReadRecord(source, 0, header)) return std::nullopt;
  if (header.e_type != ET_DYN && header.e_type != ET_EXEC) return std::nullopt;
  if (!SegmentsInside<Header, Program>(source, header)) return std::nullopt;

  std::vector<ElfResource> resources;
  if (header.e_shoff == 0) return resources;  // no section table: a module without resources
  if (header.e_shentsize != sizeof(Section)) return std::nullopt;

  // Section 0 carries the count and the name table's index when they do not fit the header.
  Section first;
  if (!ReadRecord(source, header.e_shoff, first)) return std::nullopt;
  const std::uint64_t count = header.e_shnum != 0 ? header.e_shnum : first.sh_size;
  const std::uint64_t namesIndex =
      header.e_shstrndx == SHN_XINDEX ? first.sh_link : header.e_shstrndx;
  if (count > source.size() / sizeof(Section) ||
      !Holds(source, header.e_shoff, count * sizeof(Section)) || namesIndex >= count) {
    return std::nullopt;
  }
  Section names;
  if (!ReadRecord(source, header.e_shoff + namesIndex * sizeof(Section), names)) {
    return std::nullopt;
  }
  const std::optional<std::string> nameTable = ReadNameTable(source, names);
  if (!nameTable) return std::nullopt;

  const bool valid =
      ForEachRecord<Section>(source, header.e_shoff, count, [&](const Section& section) {
        if (section.sh_type == SHT_NOBITS || section.sh_type == SHT_NULL) return true;
        if (!Holds(source, section.sh_offset, section.sh_size)) return false;
        const auto name = TableString(*nameTable, section.sh_name);
        if (!name) return false;
        std::string_view type;
        std::string_view id;
        if (!SplitResourceName(*name, type, id)) return true;
        const auto integer = IntegerIdentifier(id);
        resources.push_back(ElfResource{std::string(type), std::string(id), integer.has_value(),
                                        integer.value_or(0), section.sh_offset, section.sh_size});
        return true;
      });
  if (!valid) return std::nullopt;

  std::stable_sort(resources.begin(), resources.end(),
                   [](const ElfResource& a, const ElfResource& b) {
                     return std::tie(a.type, a.isInteger, a.id, a.name) <
                            std::tie(b.type, b.isInteger, b.id, b.name);
                   });
  return resources;
}

}  // namespace

std::optional<std::vector<ElfResource>> FindElfResources(const ElfSource& source) {
  unsigned char ident[EI_NIDENT];
  if (!ReadRecord(source, 0, ident)) return std::nullopt;
  if (std::memcmp(ident, ELFMAG, SELFMAG) != 0 || ident[EI_VERSION] != EV_CURRENT) {
    return std::nullopt;
  }
  const unsigned char nativeOrder =
      std::endian::native == std::endian::little ? ELFDATA2LSB : ELFDATA2MSB;
  if (ident[EI_DATA] != nativeOrder) return std::nullopt;
  if (ident[EI_CLASS] == ELFCLASS64)
    return ReadResources<Elf64_Ehdr, Elf64_Shdr, Elf64_Phdr>(source);
  if (ident[EI_CLASS] == ELFCLASS32)
    return ReadResources<Elf32_Ehdr, Elf32_Shdr, Elf32_Phdr>(source);
  return std::nullopt;
}

}  // namespace sys::posix
