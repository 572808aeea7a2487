// A read stream over a RAM port holding bytes from outside, driven by a random sequence of
// operations (every read width, skips, repositioning, put-back, peek) with a random byte
// order, buffer size and start. Beside the absence of memory faults, a byte read right after
// a successful SetPos inside the block must be the block's byte there, as long as no other
// byte was put back (a put-back byte takes the place of the buffered one).
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "fuzz_input.h"
#include "zavo/io/ram_port.h"
#include "zavo/io/read_stream.h"

namespace {

struct Run {
  Korrin::CReadStream& stream;
  zavo_fuzz::FuzzInput& input;
  const std::string& block;
  bool bufferChanged = false;  // a byte other than the block's was put back
};

void PutBack(Run& run) {
  const unsigned char value = run.input.TakeByte();
  std::uint32_t position = 0;
  run.stream.GetPos(&position);
  if (position == 0 || position > run.block.size() ||
      value != static_cast<unsigned char>(run.block[position - 1])) {
    run.bufferChanged = true;
  }
  run.stream.PutBackByte(value);
}

void RunOperation(Run& run) {
  Korrin::CReadStream& stream = run.stream;
  zavo_fuzz::FuzzInput& input = run.input;
  const std::string& block = run.block;
  unsigned char byte = 0;
  switch (input.TakeByte() % 14) {
    case 0:
      stream.ReadBool(&byte);
      break;
    case 1:
      stream.ReadByte(&byte);
      break;
    case 2: {
      std::int16_t value;
      stream.ReadShort(&value);
      break;
    }
    case 3: {
      std::int32_t value;
      stream.ReadInt(&value);
      break;
    }
    case 4: {
      long long value;
      stream.ReadInt(&value);
      break;
    }
    case 5: {
      float value;
      stream.ReadFloat(&value);
      break;
    }
    case 6: {
      double value;
      stream.ReadDouble(&value);
      break;
    }
    case 7: {
      unsigned char destination[64];
      stream.Read(input.TakeByte() % (sizeof destination + 1), destination);
      break;
    }
    case 8:
      stream.Skip(input.Take<std::uint16_t>());
      break;
    case 9: {
      const std::uint32_t position = input.Take<std::uint16_t>();
      if (stream.SetPos(position) == 0 && position < block.size() && !run.bufferChanged) {
        ZAVO_FUZZ_CHECK(stream.ReadByte(&byte) == 0);
        ZAVO_FUZZ_CHECK(byte == static_cast<unsigned char>(block[position]));
      }
      break;
    }
    case 10:
      PutBack(run);
      break;
    case 11:
      stream.PeekByte(&byte);
      break;
    case 12: {
      std::uint32_t position;
      stream.GetPos(&position);
      break;
    }
    default: {
      std::uint32_t size;
      ZAVO_FUZZ_CHECK(stream.GetSize(&size) == 0 && size == block.size());
      break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zavo_fuzz::FuzzInput input(data, size);
  const auto order =
      (input.TakeByte() & 1) != 0 ? Korrin::kByteOrder_LittleEndian : Korrin::kByteOrder_BigEndian;
  const std::uint32_t bufferSize = input.TakeByte() % 40;
  const std::uint32_t start = input.TakeByte() % 64;
  const std::size_t operations = input.TakeByte();
  std::string block = input.TakeBytes(input.Take<std::uint16_t>() % 512);

  Korrin::CStaticRamFilePort port(block.data(), static_cast<std::uint32_t>(block.size()),
                                  Korrin::kAccessMode_Read, 0);
  Korrin::CReadStream stream(port, order, bufferSize, start, false);
  Run run{stream, input, block};
  for (std::size_t index = 0; index < operations && !input.empty(); ++index) RunOperation(run);
  return 0;
}
