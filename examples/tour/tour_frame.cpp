// The library frame: the seven standard folders, as the host's folder service gives them.
#include <cstdio>

#include "tour.h"
#include "zavo/frame.h"

namespace {

// Each folder is asked for only when its row is printed, through a pointer to a function that
// takes nothing and returns a String16, so another folder with such a function needs only another
// row.
void ShowFolders(tour::Context&) {
  const struct {
    const char* name;
    String16 (*ask)();
  } folders[] = {
      {"writers", &Zavo::Paths::WritersFolder},
      {"codecs", &Zavo::Paths::CodecsFolder},
      {"filters", &Zavo::Paths::FiltersFolder},
      {"readers", &Zavo::Paths::ReadersFolder},
      {"post-encode commands", &Zavo::Paths::PostEncoderCommandsFolder},
      {"system presets", &Zavo::Paths::SystemPresetsFolder},
      {"cache", &Zavo::Paths::CacheFolder},
  };
  for (const auto& folder : folders) {
    // The longest label has 20 characters, so a width of 21 keeps the paths in one column.
    std::printf("  %-21s %s\n", folder.name, tour::Printable(folder.ask()).c_str());
  }
}

}  // namespace

ZAVO_TOUR_STEP(10, "Frame: the standard folders the host lends", ShowFolders);
