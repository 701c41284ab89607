/*
 * Tells the registry how scene data becomes render components. Each asset kind gets a resolver
 * that answers whether a name can be loaded, and each component type gets its JSON field names,
 * the asset kind of some fields and the methods callable by name. Plain members are bound by
 * pointer; values that need converting go through lambdas, which read a string with Text or turn
 * an object reference into a Transform with TransformRef. Nothing is loaded or created while
 * registering: the lambdas run later, when the registry uses them.
 */
#include "engine/render/RenderTypes.h"

#include "engine/core/Registry.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"

namespace rr {

namespace {
// Any value that is not a JSON string, null and numbers included, becomes the empty string, so
// wrongly typed data does not throw here.
std::string Text(const Json& j) { return j.is_string() ? j.get<std::string>() : std::string(); }
// A JSON null gives a null Transform without asking the resolver, and so does a reference that
// resolves to no object; SetFollow and SetLookAt can therefore receive null.
Transform* TransformRef(const Json& j, const FieldContext& ctx) {
  GameObject* g = j.is_null() ? nullptr : ctx.resolveObject(j);
  return g ? &g->transform() : nullptr;
}
}  // namespace

void RegisterRenderTypes() {
  // The loaded material is dereferenced at once, so this relies on Material::Load returning a
  // fallback object for a bad path; the other three kinds signal failure with null.
  Registry::SetAssetResolver("material", [](const std::string& p) { return !Material::Load(p)->isFallback(); });
  Registry::SetAssetResolver("mesh", [](const std::string& p) { return Mesh::Builtin(p) != nullptr; });
  Registry::SetAssetResolver("sprite", [](const std::string& p) { return Texture::Load(p) != nullptr; });
  Registry::SetAssetResolver("effect", [](const std::string& n) { return ParticleEffect::Load(n) != nullptr; });

  // "material" and "sharedMaterial" are two data names for the same setter.
  Registry::Register<MeshRenderer>("MeshRenderer")
      .FieldFn("mesh", [](MeshRenderer& r, const Json& j, const FieldContext&) { r.SetMesh(Text(j)); })
      .FieldFn("material", [](MeshRenderer& r, const Json& j, const FieldContext&) { r.SetMaterial(Text(j)); })
      .FieldFn("sharedMaterial", [](MeshRenderer& r, const Json& j, const FieldContext&) { r.SetMaterial(Text(j)); })
      .Field("castShadows", &MeshRenderer::castShadows)
      .Asset("mesh", "mesh")
      .Asset("material", "material")
      .Asset("sharedMaterial", "material")
      .Method("SetMaterial", &MeshRenderer::SetMaterial);

  // Built in code (a character's parts); registered so that scene data can name the type.
  Registry::Register<SkinnedMeshRenderer>("SkinnedMeshRenderer");

  // The effect is stored by name only; a value that is not a string clears it.
  Registry::Register<ParticleSystem>("ParticleSystem")
      .FieldFn("effect", [](ParticleSystem& p, const Json& j, const FieldContext&) { p.effect = Text(j); })
      .Asset("effect", "effect")
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("destroyWhenDone", &ParticleSystem::destroyWhenDone)
      .Field("simulationSpeed", &ParticleSystem::simulationSpeed)
      .Method("Play", &ParticleSystem::Play)
      .Method("Stop", &ParticleSystem::Stop);

  Registry::Register<Camera>("Camera")
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .FieldFn("clearFlags",
               [](Camera& c, const Json& j, const FieldContext&) {
                 // Only the exact text "SolidColor" selects the plain background; a misspelt or
                 // non-string value gives the skybox.
                 c.clearFlags = Text(j) == "SolidColor" ? CameraClear::SolidColor : CameraClear::Skybox;
               })
      .Field("backgroundColor", &Camera::backgroundColor);

  // The renderer uses shadowDistance as half the side of the area its shadow map covers, so
  // raising it coarsens shadows: 40 over 2048 texels gives 80 / 2048, about 0.04 units per texel.
  Registry::Register<Light>("Light")
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("shadows", &Light::shadows)
      .Field("shadowStrength", &Light::shadowStrength)
      .Field("shadowDistance", &Light::shadowDistance);

  // The data name "skybox" differs from its member skyboxPath; it holds a path and is tagged with
  // the same asset kind as a mesh renderer's material.
  Registry::Register<RenderSettings>("RenderSettings")
      .Field("skybox", &RenderSettings::skyboxPath)
      .Asset("skybox", "material")
      .Field("ambientLight", &RenderSettings::ambientLight)
      .Field("ambientSky", &RenderSettings::ambientSky)
      .Field("ambientGround", &RenderSettings::ambientGround)
      .Field("fogColor", &RenderSettings::fogColor)
      .Field("fogDensity", &RenderSettings::fogDensity)
      .Field("fogStart", &RenderSettings::fogStart)
      .Field("rimColor", &RenderSettings::rimColor)
      .Field("rimStrength", &RenderSettings::rimStrength)
      .Method("UseSky", &RenderSettings::UseSky);

  // The two targets are references to scene objects, so they need the field context to resolve
  // them; the remaining fields are plain values.
  Registry::Register<FollowCamera>("FollowCamera")
      .FieldFn("follow", [](FollowCamera& f, const Json& j, const FieldContext& c) { f.SetFollow(TransformRef(j, c)); })
      .FieldFn("lookAt", [](FollowCamera& f, const Json& j, const FieldContext& c) { f.SetLookAt(TransformRef(j, c)); })
      .Field("offset", &FollowCamera::offset)
      .Field("offsetInTargetSpace", &FollowCamera::offsetInTargetSpace)
      .Field("lookOffset", &FollowCamera::lookOffset)
      .Field("positionDamping", &FollowCamera::positionDamping)
      .Field("rotationDamping", &FollowCamera::rotationDamping)
      .Field("fallSpeed", &FollowCamera::fallSpeed)
      .Field("teleportDistance", &FollowCamera::teleportDistance)
      .Field("teleportGlide", &FollowCamera::teleportGlide)
      .Field("minDistance", &FollowCamera::minDistance)
      .Field("avoidTag", &FollowCamera::avoidTag)
      .Field("avoidRadius", &FollowCamera::avoidRadius)
      .Field("avoidHeight", &FollowCamera::avoidHeight)
      .Method("Snap", &FollowCamera::Snap);
}

}  // namespace rr
