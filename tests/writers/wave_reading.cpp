// A wave file read back by libsndfile, from its path or, through libsndfile's virtual input,
// from memory.
#include "wave_reading.h"

#include <algorithm>
#include <cstring>

namespace writers_test {
namespace {

// Both entry points open a libsndfile handle and pass it to ReadOpened, which takes the raw bytes,
// rewinds, decodes the samples and closes the handle. For input in memory, the callbacks get this
// struct as their user data and share its position, so a read carries on where the last seek or
// read stopped. It only points at the caller's bytes, which must stay alive and unchanged until
// the handle is closed.
struct MemoryFile {
  const std::vector<unsigned char>* bytes;
  sf_count_t position;
};

sf_count_t MemoryLength(void* data) {
  return static_cast<sf_count_t>(static_cast<MemoryFile*>(data)->bytes->size());
}

sf_count_t MemorySeek(sf_count_t offset, int whence, void* data) {
  auto* file = static_cast<MemoryFile*>(data);
  const sf_count_t base = whence == SEEK_SET   ? 0
                          : whence == SEEK_CUR ? file->position
                                               : MemoryLength(data);
  // Keeping the position within [0, length] means MemoryRead never computes a negative remainder.
  file->position = std::clamp<sf_count_t>(base + offset, 0, MemoryLength(data));
  return file->position;
}

sf_count_t MemoryRead(void* destination, sf_count_t count, void* data) {
  auto* file = static_cast<MemoryFile*>(data);
  // Near the end the read comes up short: 16 bytes asked for at position 90 of 100 gives 10, and
  // at the end 0.
  const sf_count_t available = std::min(count, MemoryLength(data) - file->position);
  std::memcpy(destination, file->bytes->data() + file->position,
              static_cast<std::size_t>(available));
  file->position += available;
  return available;
}

sf_count_t MemoryWrite(const void*, sf_count_t, void*) { return 0; }

sf_count_t MemoryTell(void* data) { return static_cast<MemoryFile*>(data)->position; }

sf_count_t BytesPerSample(int format) {
  switch (format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_U8:
      return 1;
    case SF_FORMAT_PCM_16:
      return 2;
    case SF_FORMAT_PCM_24:
      return 3;
    case SF_FORMAT_DOUBLE:
      return 8;
    // 32-bit PCM and float both land here. A format of another width needs its own case, because
    // the raw buffer is sized from this result.
    default:
      return 4;
  }
}

// Reads every sample twice: as raw bytes from the data chunk, then decoded, integer samples as
// their own values.
WaveReading ReadOpened(SNDFILE* file, const SF_INFO& info) {
  WaveReading reading;
  reading.info = info;
  if (file == nullptr) {
    // With no handle to ask, a null argument makes libsndfile report why the last open failed.
    reading.error = sf_strerror(nullptr);
    return reading;
  }
  reading.opened = true;
  // libsndfile reads raw bytes in whole frames only.
  const sf_count_t rawLength = info.frames * info.channels * BytesPerSample(info.format);
  // 100 stereo frames of 24-bit samples make 100 * 2 * 3 = 600 bytes.
  reading.rawSamples.resize(static_cast<std::size_t>(rawLength));
  const sf_count_t rawCount = sf_read_raw(file, reading.rawSamples.data(), rawLength);
  reading.rawSamples.resize(static_cast<std::size_t>(std::max<sf_count_t>(rawCount, 0)));

  // Without this, libsndfile scales integer samples to the range -1 to 1, and a 16-bit 16384 would
  // decode as 0.5.
  sf_command(file, SFC_SET_NORM_DOUBLE, nullptr, SF_FALSE);
  // The raw read used up the data, so decoding has to start again from the first frame.
  sf_seek(file, 0, SEEK_SET);
  reading.samples.resize(static_cast<std::size_t>(info.frames * info.channels));
  const sf_count_t decoded =
      sf_read_double(file, reading.samples.data(), static_cast<sf_count_t>(reading.samples.size()));
  // Trimmed to what was really decoded, so a truncated file shows up as fewer samples, not as
  // trailing zeros.
  reading.samples.resize(static_cast<std::size_t>(std::max<sf_count_t>(decoded, 0)));
  sf_close(file);
  return reading;
}

}  // namespace

WaveReading ReadWaveFile(const std::filesystem::path& path) {
  SF_INFO info{};
  // libsndfile takes a path in UTF-8 on every system (on Windows it widens it itself).
  const std::u8string utf8Path = path.u8string();
  // The cast is needed because u8string yields char8_t units, while sf_open takes plain char.
  SNDFILE* file = sf_open(reinterpret_cast<const char*>(utf8Path.c_str()), SFM_READ, &info);
  return ReadOpened(file, info);
}

WaveReading ReadWaveBytes(const std::vector<unsigned char>& bytes) {
  SF_VIRTUAL_IO io{MemoryLength, MemorySeek, MemoryRead, MemoryWrite, MemoryTell};
  MemoryFile memory{&bytes, 0};
  SF_INFO info{};
  SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &memory);
  return ReadOpened(file, info);
}

}  // namespace writers_test
