#pragma once
// GLSL for the four passes: the sky, the curved lit world, soft sprites
// (particles and the blob shadow) and the flat user interface.

namespace velmo::platform::shaders {

extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kWorldVertex;
extern const char* const kWorldFragment;
extern const char* const kSpriteVertex;
extern const char* const kSpriteFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace velmo::platform::shaders
