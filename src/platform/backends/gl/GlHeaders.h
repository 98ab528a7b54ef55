#pragma once
// The GL entry points, straight from the system's libGL: no loader. Only the
// renderer's own .cpp files include this; the calls used stay within what
// OpenGL ES 3.0 also has, so the same code serves a phone's context.

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
