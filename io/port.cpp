// What the two port families give every port: its mode and ownership, a Flush that does
// nothing, and random access.
#include "zavo/io/ports.h"

namespace Korrin {

CPort::CPort(AccessMode mode, unsigned char ownsResource)
    : mode_(mode), ownsResource_(ownsResource) {}

CPort::~CPort() = default;

ResultCode CPort::Flush() { return 0; }

bool CPort::IsSequential() const { return false; }

void CPort::ReadSequential(std::uint32_t position, std::int32_t length, std::int32_t& delivered,
                           void* destination) const {
  Read(position, length, destination);
  delivered = length;
}

CPortEx::CPortEx(AccessMode mode, unsigned char ownsResource)
    : mode_(mode), ownsResource_(ownsResource) {}

CPortEx::~CPortEx() = default;

ResultCode CPortEx::Flush() { return 0; }

bool CPortEx::IsSequential() const { return false; }

void CPortEx::ReadSequential(unsigned long long position, std::int32_t length,
                             unsigned long long& delivered, void* destination) const {
  Read(position, length, destination);
  delivered = static_cast<unsigned long long>(static_cast<long long>(length));
}

}  // namespace Korrin
