#pragma once

// The GL entry points the renderer uses, declared by the core-profile header and resolved by GLVND at link
// time. Only the subset shared with OpenGL ES 3.0 is called, so the renderer ports to phones unchanged.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
