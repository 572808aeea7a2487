// RIFF/WAVE writing: the header is reserved first and written last, with the final sizes.
#include "zavo/io/pcm_file_writer.h"

#include "io/byte_order.h"
#include "zavo/frame/result_codes.h"

namespace Zavo {

namespace {

constexpr std::uint32_t kIdle = 0xFFFFFFFF;
constexpr std::uint32_t kHeaderSize = 44;
// The RIFF size field holds the data size plus the 36 header bytes that follow it.
constexpr std::uint32_t kRiffSizeAboveData = 36;
constexpr std::uint32_t kMaxDataSize = 0xFFFFFFFF - kRiffSizeAboveData;
constexpr std::int32_t kFormatChunkSize = 16;
constexpr std::int16_t kFormatTagPCM = 1;
constexpr std::int16_t kFormatTagIEEEFloat = 3;
constexpr unsigned char kHeaderRoom[kHeaderSize] = {};

}  // namespace

PCMFileWriter::PCMFileWriter() : audioInfo_(), dataSize_(kIdle) {}

PCMFileWriter::~PCMFileWriter() {
  if (stream_ == nullptr) return;
  // The writer is going away: nobody else can release the stream, so it is released even when
  // the header or the flush failed (its own destruction then retries the flush).
  if (EndWriting() != 0) {
    stream_->Release();
    stream_ = nullptr;
  }
}

ResultCode PCMFileWriter::BeginWriting(Korrin::CWriteStream* stream,
                                       const Korrin::AudioInfo& info) {
  if (stream == nullptr) return kErr_NullPointer;
  // The header's integers are put in the stream's order, which RIFF requires little-endian.
  if (!Korrin::IsLittleEndianStream(stream->FlipBytes())) return kErr_Generic;
  // Taking a second stream would leave the first file without its header.
  if (stream_ != nullptr) return kErr_Generic;

  unsigned long long position = 0;
  if (const ResultCode result = stream->GetPosW(&position); result != 0) return result;

  stream_ = stream;
  stream_->AddRef();
  audioInfo_ = info;
  headerPosition_ = position;
  dataSize_ = 0;
  return stream_->Write(kHeaderSize, kHeaderRoom);
}

// Even zero bytes go to the stream, which answers with its failure after a refused write.
ResultCode PCMFileWriter::WriteSamples(const void* data, const std::uint32_t& length) {
  if (stream_ == nullptr) return 0;
  if (data == nullptr && length != 0) return kErr_NullPointer;
  // Past this size the header's sizes would wrap and describe a wrong length. Nothing is
  // written, so the file stays whole and writing can go on.
  if (length > kMaxDataSize - dataSize_) return kErr_FileWrite;

  if (const ResultCode result = stream_->Write(length, data); result != 0) return result;
  dataSize_ += length;
  return 0;
}

ResultCode PCMFileWriter::EndWriting() {
  if (stream_ == nullptr) return 0;
  // After a refused write the stream refuses the header too, and so every later EndWriting: a
  // header is never written over samples that did not all reach the file.
  if (const ResultCode result = WriteHeader(); result != 0) return result;
  if (const ResultCode result = stream_->Flush(1); result != 0) return result;

  headerPosition_ = 0;
  dataSize_ = kIdle;
  stream_->Release();
  stream_ = nullptr;
  return 0;
}

// Each field stops the sequence at the first failure. A failed move to the header's place
// stops it too: the header would otherwise overwrite the end of the samples.
ResultCode PCMFileWriter::WriteHeader() {
  const std::uint32_t channels = ChannelCount();
  const std::uint32_t bits = BitsPerSample();
  const std::uint32_t byteRate =
      (bits * channels * static_cast<std::uint32_t>(audioInfo_.sampleRate)) >> 3;
  const auto blockAlign = static_cast<std::int16_t>((bits * channels) / 8);
  const std::int16_t formatTag = audioInfo_.sampleSize == Korrin::kVAudioSampleSize_32BitFloat
                                     ? kFormatTagIEEEFloat
                                     : kFormatTagPCM;

  Korrin::CWriteStream& stream = *stream_;
  ResultCode result = stream.SetPosW(headerPosition_);
  if (result == 0) result = stream.Write(4, "RIFF");
  if (result == 0)
    result = stream.PutInt(static_cast<std::int32_t>(dataSize_ + kRiffSizeAboveData));
  if (result == 0) result = stream.Write(4, "WAVE");
  if (result == 0) result = stream.Write(4, "fmt ");
  if (result == 0) result = stream.PutInt(kFormatChunkSize);
  if (result == 0) result = stream.PutShort(formatTag);
  if (result == 0) result = stream.PutShort(static_cast<std::int16_t>(channels));
  if (result == 0) result = stream.PutInt(audioInfo_.sampleRate);
  if (result == 0) result = stream.PutInt(static_cast<std::int32_t>(byteRate));
  if (result == 0) result = stream.PutShort(blockAlign);
  if (result == 0) result = stream.PutShort(static_cast<std::int16_t>(bits));
  if (result == 0) result = stream.Write(4, "data");
  if (result == 0) result = stream.PutInt(static_cast<std::int32_t>(dataSize_));
  return result;
}

std::uint16_t PCMFileWriter::ChannelCount() const {
  return static_cast<std::uint16_t>(Korrin::ZavoAudioModeToNumberOfChannels(audioInfo_.audioMode));
}

std::uint16_t PCMFileWriter::BitsPerSample() const {
  return static_cast<std::uint16_t>(
      Korrin::ZavoAudioSampleSizeToBitsPerSample(audioInfo_.sampleSize));
}

}  // namespace Zavo
