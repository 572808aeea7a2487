// Files and paths: a folder tree made, listed filtered and recursively, and a file sent to the
// recycle bin.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tour.h"
#include "zavo/files.h"
#include "zavo/strings.h"

namespace {

namespace PU = Korrin::PathUtilities;
using Korrin::FileUtils::CFileSpec;
using Korrin::FileUtils::Folder;

// The trash of POSIX systems lives below XDG_DATA_HOME: the tour keeps it below its own root
// so that nothing of the user's is touched. (Windows has its own recycle bin.)
void KeepTheTrashBelow(const tour::Context& context) {
  static std::string setting;
  setting = "XDG_DATA_HOME=" + (context.root / "data").string();
  ::putenv(setting.data());
}

void MakeFile(const String16& path) {
  const CFileSpec spec(path);
  // The folder is often there already (files share folders), and the listings below show
  // whatever could not be made: the tour does not stop for either result.
  static_cast<void>(spec.CreateNewFolder());
  static_cast<void>(spec.CreateNewFile());
}

void ShowFiles(tour::Context& context) {
  KeepTheTrashBelow(context);
  const String16 media = context.libraryRoot + u"media\\";
  for (const char16_t* name : {u"take1.mov", u"take2.wav", u"scenes\\one\\wide.mov",
                               u"scenes\\one\\close.wav", u"scenes\\two\\notes.txt"}) {
    MakeFile(media + name);
  }
  const CFileSpec spec(media + u"scenes\\one\\wide.mov");
  std::printf("  %s: title %s, extension %s, folder %s\n",
              tour::Printable(spec.ZavoGetFileName()).c_str(),
              tour::Printable(spec.ZavoGetFileTitle()).c_str(),
              tour::Printable(spec.ZavoGetFileExtension()).c_str(),
              tour::Printable(PU::ZavoGetFolderName(spec.ZavoGetFullPathName())).c_str());

  std::vector<String16> files;
  std::vector<Folder> folders;
  Folder::CreateFolderObject(media).GetContainedFileAndFolderList(
      nullptr, reinterpret_cast<const unsigned char*>(".mov"), files, folders, 1);
  std::printf("  every .mov below media\\, deepest first:\n");
  for (const String16& file : files) {
    std::printf("    %s\n", tour::Printable(file.substr(media.size())).c_str());
  }
  std::printf("  folders holding one:\n");
  for (const Folder& folder : folders) {
    std::printf("    %s\n", tour::Printable(folder.GetFullPath().substr(media.size())).c_str());
  }

  const String16 cache = PU::GetAutoFileName(media, u"ZavoCache", u".vpc");
  std::printf("  an automatic name: %s\n", tour::Printable(cache.substr(media.size())).c_str());

  const String16 unwanted = media + u"take2.wav";
  const bool trashed = PU::ZavoMoveToTrash(unwanted) != 0;
  std::printf("  take2.wav to the trash: %s; still there: %s\n", trashed ? "moved" : "failed",
              PU::ExistsOnDisk(unwanted) ? "yes" : "no");
}

}  // namespace

ZAVO_TOUR_STEP(50, "Files: a folder tree, listed and tidied", ShowFiles);
