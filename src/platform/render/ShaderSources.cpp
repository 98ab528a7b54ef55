#include "platform/render/ShaderSources.h"

namespace velmo::platform::shaders {

// The bend, shared by every world-space pass: the same formula as
// CurvedWorld::BendViewPoint, in view space where +z is forward.
#define VELMO_BEND_GLSL                                 \
  "uniform vec2 uBend;\n"                               \
  "uniform float uBendScale;\n"                         \
  "vec4 Bend(vec4 view) {\n"                            \
  "  float d = max(view.z, 0.0);\n"                     \
  "  float k = uBendScale * d * d;\n"                   \
  "  view.x += uBend.x * k;\n"                          \
  "  view.y -= uBend.y * k;\n"                          \
  "  return view;\n"                                    \
  "}\n"

// The sky's colour seen along a world direction, shared by the sky and the
// fog of the world pass.
#define VELMO_SKY_GLSL                                                   \
  "uniform vec3 uSkyTop;\n"                                              \
  "uniform vec3 uSkyHorizon;\n"                                          \
  "uniform vec3 uSkyBelow;\n"                                            \
  "uniform vec3 uSkyUp;\n"                                               \
  "vec3 Sky(vec3 direction) {\n"                                         \
  "  float e = dot(normalize(direction), uSkyUp);\n"                     \
  "  vec3 above = mix(uSkyHorizon, uSkyTop, smoothstep(0.0, 0.3, e));\n" \
  "  vec3 below = mix(uSkyHorizon, uSkyBelow, smoothstep(0.0, 0.3, -e));\n" \
  "  return e >= 0.0 ? above : below;\n"                                 \
  "}\n"

// A triangle over the whole view; each corner carries its ray into the world
// (uRay* are the camera's axes scaled to the view's half extents).
const char* const kSkyVertex = R"(
uniform vec3 uRayRight;
uniform vec3 uRayUp;
uniform vec3 uRayForward;
out vec3 vRay;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vec2 ndc = corner * 2.0 - 1.0;
  vRay = uRayForward + ndc.x * uRayRight + ndc.y * uRayUp;
  gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

const char* const kSkyFragment = VELMO_SKY_GLSL R"(
in vec3 vRay;
out vec4 fragColor;
void main() {
  fragColor = vec4(Sky(vRay), 1.0);
}
)";

// The fog's colour is the sky's behind each vertex: it changes slowly across a
// triangle, and where fog is thick triangles are small.
const char* const kWorldVertex = VELMO_BEND_GLSL VELMO_SKY_GLSL R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uView;
uniform mat4 uProjection;
uniform vec4 uUvTransform;
uniform vec3 uCameraPosition;
out vec3 vNormal;
out vec2 vUv;
out float vDistance;
out vec3 vFogColor;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vec4 view = Bend(uView * world);
  gl_Position = uProjection * view;
  vNormal = mat3(model) * aNormal;
  vUv = aUv * uUvTransform.xy + uUvTransform.zw;
  vDistance = length(view.xyz);
  vFogColor = Sky(world.xyz - uCameraPosition);
}
)";

const char* const kWorldFragment = R"(
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec2 uFogRange;
uniform float uUnlit;
in vec3 vNormal;
in vec2 vUv;
in float vDistance;
in vec3 vFogColor;
out vec4 fragColor;
void main() {
  vec4 base = uColor * texture(uTexture, vUv);
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, -uLightDirection), 0.0);
  // Hemisphere ambient: faces looking down get a darker share.
  vec3 ambient = uAmbient * mix(0.55, 1.0, n.y * 0.5 + 0.5);
  vec3 lit = base.rgb * (ambient + uLightColor * diffuse);
  vec3 color = mix(lit, base.rgb, uUnlit);
  float fog = clamp((vDistance - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
  fragColor = vec4(mix(color, vFogColor, fog), 1.0);
}
)";

const char* const kSpriteVertex = VELMO_BEND_GLSL R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uView;
uniform mat4 uProjection;
out vec2 vCorner;
out vec4 vColor;
void main() {
  gl_Position = uProjection * Bend(uView * vec4(aPosition, 1.0));
  vCorner = aCorner;
  vColor = aColor;
}
)";

const char* const kSpriteFragment = R"(
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float edge = 1.0 - smoothstep(0.35, 1.0, length(vCorner));
  fragColor = vec4(vColor.rgb, vColor.a * edge);
}
)";

const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uCanvas;
out vec2 vUv;
out vec4 vColor;
void main() {
  gl_Position = vec4(aPosition.x / uCanvas.x * 2.0 - 1.0, 1.0 - aPosition.y / uCanvas.y * 2.0, 0.0, 1.0);
  vUv = aUv;
  vColor = aColor;
}
)";

const char* const kUiFragment = R"(
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
  fragColor = vec4(vColor.rgb, vColor.a * texture(uTexture, vUv).r);
}
)";

// A mesh in the interface: placed in canvas pixels with y up (one instance
// matrix, UiDrawList::MeshDraw::Placement), lit by a studio light from the
// upper left in front, with a highlight and a soft rim so it reads as round.
const char* const kUiMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform vec2 uCanvas;
uniform float uDepthScale;
uniform vec4 uUvTransform;
out vec3 vNormal;
out vec2 vUv;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 p = model * vec4(aPosition, 1.0);
  gl_Position = vec4(p.x / uCanvas.x * 2.0 - 1.0, 1.0 + p.y / uCanvas.y * 2.0, p.z * uDepthScale, 1.0);
  vNormal = mat3(model) * aNormal;
  vUv = aUv * uUvTransform.xy + uUvTransform.zw;
}
)";

const char* const kUiMeshFragment = R"(
uniform sampler2D uTexture;
uniform vec4 uColor;
in vec3 vNormal;
in vec2 vUv;
out vec4 fragColor;
void main() {
  vec4 base = uColor * texture(uTexture, vUv);
  vec3 n = normalize(vNormal);
  vec3 toLight = normalize(vec3(-0.45, 0.6, -0.65));
  vec3 toEye = vec3(0.0, 0.0, -1.0);
  float diffuse = max(dot(n, toLight), 0.0);
  float highlight = pow(max(dot(n, normalize(toLight + toEye)), 0.0), 40.0) * 0.5;
  float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * 0.2;
  vec3 ambient = vec3(0.42) * mix(0.75, 1.0, n.y * 0.5 + 0.5);
  fragColor = vec4(base.rgb * (ambient + 0.72 * diffuse) + vec3(highlight + rim), base.a);
}
)";

#undef VELMO_BEND_GLSL
#undef VELMO_SKY_GLSL

}  // namespace velmo::platform::shaders
