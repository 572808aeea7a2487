// BMP writing: a file header, an info header with a negative height, and the rows top-down,
// each padded with zero bytes to a multiple of 4.
#include "zavo/io/bmp_file_writer.h"

#include <cstddef>
#include <memory>
#include <new>

#include "io/byte_order.h"
#include "zavo/frame/result_codes.h"
#include "zavo/io/file_ports.h"
#include "zavo/time/media_format.h"

namespace Zavo {

namespace {

constexpr std::uint16_t kTypeBM = 0x4D42;  // the bytes 'B' 'M'
constexpr std::uint32_t kHeadersSize = 54;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kDefaultColourSpace = 32;
constexpr std::uint32_t kStreamBufferSize = 4096;
constexpr unsigned char kZeroPadding[3] = {};

}  // namespace

BMPFileWriter::BMPFileWriter()
    : stream_(nullptr),
      dimensions_{0, 0},
      colourSpace_(kDefaultColourSpace),
      fileHeader_(),
      infoHeader_() {}

BMPFileWriter::BMPFileWriter(const char16_t* path) : BMPFileWriter() {
  OpenNewFile(path);  // a failure leaves no stream, which WriteBMP reports
}

BMPFileWriter::~BMPFileWriter() { EndWriting(); }

ResultCode BMPFileWriter::SetBMPProperties(Korrin::VSize size, std::uint32_t colourSpace) {
  dimensions_ = size;
  colourSpace_ = colourSpace;
  fileHeader_.type = kTypeBM;
  fileHeader_.dataOffset = kHeadersSize;
  infoHeader_.headerSize = kInfoHeaderSize;
  infoHeader_.width = size.width;
  infoHeader_.planes = 1;
  infoHeader_.bitsPerPixel =
      static_cast<std::uint16_t>(8 * Korrin::VColourSpacetoNumberofBytes(colourSpace));
  infoHeader_.compression = 0;
  return 0;
}

ResultCode BMPFileWriter::OpenNewFile(const char16_t* path) {
  if (stream_ != nullptr) return kErr_Generic;
  try {
    auto port = std::make_unique<Korrin::CFilePort>(Korrin::kAccessMode_Write, 0);
    if (const ResultCode result = port->Open(path); result != 0) return result;
    // Given the port by pointer, the stream owns it.
    stream_ = new Korrin::CWriteStream(port.get(), Korrin::kByteOrder_LittleEndian,
                                       kStreamBufferSize, 0, false);
    static_cast<void>(port.release());
  } catch (const std::bad_alloc&) {
    return kErr_Generic;
  }
  return 0;
}

ResultCode BMPFileWriter::ResetStream(Korrin::CWriteStream* stream) {
  if (stream == nullptr) return kErr_BadParameter;
  // The header's integers are put in the stream's order, which BMP requires little-endian.
  if (!Korrin::IsLittleEndianStream(stream->FlipBytes())) return kErr_Generic;
  if (stream_ != nullptr) return kErr_Generic;
  stream_ = stream;
  stream_->AddRef();
  return 0;
}

ResultCode BMPFileWriter::WriteBMP(const unsigned char* pixels, std::int32_t rowStep,
                                   std::uint32_t /*unused*/, std::uint32_t& /*unusedOut*/) {
  if (stream_ == nullptr || dimensions_.width <= 0 || dimensions_.height <= 0) {
    return kErr_Generic;
  }
  // A colour space of unknown pixel size would give rows of no bytes: no reader opens that.
  if (infoHeader_.bitsPerPixel == 0) return kErr_Generic;
  if (pixels == nullptr) return kErr_NullPointer;

  const auto width = static_cast<unsigned long long>(dimensions_.width);
  const auto height = static_cast<unsigned long long>(dimensions_.height);
  const unsigned long long rowBytes = (width * infoHeader_.bitsPerPixel) / 8;
  const unsigned long long paddedRow = (rowBytes + 3) & ~3ULL;
  const unsigned long long fileSize = paddedRow * height + kHeadersSize;
  // The file's sizes are 32-bit: a larger image cannot be described.
  if (fileSize > 0xFFFFFFFFULL) return kErr_Generic;

  // Every image gets the sizes of its own dimensions, also when the writer wrote one before.
  fileHeader_.fileSize = static_cast<std::uint32_t>(fileSize);
  infoHeader_.imageSize = fileHeader_.fileSize - kHeadersSize;
  infoHeader_.height = -dimensions_.height;

  // After a failed write the stream refuses every later one, so a second image on it fails at
  // its first header field and writes nothing.
  if (const ResultCode result = WriteFileHeader(); result != 0) return result;
  if (const ResultCode result = WriteInfoHeader(); result != 0) return result;
  const auto rowPadding = static_cast<std::uint32_t>(paddedRow - rowBytes);
  if (const ResultCode result =
          WriteRows(pixels, rowStep, static_cast<std::uint32_t>(rowBytes), rowPadding);
      result != 0) {
    return result;
  }
  return EndWriting();
}

ResultCode BMPFileWriter::EndWriting() {
  if (stream_ == nullptr) return 0;
  const ResultCode result = stream_->Flush(1);
  stream_->Release();
  stream_ = nullptr;
  return result;
}

ResultCode BMPFileWriter::WriteFileHeader() {
  Korrin::CWriteStream& stream = *stream_;
  ResultCode result = stream.PutShort(static_cast<std::int16_t>(fileHeader_.type));
  if (result == 0) result = stream.PutInt(static_cast<std::int32_t>(fileHeader_.fileSize));
  if (result == 0) result = stream.PutShort(static_cast<std::int16_t>(fileHeader_.reserved1));
  if (result == 0) result = stream.PutShort(static_cast<std::int16_t>(fileHeader_.reserved2));
  if (result == 0) result = stream.PutInt(static_cast<std::int32_t>(fileHeader_.dataOffset));
  return result;
}

ResultCode BMPFileWriter::WriteInfoHeader() {
  Korrin::CWriteStream& stream = *stream_;
  const InfoHeader& info = infoHeader_;
  ResultCode result = stream.PutInt(static_cast<std::int32_t>(info.headerSize));
  if (result == 0) result = stream.PutInt(info.width);
  if (result == 0) result = stream.PutInt(info.height);
  if (result == 0) result = stream.PutShort(static_cast<std::int16_t>(info.planes));
  if (result == 0) result = stream.PutShort(static_cast<std::int16_t>(info.bitsPerPixel));
  if (result == 0) result = stream.PutInt(static_cast<std::int32_t>(info.compression));
  if (result == 0) result = stream.PutInt(static_cast<std::int32_t>(info.imageSize));
  if (result == 0) result = stream.PutInt(info.horizontalResolution);
  if (result == 0) result = stream.PutInt(info.verticalResolution);
  if (result == 0) result = stream.PutInt(static_cast<std::int32_t>(info.coloursUsed));
  if (result == 0) result = stream.PutInt(static_cast<std::int32_t>(info.importantColours));
  return result;
}

// A failed write ends the image at once: the rows after it would only add to a broken file.
ResultCode BMPFileWriter::WriteRows(const unsigned char* pixels, std::int32_t rowStep,
                                    std::uint32_t rowBytes, std::uint32_t rowPadding) {
  const auto height = static_cast<std::ptrdiff_t>(dimensions_.height);
  for (std::ptrdiff_t row = 0; row < height; ++row) {
    const unsigned char* source = pixels + row * static_cast<std::ptrdiff_t>(rowStep);
    if (const ResultCode result = stream_->Write(rowBytes, source); result != 0) return result;
    if (rowPadding == 0) continue;
    if (const ResultCode result = stream_->Write(rowPadding, kZeroPadding); result != 0) {
      return result;
    }
  }
  return 0;
}

}  // namespace Zavo
