// The library's own textual path rules against the system's functions they stand for, over one
// table of paths: _wsplitpath, _wmakepath, PathRemoveBackslashW, PathRemoveExtensionW,
// PathStripToRootW and PathStripPathW. Windows only: the library runs the same rules on POSIX,
// where the system has none of these to compare with.
#include <windows.h>

// After <windows.h>, which it needs.
#include <shlwapi.h>

// Then the rest.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "test_platform.h"
#include "zavo/files.h"

namespace {

namespace PU = Korrin::PathUtilities;

const wchar_t* const kPaths[] = {
    L"C:\\Media\\clip.mov",
    L"C:\\Media\\Clips\\",
    L"C:\\Media\\Clips",
    L"clip.mov",
    L"C:clip.mov",
    L"C:",
    L"C:\\",
    L"\\",
    L"\\clip",
    L"\\\\server\\share\\folder\\a.b.c",
    L"\\\\server\\share\\",
    L"\\\\server\\share",
    L"\\\\server",
    L"/unix/style/path.txt",
    L"C:/mixed\\sep/file.tar.gz",
    L".hidden",
    L"folder.d\\file",
    L"a.",
    L"..\\up\\x.y",
    L"C:\\trailing.\\",
    L"C:\\Media\\\\double\\\\",
    L"\\\\?\\C:\\long\\path.ext",
    L"name with space .txt",
    L"C:\\caf\u00e9\\\U0001F3AC.wav",
};

std::u16string FromWide(const std::wstring& text) { return {text.begin(), text.end()}; }
std::wstring ToWide(const std::u16string& text) { return {text.begin(), text.end()}; }

// A path as UTF-8, for the failure messages.
std::string Shown(const std::u16string& text) {
  const std::wstring wide = ToWide(text);
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return std::string();
  std::string shown(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, shown.data(), bytes, nullptr, nullptr);
  shown.pop_back();
  return "\"" + shown + "\"";
}

struct Split {
  std::wstring drive, folder, title, extension;
};

Split SystemSplit(const std::wstring& path) {
  std::vector<wchar_t> drive(path.size() + 4), folder(path.size() + 1), title(path.size() + 1),
      extension(path.size() + 1);
  _wsplitpath(path.c_str(), drive.data(), folder.data(), title.data(), extension.data());
  return {drive.data(), folder.data(), title.data(), extension.data()};
}

Split LibrarySplit(const std::wstring& path) {
  const std::size_t size = path.size() + 4;
  std::u16string drive(size, u'\0'), folder(size, u'\0'), title(size, u'\0'),
      extension(size, u'\0');
  PU::SplitPath(FromWide(path), drive.data(), folder.data(), title.data(), extension.data());
  auto text = [](const std::u16string& buffer) { return ToWide(buffer.c_str()); };
  return {text(drive), text(folder), text(title), text(extension)};
}

// Where Wine's shell is known to answer otherwise than the library. Windows itself is held to
// the library's answer; under Wine the recorded answers are checked instead, so that a change
// on either side shows.
struct WineDifference {
  const wchar_t* path;
  const wchar_t* library;
  const wchar_t* wine;
};

// Wine's PathStripToRootW finds no root in a long-path form; the library keeps the long-path
// prefix with the drive's root.
constexpr WineDifference kWineRootDifferences[] = {
    {L"\\\\?\\C:\\long\\path.ext", L"\\\\?\\C:\\", L""},
};

const WineDifference* KnownWineRootDifference(const wchar_t* path) {
  if (!zavo_test::RunningUnderWine()) return nullptr;
  for (const WineDifference& difference : kWineRootDifferences) {
    if (std::wstring(difference.path) == path) return &difference;
  }
  return nullptr;
}

// Runs one of the shell's in-place path functions on a copy with room to spare.
template <class Function>
std::wstring InPlace(const std::wstring& path, Function function) {
  std::vector<wchar_t> buffer(path.begin(), path.end());
  buffer.resize(path.size() + MAX_PATH, L'\0');
  function(buffer.data());
  return buffer.data();
}

TEST(PathRulesDifferential, SplitPathIsTheRuntimesSplit) {
  for (const wchar_t* path : kPaths) {
    const Split system = SystemSplit(path);
    const Split library = LibrarySplit(path);
    const std::string shown = Shown(FromWide(path));
    EXPECT_EQ(library.drive, system.drive) << shown;
    EXPECT_EQ(library.folder, system.folder) << shown;
    EXPECT_EQ(library.title, system.title) << shown;
    EXPECT_EQ(library.extension, system.extension) << shown;
  }
}

TEST(PathRulesDifferential, MakePathIsTheRuntimesCompose) {
  const wchar_t* const parts[] = {nullptr, L"",     L"C",        L"D:",  L"\\Media", L"Media\\",
                                  L"/x/",  L"clip", L"clip.mov", L"mov", L".mov"};
  for (const wchar_t* drive : {parts[0], parts[1], parts[2], parts[3]}) {
    for (const wchar_t* folder : {parts[0], parts[4], parts[5], parts[6]}) {
      for (const wchar_t* name : {parts[0], parts[7], parts[8]}) {
        for (const wchar_t* extension : {parts[0], parts[1], parts[9], parts[10]}) {
          wchar_t system[MAX_PATH + 1] = {};
          _wmakepath(system, drive, folder, name, extension);
          auto wide = [](const wchar_t* text) {
            return text == nullptr ? std::u16string() : FromWide(text);
          };
          const std::u16string d = wide(drive), f = wide(folder), n = wide(name),
                               e = wide(extension);
          const String16 library =
              PU::MakePath(drive ? d.c_str() : nullptr, folder ? f.c_str() : nullptr,
                           name ? n.c_str() : nullptr, extension ? e.c_str() : nullptr);
          EXPECT_EQ(ToWide(library), std::wstring(system))
              << Shown(d) << " | " << Shown(f) << " | " << Shown(n) << " | " << Shown(e);
        }
      }
    }
  }
}

TEST(PathRulesDifferential, TrailingSeparatorExtensionRootAndLastName) {
  for (const wchar_t* path : kPaths) {
    const std::string shown = Shown(FromWide(path));

    String16 trimmed = FromWide(path);
    PU::RemoveTrailingslash(trimmed);
    EXPECT_EQ(ToWide(trimmed), InPlace(path, [](wchar_t* p) { PathRemoveBackslashW(p); })) << shown;

    String16 bare = FromWide(path);
    PU::RemoveExtension(bare);
    EXPECT_EQ(ToWide(bare), InPlace(path, [](wchar_t* p) { PathRemoveExtensionW(p); })) << shown;

    bool rooted = false;
    const std::wstring root = InPlace(path, [&](wchar_t* p) { rooted = PathStripToRootW(p); });
    const std::wstring systemRoot = rooted ? root : std::wstring();
    const std::wstring libraryRoot = ToWide(PU::ZavoGetRootOrVolume(FromWide(path)));
    if (const WineDifference* known = KnownWineRootDifference(path)) {
      EXPECT_EQ(libraryRoot, known->library) << shown;
      EXPECT_EQ(systemRoot, known->wine) << shown << " (Wine's answer has changed)";
    } else {
      EXPECT_EQ(libraryRoot, systemRoot) << shown;
    }

    // The folder's last name: the runtime's folder component, one trailing backslash removed,
    // then the shell's last name of it.
    const std::wstring folder = SystemSplit(path).folder;
    const std::wstring lastName = InPlace(folder, [](wchar_t* p) {
      PathRemoveBackslashW(p);
      PathStripPathW(p);
    });
    EXPECT_EQ(ToWide(PU::ZavoGetFolderName(FromWide(path))), lastName) << shown;
  }
}

}  // namespace
