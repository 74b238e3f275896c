#pragma once

// The GL entry points the renderer uses, declared by the core-profile header and resolved by GLVND at link
// time; in the browser WebGL2 serves them under the OpenGL ES 3.0 header. Only the subset shared with
// OpenGL ES 3.0 is called, so the renderer ports to phones unchanged.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#endif
