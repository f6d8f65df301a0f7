/* Every stb implementation the game uses, compiled once. stb_vorbis comes last: it
   defines the macros L, C and R, which break other headers, so everywhere else it is
   included with STB_VORBIS_HEADER_ONLY. */
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG /* the atlas pages */
#include <stb_image.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION /* the desktop's screenshots */
#include <stb_image_write.h>
#include <stb_vorbis.h> /* the music and the ambience */
