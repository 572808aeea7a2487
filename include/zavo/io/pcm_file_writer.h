// PCMFileWriter: uncompressed audio as a RIFF/WAVE file in a caller's write stream.
#pragma once

#include <cstdint>

#include "zavo/io/write_stream.h"
#include "zavo/time/media_format.h"
#include "zavo/types.h"

namespace Zavo {

// Writes one RIFF/WAVE file at a time into a little-endian write stream: BeginWriting reserves
// the 44 header bytes, WriteSamples passes sample bytes through unchanged (their layout is the
// caller's), and EndWriting goes back and writes the header with the final sizes. The header
// describes the samples from the AudioInfo: 32-bit float samples get the IEEE float format tag,
// every other sample size the PCM tag.
//
// The stream handed to BeginWriting belongs to the writer from then on: a successful EndWriting,
// or the writer's destruction, releases it, which destroys it. One writer can write several
// files in turn. A writer destroyed while writing completes the file first.
//
// A write the stream's port refuses fails the file for good. The stream cannot say how many of
// the bytes reached the file (it counts them all as written), and bytes it buffered for earlier
// calls may be lost with them, so no retry could put the samples back where they belong. The
// stream refuses every later write and move (see CWriteStream), so WriteSamples and EndWriting
// answer that failure and write nothing, and the header is never written over samples it does
// not describe; the writer keeps the stream until it is destroyed.
class ZAVO_API PCMFileWriter {
public:
  PCMFileWriter();
  PCMFileWriter(const PCMFileWriter&) = delete;
  PCMFileWriter& operator=(const PCMFileWriter&) = delete;
  ~PCMFileWriter();

  // Starts a file at the stream's current position. kErr_NullPointer without a stream;
  // kErr_Generic for a big-endian stream (not kept) or while a file is being written (the file
  // under way is left as it is and the new stream is not kept); else the stream's code.
  ResultCode BeginWriting(Korrin::CWriteStream* stream, const Korrin::AudioInfo& info);
  // Appends `length` sample bytes. Without a file under way: 0, nothing written. After a failed
  // write: the stream's failure, nothing written. A block that would take the data beyond what
  // the 32-bit RIFF sizes can describe is refused with
  // kErr_FileWrite and nothing is written. kErr_NullPointer for null data with a length.
  ResultCode WriteSamples(const void* data, const std::uint32_t& length);
  // Writes the header with the final sizes and flushes the stream and its port. On success the
  // stream is released and the writer is idle; on failure the code is returned and the file
  // stays under way, so EndWriting can be called again; it succeeds only when no write failed.
  // Without a file under way: 0.
  ResultCode EndWriting();

private:
  ResultCode WriteHeader();
  [[nodiscard]] std::uint16_t ChannelCount() const;
  [[nodiscard]] std::uint16_t BitsPerSample() const;

  Korrin::CWriteStream* stream_{nullptr};
  Korrin::AudioInfo audioInfo_;
  // The header's stream position, 64-bit so that the header of a file begun beyond 4 GiB in a
  // stream over a 64-bit port goes back to its own place.
  unsigned long long headerPosition_{0};
  std::uint32_t dataSize_;  // sample bytes written; kIdle while no file is under way
};

}  // namespace Zavo
