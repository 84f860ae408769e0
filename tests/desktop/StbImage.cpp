// The PNG reader the smoke test checks screenshots with.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
