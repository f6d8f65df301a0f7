/* stb_image_write, compiled once for the screenshots. */
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
