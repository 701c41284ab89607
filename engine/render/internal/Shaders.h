/*
 * Supplies the GLSL for three programs: lit surfaces, a depth-only pass and a gradient sky. The
 * lit and depth vertex shaders read the same position and model matrix attributes and apply
 * uLightViewProj alike, so depth written by one can be compared with vLightPos in the other. The
 * lit fragment shader blends an optional pattern into the albedo, lights it, adds rim and emissive
 * light, then mixes in fog. Its surface, pattern and emissive colours arrive in sRGB, while light,
 * ambient, rim and fog colours must already be linear. The sky writes its colours unconverted.
 */
#pragma once
// Shader bodies (the #version line is added by gl::Program). Attributes: 0 position, 1 normal,
// 2 uv, 3..6 the instance's model matrix columns.

namespace rr::shaders {

// The columns of the model matrix hold the scaled axes, so their squared lengths are the squared
// scales. With a scale of (2, 1, 1), column 0 has squared length 4: the normal's x is multiplied
// by 1/4 here and by 2 through m, which gives the 1/2 that a stretched surface needs. The result
// is not of unit length, so the fragment shader normalises it. The shortcut fails for sheared
// matrices, and a scale of zero on an axis divides by zero. In vObject the same scale turns a
// local x of 0.5 into 1 metre, so patterns keep their size on stretched objects.
inline const char* kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aM0;
layout(location = 4) in vec4 aM1;
layout(location = 5) in vec4 aM2;
layout(location = 6) in vec4 aM3;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vNormal;
out vec3 vWorld;
out vec3 vObject;
out vec3 vObjectNormal;
out vec2 vUv;
out vec4 vLightPos;
void main() {
  mat4 model = mat4(aM0, aM1, aM2, aM3);
  vec4 world = model * vec4(aPos, 1.0);
  // For a translate-rotate-scale matrix M = R·S the normal matrix R·S⁻¹ equals M·S⁻², which
  // spares a matrix inverse per vertex.
  mat3 m = mat3(model);
  vec3 invScale2 = 1.0 / vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
  vNormal = m * (aNormal * invScale2);
  vWorld = world.xyz;
  // Object space in metres (scaled, not moved or turned): patterns that ride with the object.
  vObject = aPos * sqrt(vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])));
  // Which face a fragment is on, for those patterns, is the mesh's own: a turning piece keeps
  // its stripes on the faces they were painted on.
  vObjectNormal = aNormal;
  vUv = aUv;
  vLightPos = uLightViewProj * world;
  gl_Position = uViewProj * world;
}
)";

// Lighting happens in linear space: material and light colours are authored in sRGB, turned
// linear here and turned back at the end, so soft light falls off the way the eye expects
// instead of going muddy in the half-tones.
inline const char* kLitFragment = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec3 vObject;
in vec3 vObjectNormal;
in vec2 vUv;
in vec4 vLightPos;
uniform vec4 uColor;
uniform int uPattern;         // 0 none, 1 checker, 2 stripes, 3 tiles, 4 gradient
uniform vec4 uPatternColor;
uniform vec3 uPatternParams;  // scale (m), offset (m), 1 for object space
uniform vec3 uEmissive;
uniform sampler2D uTex;
uniform highp sampler2DShadow uShadow;
uniform vec3 uLightDir;
uniform vec3 uLightColor;     // linear, intensity included
uniform vec3 uAmbientSky;     // linear: light from above
uniform vec3 uAmbientGround;  // linear: bounce from below
uniform vec3 uEye;
uniform vec3 uFogColor;       // linear
uniform float uFogDensity;    // 1/m
uniform float uFogStart;      // m
uniform vec3 uRim;            // linear colour × strength
uniform float uShadowStrength;
uniform int uLit;
layout(location = 0) out vec4 fragColor;
vec3 ToLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }
vec3 ToSrgb(vec3 c) { return pow(max(c, vec3(0.0)), vec3(1.0 / 2.2)); }
// Bilinear depth comparisons (each one already blends a 2×2 texel block) give a soft edge.
float ShadowFactor(float ndl) {
  vec3 p = vLightPos.xyz / vLightPos.w * 0.5 + 0.5;
  if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
  vec2 texel = 1.0 / vec2(textureSize(uShadow, 0));
  float bias = 0.0008 + 0.0025 * (1.0 - ndl);
  // Four bilinear comparisons a texel and a half apart cover a 4×4 texel footprint.
  float z = p.z - bias;
  vec2 o = texel * 0.75;
  float lit = texture(uShadow, vec3(p.xy + vec2(-o.x, -o.y), z)) + texture(uShadow, vec3(p.xy + vec2(o.x, -o.y), z)) +
              texture(uShadow, vec3(p.xy + vec2(-o.x, o.y), z)) + texture(uShadow, vec3(p.xy + vec2(o.x, o.y), z));
  return lit * 0.25;
}
// Patterns are blended by how sharp they are on screen (fwidth), so they stay smooth close up
// and fade to their average far away instead of shimmering.
float PatternMix(vec3 worldNormal) {
  bool inObject = uPatternParams.z > 0.5;
  vec3 p = (inObject ? vObject : vWorld) / uPatternParams.x;
  vec3 n = inObject ? normalize(vObjectNormal) : worldNormal;
  // The two axes across the face: top and bottom faces use x and z, walls use the other pair.
  vec2 q = abs(n.y) > 0.5 ? p.xz : (abs(n.x) > 0.5 ? p.zy : p.xy);
  if (uPattern == 1) {
    vec2 w = fwidth(q) + 1e-4;
    vec2 s = clamp((abs(fract(q) - 0.5) - 0.25) / w + 0.5, 0.0, 1.0);
    float c = s.x + s.y - 2.0 * s.x * s.y;
    return mix(c, 0.5, clamp(max(w.x, w.y) * 1.5 - 0.5, 0.0, 1.0));
  }
  if (uPattern == 2) {
    float z = abs(n.y) > 0.5 ? p.z : q.x;
    float w = fwidth(z) + 1e-4;
    float c = clamp((abs(fract(z) - 0.5) - 0.25) / w + 0.5, 0.0, 1.0);
    return mix(c, 0.5, clamp(w * 1.5 - 0.5, 0.0, 1.0));
  }
  if (uPattern == 3) {
    vec2 w = fwidth(q) + 1e-4;
    vec2 d = abs(fract(q + 0.5) - 0.5);  // 0 on the grout line
    vec2 line = 1.0 - clamp((d - 0.018) / w, 0.0, 1.0);
    return max(line.x, line.y) * (1.0 - clamp(max(w.x, w.y) * 2.0 - 0.5, 0.0, 1.0));
  }
  if (uPattern == 4) return clamp(((inObject ? vObject.y : vWorld.y) - uPatternParams.y) / uPatternParams.x, 0.0, 1.0);
  return 0.0;
}
float FogAmount() {
  float d = max(length(vWorld - uEye) - uFogStart, 0.0) * uFogDensity;
  return 1.0 - exp(-d * d);
}
void main() {
  vec4 albedo = uColor * texture(uTex, vUv);
  if (uPattern != 0) albedo = mix(albedo, uPatternColor * texture(uTex, vUv), PatternMix(normalize(vNormal)));
  vec3 base = ToLinear(albedo.rgb);
  vec3 rgb;
  if (uLit == 0) {
    rgb = base + ToLinear(uEmissive);
  } else {
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uEye - vWorld);
    float ndl = max(dot(n, -uLightDir), 0.0);
    float shadow = ndl > 0.0 ? mix(1.0, ShadowFactor(ndl), uShadowStrength) : 1.0;
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    rgb = base * (ambient + uLightColor * ndl * shadow);
    // A soft light around the silhouette, stronger on the lit side, that lifts racers off the track.
    float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * (0.35 + 0.65 * shadow);
    rgb += uRim * rim * (0.5 + 0.5 * base);
    rgb += ToLinear(uEmissive);
  }
  rgb = mix(rgb, uFogColor, FogAmount());
  fragColor = vec4(ToSrgb(rgb), albedo.a);
}
)";

// The attribute locations match kLitVertex, so the same vertex arrays and instance data can serve
// both programs; normals and uvs are simply not read. A change to how the lit shader places a
// vertex has to be repeated here, or shadows would come away from the objects that cast them. Tiny
// depth differences between the two are absorbed by the bias in ShadowFactor.
inline const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 3) in vec4 aM0;
layout(location = 4) in vec4 aM1;
layout(location = 5) in vec4 aM2;
layout(location = 6) in vec4 aM3;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * mat4(aM0, aM1, aM2, aM3) * vec4(aPos, 1.0); }
)";

// No colour output is declared because the depth value is written without any help from the
// shader. No texture is sampled either, so a fully transparent texel still writes depth like a
// solid one.
inline const char* kDepthFragment = R"(
void main() {}
)";

// A screen-filling triangle; each pixel's view ray picks its colour from the gradient.
inline const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vNdc = p;
  gl_Position = vec4(p, 0.9999, 1.0);
}
)";

// Unprojects the pixel onto the far plane, divides by w and subtracts the eye to get a world-space
// direction. Splitting on the sign of dir.y keeps the base of pow from going negative, where its
// result is undefined, and both branches give uHorizon at 0, so there is no seam. Exponents below
// 1 make the colour leave the horizon quickly: at dir.y = 0.1 the mix is already about 0.25 of the
// way to uTop, and at -0.1 about 0.4 of the way to uBottom. For distant fog to blend into the
// horizon, uFogColor has to be the linear form of uHorizon.
inline const char* kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uEye;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
layout(location = 0) out vec4 fragColor;
void main() {
  vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - uEye);
  vec3 c = dir.y >= 0.0 ? mix(uHorizon, uTop, pow(dir.y, 0.6)) : mix(uHorizon, uBottom, pow(-dir.y, 0.4));
  fragColor = vec4(c, 1.0);
}
)";

}  // namespace rr::shaders
