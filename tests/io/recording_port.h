// Ports for the stream tests that record every call made to them, over bytes in memory.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <vector>

#include "zavo/frame/result_codes.h"
#include "zavo/io/ports.h"

namespace io_test {

// Lets a test script how a port behaves and then inspect what a stream asked of it. A port appends
// each read, write, flush or close to the call list of its record before acting, so refused calls
// show up too, and then lets the record work out the result. Tests set results, limits and content
// on the record, run a stream over the port, and compare the list with expected entries built by
// the free functions. The 32-bit port stores what is written to it, while the 64-bit one keeps
// just the log.
enum class Call { kRead, kReadSequential, kWrite, kSize, kSetSize, kFlush, kClose };

struct PortCall {
  Call call;
  unsigned long long position = 0;
  long long length = 0;
  // Compares all three fields, so an expected entry must match in position and length as well as
  // kind.
  friend bool operator==(const PortCall&, const PortCall&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const PortCall& call) {
  // Indexed by the value of Call, so the names must stay in the order of the enumerators.
  static const char* const names[] = {"Read",    "ReadSequential", "Write", "Size",
                                      "SetSize", "Flush",          "Close"};
  return out << names[static_cast<int>(call.call)] << "(" << call.position << ", " << call.length
             << ")";
}

inline PortCall Read(unsigned long long position, long long length) {
  return {Call::kRead, position, length};
}
inline PortCall ReadSequential(unsigned long long position, long long length) {
  return {Call::kReadSequential, position, length};
}
inline PortCall Write(unsigned long long position, long long length) {
  return {Call::kWrite, position, length};
}
inline PortCall Flush() { return {Call::kFlush}; }
inline PortCall Close() { return {Call::kClose}; }

// The bytes 0, 1, 2, ... (mod 256).
inline std::vector<unsigned char> CountingBytes(std::size_t count) {
  std::vector<unsigned char> bytes(count);
  for (std::size_t index = 0; index < count; ++index) {
    bytes[index] = static_cast<unsigned char>(index);
  }
  return bytes;
}

// What a recording port does and remembers; shared by the 32-bit and 64-bit ports.
struct PortRecord {
  std::vector<unsigned char> content;
  std::vector<PortCall> calls;
  ResultCode readResult = 0;   // returned by every Read when not 0
  ResultCode writeResult = 0;  // returned by every Write when not 0
  ResultCode flushResult = 0;
  bool sequential = false;
  long long sequentialLimit = -1;  // at most this many bytes a ReadSequential when >= 0
  bool* destroyed = nullptr;       // set when the port is destroyed
  std::vector<PortCall>* transfersAtDestruction = nullptr;  // receives Transfers() then

  // Calls other than the size queries, which the streams make at will.
  [[nodiscard]] std::vector<PortCall> Transfers() const {
    std::vector<PortCall> transfers;
    for (const PortCall& call : calls) {
      if (call.call != Call::kSize) transfers.push_back(call);
    }
    return transfers;
  }

  // Like a file: bytes past the end are not delivered, and a read of none fails.
  ResultCode ReadAt(unsigned long long position, long long length, void* destination) const {
    if (readResult != 0) return readResult;
    // Comes before the end check, so a read of no bytes succeeds even at or past the end.
    if (length == 0) return 0;
    if (position >= content.size()) return kErr_FileRead;
    // A read that crosses the end is cut short yet still returns 0: with 10 bytes of content, 4
    // asked at position 8 copy 2 and leave the rest of the destination as it was.
    const auto count = std::min<unsigned long long>(static_cast<unsigned long long>(length),
                                                    content.size() - position);
    std::memcpy(destination, content.data() + position, static_cast<std::size_t>(count));
    return 0;
  }
  // With 10 bytes of content, 20 asked at position 4 come to 6, and a sequentialLimit of 3 lowers
  // that to 3. A limit of 0 delivers nothing.
  [[nodiscard]] long long Deliverable(unsigned long long position, long long length) const {
    if (position >= content.size()) return 0;
    long long count =
        std::min<long long>(length, static_cast<long long>(content.size() - position));
    if (sequentialLimit >= 0) count = std::min(count, sequentialLimit);
    return count;
  }
  ResultCode WriteAt(unsigned long long position, long long length, const void* source) {
    // A scripted failure leaves the content untouched.
    if (writeResult != 0) return writeResult;
    const auto end = static_cast<std::size_t>(position + static_cast<unsigned long long>(length));
    // Grows but never shrinks, and fills a gap with zeros: 3 bytes written at position 5 over 2
    // bytes of content make 8, of which bytes 2 to 4 are zero.
    if (content.size() < end) content.resize(end);
    if (length > 0) {
      std::memcpy(content.data() + position, source, static_cast<std::size_t>(length));
    }
    return 0;
  }
};

class RecordingPort : public Korrin::CPort {
public:
  explicit RecordingPort(std::vector<unsigned char> content = {})
      : CPort(Korrin::kAccessMode_ReadWrite, 0) {
    record.content = std::move(content);
  }
  ~RecordingPort() override {
    // The record dies with the port, so both results go out through pointers, whose targets must
    // outlive the port.
    if (record.destroyed != nullptr) *record.destroyed = true;
    if (record.transfersAtDestruction != nullptr) {
      *record.transfersAtDestruction = record.Transfers();
    }
  }

  ResultCode Size(std::uint32_t newSize) override {
    // The new size is logged as the length, and the entry stays in Transfers(), unlike a size
    // query.
    record.calls.push_back({Call::kSetSize, 0, newSize});
    record.content.resize(newSize);
    return 0;
  }
  std::uint32_t Size() const override {
    record.calls.push_back({Call::kSize});
    return static_cast<std::uint32_t>(record.content.size());
  }
  ResultCode Close() override {
    // Qualified because the plain name would find this member function instead of the free one
    // that builds the entry.
    record.calls.push_back(io_test::Close());
    return 0;
  }
  ResultCode Read(std::uint32_t position, std::int32_t length, void* destination) const override {
    record.calls.push_back(io_test::Read(position, length));
    return record.ReadAt(position, length, destination);
  }
  ResultCode Write(std::uint32_t position, std::int32_t length, const void* source) override {
    record.calls.push_back(io_test::Write(position, length));
    return record.WriteAt(position, length, source);
  }
  ResultCode Flush() override {
    record.calls.push_back(io_test::Flush());
    return record.flushResult;
  }
  bool IsSequential() const override { return record.sequential; }
  void ReadSequential(std::uint32_t position, std::int32_t length, std::int32_t& delivered,
                      void* destination) const override {
    // Logs the length asked for, not the length delivered.
    record.calls.push_back(io_test::ReadSequential(position, length));
    delivered = static_cast<std::int32_t>(record.Deliverable(position, length));
    if (delivered > 0) record.ReadAt(position, delivered, destination);
  }

  // Mutable because the const reads and the size query append to the call list.
  mutable PortRecord record;
};

// Takes 64-bit positions. Size queries and size changes are not logged here, and a size change
// leaves the content alone.
class RecordingPortEx : public Korrin::CPortEx {
public:
  RecordingPortEx() : CPortEx(Korrin::kAccessMode_ReadWrite, 0) {}

  ResultCode Size(unsigned long long) override { return 0; }
  unsigned long long Size() const override { return record.content.size(); }
  ResultCode Close() override {
    record.calls.push_back(io_test::Close());
    return 0;
  }
  ResultCode Read(unsigned long long position, std::int32_t length,
                  void* destination) const override {
    record.calls.push_back(io_test::Read(position, length));
    // Reads see just what the test put into the content, never what was written through this port.
    return record.ReadAt(position, length, destination);
  }
  // Records without storing: positions beyond 4 GiB need no memory behind them.
  ResultCode Write(unsigned long long position, std::int32_t length, const void*) override {
    record.calls.push_back(io_test::Write(position, length));
    return record.writeResult;
  }
  ResultCode Flush() override {
    record.calls.push_back(io_test::Flush());
    return 0;
  }

  mutable PortRecord record;
};

}  // namespace io_test
