// The single translation unit that compiles the stb libraries the renderer
// uses, so no prebuilt stb library is needed (the web build has none).
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
