// The library's base for the hidden implementation objects of its public classes.
#pragma once

#include "zavo/export.h"

namespace Zavo {

// An empty polymorphic base: implementation objects derive from it so that every one of them
// can be destroyed through it.
class ZAVO_API Impl {
public:
  Impl() = default;
  // Nothing to copy.
  Impl(const Impl&) = default;
  // Nothing to copy.
  Impl& operator=(const Impl&) = default;
  virtual ~Impl();
};

}  // namespace Zavo
