/*
 * Turns the live particles of one world into a few instanced draws. Gather asks the active systems
 * for their instances, files them into groups by look and lays the groups end to end in packed_;
 * Upload copies that array into one vertex buffer; Draw walks the same groups and points the
 * shader attributes at each group's slice. They must run in that order, because a group's offset
 * and instance count describe the buffer only until the next Gather. Mesh geometry is uploaded
 * when a group first draws it and then kept until the pass is destroyed.
 */
#include "engine/render/internal/ParticlePass.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/internal/Gl.h"

namespace rr {

namespace {

// Attributes 3..5 carry the instance: position and size, rotation, colour.
const char* kBillboardVertex = R"(
layout(location = 3) in vec4 aPosSize;
layout(location = 4) in float aRotation;
layout(location = 5) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vUv;
out vec4 vColor;
void main() {
  vec2 corner = vec2(gl_VertexID == 1 || gl_VertexID == 3 ? 0.5 : -0.5, gl_VertexID >= 2 ? 0.5 : -0.5);
  float c = cos(aRotation), s = sin(aRotation);
  vec2 r = vec2(corner.x * c - corner.y * s, corner.x * s + corner.y * c) * aPosSize.w;
  vUv = corner + 0.5;
  vUv.y = 1.0 - vUv.y;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPosSize.xyz + uRight * r.x + uUp * r.y, 1.0);
}
)";
// On an opaque texel, an instance alpha of 1/255 (about 0.0039) falls under the cutoff and 2/255
// (about 0.0078) passes. Both blend modes weight the source by its alpha, so the dropped fragments
// would hardly have shown.
const char* kBillboardFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
layout(location = 0) out vec4 fragColor;
void main() {
  vec4 c = vColor * texture(uTex, vUv);
  if (c.a < 0.004) discard;
  fragColor = c;
}
)";
// Small meshes (confetti, pebbles) with a cheap fixed light from above so they read as solid.
const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec4 aPosSize;
layout(location = 4) in float aRotation;
layout(location = 5) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() {
  float c = cos(aRotation), s = sin(aRotation);
  // Tumble about a tilted axis: a turn about y, then about x by the same angle.
  mat3 ry = mat3(c, 0.0, -s, 0.0, 1.0, 0.0, s, 0.0, c);
  mat3 rx = mat3(1.0, 0.0, 0.0, 0.0, c, s, 0.0, -s, c);
  mat3 r = rx * ry;
  vec3 n = r * aNormal;
  float light = 0.65 + 0.35 * abs(dot(n, normalize(vec3(0.3, 1.0, -0.4))));
  vColor = vec4(aColor.rgb * light, aColor.a);
  gl_Position = uViewProj * vec4(aPosSize.xyz + r * aPos * aPosSize.w, 1.0);
}
)";
const char* kMeshFragment = R"(
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vColor; }
)";

}  // namespace

// The billboard vertex array has no per-vertex data: the shader builds the four corners from
// gl_VertexID, so only the instance attributes are enabled.
ParticlePass::ParticlePass() {
  billboard_ = gl::Program(kBillboardVertex, kBillboardFragment, "particles");
  meshProgram_ = gl::Program(kMeshVertex, kMeshFragment, "mesh particles");
  bbViewProj_ = gl::Uniform(billboard_, "uViewProj");
  bbRight_ = gl::Uniform(billboard_, "uRight");
  bbUp_ = gl::Uniform(billboard_, "uUp");
  bbTex_ = gl::Uniform(billboard_, "uTex");
  meshViewProj_ = gl::Uniform(meshProgram_, "uViewProj");
  glGenBuffers(1, &instanceVbo_);
  glGenVertexArrays(1, &billboardVao_);
  glBindVertexArray(billboardVao_);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  // A divisor of 1 advances these attributes once per instance instead of once per vertex. Their
  // pointers are left to BindInstances, because the offset differs from group to group.
  for (GLuint i = 3; i <= 5; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribDivisor(i, 1);
  }
  glBindVertexArray(0);
}

ParticlePass::~ParticlePass() {
  // A name that gave no mesh left zeros here, which the glDelete calls ignore.
  for (auto& [name, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ebo);
  }
  glDeleteVertexArrays(1, &billboardVao_);
  glDeleteBuffers(1, &instanceVbo_);
  glDeleteProgram(billboard_);
  glDeleteProgram(meshProgram_);
}

// Mesh groups ignore the sprite, so two emitters with the same mesh and blending but different
// sprites share one draw. The reference holds only until the next call, which may grow groups_ and
// move its elements.
ParticlePass::Group& ParticlePass::GroupFor(const ParticleEmitterSettings& e) {
  for (Group& g : groups_)
    if (g.additive == e.additive && g.mesh == e.mesh && (!g.mesh.empty() || g.sprite == e.sprite)) return g;
  Group g{e.sprite, e.mesh, e.additive, nullptr, {}, 0};
  // The texture may be null when the image is missing; Draw then binds the white one, and the
  // particles show as plain squares in their own colour.
  if (e.mesh.empty()) g.texture = Texture::Load(e.sprite);
  groups_.push_back(std::move(g));
  return groups_.back();
}

void ParticlePass::Gather(const World& world) {
  // Emptying the groups instead of dropping them lets a look that lasts over many frames keep its
  // texture and its allocated memory.
  for (Group& g : groups_) g.instances.clear();
  particles_ = 0;
  for (ParticleSystem* ps : ParticleSystem::Active()) {
    const ParticleEffect* fx = ps->effectData();
    if (!fx || &ps->world() != &world) continue;
    for (size_t i = 0; i < fx->emitters.size(); ++i) {
      // Tested before GroupFor, which would otherwise create a group and load its texture for an
      // emitter with nothing to draw.
      if (ps->particleCount(i) == 0) continue;
      ps->AppendInstances(i, GroupFor(fx->emitters[i]).instances);
    }
  }
  // Groups nobody fed this frame drop out, so a burst long gone costs nothing.
  std::erase_if(groups_, [](const Group& g) { return g.instances.empty(); });
  // Alpha-blended groups first, the glowing additive ones over them.
  std::stable_sort(groups_.begin(), groups_.end(), [](const Group& a, const Group& b) { return a.additive < b.additive; });
  // Offsets count instances, not bytes: groups of 10, 5 and 8 particles get first = 0, 10 and 15.
  packed_.clear();
  for (Group& g : groups_) {
    g.first = packed_.size();
    packed_.insert(packed_.end(), g.instances.begin(), g.instances.end());
  }
  particles_ = static_cast<int>(packed_.size());
}

void ParticlePass::Upload() {
  if (packed_.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  const size_t bytes = packed_.size() * sizeof(ParticleInstance);
  // Growing at least twofold keeps a slowly rising count from reallocating every frame: with 1000
  // bytes held, a need of 1200 takes 2000 and a need of 3000 takes 3000. The buffer never shrinks.
  if (bytes > capacity_) {
    capacity_ = std::max(bytes, capacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), packed_.data());
}

// GL 3.3 has no draw call with a base instance, so the group's start is folded into the attribute
// pointers. They are stored in the bound vertex array, so the caller must bind its own first. A
// mesh used by both a blended and an additive group is simply pointed anew before each draw.
void ParticlePass::BindInstances(size_t first) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  const GLsizei stride = sizeof(ParticleInstance);
  const size_t base = first * sizeof(ParticleInstance);
  auto at = [&](size_t field) { return reinterpret_cast<void*>(base + field); };
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(ParticleInstance, x)));
  glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, stride, at(offsetof(ParticleInstance, rotation)));
  // Normalised, so colour bytes 0..255 reach the shader as 0..1.
  glVertexAttribPointer(5, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(ParticleInstance, rgba)));
}

// A name without a mesh is cached too, with count 0, so later calls return null without asking
// Builtin again. The pointer holds only until another new name is added.
ParticlePass::MeshBuffers* ParticlePass::MeshFor(const std::string& name) {
  for (auto& [n, m] : meshes_)
    if (n == name) return m.count ? &m : nullptr;
  MeshBuffers m;
  if (auto mesh = Mesh::Builtin(name)) {
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ebo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(MeshVertex)),
                 mesh->vertices.data(), GL_STATIC_DRAW);
    // The vertex array records this binding, so it must be made while m.vao is bound. Draw relies
    // on it when it passes a null index pointer, meaning offset 0 in this buffer.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(unsigned)),
                 mesh->indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    for (GLuint i = 3; i <= 5; ++i) {
      glEnableVertexAttribArray(i);
      glVertexAttribDivisor(i, 1);
    }
    glBindVertexArray(0);
    m.count = static_cast<int>(mesh->indices.size());
  }
  meshes_.emplace_back(name, m);
  return m.count ? &meshes_.back().second : nullptr;
}

int ParticlePass::Draw(Renderer& renderer, const glm::mat4& viewProj, const Vector3& right, const Vector3& up) {
  if (groups_.empty()) return 0;
  int calls = 0;
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);  // soft sprites overlap without cutting holes in each other
  // Both sides are drawn, and the mesh shader takes the absolute value of its light term, so a
  // tumbling flat piece is equally bright from front and back.
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  for (const Group& g : groups_) {
    const GLsizei n = static_cast<GLsizei>(g.instances.size());
    glBlendFunc(GL_SRC_ALPHA, g.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    if (!g.mesh.empty()) {
      MeshBuffers* m = MeshFor(g.mesh);
      if (!m) continue;
      glDepthMask(GL_TRUE);  // solid pieces hide each other properly
      glUseProgram(meshProgram_);
      glUniformMatrix4fv(meshViewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
      glBindVertexArray(m->vao);
      BindInstances(g.first);
      glDrawElementsInstanced(GL_TRIANGLES, m->count, GL_UNSIGNED_INT, nullptr, n);
      glDepthMask(GL_FALSE);
    } else {
      glUseProgram(billboard_);
      glUniformMatrix4fv(bbViewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
      glUniform3fv(bbRight_, 1, glm::value_ptr(right));
      glUniform3fv(bbUp_, 1, glm::value_ptr(up));
      glUniform1i(bbTex_, 0);
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, renderer.TextureId(g.texture ? g.texture : Texture::White()));
      glBindVertexArray(billboardVao_);
      BindInstances(g.first);
      glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, n);
    }
    ++calls;
  }
  glBindVertexArray(0);
  // glClear obeys the depth mask, so leaving it off would stop a later depth clear from having any
  // effect.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  return calls;
}

}  // namespace rr
