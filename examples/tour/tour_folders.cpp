// The folder registry: two media folders get cache files of their own in the host's cache
// folder, and one is found again, as a later run would find it through MasterFolderList.xml.
#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "ostrum/proplist.h"
#include "tour.h"
#include "zavo/folders.h"
#include "zavo/frame.h"

namespace {

void RegisterFolders(tour::Context& context) {
  const String16 shoot = context.libraryRoot + u"Media\\Shoot";
  const struct {
    String16 folder;
    String16 qualifier;
  } registrations[] = {{shoot, u""}, {shoot + u"\\", u"720p"}};
  for (const auto& registration : registrations) {
    String16 cacheFile;
    const ResultCode result =
        FolderRegistrar::RegisterFolder(registration.folder, registration.qualifier, cacheFile);
    std::printf("  register %s%s%s -> %s [%s]\n", tour::Printable(registration.folder).c_str(),
                registration.qualifier.empty() ? "" : " #",
                tour::Printable(registration.qualifier).c_str(), tour::Printable(cacheFile).c_str(),
                Zavo::ResultCodeText(result).c_str());
  }

  String16 found;
  const ResultCode result = FolderRegistrar::FindFolder(shoot + u"\\", u"", found);
  std::printf("  find %s\\ -> %s [%s]\n", tour::Printable(shoot).c_str(),
              tour::Printable(found).c_str(), Zavo::ResultCodeText(result).c_str());
  String16 unknown = u"(none)";
  const ResultCode missing =
      FolderRegistrar::FindFolder(context.libraryRoot + u"Elsewhere", u"", unknown);
  std::printf("  find a folder never registered -> %s [%s]\n", tour::Printable(unknown).c_str(),
              Zavo::ResultCodeText(missing).c_str());

  std::printf("  files in the cache folder:\n");
  for (const auto& entry : std::filesystem::directory_iterator(context.root / "Cache")) {
    std::printf("    %s (%ju bytes)\n", entry.path().filename().string().c_str(),
                static_cast<std::uintmax_t>(entry.file_size()));
  }
}

void KeepMetadata(tour::Context&) {
  ostrum::proplist::PropList node;
  zavo::MetadataList metadata(&node);
  std::printf("  a fresh list is %s\n", metadata.IsDirty() ? "dirty" : "clean");
  metadata.SetValue(u"Duration", u"00:01:30:00");
  String16 duration;
  const ResultCode result = metadata.GetValue(u"Duration", duration);
  std::printf("  Duration -> %s [%s]; the list is now %s\n", tour::Printable(duration).c_str(),
              Zavo::ResultCodeText(result).c_str(), metadata.IsDirty() ? "dirty" : "clean");
}

}  // namespace

ZAVO_TOUR_STEP(70, "Folders: a cache file for each media folder", RegisterFolders);
ZAVO_TOUR_STEP(71, "Folders: metadata text kept in a property-list node", KeepMetadata);
