// Index: GPU caches (meshes, textures) → construction of programs and the shadow map →
// instance upload → batch drawing → sky → the frame (Render) → screenshots.
#include "engine/render/Renderer.h"

#include <algorithm>
#include <map>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <spdlog/spdlog.h>
#include <stb_image_write.h>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/internal/Gl.h"
#include "engine/render/internal/ParticlePass.h"
#include "engine/render/internal/Shaders.h"

namespace rr {

// One record for the whole process, created on first use. Render clears it when it starts, so
// between frames it holds the counts of the last frame drawn.
RenderStats& RenderStats::last() {
  static RenderStats s;
  return s;
}

// A mesh's GPU copy (outside the anonymous namespace: Impl holds it).
struct GpuMesh {
  // Weak, so the cache does not keep a mesh alive; an expired pointer also shows that a live mesh
  // at the same address is a different one.
  std::weak_ptr<Mesh> source;
  // The mesh's version at the last upload; a difference means that the GPU copy is stale.
  unsigned version = 0;
  GLuint vao = 0, vbo = 0, ebo = 0;
  // Number of indices, not triangles; together with vertexCount it decides whether new data fits
  // the existing buffers.
  GLsizei count = 0;
  size_t vertexCount = 0;
};

namespace {

glm::vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }
// Approximates the sRGB to linear conversion with a power of 2.2, so 0.5 becomes about 0.22.
// Negative channels are clamped first because pow is undefined for them.
glm::vec3 Linear(const Color& c) { return glm::pow(glm::max(Rgb(c), glm::vec3(0)), glm::vec3(2.2f)); }

}  // namespace

struct Renderer::Impl {
  RendererSettings settings;
  GLuint lit = 0, depth = 0, sky = 0, emptyVao = 0, instanceVbo = 0;
  // In bytes, not matrices.
  size_t instanceCapacity = 0;
  GLuint shadowFbo = 0, shadowTex = 0;
  // Filled by position in the constructor, so the order here must match the list there; the
  // members are all GLint, and a swapped pair would still compile.
  struct {
    GLint viewProj, lightViewProj, color, emissive, tex, shadow, lightDir, lightColor, ambientSky, ambientGround, eye,
        fogColor, fogDensity, fogStart, rim, strength, isLit, pattern, patternColor, patternParams;
  } u{};
  GLint depthLvp = -1, skyInv = -1, skyEye = -1, skyTop = -1, skyHorizon = -1, skyBottom = -1;
  std::map<const Mesh*, GpuMesh> meshes;
  // Holds the image as well as its GL name, so an address used as a key cannot be reused by
  // another texture while its entry exists.
  std::map<const Texture*, std::pair<std::shared_ptr<Texture>, GLuint>> textures;
  RenderQueue queue;
  std::unique_ptr<ParticlePass> particles;
  long long frames = 0;

  GpuMesh& Upload(const std::shared_ptr<Mesh>& m);
  GLuint TextureFor(const std::shared_ptr<Texture>& tex, bool nearest);
  void UploadInstances();
  void DrawBatches(bool shadowPass, RenderStats& st);
  void DrawShadowCasters(RenderStats& st);
  void DrawSky(const Camera& cam, const glm::mat4& viewProj, RenderStats& st);
  void Sweep();
};

Renderer::Renderer(RendererSettings settings) : impl_(std::make_unique<Impl>()) {
  Impl& d = *impl_;
  d.settings = settings;
  d.lit = gl::Program(shaders::kLitVertex, shaders::kLitFragment, "lit");
  d.depth = gl::Program(shaders::kDepthVertex, shaders::kDepthFragment, "depth");
  d.sky = gl::Program(shaders::kSkyVertex, shaders::kSkyFragment, "sky");
  d.u = {gl::Uniform(d.lit, "uViewProj"), gl::Uniform(d.lit, "uLightViewProj"), gl::Uniform(d.lit, "uColor"),
         gl::Uniform(d.lit, "uEmissive"),  gl::Uniform(d.lit, "uTex"),           gl::Uniform(d.lit, "uShadow"),
         gl::Uniform(d.lit, "uLightDir"),  gl::Uniform(d.lit, "uLightColor"),    gl::Uniform(d.lit, "uAmbientSky"),
         gl::Uniform(d.lit, "uAmbientGround"), gl::Uniform(d.lit, "uEye"),       gl::Uniform(d.lit, "uFogColor"),
         gl::Uniform(d.lit, "uFogDensity"), gl::Uniform(d.lit, "uFogStart"),     gl::Uniform(d.lit, "uRim"),
         gl::Uniform(d.lit, "uShadowStrength"), gl::Uniform(d.lit, "uLit"),      gl::Uniform(d.lit, "uPattern"),
         gl::Uniform(d.lit, "uPatternColor"), gl::Uniform(d.lit, "uPatternParams")};
  d.depthLvp = gl::Uniform(d.depth, "uLightViewProj");
  d.skyInv = gl::Uniform(d.sky, "uInvViewProj");
  d.skyEye = gl::Uniform(d.sky, "uEye");
  d.skyTop = gl::Uniform(d.sky, "uTop");
  d.skyHorizon = gl::Uniform(d.sky, "uHorizon");
  d.skyBottom = gl::Uniform(d.sky, "uBottom");
  glGenVertexArrays(1, &d.emptyVao);
  glGenBuffers(1, &d.instanceVbo);
  d.particles = std::make_unique<ParticlePass>();
  // With size 0 both shadow names stay 0, and the destructor skips them.
  if (settings.shadowMapSize > 0) {
    glGenTextures(1, &d.shadowTex);
    glBindTexture(GL_TEXTURE_2D, d.shadowTex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, settings.shadowMapSize, settings.shadowMapSize, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // Compared in the sampler with linear filtering: each lookup is already a 2×2 soft test.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &d.shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, d.shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, d.shadowTex, 0);
    GLenum none = GL_NONE;
    // The framebuffer has only a depth attachment, so colour drawing and reading are switched off;
    // GL may otherwise report it as incomplete.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      spdlog::warn("shadow map framebuffer incomplete; shadows off");
      // Render tests this size before each shadow pass, so zero is enough to turn shadows off; the
      // texture and framebuffer remain until the destructor.
      d.settings.shadowMapSize = 0;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
}

// Needs the GL context still current, which is why RenderSystem resets its renderer before its
// window goes.
Renderer::~Renderer() {
  Impl& d = *impl_;
  for (auto& [k, m] : d.meshes) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ebo);
  }
  for (auto& [k, t] : d.textures) glDeleteTextures(1, &t.second);
  d.particles.reset();
  glDeleteBuffers(1, &d.instanceVbo);
  glDeleteVertexArrays(1, &d.emptyVao);
  if (d.shadowFbo) glDeleteFramebuffers(1, &d.shadowFbo);
  if (d.shadowTex) glDeleteTextures(1, &d.shadowTex);
  glDeleteProgram(d.lit);
  glDeleteProgram(d.depth);
  glDeleteProgram(d.sky);
}

// Returns the mesh's GPU copy by one of three routes: unchanged, vertices rewritten in place, or
// fully uploaded. Several calls in a frame cost one upload, since later ones find the version
// current. The reference stays valid as other meshes are added, because map nodes do not move. An
// upload changes the array buffer binding, so callers bind the instance buffer afterwards.
GpuMesh& Renderer::Impl::Upload(const std::shared_ptr<Mesh>& m) {
  GpuMesh& g = meshes[m.get()];
  // The expiry test matters when a new mesh is allocated at a freed one's address: key and version
  // could both match while the buffers hold the old shape.
  if (g.vao && g.version == m->version() && !g.source.expired()) return g;
  // In-place writing needs the very same mesh with unchanged counts, so that the data fits
  // exactly. The indices are not sent again, so a dynamic mesh must keep its triangle list while
  // its counts stay the same.
  if (g.vao && m->dynamic && g.source.lock() == m && g.vertexCount == m->vertices.size() &&
      g.count == static_cast<GLsizei>(m->indices.size())) {
    // A posed character: new vertices into the same buffer, the triangles stay.
    g.version = m->version();
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(m->vertices.size() * sizeof(MeshVertex)),
                    m->vertices.data());
    return g;
  }
  // An entry that already has GL names keeps them; glBufferData below replaces the storage behind
  // them.
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ebo);
  }
  g.source = m;
  g.version = m->version();
  g.count = static_cast<GLsizei>(m->indices.size());
  g.vertexCount = m->vertices.size();
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m->vertices.size() * sizeof(MeshVertex)), m->vertices.data(),
               m->dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
  // The vertex array records this binding, so it must happen while g.vao is bound; the draws pass
  // a null index pointer and depend on it.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m->indices.size() * sizeof(unsigned)),
               m->indices.data(), GL_STATIC_DRAW);
  const GLsizei stride = sizeof(MeshVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
  // Locations 3 to 6 take one instance matrix, a column each, and divisor 1 advances them per
  // instance rather than per vertex. Their pointers are set before each draw, since every batch
  // starts at a different offset.
  for (GLuint i = 0; i < 4; ++i) {
    glEnableVertexAttribArray(3 + i);
    glVertexAttribDivisor(3 + i, 1);
  }
  glBindVertexArray(0);
  return g;
}

// Must run after the queue is built and before either pass draws, as both read their matrices from
// this one buffer.
void Renderer::Impl::UploadInstances() {
  // The main pass's matrices, then the shadow casters' grouped by mesh.
  const auto& matrices = queue.matrices();
  const auto& casters = queue.shadowMatrices();
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
  // A matrix is 64 bytes, so 10 main matrices and 4 caster matrices give mainBytes 640 and bytes
  // 896, with the casters starting at byte 640.
  const size_t mainBytes = matrices.size() * sizeof(glm::mat4), bytes = mainBytes + casters.size() * sizeof(glm::mat4);
  if (bytes > instanceCapacity) {
    // At least doubles, so a slowly growing scene does not reallocate each frame: a capacity of
    // 640 with 896 needed becomes 1280. Reallocating drops the old contents, which is harmless
    // because both parts are written again below.
    instanceCapacity = std::max(bytes, instanceCapacity * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity), nullptr, GL_DYNAMIC_DRAW);
  }
  if (mainBytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(mainBytes), matrices.data());
  if (bytes > mainBytes)
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(mainBytes), static_cast<GLsizeiptr>(bytes - mainBytes),
                    casters.data());
}

// Expects Render to have bound the shadow framebuffer and the depth program; it sets only the
// geometry and the instance matrices.
void Renderer::Impl::DrawShadowCasters(RenderStats& st) {
  // A shadow batch counts its first instance from the start of the casters, so the main pass's
  // matrices in front of them have to be added.
  const size_t base = queue.matrices().size();
  const auto& batches = queue.shadowBatches();
  for (size_t b = 0; b < batches.size(); ++b) {
    GpuMesh& g = Upload(queue.shadowMeshPtr(b));
    // Skipping an empty mesh leaves its matrices in the buffer, so the offsets of the other
    // batches still hold.
    if (g.count == 0) continue;
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    // With 10 main matrices, column 1 of a batch whose first is 2 starts at (10 + 2) * 64 + 16 =
    // 784 bytes.
    for (GLuint i = 0; i < 4; ++i)
      glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                            reinterpret_cast<void*>((base + batches[b].first) * sizeof(glm::mat4) + i * sizeof(glm::vec4)));
    glDrawElementsInstanced(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(batches[b].count));
    ++st.drawCalls;
  }
  glBindVertexArray(0);
}

// Draws the batches in queue order, one instanced call each. The first item stands for its whole
// batch, since a batch shares one material and mesh.
void Renderer::Impl::DrawBatches(bool shadowPass, RenderStats& st) {
  const Material* bound = nullptr;
  for (const RenderQueue::Batch& b : queue.batches()) {
    const RenderQueue::Item& it = queue.items()[b.first];
    if (shadowPass && !it.shadows) continue;
    GpuMesh& g = Upload(it.mesh);
    if (g.count == 0) continue;
    // Material uniforms persist in the program, so they are sent only when the material differs
    // from the previous batch's; bound starts null, so the first batch drawn sends its own.
    if (!shadowPass && it.material != bound) {
      bound = it.material;
      const MaterialSettings& m = it.material->settings;
      glUniform4f(u.color, m.color.r, m.color.g, m.color.b, m.color.a);
      glUniform3f(u.emissive, m.emissive.r, m.emissive.g, m.emissive.b);
      glUniform1i(u.isLit, m.shader == ShaderKind::Unlit ? 0 : 1);
      // The enum's number goes straight to the shader, so the order of the pattern kinds and the
      // shader's cases must stay in step.
      glUniform1i(u.pattern, static_cast<int>(m.pattern));
      glUniform4f(u.patternColor, m.patternColor.r, m.patternColor.g, m.patternColor.b, m.patternColor.a);
      glUniform3f(u.patternParams, m.patternScale, m.patternOffset, m.patternInObjectSpace ? 1.f : 0.f);
      // A material with no texture path, or one whose image does not load, gets the white texture,
      // so the sampler has an image either way.
      std::shared_ptr<Texture> tex = m.texture.empty() ? nullptr : Texture::Load(m.texture);
      glActiveTexture(GL_TEXTURE0);
      // Palette textures are read as flat swatches: no filtering across colours.
      glBindTexture(GL_TEXTURE_2D, TextureFor(tex ? tex : Texture::White(), true));
    }
    glBindVertexArray(g.vao);
    // The attribute pointers below take whichever array buffer is bound now, and Upload may have
    // left the mesh's vertex buffer there.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    for (GLuint i = 0; i < 4; ++i)
      glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                            reinterpret_cast<void*>(b.first * sizeof(glm::mat4) + i * sizeof(glm::vec4)));
    glDrawElementsInstanced(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b.count));
    ++st.drawCalls;
    if (!shadowPass) {
      ++st.batches;
      st.meshRenderers += static_cast<int>(b.count);
      // A mesh of 36 indices drawn 5 times adds 36 / 3 * 5 = 60 triangles.
      st.triangles += g.count / 3 * static_cast<int>(b.count);
    }
  }
  glBindVertexArray(0);
}

// Without a skybox camera and a material that uses the sky shader nothing is drawn, and the clear
// colour stays as the background.
void Renderer::Impl::DrawSky(const Camera& cam, const glm::mat4& viewProj, RenderStats& st) {
  auto sky = RenderSettings::skybox();
  if (cam.clearFlags != CameraClear::Skybox || !sky || sky->settings.shader != ShaderKind::Sky) return;
  const MaterialSettings& m = sky->settings;
  glUseProgram(this->sky);
  glm::mat4 inv = glm::inverse(viewProj);
  glm::vec3 eye = cam.transform().position();
  glUniformMatrix4fv(skyInv, 1, GL_FALSE, glm::value_ptr(inv));
  glUniform3fv(skyEye, 1, glm::value_ptr(eye));
  // The sky colours go in as stored, without the Linear conversion that the lit pass applies to
  // its colours.
  glUniform3fv(skyTop, 1, glm::value_ptr(Rgb(m.skyTop)));
  glUniform3fv(skyHorizon, 1, glm::value_ptr(Rgb(m.skyHorizon)));
  glUniform3fv(skyBottom, 1, glm::value_ptr(Rgb(m.skyBottom)));
  // The sky neither tests nor writes depth, so everything drawn later covers it. The mask is
  // restored below; the depth test stays off until Render enables it for the meshes.
  glDepthMask(GL_FALSE);
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(emptyVao);
  // No attributes are supplied, so the vertex shader has to produce the three positions itself;
  // the empty vertex array is bound because core profile GL refuses to draw without one.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  ++st.drawCalls;
}

// Meshes and images nobody holds any more give their GL objects back now and then.
void Renderer::Impl::Sweep() {
  for (auto it = meshes.begin(); it != meshes.end();) {
    if (it->second.source.expired()) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ebo);
      it = meshes.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures.begin(); it != textures.end();) {
    // A use count of 1 means that only this cache still holds the image. The shared white texture
    // is kept regardless, as untextured materials fall back to it.
    if (it->second.first.use_count() == 1 && it->second.first != Texture::White()) {
      glDeleteTextures(1, &it->second.second);
      it = textures.erase(it);
    } else {
      ++it;
    }
  }
}

// Leaves the finished scene in the back buffer without swapping, so the caller can draw overlays
// and take a screenshot first. With no main camera it only clears to a default colour, and the
// statistics stay at zero.
void Renderer::Render(const World& world, int width, int height) {
  Impl& d = *impl_;
  RenderStats& st = RenderStats::last();
  st = {};
  // About every ten seconds at 60 frames per second.
  if (++d.frames % 600 == 0) d.Sweep();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  // glClear respects the depth mask, so a mask left off by earlier drawing would keep the old
  // depth values.
  glDepthMask(GL_TRUE);
  Camera* cam = Camera::MainOf(world);
  Color bg = cam ? cam->backgroundColor : Color{0.19f, 0.30f, 0.47f, 1};
  glClearColor(bg.r, bg.g, bg.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!cam) return;

  // A window of zero height would otherwise divide by zero.
  const float aspect = height > 0 ? float(width) / float(height) : 1.f;
  glm::mat4 viewProj = cam->ProjectionMatrix(aspect) * cam->ViewMatrix();
  glm::vec3 eye = cam->transform().position(), fwd = cam->transform().forward();
  // Posing comes before any upload, so the shadow and main passes both draw this frame's pose.
  SkinnedMeshRenderer::SkinAll(world);
  // Shadow map over the area in front of the camera.
  Light* light = Light::MainOf(world);
  // A scene without a light still gets a slanted default direction, with white light at 0.8 below,
  // but casts no shadows.
  glm::vec3 lightDir = light ? Vec::Normalized(light->direction()) : Vec::Normalized(glm::vec3(0.3f, -1, 0.4f));
  glm::mat4 lightViewProj(1);
  bool shadows = light && light->shadows && d.settings.shadowMapSize > 0;
  if (shadows) {
    float r = light->shadowDistance;
    // The covered area is moved ahead of the camera, where more of it is seen. With r = 40, a
    // level view and an overhead light, it reaches from 22 units behind the eye to 58 in front.
    glm::vec3 centre = eye + fwd * (r * 0.45f);
    // lookAt breaks down when up is parallel to the view direction, so a light within about 18
    // degrees of vertical uses the z axis instead.
    glm::vec3 up = std::fabs(lightDir.y) > 0.95f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::mat4 lv = glm::lookAtLH(centre - lightDir * (r * 2), centre, up);
    // The light's viewpoint sits 2r back and the depth range ends at 4r, which puts the centre
    // about midway, so casters well outside the area towards the light are still recorded.
    lightViewProj = glm::orthoLH_NO(-r, r, -r, r, 0.1f, r * 4) * lv;
  }
  // What neither the camera nor the shadow map can see is not sent at all.
  d.queue.SetViews(viewProj, shadows ? lightViewProj : glm::mat4(0));
  // Needs the views set just above, and fills the matrices and batches that the upload and both
  // passes read.
  d.queue.Build(world, eye, fwd);
  d.UploadInstances();
  if (shadows) {
    glBindFramebuffer(GL_FRAMEBUFFER, d.shadowFbo);
    glViewport(0, 0, d.settings.shadowMapSize, d.settings.shadowMapSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);  // thin pieces (planes) cast too
    glUseProgram(d.depth);
    glUniformMatrix4fv(d.depthLvp, 1, GL_FALSE, glm::value_ptr(lightViewProj));
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth slightly away from the light, so lit surfaces do not shadow
    // themselves in speckles.
    glPolygonOffset(2, 4);
    d.DrawShadowCasters(st);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Without this the main pass would be drawn at the shadow map's size.
    glViewport(0, 0, width, height);
  }

  d.DrawSky(*cam, viewProj, st);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // left-handed world: outward faces wind clockwise on screen
  glUseProgram(d.lit);
  glUniformMatrix4fv(d.u.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniformMatrix4fv(d.u.lightViewProj, 1, GL_FALSE, glm::value_ptr(lightViewProj));
  Color lc = light ? light->color : Color{1, 1, 1, 1};
  float li = light ? light->intensity : 0.8f;
  glUniform3f(d.u.lightDir, lightDir.x, lightDir.y, lightDir.z);
  // Intensity scales the colour after its conversion to linear, so doubling it doubles the light.
  glUniform3fv(d.u.lightColor, 1, glm::value_ptr(Linear(lc) * li));
  const SceneLighting& sl = RenderSettings::lighting();
  glUniform3fv(d.u.ambientSky, 1, glm::value_ptr(Linear(sl.ambientSky)));
  glUniform3fv(d.u.ambientGround, 1, glm::value_ptr(Linear(sl.ambientGround)));
  glUniform3fv(d.u.eye, 1, glm::value_ptr(eye));
  glUniform3fv(d.u.fogColor, 1, glm::value_ptr(Linear(RenderSettings::FogColor(bg))));
  // Fog applies only with a skybox; a camera with a solid background gets density 0.
  glUniform1f(d.u.fogDensity, cam->clearFlags == CameraClear::Skybox ? sl.fogDensity : 0.f);
  glUniform1f(d.u.fogStart, sl.fogStart);
  glUniform3fv(d.u.rim, 1, glm::value_ptr(Linear(sl.rimColor) * sl.rimStrength));
  // Strength 0 goes with having no shadow map bound below. When shadows is true there is a light,
  // so the pointer can be used.
  glUniform1f(d.u.strength, shadows ? light->shadowStrength : 0.f);
  glUniform1i(d.u.tex, 0);
  glUniform1i(d.u.shadow, 1);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadows ? d.shadowTex : 0);
  glActiveTexture(GL_TEXTURE0);
  // Blending stays on for all batches: an alpha of 1 simply replaces what is there, while
  // transparent batches, which come last, mix with the scene already drawn.
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  d.DrawBatches(false, st);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);

  // Particles come after the meshes, when the scene's colour and depth are already in place.
  d.particles->Gather(world);
  d.particles->Upload();
  const int particleCalls = d.particles->Draw(*this, viewProj, cam->transform().right(), cam->transform().up());
  st.drawCalls += particleCalls;
  st.particleDrawCalls = particleCalls;
  st.particles = d.particles->particles();
  glDisable(GL_DEPTH_TEST);
  glUseProgram(0);
}

// Uploads an image on its first request and returns the same name afterwards. The filter of that
// first request stays, whatever later callers ask for, and later changes to the pixels are not
// sent.
GLuint Renderer::Impl::TextureFor(const std::shared_ptr<Texture>& tex, bool nearest) {
  auto& slot = textures[tex.get()];
  if (!slot.second) {
    slot.first = tex;
    glGenTextures(1, &slot.second);
    glBindTexture(GL_TEXTURE_2D, slot.second);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex->width(), tex->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 tex->pixels().data());
    GLint filter = nearest ? GL_NEAREST : GL_LINEAR;
    // Only the base level is uploaded, so the minifying filter must be one without mipmaps; GL's
    // default would leave the texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  return slot.second;
}

// Asks for linear filtering, unlike materials; a null image gives 0, GL's name for no texture.
unsigned Renderer::TextureId(const std::shared_ptr<Texture>& tex) { return tex ? impl_->TextureFor(tex, false) : 0; }

// Call it before the swap, since the back buffer's contents are undefined afterwards.
std::vector<unsigned char> Renderer::ReadPixels(int width, int height) const {
  // Widening first keeps the product out of int arithmetic, which very large sizes would overflow.
  std::vector<unsigned char> px(static_cast<size_t>(width) * height * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  // GL reads bottom row first; images are stored top row first.
  const size_t row = static_cast<size_t>(width) * 4;
  // Swaps rows from both ends: with height 5, rows 0 and 4, then 1 and 3, while row 2 stays in
  // place.
  for (int y = 0; y < height / 2; ++y)
    std::swap_ranges(px.begin() + y * row, px.begin() + (y + 1) * row, px.begin() + (height - 1 - y) * row);
  // Blending can leave other alpha values in the back buffer, which would make parts of the saved
  // image see-through.
  for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
  return px;
}

// Returns false, with a logged error, when the PNG cannot be written; the last argument of the
// write is the row length in bytes.
bool Renderer::SaveScreenshot(const std::string& path, int width, int height) const {
  auto px = ReadPixels(width, height);
  if (!stbi_write_png(path.c_str(), width, height, 4, px.data(), width * 4)) {
    spdlog::error("could not write screenshot '{}'", path);
    return false;
  }
  spdlog::info("screenshot written to {}", path);
  return true;
}

}  // namespace rr
