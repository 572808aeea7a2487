// The single-line and MIME layouts on every path against the reference text with its line
// breaks taken out and, for MIME, put back after every 76 characters.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "strings/base64_kernels.h"
#include "strings/base64_layouts.h"

namespace {

using namespace Korrin::base64;

// Every path with a line kernel of its own, where the processor runs it.
std::vector<sys::VectorPath> RunnablePaths() {
  std::vector<sys::VectorPath> paths;
  for (const sys::VectorPath path : {sys::VectorPath::kPortable, sys::VectorPath::kAvx2,
                                     sys::VectorPath::kAvx512, sys::VectorPath::kNeon}) {
    if (sys::CanRun(path)) paths.push_back(path);
  }
  return paths;
}

String16 Unbroken(const String16& text) {
  String16 characters;
  for (const char16_t unit : text) {
    if (unit != u'\r' && unit != u'\n') characters += unit;
  }
  return characters;
}

String16 InMimeLines(const String16& characters) {
  String16 text;
  for (std::size_t start = 0; start < characters.size(); start += 76) {
    if (start != 0) text += u"\r\n";
    text += characters.substr(start, 76);
  }
  return text;
}

TEST(Base64Layouts, EachPathGivesTheReferenceCharactersInEachLayout) {
  std::mt19937 random(5);
  // Every length over the first lines, then lengths around whole lines further on.
  std::vector<std::size_t> sizes;
  for (std::size_t size = 0; size <= 400; ++size) sizes.push_back(size);
  for (std::size_t lines = 20; lines <= 80; lines += 30) {
    for (std::size_t size = lines * 57 - 3; size <= lines * 57 + 3; ++size) sizes.push_back(size);
  }
  for (const std::size_t size : sizes) {
    std::vector<unsigned char> bytes(size);
    for (unsigned char& byte : bytes) byte = static_cast<unsigned char>(random());
    const String16 characters = Unbroken(ReferenceEncode(bytes));
    const String16 mime = InMimeLines(characters);
    for (const sys::VectorPath path : RunnablePaths()) {
      ASSERT_EQ(EncodeInLayout(bytes.data(), size, Layout::kSingleLine, path), characters)
          << size << " bytes, " << sys::VectorPathName(path);
      ASSERT_EQ(EncodeInLayout(bytes.data(), size, Layout::kMime, path), mime)
          << size << " bytes, " << sys::VectorPathName(path);
    }
  }
}

}  // namespace
