// A path that holds a NUL names no file: every function of the modern interface that takes a
// path fails with kErr_BadParameter and never reaches the file the text before the NUL names.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "test_support.h"
#include "zavo/modern.h"

namespace {

namespace fs = std::filesystem;

// Calls functions that take a path with one that holds a NUL, and checks that each reports a bad
// parameter and leaves the file alone. The text before the NUL names a real file or folder, so an
// implementation that cut the path there would succeed, or damage the file, and be noticed. Each
// case wraps one call as a function returning its error code, and a single loop runs them all.
TEST(ModernPaths, APathHoldingANulIsABadParameter) {
  zavo_test::TempFolder folder;
  zavo_test::WriteWholeFile(folder.path() / "victim", "precious");
  fs::create_directory(folder.path() / "den");
  zavo_test::WriteWholeFile(folder.path() / "den" / "inside.wav", "x");
  // 11 counts "victim", the NUL and ".tmp"; without the length the path would simply be "victim".
  const fs::path victim = folder.path() / std::string("victim\0.tmp", 11);
  const fs::path den = folder.path() / std::string("den\0x", 5);
  Korrin::AudioInfo stereo{};
  stereo.audioMode = 0x3;
  stereo.sampleSize = Korrin::kVAudioSampleSize_16Bit;
  stereo.sampleRate = 48000;
  // 24 bytes, enough for 3 by 2 pixels of three bytes, so the buffer is not too short.
  const std::vector<std::byte> pixels(std::size_t{3} * 2 * 4);

  struct Case {
    const char* what;
    std::function<std::error_code()> call;
  };
  const Case cases[] = {
      {"open_port",
       [&] {
         std::error_code error;
         static_cast<void>(zavo::open_port(victim, Korrin::kAccessMode_Write, error));
         return error;
       }},
      {"open_read_stream",
       [&] {
         std::error_code error;
         static_cast<void>(zavo::open_read_stream(victim, {}, error));
         return error;
       }},
      {"create_write_stream",
       [&] {
         std::error_code error;
         static_cast<void>(zavo::create_write_stream(victim, {}, error));
         return error;
       }},
      {"wav_writer",
       [&] {
         std::error_code error;
         zavo::wav_writer writer(victim, stereo, error);
         return error;
       }},
      {"write_bmp",
       [&] {
         std::error_code error;
         zavo::write_bmp(victim, 3, 2, pixels, zavo::pixel_format::bgr_24, error);
         return error;
       }},
      {"list_files",
       [&] {
         std::error_code error;
         static_cast<void>(zavo::list_files(den, {}, error));
         return error;
       }},
      {"find_files",
       [&] {
         std::error_code error;
         static_cast<void>(zavo::find_files(den, u"*", error));
         return error;
       }},
      {"find_files' pattern",
       [&] {
         std::error_code error;
         // Here the folder is good and the NUL sits in the pattern, which would match "victim" if
         // cut short.
         static_cast<void>(zavo::find_files(folder.path(), std::u16string(u"victim\0*", 8), error));
         return error;
       }},
      {"to_path",
       [&] {
         std::error_code error;
         // The NUL survives the conversion to a library path, so `to_path` has to refuse it.
         static_cast<void>(zavo::to_path(zavo::to_library_path(victim), error));
         return error;
       }},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(test.call(), zavo::make_error_code(kErr_BadParameter)) << test.what;
    EXPECT_EQ(zavo_test::ReadWholeFile(folder.path() / "victim"), "precious") << test.what;
    // Restores the file, so that damage done by one case is not reported again for those after it.
    zavo_test::WriteWholeFile(folder.path() / "victim", "precious");
  }
}

}  // namespace
