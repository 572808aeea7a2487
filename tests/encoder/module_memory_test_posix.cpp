// Modules in files far larger than the memory a process may use: a load reads what the
// module's tables name, never the whole file, and memory that the tables claim but the process
// cannot have makes the module load as nothing instead of ending the process. Each case runs
// in a child process whose address space is limited well below the size of the files.
#include <elf.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sanitized_build.h"
#include "test_support.h"
#include "zavo/encoder/dynamic_libraries.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t kLargeFileSize = std::uintmax_t{3} << 30;
// Address space the child may use on top of what it uses when it sets its limit.
constexpr rlim_t kRoom = rlim_t{256} << 20;

using zavo_test::kSanitized;

// The address space the process uses now (Linux's /proc); 0 when unknown.
rlim_t AddressSpaceInUse() {
  unsigned long long pages = 0;
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (statm == nullptr) return 0;
  if (std::fscanf(statm, "%llu", &pages) != 1) pages = 0;
  std::fclose(statm);
  return static_cast<rlim_t>(pages * static_cast<unsigned long long>(::sysconf(_SC_PAGESIZE)));
}

// Sets the soft address-space limit; empty when it reads back as set, else why not.
std::string SetAddressSpaceLimit(rlim_t bytes) {
  rlimit limit{};
  if (::getrlimit(RLIMIT_AS, &limit) != 0) return std::strerror(errno);
  limit.rlim_cur = bytes;
  if (::setrlimit(RLIMIT_AS, &limit) != 0) return std::strerror(errno);
  rlimit now{};
  if (::getrlimit(RLIMIT_AS, &now) != 0 || now.rlim_cur != bytes) {
    return "the limit does not read back as set";
  }
  return {};
}

// Whether this process can limit its address space and lift the limit again: tried here, in
// the test's own process, and undone at once.
std::string WhyAddressSpaceCannotBeLimited() {
  rlimit before{};
  if (::getrlimit(RLIMIT_AS, &before) != 0) return std::strerror(errno);
  const rlim_t inUse = AddressSpaceInUse();
  if (inUse == 0) return "the address space in use is unknown";
  std::string why = SetAddressSpaceLimit(inUse + kRoom);
  ::setrlimit(RLIMIT_AS, &before);
  return why;
}

void Grow(const fs::path& path) { fs::resize_file(path, kLargeFileSize); }

// Points the section named `name` at the whole file.
void ClaimWholeFile(const fs::path& path, const char* name) {
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  Elf64_Ehdr header{};
  file.read(reinterpret_cast<char*>(&header), sizeof header);
  const auto sectionAt = [&](std::uint64_t index) {
    Elf64_Shdr section{};
    file.seekg(static_cast<std::streamoff>(header.e_shoff + index * sizeof section));
    file.read(reinterpret_cast<char*>(&section), sizeof section);
    return section;
  };
  const Elf64_Shdr names = sectionAt(header.e_shstrndx);
  for (std::uint64_t index = 0; index < header.e_shnum; ++index) {
    Elf64_Shdr section = sectionAt(index);
    std::string sectionName(std::strlen(name) + 1, '\0');
    file.seekg(static_cast<std::streamoff>(names.sh_offset + section.sh_name));
    file.read(sectionName.data(), static_cast<std::streamsize>(sectionName.size()));
    if (std::strcmp(sectionName.c_str(), name) != 0) continue;
    section.sh_offset = 0;
    section.sh_size = kLargeFileSize;
    file.seekp(static_cast<std::streamoff>(header.e_shoff + index * sizeof section));
    file.write(reinterpret_cast<const char*>(&section), sizeof section);
    return;
  }
  ADD_FAILURE() << "no section " << name;
}

struct LargeFile {
  const char* what;
  fs::path path;
  const char* expected;  // the first property list's text; null: the file loads as nothing
};

std::string FirstPropertyListText(Korrin::VModuleHandle module) {
  Korrin::VResourceHandle resource = Korrin::ZavoLoadResource(module, u"PIPL");
  if (resource == nullptr) return "(no resource)";
  const auto* data = static_cast<const char*>(Korrin::ZavoGetResourceData(module, resource, u""));
  std::string text = data == nullptr ? "(no data)" : data;
  Korrin::ZavoFreeResource(module, resource, nullptr);
  return text;
}

// Runs in the child: every file in both modes, under the limit. Exits 0 when each answered as
// expected; otherwise says which did not on standard error and exits 1.
[[noreturn]] void LoadEachUnderTheLimit(const std::vector<LargeFile>& files) {
  const std::string why = SetAddressSpaceLimit(AddressSpaceInUse() + kRoom);
  if (!why.empty()) {
    std::fprintf(stderr, "cannot limit the address space: %s\n", why.c_str());
    ::_exit(2);
  }
  bool allAsExpected = true;
  for (const auto& file : files) {
    for (const std::uint32_t flags : {0u, 1u}) {
      Korrin::VModuleHandle module =
          Korrin::ZavoLoadLibraryW(zavo_test::ToLibraryPath(file.path).c_str(), nullptr, flags);
      const std::string text = module == nullptr ? "(not loaded)" : FirstPropertyListText(module);
      const std::string expected = file.expected == nullptr ? "(not loaded)" : file.expected;
      if (text != expected) {
        std::fprintf(stderr, "%s, flags %u: %s\n", file.what, flags, text.c_str());
        allAsExpected = false;
      }
      if (module != nullptr) Korrin::ZavoUnloadLibrary(module);
    }
  }
  ::_exit(allAsExpected ? 0 : 1);
}

TEST(ModulesInLargeFiles, AreReadAsFarAsTheirTablesSayUnderASmallAddressSpace) {
  if (kSanitized) GTEST_SKIP() << "the sanitizers cannot run under an address-space limit";
  if (const std::string why = WhyAddressSpaceCannotBeLimited(); !why.empty()) {
    GTEST_SKIP() << "cannot limit the address space: " << why;
  }
  zavo_test::TempFolder folder;
  const fs::path plugin = ZAVO_TEST_PLUGIN_PATH;
  std::vector<LargeFile> files = {
      {"3 GiB of zeros", folder.path() / "zeros.so", nullptr},
      {"a module followed by 3 GiB", folder.path() / "long.so", "property list 16000"},
      {"a module whose resource claims all of its 3 GiB", folder.path() / "greedy.so", nullptr},
  };
  zavo_test::WriteWholeFile(files[0].path, "");
  fs::copy_file(plugin, files[1].path);
  fs::copy_file(plugin, files[2].path);
  for (const auto& file : files) Grow(file.path);
  ClaimWholeFile(files[2].path, ".resource.PIPL.16000");

  EXPECT_EXIT(LoadEachUnderTheLimit(files), ::testing::ExitedWithCode(0), "");
}

}  // namespace
