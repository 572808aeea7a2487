/* stb_image's decoder for the Windows build, which Debian's libstb does not provide: the
   header compiles its definitions into the one file that asks for them. */
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
