// The Vorbis decoder the tests check the compressed loops with (Debian's libstb-dev
// header, compiled once here).
#include <stb/stb_vorbis.h>
