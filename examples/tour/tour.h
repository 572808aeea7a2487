// The tour's steps. Each family's file registers its steps with ZAVO_TOUR_STEP; the tour runs
// them in the order of their numbers.
#pragma once

#include <filesystem>
#include <string>

#include "ostrum/types.h"

namespace tour {

struct Context {
  std::filesystem::path root;  // a fresh folder for everything the tour writes
  std::u16string libraryRoot;  // the same in the library's path form, with a trailing '\'
};

using StepFunction = void (*)(Context& context);

struct StepRegistration {
  StepRegistration(int order, const char* title, StepFunction run);
};

// Text for printing: UTF-16 to UTF-8 bytes.
std::string Printable(const String16& text);
std::string Printable(const String8& text);

}  // namespace tour

#define ZAVO_TOUR_CONCAT_INNER(a, b) a##b
#define ZAVO_TOUR_CONCAT(a, b) ZAVO_TOUR_CONCAT_INNER(a, b)
#define ZAVO_TOUR_STEP(order, title, function)                                               \
  static const ::tour::StepRegistration ZAVO_TOUR_CONCAT(tour_step_, __LINE__)(order, title, \
                                                                               function)
