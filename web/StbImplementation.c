/* The stb decoders and writers the engine uses, compiled once for the browser build (the
   desktop build links Debian's libstb, which holds the same implementations). */
#define STB_IMAGE_IMPLEMENTATION
#include "stb_image.h"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb_image_write.h"
#define STB_TRUETYPE_IMPLEMENTATION
#include "stb_truetype.h"
#include "stb_vorbis.h"
