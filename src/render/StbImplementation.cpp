// The single translation unit that compiles the stb library the renderer
// uses (screenshots), so no prebuilt stb library is needed (the web build has none).
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
