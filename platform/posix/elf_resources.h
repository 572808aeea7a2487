// Finding the resources of an ELF module in its file: the sections named
// ".resource.<TYPE>.<ID>", which a module makes with
// __attribute__((section(".resource.PIPL.16000"), used, retain)) or objcopy --add-section.
// Only the module's own tables are read (its header, segment and section tables and the table
// of section names), so what is read is bounded by what those tables say, never by the size of
// the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sys::posix {

// Where the module's bytes come from.
class ElfSource {
public:
  // The size of the whole file.
  [[nodiscard]] virtual std::uint64_t size() const = 0;
  // Fills [buffer, buffer + length) with the bytes at `offset`; false when they cannot be read
  // (the file was cut short meanwhile, or the system refused the read).
  [[nodiscard]] virtual bool Read(std::uint64_t offset, void* buffer, std::size_t length) const = 0;

protected:
  ~ElfSource() = default;
};

struct ElfResource {
  std::string type;
  std::string name;      // the ID as written
  bool isInteger;        // the ID is decimal, without a leading zero, from 1 to 65535
  std::uint16_t id;      // when isInteger
  std::uint64_t offset;  // of the data in the file
  std::uint64_t size;
};

// The resources of the module, ordered by type, then those named by text (by name) before
// those with integer identifiers (ascending). Nothing when the file is not a shared object or
// executable of this machine's byte order, when any of its headers, segments or sections lies
// outside the file (a file cut short), or when a table cannot be read. The data of the
// resources is not read. Throws std::bad_alloc when the memory that the tables claim (the
// table of section names, the list of resources) cannot be had.
std::optional<std::vector<ElfResource>> FindElfResources(const ElfSource& source);

}  // namespace sys::posix
