// The GL entry points the renderer uses, all from OpenGL ES 2.0, loaded by name through
// the caller's loader (no GL library is linked, so one binary runs on whatever context
// the backend made). Private to rt_gfx_gl.
#pragma once

// Gathers the GL functions the renderer calls into one struct of pointers, driven by a single
// macro list that is expanded once to declare the members and once more to load them. The pointers
// start null and are usable only after load has returned true. The define must stand before the GL
// header: with 0 the header gives types and constants but no function prototypes, so a call that
// does not go through an api object fails to compile instead of failing at link time.
#define GL_GLES_PROTOTYPES 0
#include <GLES2/gl2.h>

#include "runtime/gfx/gl/gl_renderer.hpp"

namespace rt::gfx::gl {

// X(name, PFN type) for every function used.
#define SNOW_GL_FUNCTIONS(X)                                       \
    X(glActiveTexture, PFNGLACTIVETEXTUREPROC)                     \
    X(glAttachShader, PFNGLATTACHSHADERPROC)                       \
    X(glBindAttribLocation, PFNGLBINDATTRIBLOCATIONPROC)           \
    X(glBindBuffer, PFNGLBINDBUFFERPROC)                           \
    X(glBindFramebuffer, PFNGLBINDFRAMEBUFFERPROC)                 \
    X(glBindTexture, PFNGLBINDTEXTUREPROC)                         \
    X(glBlendFuncSeparate, PFNGLBLENDFUNCSEPARATEPROC)             \
    X(glBufferData, PFNGLBUFFERDATAPROC)                           \
    X(glBufferSubData, PFNGLBUFFERSUBDATAPROC)                     \
    X(glCheckFramebufferStatus, PFNGLCHECKFRAMEBUFFERSTATUSPROC)   \
    X(glClear, PFNGLCLEARPROC)                                     \
    X(glClearColor, PFNGLCLEARCOLORPROC)                           \
    X(glCompileShader, PFNGLCOMPILESHADERPROC)                     \
    X(glCreateProgram, PFNGLCREATEPROGRAMPROC)                     \
    X(glCreateShader, PFNGLCREATESHADERPROC)                       \
    X(glDeleteBuffers, PFNGLDELETEBUFFERSPROC)                     \
    X(glDeleteFramebuffers, PFNGLDELETEFRAMEBUFFERSPROC)           \
    X(glDeleteProgram, PFNGLDELETEPROGRAMPROC)                     \
    X(glDeleteShader, PFNGLDELETESHADERPROC)                       \
    X(glDeleteTextures, PFNGLDELETETEXTURESPROC)                   \
    X(glDisable, PFNGLDISABLEPROC)                                 \
    X(glDrawElements, PFNGLDRAWELEMENTSPROC)                       \
    X(glEnable, PFNGLENABLEPROC)                                   \
    X(glEnableVertexAttribArray, PFNGLENABLEVERTEXATTRIBARRAYPROC) \
    X(glFramebufferTexture2D, PFNGLFRAMEBUFFERTEXTURE2DPROC)       \
    X(glGenBuffers, PFNGLGENBUFFERSPROC)                           \
    X(glGenerateMipmap, PFNGLGENERATEMIPMAPPROC)                   \
    X(glGenFramebuffers, PFNGLGENFRAMEBUFFERSPROC)                 \
    X(glGenTextures, PFNGLGENTEXTURESPROC)                         \
    X(glGetIntegerv, PFNGLGETINTEGERVPROC)                         \
    X(glGetProgramInfoLog, PFNGLGETPROGRAMINFOLOGPROC)             \
    X(glGetProgramiv, PFNGLGETPROGRAMIVPROC)                       \
    X(glGetShaderInfoLog, PFNGLGETSHADERINFOLOGPROC)               \
    X(glGetShaderiv, PFNGLGETSHADERIVPROC)                         \
    X(glGetString, PFNGLGETSTRINGPROC)                             \
    X(glGetUniformLocation, PFNGLGETUNIFORMLOCATIONPROC)           \
    X(glLinkProgram, PFNGLLINKPROGRAMPROC)                         \
    X(glPixelStorei, PFNGLPIXELSTOREIPROC)                         \
    X(glReadPixels, PFNGLREADPIXELSPROC)                           \
    X(glScissor, PFNGLSCISSORPROC)                                 \
    X(glShaderSource, PFNGLSHADERSOURCEPROC)                       \
    X(glTexImage2D, PFNGLTEXIMAGE2DPROC)                           \
    X(glTexParameteri, PFNGLTEXPARAMETERIPROC)                     \
    X(glUniform1i, PFNGLUNIFORM1IPROC)                             \
    X(glUniform4f, PFNGLUNIFORM4FPROC)                             \
    X(glUseProgram, PFNGLUSEPROGRAMPROC)                           \
    X(glVertexAttribPointer, PFNGLVERTEXATTRIBPOINTERPROC)         \
    X(glViewport, PFNGLVIEWPORTPROC)

// Each member has the exact name of its GL function, since load turns the member's name into the
// string it asks the loader for. To use another function, add one X line with its pointer type;
// the member and its loading follow from that. A function listed there is required, and its
// absence makes load fail.
struct api {
// For glClear this gives "PFNGLCLEARPROC glClear = nullptr;", so a pointer that was not loaded is
// a plain null and can be tested.
#define SNOW_GL_MEMBER(name, type) type name = nullptr;
    SNOW_GL_FUNCTIONS(SNOW_GL_MEMBER)
#undef SNOW_GL_MEMBER
    // Desktop core contexts need a bound vertex array object; ES 2 has none. Optional.
    void(GL_APIENTRYP glGenVertexArrays)(GLsizei, GLuint*) = nullptr;
    // The ES 2 header has no pointer types for this pair, so they are spelled out here;
    // GL_APIENTRYP supplies the calling convention and the asterisk. Test both for null before
    // calling them.
    void(GL_APIENTRYP glBindVertexArray)(GLuint) = nullptr;

    // Loads every function; on failure names the first one missing.
    bool load(gl_proc_loader loader, const char** missing);
};

}  // namespace rt::gfx::gl
