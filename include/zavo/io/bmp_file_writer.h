// BMPFileWriter: one uncompressed image as a BMP file, rows stored top-down.
#pragma once

#include <cstdint>

#include "zavo/io/write_stream.h"
#include "zavo/types.h"

namespace Zavo {

// Writes an image whose pixel bytes the caller gives already in the file's pixel order; the
// writer adds the 14-byte file header, the 40-byte info header (with a negative height: the
// first row stored is the top row) and pads each row with zero bytes to a multiple of 4.
// It writes into a file it creates (OpenNewFile) or into a caller's little-endian stream
// (ResetStream). WriteBMP ends the image and lets the stream go; SetBMPProperties may be called
// before or after taking the stream, and every image's sizes are computed from its own
// dimensions, so one writer can write several images in turn.
class ZAVO_API BMPFileWriter {
public:
  BMPFileWriter();
  // Also creates the file (as OpenNewFile does); when that fails the writer has no stream and
  // WriteBMP returns kErr_Generic.
  explicit BMPFileWriter(const char16_t* path);
  BMPFileWriter(const BMPFileWriter&) = delete;
  BMPFileWriter& operator=(const BMPFileWriter&) = delete;
  // Flushes and lets go of a stream still held.
  ~BMPFileWriter();

  // The image size and its colour-space code (bytes per pixel from VColourSpacetoNumberofBytes;
  // 32, three bytes a pixel, until set). Returns 0.
  ResultCode SetBMPProperties(Korrin::VSize size, std::uint32_t colourSpace);
  // Creates (or truncates) the file and writes into it through a stream of the writer's own.
  // kErr_Generic while a stream is held or when the port or stream cannot be made; else the
  // port's code from opening the file.
  ResultCode OpenNewFile(const char16_t* path);
  // Writes into the caller's stream, taking a reference: it is released, and so destroyed, when
  // the image ends. kErr_BadParameter for null; kErr_Generic for a big-endian stream (no
  // reference taken) or while a stream is held.
  ResultCode ResetStream(Korrin::CWriteStream* stream);
  // Writes the headers and every row, then ends the image as EndWriting does and returns its
  // result. `pixels` is the first byte of the top row; `rowStep` is the distance in bytes from
  // one source row to the next, negative for a bottom-up source (pixels then pointing at its
  // last row). kErr_Generic without a stream, with a width or height of 0 or less, with a
  // colour space of no known pixel size, or for an image too large for the file's 32-bit sizes;
  // kErr_NullPointer for null pixels. A write failure stops the image at once and is returned;
  // the stream stays held then (EndWriting or the destructor lets it go). The image has failed
  // for good: the stream cannot say how far its bytes reached and refuses every later write, so
  // a second WriteBMP on it answers the failure and writes nothing, and so does EndWriting.
  // The last two arguments are not used.
  ResultCode WriteBMP(const unsigned char* pixels, std::int32_t rowStep, std::uint32_t unused,
                      std::uint32_t& unusedOut);
  // Flushes the stream and its port and lets the stream go, even when the flush fails; returns
  // the flush's result (the stream's failure after a failed write). Without a stream: 0.
  ResultCode EndWriting();

private:
  // The two headers as stored, little-endian, in this order.
  struct FileHeader {
    std::uint16_t type;
    std::uint32_t fileSize;
    std::uint16_t reserved1;
    std::uint16_t reserved2;
    std::uint32_t dataOffset;
  };
  struct InfoHeader {
    std::uint32_t headerSize;
    std::int32_t width;
    std::int32_t height;  // negative: rows top-down
    std::uint16_t planes;
    std::uint16_t bitsPerPixel;
    std::uint32_t compression;
    std::uint32_t imageSize;
    std::int32_t horizontalResolution;
    std::int32_t verticalResolution;
    std::uint32_t coloursUsed;
    std::uint32_t importantColours;
  };

  ResultCode WriteFileHeader();
  ResultCode WriteInfoHeader();
  ResultCode WriteRows(const unsigned char* pixels, std::int32_t rowStep, std::uint32_t rowBytes,
                       std::uint32_t rowPadding);

  Korrin::CWriteStream* stream_;
  Korrin::VSize dimensions_;
  std::uint32_t colourSpace_;
  FileHeader fileHeader_;
  InfoHeader infoHeader_;
};

}  // namespace Zavo
