/*
 * Holds the GLSL for three programs: lit meshes, depth-only shadow casting and the sky gradient.
 * The lit and depth programs read the same vertex arrays and instance matrices, so their attribute
 * locations must agree with each other and with the renderer's setup.
 */
#pragma once
// Shader bodies (the #version line is added by gl::Program). Attributes: 0 position, 1 normal,
// 2 uv, 3..6 the instance's model matrix columns.

namespace rr::shaders {

// With a scale of (2, 1, 1) the first column's squared length is 4, so a normal's x is divided by
// 4 and then doubled by the matrix, ending at half. The result is not unit length; the fragment
// stage normalises it.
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
  vUv = aUv;
  vLightPos = uLightViewProj * world;
  gl_Position = uViewProj * world;
}
)";

// ShadowFactor averages four depth comparisons around the point, and anything outside the map
// counts as lit. If three of four pass, the factor is 0.75, and a strength of 0.5 softens it to
// 0.875. Surfaces facing away from the light skip the lookup, having no direct light to lose.
// Ambient runs from 0.6 of its value on downward faces to full on upward ones.
inline const char* kLitFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in vec4 vLightPos;
uniform vec4 uColor;
uniform vec3 uEmissive;
uniform sampler2D uTex;
uniform sampler2D uShadow;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uShadowStrength;
uniform int uLit;
layout(location = 0) out vec4 fragColor;
float ShadowFactor() {
  vec3 p = vLightPos.xyz / vLightPos.w * 0.5 + 0.5;
  if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
  vec2 texel = 1.0 / vec2(textureSize(uShadow, 0));
  float lit = 0.0;
  for (int i = 0; i < 4; ++i) {
    vec2 o = vec2(float(i % 2) - 0.5, float(i / 2) - 0.5) * texel;
    lit += (p.z - 0.002 <= texture(uShadow, p.xy + o).r) ? 1.0 : 0.0;
  }
  return lit * 0.25;
}
void main() {
  vec4 albedo = uColor * texture(uTex, vUv);
  if (uLit == 0) {
    fragColor = vec4(albedo.rgb + uEmissive, albedo.a);
    return;
  }
  vec3 n = normalize(vNormal);
  float ndl = max(dot(n, -uLightDir), 0.0);
  float shadow = ndl > 0.0 ? mix(1.0, ShadowFactor(), uShadowStrength) : 1.0;
  vec3 ambient = uAmbient * (0.8 + 0.2 * n.y);
  vec3 rgb = albedo.rgb * (ambient + uLightColor * ndl * shadow) + uEmissive;
  fragColor = vec4(rgb, albedo.a);
}
)";

inline const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 3) in vec4 aM0;
layout(location = 4) in vec4 aM1;
layout(location = 5) in vec4 aM2;
layout(location = 6) in vec4 aM3;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * mat4(aM0, aM1, aM2, aM3) * vec4(aPos, 1.0); }
)";

// Empty because the depth value is written without any help from the shader.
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

// Unprojects the pixel to the far plane and subtracts the eye to get the view direction. The
// exponents below one make colours change fastest near the horizon: at a dir.y of 0.1 the mix is
// already about 25% towards the top colour.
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
