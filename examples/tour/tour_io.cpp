// Ports and streams: numbers written big-endian to a file through a write stream, the bytes as
// they lie in the file, and the numbers read back through a read stream.
#include <cstdio>

#include "tour.h"
#include "zavo/frame.h"
#include "zavo/io.h"

namespace {

void WriteAndReadNumbers(tour::Context& context) {
  const String16 path = context.libraryRoot + u"numbers.bin";
  const std::int32_t numbers[] = {1, 256, -2, 0x01020304};
  {
    auto port = Korrin::CPort::FilePort(path.c_str(), Korrin::kAccessMode_Write);
    if (!port) {
      std::printf("  cannot create %s\n", tour::Printable(path).c_str());
      return;
    }
    // The stream borrows the port and hands it its bytes when it goes away.
    Korrin::CWriteStream stream(*port, Korrin::kByteOrder_BigEndian, 4096, 0, false);
    for (const std::int32_t number : numbers) stream.PutInt(number);
    stream.PutShort(-1);
  }

  auto port = Korrin::CPort::FilePort(path.c_str(), Korrin::kAccessMode_Read);
  if (!port) {
    std::printf("  cannot open %s\n", tour::Printable(path).c_str());
    return;
  }
  unsigned char bytes[18] = {};
  port->Read(0, sizeof bytes, bytes);
  std::printf("  %s holds %u bytes:", tour::Printable(path).c_str(), port->Size());
  for (const unsigned char byte : bytes) std::printf(" %02X", byte);
  std::printf("\n");

  Korrin::CReadStream stream(*port, Korrin::kByteOrder_BigEndian, 4096, 0, false);
  std::printf("  read back big-endian:");
  for (std::size_t index = 0; index < std::size(numbers); ++index) {
    std::int32_t number = 0;
    if (stream.ReadInt(&number) != 0) break;
    std::printf(" %d", number);
  }
  std::int16_t last = 0;
  if (stream.ReadShort(&last) == 0) std::printf(" %d", last);
  unsigned char extra = 0;
  const bool refused = stream.ReadByte(&extra) == kErr_FileRead;
  std::printf("\n  one byte more: %s\n", refused ? "refused, the file has ended" : "read");
}

}  // namespace

ZAVO_TOUR_STEP(40, "Ports and streams: numbers big-endian in a file, and back",
               WriteAndReadNumbers);
