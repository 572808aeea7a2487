// A written BMP file decoded by stb_image into its size and pixels.
#include "image_decoding.h"

#include <stb_image.h>

#include <cstddef>

namespace writers_test {

// Decodes an image held in memory into pixels with the requested number of channels, whatever the
// file itself has. A null result becomes the reason text with decoded left false; otherwise the
// pixels are copied before stb_image's own buffer is freed.
DecodedImage DecodeImage(const std::vector<unsigned char>& file, int channels) {
  DecodedImage image;
  int channelsInFile = 0;
  unsigned char* pixels =
      stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &image.width, &image.height,
                            &channelsInFile, channels);
  if (pixels == nullptr) {
    image.error = stbi_failure_reason();
    return image;
  }
  image.decoded = true;
  const auto count = static_cast<std::size_t>(image.width) *
                     static_cast<std::size_t>(image.height) * static_cast<std::size_t>(channels);
  image.pixels.assign(pixels, pixels + count);
  stbi_image_free(pixels);
  return image;
}

}  // namespace writers_test
