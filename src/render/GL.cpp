/*
 * Defines the function pointers that the header declares and fills them by name through the
 * platform's loader.
 */
#include "render/GL.h"

#include <cstring>

#if !SW_GL_DIRECT
#define SW_GL_DEFINE(type, name) type sw_##name = nullptr;
SW_GL_FUNCTIONS(SW_GL_DEFINE)
#undef SW_GL_DEFINE
#endif

namespace sw::gl {

bool Load(ProcLoader loader, std::vector<std::string>* missing) {
#if SW_GL_DIRECT
  (void)loader;
  (void)missing;
  return true;
#else
  bool ok = true;
// The name is used just with # and ##, which keep it unexpanded, so the loader gets "glClear"
// although the header makes glClear a macro.
#define SW_GL_LOAD(type, name)                       \
  sw_##name = reinterpret_cast<type>(loader(#name)); \
  if (!sw_##name) {                                  \
    ok = false;                                      \
    if (missing) missing->push_back(#name);          \
  }
  SW_GL_FUNCTIONS(SW_GL_LOAD)
#undef SW_GL_LOAD
  return ok;
#endif
}

bool ContextIsEs() {
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  return version && std::strncmp(version, "OpenGL ES", 9) == 0;
}

}  // namespace sw::gl
