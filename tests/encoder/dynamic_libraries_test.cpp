// Plug-in modules: loading them normally or as data, their property-list resource, their entry
// points, and the files and handles that are refused.
#include "zavo/encoder/dynamic_libraries.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "test_platform.h"
#include "test_support.h"

namespace {

using Korrin::VModuleHandle;

// Both paths are macros that must be defined when this test is compiled. The first module carries
// the property-list resource and the entry point; the second serves as a module without that
// resource.
const std::filesystem::path kPluginPath = ZAVO_TEST_PLUGIN_PATH;
const std::filesystem::path kPlainModulePath = ZAVO_TEST_PLAIN_MODULE_PATH;

constexpr std::uint32_t kLoadNormally = 0;
constexpr std::uint32_t kLoadAsData = 1;

// Converts the path to the library's form before loading. A handle that is not null belongs to the
// caller, who must pass it to ZavoUnloadLibrary once.
VModuleHandle Load(const std::filesystem::path& path, std::uint32_t flags) {
  return Korrin::ZavoLoadLibraryW(zavo_test::ToLibraryPath(path).c_str(), nullptr, flags);
}

// A failed step gives a bracketed text instead of a test failure, so the caller's comparison
// prints which step went wrong.
std::string FirstPropertyListText(VModuleHandle module) {
  const String16 type = u"PIPL";
  Korrin::VResourceHandle resource = Korrin::ZavoLoadResource(module, type);
  if (resource == nullptr) return "(no resource)";
  const auto* data = static_cast<const char*>(Korrin::ZavoGetResourceData(module, resource, type));
  // The data is read up to its NUL and copied here, because the resource is freed before the text
  // is returned.
  std::string text = data == nullptr ? "(no data)" : data;
  Korrin::ZavoFreeResource(module, resource, nullptr);
  return text;
}

// Reads a count kept in the environment, where an unset variable counts as 0. Other tests in the
// same process may have loaded the plug-in already, so only the difference between two readings
// means anything.
int PluginStarts() {
  const char* starts = std::getenv("ZAVO_TEST_PLUGIN_STARTS");
  return starts == nullptr ? 0 : std::atoi(starts);
}

// The parameter is the flags value handed to the load functions, so each TEST_P below runs once
// per load mode.
class LoadModeTest : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(LoadModeTest, FindsTheFirstPropertyListByAscendingIdentifier) {
  VModuleHandle wide = Load(kPluginPath, GetParam());
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(FirstPropertyListText(wide), "property list 16000");

  // The second load goes through the narrow function while the first handle is still open, which
  // tests two simultaneous loads of one file as well as the other entry point.
  VModuleHandle narrow = Korrin::ZavoLoadLibrary(kPluginPath.string().c_str(), nullptr, GetParam());
  ASSERT_NE(narrow, nullptr);
  // POSIX gives every load a handle of its own; Windows counts the loads of one module on its
  // one handle. Either way each load is released once.
  if (!zavo_test::kOnWindows) {
    EXPECT_NE(narrow, wide);
  }
  EXPECT_EQ(FirstPropertyListText(narrow), "property list 16000");

  // Released in reverse order of loading; both calls must succeed, even where the two handles are
  // the same value.
  EXPECT_TRUE(Korrin::ZavoUnloadLibrary(narrow));
  EXPECT_TRUE(Korrin::ZavoUnloadLibrary(wide));
}

TEST_P(LoadModeTest, OnlyThePluginTypeFindsAResource) {
  VModuleHandle plugin = Load(kPluginPath, GetParam());
  VModuleHandle plain = Load(kPlainModulePath, GetParam());
  ASSERT_NE(plugin, nullptr);
  ASSERT_NE(plain, nullptr);

  // The type must match exactly: another word, the wrong case, one unit too many, one too few and
  // an empty type all find nothing, although the plug-in does have a PIPL resource.
  for (const String16 type : {u"TEXT", u"pipl", u"PIPL ", u"PIP", u""}) {
    EXPECT_EQ(Korrin::ZavoLoadResource(plugin, type), nullptr) << type.size() << " units";
  }
  // The right type in a module without such a resource also gives null, and the module itself
  // still loads and unloads normally.
  EXPECT_EQ(Korrin::ZavoLoadResource(plain, u"PIPL"), nullptr);

  EXPECT_TRUE(Korrin::ZavoUnloadLibrary(plain));
  EXPECT_TRUE(Korrin::ZavoUnloadLibrary(plugin));
}

TEST_P(LoadModeTest, RefusesFilesThatAreNotModules) {
  zavo_test::TempFolder folder;
  const auto text = folder.path() / "notes.txt";
  zavo_test::WriteWholeFile(text, "not a module at all");
  const auto empty = folder.path() / "empty.so";
  zavo_test::WriteWholeFile(empty, "");
  // Turned down on its first bytes: nothing reads the rest (POSIX, under a memory limit:
  // module_memory_test_posix.cpp; Windows checks the header before it maps the file).
  const auto large = folder.path() / "large.so";
  zavo_test::WriteWholeFile(large, "");
  // Growing the file adds zero bytes, so it does not begin with a module's magic number. 3 << 30
  // is 3 GiB, a size that also exceeds a signed 32-bit integer.
  std::filesystem::resize_file(large, std::uintmax_t{3} << 30);

  // The last two entries are a path with no file behind it and a folder; both must give null just
  // as the unsuitable files do.
  for (const auto& path : {text, empty, large, folder.path() / "missing.so", folder.path()}) {
    EXPECT_EQ(Load(path, GetParam()), nullptr) << path;
  }
  EXPECT_EQ(Korrin::ZavoLoadLibraryW(nullptr, nullptr, GetParam()), nullptr);
  EXPECT_EQ(Korrin::ZavoLoadLibrary(nullptr, nullptr, GetParam()), nullptr);
}

// Copies of the plug-in cut short or with a header field pointing outside the file.
TEST_P(LoadModeTest, RefusesDamagedModules) {
  ZAVO_SKIP_ON_WINDOWS("the damages follow the ELF layout that the POSIX side reads itself");
  zavo_test::TempFolder folder;
  const std::string original = zavo_test::ReadWholeFile(kPluginPath);
  // Guarantees that the header reads below stay inside the string and that the 64-byte cut really
  // shortens the file.
  ASSERT_GT(original.size(), 4096u);

  // One way to spoil the copy: keep the first length bytes, then overwrite fieldSize bytes at
  // fieldOffset with the value. The loop goes by fieldSize, where 0 leaves the kept bytes as they
  // are.
  struct Damage {
    const char* what;
    std::size_t length;       // bytes kept
    std::size_t fieldOffset;  // 0: no field changed
    std::uint64_t fieldValue;
    std::size_t fieldSize;
  };
  // Offsets in the 64-bit ELF header: 0x28 holds the section table's file offset, 0x3C the number
  // of sections and 0x3E the index of the section with the names. memcpy reads them without any
  // demand on alignment.
  std::uint64_t sectionTable = 0;
  std::uint16_t sectionCount = 0;
  std::memcpy(&sectionTable, original.data() + 0x28, sizeof sectionTable);
  std::memcpy(&sectionCount, original.data() + 0x3C, sizeof sectionCount);
  std::uint16_t namesIndex = 0;
  std::memcpy(&namesIndex, original.data() + 0x3E, sizeof namesIndex);
  // A section header takes 64 bytes, with the data's file offset at 0x18 and its size at 0x20.
  // With 30 sections the last header starts 29 * 64 = 1856 bytes into the table, so its offset
  // field lies at 1880.
  const std::size_t lastSectionOffsetField =
      sectionTable + std::size_t{sectionCount - 1u} * 64u + 0x18;
  // The last section holds the names; the one before it is an ordinary one.
  const std::size_t otherSectionSizeField =
      sectionTable + std::size_t{sectionCount - 2u} * 64u + 0x20;
  const std::size_t nameTableSizeField = sectionTable + std::size_t{namesIndex} * 64u + 0x20;
  // Still positive as a signed 64-bit number, and adding an ordinary file offset does not wrap it,
  // so the value stays far beyond the end of the file.
  constexpr std::uint64_t kHuge = std::uint64_t{1} << 62;
  const std::size_t all = original.size();
  // Each row breaks one thing and leaves the rest intact, so a refusal points to one check. The
  // section table row starts 32 bytes before the end, where not even one 64-byte entry fits; the
  // name table row uses the section count, one past the last valid index.
  const Damage damages[] = {
      {"four bytes", 4, 0, 0, 0},
      {"header only", 64, 0, 0, 0},
      {"half", all / 2, 0, 0, 0},
      {"one byte short", all - 1, 0, 0, 0},
      {"bad magic", all, 1, 'X', 1},
      {"unknown class", all, 4, 3, 1},
      {"foreign byte order", all, 5, 2, 1},
      {"relocatable object", all, 0x10, 1, 2},
      {"segment table outside", all, 0x20, all, 8},
      {"section table outside", all, 0x28, all - 32, 8},
      {"wrong section entry size", all, 0x3A, 48, 2},
      {"name table index outside", all, 0x3E, sectionCount, 2},
      {"section data outside", all, lastSectionOffsetField, all, 8},
      {"section larger than any file", all, otherSectionSizeField, kHuge, 8},
      {"name table larger than any file", all, nameTableSizeField, kHuge, 8},
  };
  for (const auto& damage : damages) {
    std::string bytes = original.substr(0, damage.length);
    if (damage.fieldSize != 0) {
      // Copies the first fieldSize bytes of the 64-bit value, which are its low bytes on a
      // little-endian host: 48 in two bytes is 0x30 0x00.
      std::memcpy(bytes.data() + damage.fieldOffset, &damage.fieldValue, damage.fieldSize);
    }
    const auto path = folder.path() / "damaged.so";
    zavo_test::WriteWholeFile(path, bytes);
    VModuleHandle module = Load(path, GetParam());
    EXPECT_EQ(module, nullptr) << damage.what;
    // A module that loads against expectation is still released, since the next round writes the
    // same path again.
    if (module != nullptr) Korrin::ZavoUnloadLibrary(module);
  }
}

// The generator replaces the numeric suffix of the test names with the mode, so a failure shows
// which load was used.
INSTANTIATE_TEST_SUITE_P(BothModes, LoadModeTest, ::testing::Values(kLoadNormally, kLoadAsData),
                         [](const auto& parameter) {
                           return std::string(parameter.param == kLoadAsData ? "AsData"
                                                                             : "Normally");
                         });

TEST(DynamicLibraries, EntryPointsOnlyOfModulesLoadedNormally) {
  const int startsBefore = PluginStarts();
  VModuleHandle data = Load(kPluginPath, kLoadAsData);
  ASSERT_NE(data, nullptr);
  // The same name is found further down in the normally loaded module, so null here comes from the
  // load mode and not from a missing entry.
  EXPECT_EQ(Korrin::ZavoGetProcAddress(data, "ZavoTestPluginEntry"), nullptr);
  EXPECT_EQ(PluginStarts(), startsBefore) << "a data-only load ran the module's code";

  // The data-only handle stays open during the normal load, so the earlier load must not keep the
  // start code from running.
  VModuleHandle module = Load(kPluginPath, kLoadNormally);
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(PluginStarts(), startsBefore + 1);
  using Entry = int (*)(int);
  // The cast is unchecked: the alias has to agree with the signature the plug-in gives its entry
  // point.
  auto entry = reinterpret_cast<Entry>(Korrin::ZavoGetProcAddress(module, "ZavoTestPluginEntry"));
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry(5), 16);
  EXPECT_EQ(Korrin::ZavoGetProcAddress(module, "NoSuchEntry"), nullptr);
  EXPECT_EQ(Korrin::ZavoGetProcAddress(module, nullptr), nullptr);

  EXPECT_TRUE(Korrin::ZavoUnloadLibrary(module));
  EXPECT_TRUE(Korrin::ZavoUnloadLibrary(data));
}

// A plug-in whose file is cut short while it is loaded as data: its resource still reads
// whole, whether it was found before the cut or after. Windows refuses to cut short a file
// that a module maps; POSIX cuts it, and the module's bytes were read at load.
TEST(DynamicLibraries, ADataOnlyModuleCutShortWhileLoadedStillReadsItsResource) {
  // Works on a copy, because the file is about to be cut and the other tests need the plug-in
  // whole.
  zavo_test::TempFolder folder;
  const auto copy = folder.path() / kPluginPath.filename();
  std::filesystem::copy_file(kPluginPath, copy);
  VModuleHandle module = Load(copy, kLoadAsData);
  ASSERT_NE(module, nullptr);
  const String16 type = u"PIPL";
  Korrin::VResourceHandle early = Korrin::ZavoLoadResource(module, type);
  ASSERT_NE(early, nullptr);
  const auto* earlyData =
      static_cast<const char*>(Korrin::ZavoGetResourceData(module, early, type));
  ASSERT_NE(earlyData, nullptr);

  std::error_code error;
  // The error_code overload reports a refusal instead of throwing, which lets both platforms'
  // outcomes be checked below. 64 bytes leave nothing beyond an ELF header.
  std::filesystem::resize_file(copy, 64, error);
  if (zavo_test::kOnWindows) {
    EXPECT_TRUE(error) << "Windows cut short a file that a loaded module maps";
  } else {
    ASSERT_FALSE(error) << error.message();
  }

  // This pointer was obtained before the cut and is read after it; the next search then starts
  // afresh on the same handle.
  EXPECT_STREQ(earlyData, "property list 16000");
  Korrin::ZavoFreeResource(module, early, nullptr);
  EXPECT_EQ(FirstPropertyListText(module), "property list 16000");
  EXPECT_TRUE(Korrin::ZavoUnloadLibrary(module));
}

TEST(DynamicLibraries, HandlesThatAreNotLoadedAreRefused) {
  // The address of a local variable is a valid pointer that no load returned, so the functions
  // must tell it from a module's handle.
  int notAModule = 0;
  EXPECT_FALSE(Korrin::ZavoUnloadLibrary(nullptr));
  EXPECT_FALSE(Korrin::ZavoUnloadLibrary(&notAModule));
  EXPECT_EQ(Korrin::ZavoGetProcAddress(&notAModule, "ZavoTestPluginEntry"), nullptr);
  EXPECT_EQ(Korrin::ZavoLoadResource(&notAModule, u"PIPL"), nullptr);

  VModuleHandle module = Load(kPluginPath, kLoadNormally);
  ASSERT_NE(module, nullptr);
  EXPECT_TRUE(Korrin::ZavoUnloadLibrary(module));
  // Unloading ends the handle's validity: a second unload reports false, and lookups through the
  // old value give null.
  EXPECT_FALSE(Korrin::ZavoUnloadLibrary(module));
  EXPECT_EQ(Korrin::ZavoGetProcAddress(module, "ZavoTestPluginEntry"), nullptr);
  EXPECT_EQ(Korrin::ZavoLoadResource(module, u"PIPL"), nullptr);
}

}  // namespace
