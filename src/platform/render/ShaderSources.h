#pragma once
// GLSL for the passes: the sky, the curved lit world, soft sprites (particles
// and the blob shadow), the flat user interface and the meshes it shows.

namespace velmo::platform::shaders {

extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kWorldVertex;
extern const char* const kWorldFragment;
extern const char* const kSpriteVertex;
extern const char* const kSpriteFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;
extern const char* const kUiMeshVertex;
extern const char* const kUiMeshFragment;

}  // namespace velmo::platform::shaders
