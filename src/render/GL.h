/*
 * Gives the renderer one way to call OpenGL whether the functions are linked or looked up at run
 * time. SW_GL_DIRECT picks the route, and SW_GL_FUNCTIONS is the list from which the pointers are
 * declared here and defined and loaded in GL.cpp. Where pointers are used they start as null, so
 * Load has to succeed before the first GL call, and that includes ContextIsEs, which calls
 * glGetString and needs a current context.
 */
#pragma once

// The OpenGL entry points the renderer uses. Types and constants come from
// the OpenGL ES 3.0 header on every platform, so only the subset shared by
// desktop OpenGL 3.3 core, OpenGL ES 3.0 and WebGL 2 compiles. On the web the
// functions are linked directly; elsewhere they are loaded at run time into
// pointers named sw_glX, and the macros below let the code call glX.

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
// With 1 the pointers, their declarations and the renaming macros drop out, glX means the linked
// function itself, and Load answers true without touching its arguments.
#define SW_GL_DIRECT 1
#else
// Has to stand before the include, because the header looks at it while being read. At 0 it leaves
// out the function prototypes but still supplies the PFNGL...PROC pointer types that the list
// below needs. The code then refers to the sw_glX pointers and asks the linker for no GL function.
#define GL_GLES_PROTOTYPES 0
#include <GLES3/gl3.h>
// Defined as 0 and not left undefined, because the tests use #if on its value. A source that tests
// it must include this header first: an unknown name counts as 0 in #if, which would silently
// choose the pointer route on the web too.
#define SW_GL_DIRECT 0
#endif

#include <string>
#include <vector>

// Applies X to pairs of a pointer type and a GL name. X(PFNGLCLEARPROC, glClear) becomes an extern
// declaration of sw_glClear below, its null definition in GL.cpp, and a lookup of "glClear" in
// Load. A new function needs a line here and a matching #define further down; a web build expands
// neither, so it does not show that one was forgotten. The type must belong to the name, since
// Load casts whatever address it gets without a check. A name the loader cannot find makes Load
// answer false, so list what the renderer truly needs.
#define SW_GL_FUNCTIONS(X)                                       \
  X(PFNGLACTIVETEXTUREPROC, glActiveTexture)                     \
  X(PFNGLATTACHSHADERPROC, glAttachShader)                       \
  X(PFNGLBINDATTRIBLOCATIONPROC, glBindAttribLocation)           \
  X(PFNGLBINDBUFFERPROC, glBindBuffer)                           \
  X(PFNGLBINDFRAMEBUFFERPROC, glBindFramebuffer)                 \
  X(PFNGLBINDRENDERBUFFERPROC, glBindRenderbuffer)               \
  X(PFNGLBINDTEXTUREPROC, glBindTexture)                         \
  X(PFNGLBINDVERTEXARRAYPROC, glBindVertexArray)                 \
  X(PFNGLBLENDFUNCSEPARATEPROC, glBlendFuncSeparate)             \
  X(PFNGLBUFFERDATAPROC, glBufferData)                           \
  X(PFNGLBUFFERSUBDATAPROC, glBufferSubData)                     \
  X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, glCheckFramebufferStatus)   \
  X(PFNGLCLEARPROC, glClear)                                     \
  X(PFNGLCLEARCOLORPROC, glClearColor)                           \
  X(PFNGLCOMPILESHADERPROC, glCompileShader)                     \
  X(PFNGLCOPYTEXSUBIMAGE2DPROC, glCopyTexSubImage2D)             \
  X(PFNGLCREATEPROGRAMPROC, glCreateProgram)                     \
  X(PFNGLCREATESHADERPROC, glCreateShader)                       \
  X(PFNGLCULLFACEPROC, glCullFace)                               \
  X(PFNGLDELETEBUFFERSPROC, glDeleteBuffers)                     \
  X(PFNGLDELETEFRAMEBUFFERSPROC, glDeleteFramebuffers)           \
  X(PFNGLDELETEPROGRAMPROC, glDeleteProgram)                     \
  X(PFNGLDELETERENDERBUFFERSPROC, glDeleteRenderbuffers)         \
  X(PFNGLDELETESHADERPROC, glDeleteShader)                       \
  X(PFNGLDELETETEXTURESPROC, glDeleteTextures)                   \
  X(PFNGLDELETEVERTEXARRAYSPROC, glDeleteVertexArrays)           \
  X(PFNGLDEPTHFUNCPROC, glDepthFunc)                             \
  X(PFNGLDEPTHMASKPROC, glDepthMask)                             \
  X(PFNGLDISABLEPROC, glDisable)                                 \
  X(PFNGLDRAWARRAYSPROC, glDrawArrays)                           \
  X(PFNGLDRAWELEMENTSPROC, glDrawElements)                       \
  X(PFNGLENABLEPROC, glEnable)                                   \
  X(PFNGLENABLEVERTEXATTRIBARRAYPROC, glEnableVertexAttribArray) \
  X(PFNGLFINISHPROC, glFinish)                                   \
  X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, glFramebufferRenderbuffer) \
  X(PFNGLFRAMEBUFFERTEXTURE2DPROC, glFramebufferTexture2D)       \
  X(PFNGLFRONTFACEPROC, glFrontFace)                             \
  X(PFNGLGENBUFFERSPROC, glGenBuffers)                           \
  X(PFNGLGENERATEMIPMAPPROC, glGenerateMipmap)                   \
  X(PFNGLGENFRAMEBUFFERSPROC, glGenFramebuffers)                 \
  X(PFNGLGENRENDERBUFFERSPROC, glGenRenderbuffers)               \
  X(PFNGLGENTEXTURESPROC, glGenTextures)                         \
  X(PFNGLGENVERTEXARRAYSPROC, glGenVertexArrays)                 \
  X(PFNGLGETERRORPROC, glGetError)                               \
  X(PFNGLGETINTEGERVPROC, glGetIntegerv)                         \
  X(PFNGLGETPROGRAMINFOLOGPROC, glGetProgramInfoLog)             \
  X(PFNGLGETPROGRAMIVPROC, glGetProgramiv)                       \
  X(PFNGLGETSHADERINFOLOGPROC, glGetShaderInfoLog)               \
  X(PFNGLGETSHADERIVPROC, glGetShaderiv)                         \
  X(PFNGLGETSTRINGPROC, glGetString)                             \
  X(PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation)           \
  X(PFNGLLINKPROGRAMPROC, glLinkProgram)                         \
  X(PFNGLPIXELSTOREIPROC, glPixelStorei)                         \
  X(PFNGLPOLYGONOFFSETPROC, glPolygonOffset)                     \
  X(PFNGLREADPIXELSPROC, glReadPixels)                           \
  X(PFNGLRENDERBUFFERSTORAGEPROC, glRenderbufferStorage)         \
  X(PFNGLSCISSORPROC, glScissor)                                 \
  X(PFNGLSHADERSOURCEPROC, glShaderSource)                       \
  X(PFNGLTEXIMAGE2DPROC, glTexImage2D)                           \
  X(PFNGLTEXPARAMETERIPROC, glTexParameteri)                     \
  X(PFNGLTEXSUBIMAGE2DPROC, glTexSubImage2D)                     \
  X(PFNGLUNIFORM1FPROC, glUniform1f)                             \
  X(PFNGLUNIFORM1IPROC, glUniform1i)                             \
  X(PFNGLUNIFORM2FPROC, glUniform2f)                             \
  X(PFNGLUNIFORM3FPROC, glUniform3f)                             \
  X(PFNGLUNIFORM4FPROC, glUniform4f)                             \
  X(PFNGLUNIFORMMATRIX3FVPROC, glUniformMatrix3fv)               \
  X(PFNGLUNIFORMMATRIX4FVPROC, glUniformMatrix4fv)               \
  X(PFNGLUSEPROGRAMPROC, glUseProgram)                           \
  X(PFNGLVERTEXATTRIBPOINTERPROC, glVertexAttribPointer)         \
  X(PFNGLVIEWPORTPROC, glViewport)

#if !SW_GL_DIRECT
// Declares without defining, so the sources that include this header share the one set of pointers
// in GL.cpp. The semicolon is part of the macro because the list puts nothing between its entries.
// The pointers sit outside the namespaces, as their definitions do, so the renamed calls find them
// from within sw and sw::gl alike.
#define SW_GL_DECLARE(type, name) extern type sw_##name;
// The #defines that follow repeat the names by hand, since a macro cannot produce further #define
// lines. They take no parameters, so glClear(mask) simply turns into sw_glClear(mask), a call
// through the pointer with its argument types still checked by the compiler. They replace whole
// names, which leaves sw_glClear itself untouched.
SW_GL_FUNCTIONS(SW_GL_DECLARE)
#undef SW_GL_DECLARE

#define glActiveTexture sw_glActiveTexture
#define glAttachShader sw_glAttachShader
#define glBindAttribLocation sw_glBindAttribLocation
#define glBindBuffer sw_glBindBuffer
#define glBindFramebuffer sw_glBindFramebuffer
#define glBindRenderbuffer sw_glBindRenderbuffer
#define glBindTexture sw_glBindTexture
#define glBindVertexArray sw_glBindVertexArray
#define glBlendFuncSeparate sw_glBlendFuncSeparate
#define glBufferData sw_glBufferData
#define glBufferSubData sw_glBufferSubData
#define glCheckFramebufferStatus sw_glCheckFramebufferStatus
#define glClear sw_glClear
#define glClearColor sw_glClearColor
#define glCompileShader sw_glCompileShader
#define glCopyTexSubImage2D sw_glCopyTexSubImage2D
#define glCreateProgram sw_glCreateProgram
#define glCreateShader sw_glCreateShader
#define glCullFace sw_glCullFace
#define glDeleteBuffers sw_glDeleteBuffers
#define glDeleteFramebuffers sw_glDeleteFramebuffers
#define glDeleteProgram sw_glDeleteProgram
#define glDeleteRenderbuffers sw_glDeleteRenderbuffers
#define glDeleteShader sw_glDeleteShader
#define glDeleteTextures sw_glDeleteTextures
#define glDeleteVertexArrays sw_glDeleteVertexArrays
#define glDepthFunc sw_glDepthFunc
#define glDepthMask sw_glDepthMask
#define glDisable sw_glDisable
#define glDrawArrays sw_glDrawArrays
#define glDrawElements sw_glDrawElements
#define glEnable sw_glEnable
#define glEnableVertexAttribArray sw_glEnableVertexAttribArray
#define glFinish sw_glFinish
#define glFramebufferRenderbuffer sw_glFramebufferRenderbuffer
#define glFramebufferTexture2D sw_glFramebufferTexture2D
#define glFrontFace sw_glFrontFace
#define glGenBuffers sw_glGenBuffers
#define glGenerateMipmap sw_glGenerateMipmap
#define glGenFramebuffers sw_glGenFramebuffers
#define glGenRenderbuffers sw_glGenRenderbuffers
#define glGenTextures sw_glGenTextures
#define glGenVertexArrays sw_glGenVertexArrays
#define glGetError sw_glGetError
#define glGetIntegerv sw_glGetIntegerv
#define glGetProgramInfoLog sw_glGetProgramInfoLog
#define glGetProgramiv sw_glGetProgramiv
#define glGetShaderInfoLog sw_glGetShaderInfoLog
#define glGetShaderiv sw_glGetShaderiv
#define glGetString sw_glGetString
#define glGetUniformLocation sw_glGetUniformLocation
#define glLinkProgram sw_glLinkProgram
#define glPixelStorei sw_glPixelStorei
#define glPolygonOffset sw_glPolygonOffset
#define glReadPixels sw_glReadPixels
#define glRenderbufferStorage sw_glRenderbufferStorage
#define glScissor sw_glScissor
#define glShaderSource sw_glShaderSource
#define glTexImage2D sw_glTexImage2D
#define glTexParameteri sw_glTexParameteri
#define glTexSubImage2D sw_glTexSubImage2D
#define glUniform1f sw_glUniform1f
#define glUniform1i sw_glUniform1i
#define glUniform2f sw_glUniform2f
#define glUniform3f sw_glUniform3f
#define glUniform4f sw_glUniform4f
#define glUniformMatrix3fv sw_glUniformMatrix3fv
#define glUniformMatrix4fv sw_glUniformMatrix4fv
#define glUseProgram sw_glUseProgram
#define glVertexAttribPointer sw_glVertexAttribPointer
#define glViewport sw_glViewport
#endif

namespace sw::gl {

using ProcLoader = void* (*)(const char* name);

// Fills the entry points through the platform's loader (SDL_GL_GetProcAddress,
// eglGetProcAddress, ...). Answers false and lists the names it could not find
// when any is missing; with direct linking it has nothing to do.
bool Load(ProcLoader loader, std::vector<std::string>* missing = nullptr);

// True when the current context is OpenGL ES or WebGL (its version string
// starts with "OpenGL ES"), which selects the shading-language version line.
bool ContextIsEs();

}  // namespace sw::gl
