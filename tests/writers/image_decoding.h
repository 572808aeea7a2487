// BMP files as stb_image decodes them: an independent check of the headers and rows.
#pragma once

#include <string>
#include <vector>

namespace writers_test {

struct DecodedImage {
  bool decoded = false;
  std::string error;  // stb_image's reason when it refused the file
  int width = 0;
  int height = 0;
  std::vector<unsigned char> pixels;  // top row first, `channels` bytes a pixel, RGB(A) order
};

DecodedImage DecodeImage(const std::vector<unsigned char>& file, int channels);

}  // namespace writers_test
