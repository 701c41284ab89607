#include "engine/core/Math.h"

namespace rr {

namespace {
// Sine and cosine of half the angle. Most poses turn a bone about one or two of its axes only: a
// zero angle needs no trigonometry.
void HalfTurn(float degrees, float& s, float& c) {
  if (degrees == 0) {
    s = 0;
    c = 1;
    return;
  }
  const float half = degrees * Mathf::Deg2Rad * 0.5f;
  s = std::sin(half);
  c = std::cos(half);
}
}  // namespace

Quaternion Quat::Euler(float x, float y, float z) {
  float sx, cx, sy, cy, sz, cz;
  HalfTurn(x, sx, cx);
  HalfTurn(y, sy, cy);
  HalfTurn(z, sz, cz);
  // qy * qx * qz multiplied out, leaving out the terms that are zero (animation samples this for
  // every bone of every racer each frame).
  const float w = cy * cx, i = cy * sx, j = sy * cx, k = -sy * sx;  // qy * qx
  return Quaternion(w * cz - k * sz, i * cz + j * sz, j * cz - i * sz, w * sz + k * cz);
}

Vector3 Quat::EulerAngles(const Quaternion& q) {
  // R = Ry * Rx * Rz; read the angles back from its matrix.
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // glm is column-major: m[col][row].
  float sx = -m[2][1];
  sx = std::clamp(sx, -1.f, 1.f);
  float x = std::asin(sx);
  float y, z;
  if (std::fabs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  auto wrap = [](float deg) {
    deg = std::fmod(deg, 360.f);
    if (deg < 0) deg += 360.f;
    if (deg >= 360.f - 1e-4f) deg = 0;
    return deg;
  };
  return {wrap(x * Mathf::Rad2Deg), wrap(y * Mathf::Rad2Deg), wrap(z * Mathf::Rad2Deg)};
}

Quaternion Quat::AngleAxis(float degrees, const Vector3& axis) {
  return glm::angleAxis(degrees * Mathf::Deg2Rad, Vec::Normalized(axis));
}

Quaternion Quat::LookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 f = Vec::Normalized(forward);
  if (glm::length(f) < 1e-6f) return identity;
  Vector3 r = glm::cross(up, f);
  if (glm::length(r) < 1e-6f) r = glm::cross(Vector3(0, 0, 1), f);
  if (glm::length(r) < 1e-6f) r = Vector3(1, 0, 0);
  r = glm::normalize(r);
  Vector3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);
  return glm::normalize(glm::quat_cast(m));
}

Quaternion Quat::Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return glm::slerp(a, b, Mathf::Clamp01(t));
}

float Quat::Angle(const Quaternion& a, const Quaternion& b) {
  float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
  d = std::min(d, 1.f);
  return 2.f * std::acos(d) * Mathf::Rad2Deg;
}

Quaternion Quat::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle <= 1e-4f) return to;
  return glm::slerp(from, to, std::min(1.f, maxDegrees / angle));
}

float Vec::Angle(const Vector3& a, const Vector3& b) {
  float den = glm::length(a) * glm::length(b);
  if (den < 1e-12f) return 0;
  return std::acos(std::clamp(glm::dot(a, b) / den, -1.f, 1.f)) * Mathf::Rad2Deg;
}

}  // namespace rr
