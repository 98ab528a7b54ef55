#pragma once
// The GL entry points, straight from the platform's GL library: no loader.
// Only the renderer's own .cpp files include this; the calls used stay within
// what OpenGL ES 3.0 also has, so the same code serves a phone's context and
// WebGL 2. The build says which header set the platform has (VELMO_GL_ES3).

#if defined(VELMO_GL_ES3)
#include <GLES3/gl3.h>
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
#endif
