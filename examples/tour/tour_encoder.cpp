// Encoder support: the writer a preset was made for, the room for a re-encode, and a search of
// a folder tree by name pattern.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tour.h"
#include "zavo/encoder.h"
#include "zavo/frame.h"

namespace {

// A preset as the application stores it: UTF-16 little-endian text.
void WritePreset(const std::filesystem::path& path, const std::u16string& text) {
  std::ofstream file(path, std::ios::binary);
  for (const char16_t unit : text) {
    file.put(static_cast<char>(unit & 0xFF));
    file.put(static_cast<char>(unit >> 8));
  }
}

std::u16string PresetFor(const std::u16string& writer) {
  return u"<Preset>\n  <Header Version=\"3\" WriterFormatName=\"" + writer +
         u"\" Name=\"Archive\"/>\n  <Body Bitrate=\"8000\"/>\n</Preset>\n";
}

void ShowPresetWriters(const tour::Context& context) {
  const auto path = context.root / "archive.epr";
  WritePreset(path, PresetFor(u"Halvard Vorlic Video"));
  char16_t name[261];
  if (Korrin::VGetFormatName(path.string().c_str(), name, 260) == 0) {
    std::printf("  archive.epr names the writer \"%s\"\n", tour::Printable(name).c_str());
  }
  for (const char16_t* writer : {u"KZM | K7M", u"Halvard Vorlic Video", u"MPEG2-DVD"}) {
    unsigned char belongs = 0;
    Korrin::VIsPresetFileForThisWriter(path.string().c_str(), writer, &belongs);
    std::printf("    belongs to \"%s\": %s\n", tour::Printable(writer).c_str(),
                belongs ? "yes" : "no");
  }

  const std::u16string inMemory = PresetFor(u"MPEG");
  unsigned char belongs = 0;
  const ResultCode result = Korrin::VIsPresetForThisWriter(
      inMemory.data(), static_cast<std::uint32_t>(inMemory.size()), u"MPEG2-DVD", &belongs);
  std::printf("  a preset in memory naming \"MPEG\" belongs to \"MPEG2-DVD\": %s (%s)\n",
              belongs ? "yes" : "no", Zavo::ResultCodeText(result).c_str());
}

void ShowDiskSpace(const tour::Context& context) {
  const auto source = context.root / "clip.mov";
  std::ofstream(source) << std::string(4096, 'v');
  const String16 sourcePath = context.libraryRoot + u"clip.mov";
  const String16 destination = context.libraryRoot + u"clip-reencoded.mov";
  const ResultCode result =
      Korrin::CheckReEncodeDiskSpaceRemaining(sourcePath.c_str(), destination.c_str());
  std::printf("  room to re-encode a 4096-byte clip beside it: %s\n", result == 0 ? "yes" : "no");
  const String16 nowhere = context.libraryRoot + u"no-such-folder\\clip.mov";
  const ResultCode refused =
      Korrin::CheckReEncodeDiskSpaceRemaining(sourcePath.c_str(), nowhere.c_str());
  std::printf("  into a folder that does not exist: %s\n", Zavo::ResultCodeText(refused).c_str());
}

void ShowFileSearch(const tour::Context& context) {
  const auto media = context.root / "search";
  for (const char* name :
       {"a.wav", "b.mov", "takes.wav/take1.wav", "takes.wav/notes.txt", "other/c.wav"}) {
    std::filesystem::create_directories((media / name).parent_path());
    std::ofstream(media / name) << "x";
  }
  const std::string folder = tour::Printable(context.libraryRoot + u"search");

  std::vector<char*> files;
  Korrin::VUtilsFindFilesFromName(files, folder.c_str(), "*", nullptr);
  std::printf("  files directly in search\\: %zu\n", files.size());
  for (char* file : files) delete[] file;

  // Two calls: the size, then the block filled. The pattern also picks the folders entered.
  std::uint32_t size = 0;
  Korrin::VUtilsFindFilesFromName("*.wav", folder.c_str(), nullptr, &size, 0);
  std::vector<unsigned char> block(size);
  auto* list = reinterpret_cast<Korrin::FileList*>(block.data());
  if (Korrin::VUtilsFindFilesFromName("*.wav", folder.c_str(), list, &size, 0) == 0) {
    std::printf("  *.wav through the tree (%u bytes):\n", size);
    for (std::uint32_t index = 0; index < list->count; ++index) {
      std::printf("    %s\n", list->names[index]);
    }
  }
}

void ShowEncoderSupport(tour::Context& context) {
  ShowPresetWriters(context);
  ShowDiskSpace(context);
  ShowFileSearch(context);
}

}  // namespace

ZAVO_TOUR_STEP(70, "Encoder support: preset writers, room to re-encode, files by name",
               ShowEncoderSupport);
