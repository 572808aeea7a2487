// Wave files as libsndfile reads them: an independent check of the header the writer made.
#pragma once

#include <sndfile.h>

#include <filesystem>
#include <string>
#include <vector>

namespace writers_test {

struct WaveReading {
  bool opened = false;
  std::string error;  // libsndfile's reason when it refused the file
  SF_INFO info{};
  std::vector<unsigned char> rawSamples;  // the sample bytes as libsndfile found them
  std::vector<double> samples;            // the samples decoded by libsndfile, interleaved
};

// Opens the file with libsndfile and reads all of its samples, raw and decoded.
WaveReading ReadWaveFile(const std::filesystem::path& path);
// The same for a file held in memory.
WaveReading ReadWaveBytes(const std::vector<unsigned char>& bytes);

}  // namespace writers_test
