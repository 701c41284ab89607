/*
 * Turns JSON documents and registered builder functions into objects of a World. Build makes one
 * object and recurses into its children; a template reference goes through BuildTemplate, which
 * gives a file template its own Context of ids. Component fields are only queued while objects are
 * built, and ApplyFields sets them once the whole document exists, so a reference may point
 * forward. The entry points wrap this in BeginLoad and EndLoad, which holds Awake back until the
 * fields are in place. Builders, substitutes and parsed templates live in static maps shared by
 * every World.
 */
#include "engine/core/SceneLoader.h"

#include <algorithm>
#include <map>
#include <memory>

#include <spdlog/spdlog.h>

#include "engine/core/Assets.h"
#include "engine/core/Layers.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace rr {

namespace {

// Built on first call, so another file's static initialiser can already register into it.
std::map<std::string, std::function<void(World&)>>& sceneBuilders() {
  static std::map<std::string, std::function<void(World&)>> b;
  return b;
}
std::map<std::string, Templates::Builder>& templateBuilders() {
  static std::map<std::string, Templates::Builder> b;
  return b;
}
std::map<std::string, std::string>& substitutes() {
  static std::map<std::string, std::string> s;
  return s;
}
std::map<std::string, Json>& templateCache() {
  static std::map<std::string, Json> c;
  return c;
}

// One file's worth of ids, and the fields waiting for every object of it to exist.
struct Context {
  std::map<std::string, GameObject*> ids;
  struct Pending {
    Component* component;
    Json fields;
    Context* ctx;
  };
  std::vector<Pending> pending;
  // Held by pointer so that a Context keeps its address while this vector grows; Pending::ctx and
  // the reference Build works with rely on that.
  std::vector<std::unique_ptr<Context>> nested;  // template instances
};

// For "door1/Hinge/Pin", "door1" is looked up among the ids and "Hinge/Pin" is walked as child
// names below that object. A value that is neither a string nor a ref object gives null without a
// log line.
GameObject* Resolve(const Context& ctx, const Json& j) {
  std::string ref;
  if (j.is_object() && j.contains("ref") && j["ref"].is_string())
    ref = j["ref"].get<std::string>();
  else if (j.is_string())
    ref = j.get<std::string>();
  else
    return nullptr;
  auto slash = ref.find('/');
  auto it = ctx.ids.find(ref.substr(0, slash));
  if (it == ctx.ids.end()) {
    spdlog::error("scene reference '{}' names no object", ref);
    return nullptr;
  }
  if (slash == std::string::npos) return it->second;
  Transform* t = it->second->transform().Find(ref.substr(slash + 1));
  if (!t) spdlog::error("scene reference '{}' names no child", ref);
  return t ? &t->gameObject() : nullptr;
}

void ApplyObjectHeader(GameObject& g, const Json& j) {
  if (j.contains("name") && j["name"].is_string()) g.name = j["name"].get<std::string>();
  if (j.contains("tag") && j["tag"].is_string()) g.tag = j["tag"].get<std::string>();
  if (j.contains("layer")) {
    if (j["layer"].is_number_integer())
      g.layer = j["layer"].get<int>();
    else if (j["layer"].is_string()) {
      // A negative result means the name is unknown; the object then keeps the layer it had.
      int l = Layers::NameToLayer(j["layer"].get<std::string>());
      if (l < 0) spdlog::error("unknown layer '{}' on '{}'", j["layer"].get<std::string>(), g.name);
      else g.layer = l;
    }
  }
  auto& t = g.transform();
  if (j.contains("position")) {
    Vector3 p = t.localPosition();
    // The value is read into a copy and handed to the setter, because the setter is what marks the
    // cached world poses stale.
    ReadVector3(p, j["position"]);
    t.SetLocalPosition(p);
  }
  if (j.contains("rotation")) {
    Quaternion q = t.localRotation();
    ReadQuaternion(q, j["rotation"]);
    t.SetLocalRotation(q);
  }
  if (j.contains("scale")) {
    Vector3 s = t.localScale();
    ReadVector3(s, j["scale"]);
    t.SetLocalScale(s);
  }
}

void AddComponents(GameObject& g, const Json& list, Context& ctx) {
  if (!list.is_array()) return;
  for (auto& cj : list) {
    if (!cj.contains("type") || !cj["type"].is_string()) {
      spdlog::error("component without a type on '{}'", g.name);
      continue;
    }
    std::string type = cj["type"].get<std::string>();
    Component* c = g.GetComponentByName(type);
    // A component the object already has is reused, which is how an instance adjusts what its
    // template put there. "add": true forces a second one of the same type.
    if (!c || cj.value("add", false)) c = g.AddComponent(type);
    if (!c) continue;
    if (cj.contains("enabled") && cj["enabled"].is_boolean()) c->SetEnabled(cj["enabled"].get<bool>());
    // The fields may name objects that are not built yet, so they wait for ApplyFields. The entry
    // records the Context because the same id can mean different objects in different files.
    if (cj.contains("fields")) ctx.pending.push_back({c, cj["fields"], &ctx});
  }
}

const Json* TemplateJson(const std::string& name) {
  auto& cache = templateCache();
  auto it = cache.find(name);
  if (it == cache.end()) {
    // Whatever was read is kept, even if it is not an object, so the file is not read again before
    // ForgetLoaded. The pointer returned below stays valid while nested templates add entries,
    // since std::map does not move its nodes.
    Json j = Assets::ReadJson("templates/" + name + ".json");
    it = cache.emplace(name, std::move(j)).first;
  }
  return it->second.is_object() ? &it->second : nullptr;
}

GameObject* Build(World& world, const Json& j, Transform* parent, Context& ctx);

// What is being built right now: the templates (a template that holds an instance of itself, at
// any remove, would never end) and how deep objects nest (each level is a frame of the builder).
struct Building {
  std::vector<std::string> templates;
  int depth = 0;
};
Building& building() {
  static Building b;
  return b;
}
constexpr int kMaxObjectDepth = 64;

GameObject* BuildTemplate(World& world, const std::string& asked, Transform* parent, Context& outer) {
  // Substitution is a single step: with A set to B and B set to C, asking for A builds B. The
  // cycle check below uses the substituted name.
  const auto sub = substitutes().find(asked);
  const std::string& name = sub == substitutes().end() ? asked : sub->second;
  auto& open = building().templates;
  if (std::find(open.begin(), open.end(), name) != open.end()) {
    std::string chain;
    for (const std::string& t : open) chain += t + " > ";
    spdlog::error("template '{}' holds an instance of itself ({}{}); that instance is left out", name, chain, name);
    return nullptr;
  }
  open.push_back(name);
  // Takes the name off on every way out, exceptions included. A name left behind would make the
  // next separate instance of this template look like a cycle.
  struct Close {
    std::vector<std::string>& open;
    ~Close() { open.pop_back(); }
  } close{open};
  auto& builders = templateBuilders();
  // A builder in code wins over a template file of the same name.
  if (auto it = builders.find(name); it != builders.end()) {
    GameObject* g = it->second(world);
    if (g && parent) g->transform().SetParent(parent, false);
    return g;
  }
  const Json* tj = TemplateJson(name);
  if (!tj) {
    spdlog::error("no template named '{}'", name);
    return nullptr;
  }
  // With a Context per instance, two instances of one template can use the same ids without
  // clashing. The outer Context owns it until the fields have been applied.
  outer.nested.push_back(std::make_unique<Context>());
  return Build(world, *tj, parent, *outer.nested.back());
}

GameObject* Build(World& world, const Json& j, Transform* parent, Context& ctx) {
  if (!j.is_object()) return nullptr;
  int& depth = building().depth;
  // A root enters with depth 0 and the 64th level with 63; the 65th sees 64 and is refused. An
  // instance of a file template takes two levels, one for the instance and one for the template's
  // root.
  if (depth >= kMaxObjectDepth) {
    spdlog::error("objects nested more than {} deep; '{}' and what it holds are left out", kMaxObjectDepth,
                  j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : std::string("?"));
    return nullptr;
  }
  ++depth;
  struct Leave {
    int& depth;
    ~Leave() { --depth; }
  } leave{depth};
  GameObject* g = nullptr;
  if (j.contains("template") && j["template"].is_string()) {
    g = BuildTemplate(world, j["template"].get<std::string>(), parent, ctx);
    if (!g) return nullptr;
  } else {
    g = world.CreateObject(j.value("name", std::string("GameObject")), parent);
  }
  // Runs after the template is built, so the instance's own name, tag, layer and local pose
  // replace the template's.
  ApplyObjectHeader(*g, j);
  // The id belongs to the file that wrote it: an outer file can refer to an instance's root this
  // way, but not to ids inside the template. A repeated id names the object registered last.
  if (j.contains("id") && j["id"].is_string()) ctx.ids[j["id"].get<std::string>()] = g;
  if (j.contains("components")) AddComponents(*g, j["components"], ctx);
  if (j.contains("overrides") && j["overrides"].is_array()) {
    // Overrides come before this object's own "children" are built, so a path cannot land on one
    // of those by sharing a name with it.
    for (auto& o : j["overrides"]) {
      GameObject* target = g;
      if (o.contains("path") && o["path"].is_string() && !o["path"].get<std::string>().empty()) {
        Transform* t = g->transform().Find(o["path"].get<std::string>());
        target = t ? &t->gameObject() : nullptr;
      }
      if (!target) {
        spdlog::error("override path '{}' not found in '{}'", o.value("path", ""), g->name);
        continue;
      }
      ApplyObjectHeader(*target, o);
      // An override entry doubles as a component entry, with type, enabled and fields beside its
      // path, so it is passed on as a list of one.
      if (o.contains("type")) AddComponents(*target, Json::array({o}), ctx);
      if (o.contains("active") && o["active"].is_boolean()) target->SetActive(o["active"].get<bool>());
    }
  }
  if (j.contains("children") && j["children"].is_array())
    for (auto& cj : j["children"]) Build(world, cj, &g->transform(), ctx);
  if (j.contains("dontDestroyOnLoad") && j["dontDestroyOnLoad"].get<bool>()) g->DontDestroyOnLoad();
  if (j.contains("active") && j["active"].is_boolean()) g->SetActive(j["active"].get<bool>());
  return g;
}

void ApplyFields(Context& ctx) {
  // Template instances go first, so that fields written by the outer file land last and win: a
  // template's 5 followed by the instance's 8 ends as 8.
  for (auto& n : ctx.nested) ApplyFields(*n);
  for (auto& p : ctx.pending) {
    const TypeInfo* info = p.component->type();
    FieldContext fc{[c = p.ctx](const Json& ref) { return Resolve(*c, ref); }};
    for (auto& [key, value] : p.fields.items()) {
      // Without type info an empty iterator fills the place; it is never compared, because !info
      // is tested first.
      auto it = info ? info->fields.find(key) : decltype(info->fields.end()){};
      if (!info || it == info->fields.end()) {
        spdlog::error("{} has no field '{}'", p.component->typeName(), key);
        continue;
      }
      // A value that throws costs only its own field; the remaining ones are still applied.
      try {
        it->second(*p.component, value, fc);
      } catch (const std::exception& ex) {
        spdlog::error("{}.{}: bad value {}: {}", p.component->typeName(), key, value.dump(), ex.what());
      }
    }
  }
}

}  // namespace

// ---- scenes ----

const std::vector<std::string>& Scenes::List() {
  static std::vector<std::string> list;
  static std::optional<unsigned> readAt;
  // readAt starts empty and so differs from any generation, which forces the first read. Later the
  // list is read again when the generation has changed, so the contents behind a held reference
  // can change.
  if (readAt != Assets::SearchPathGeneration()) {
    readAt = Assets::SearchPathGeneration();
    list.clear();
    Json j = Assets::ReadJson("scenes/scenes.json");
    // Indexing a missing key of a non-const Json adds a null, which is not an array, so the list
    // just stays empty.
    if (j.is_object() && j["scenes"].is_array())
      for (auto& s : j["scenes"]) list.push_back(s.get<std::string>());
  }
  return list;
}

std::optional<std::string> Scenes::NameOf(int index) {
  auto& l = List();
  if (index < 0 || index >= static_cast<int>(l.size())) return std::nullopt;
  return l[static_cast<size_t>(index)];
}

// If a name is listed twice, the lower index is returned.
std::optional<int> Scenes::IndexOf(const std::string& name) {
  auto& l = List();
  for (size_t i = 0; i < l.size(); ++i)
    if (l[i] == name) return static_cast<int>(i);
  return std::nullopt;
}

void Scenes::RegisterBuilder(const std::string& name, std::function<void(World&)> build) {
  sceneBuilders()[name] = std::move(build);
}

void Templates::RegisterBuilder(const std::string& name, Builder build) {
  templateBuilders()[name] = std::move(build);
}

void Templates::ForgetLoaded() { templateCache().clear(); }

void Templates::Substitute(const std::string& asked, const std::string& built) {
  if (built.empty() || built == asked) substitutes().erase(asked);
  else substitutes()[asked] = built;
}

// Looks at the name itself and ignores substitutes. Asking also reads and caches the file when
// there is no builder.
bool Templates::Exists(const std::string& name) {
  return templateBuilders().count(name) || TemplateJson(name) != nullptr;
}

// ---- loader ----

std::vector<GameObject*> SceneLoader::LoadDocument(World& world, const Json& doc) {
  std::vector<GameObject*> roots;
  Context ctx;
  world.BeginLoad();
  if (doc.is_object() && doc.contains("objects") && doc["objects"].is_array())
    for (auto& oj : doc["objects"])
      if (GameObject* g = Build(world, oj, nullptr, ctx)) roots.push_back(g);
  // Must come before EndLoad, so that Awake finds the fields set.
  ApplyFields(ctx);
  world.EndLoad();
  return roots;
}

bool Scenes::Exists(const std::string& name) {
  // Being listed is not enough without a file or a builder. The empty name is ruled out because it
  // would ask for "scenes/.json".
  return sceneBuilders().count(name) || (!name.empty() && Assets::Resolve("scenes/" + name + ".json"));
}

std::vector<std::string> Scenes::Known() {
  std::vector<std::string> out;
  for (const std::string& s : List())
    if (Exists(s)) out.push_back(s);
  // Scenes built in code follow the listed ones, in name order because the map is sorted.
  for (auto& [name, build] : sceneBuilders())
    if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(name);
  return out;
}

bool SceneLoader::LoadScene(World& world, const std::string& name) {
  bool found = false;
  // This outer load joins file and builder: LoadDocument takes the load count from 1 to 2 and
  // back, so nothing awakens until the EndLoad below, when the builder's objects exist too.
  world.BeginLoad();
  if (Assets::Resolve("scenes/" + name + ".json")) {
    LoadDocument(world, Assets::ReadJson("scenes/" + name + ".json"));
    found = true;
  }
  if (auto it = sceneBuilders().find(name); it != sceneBuilders().end()) {
    it->second(world);
    found = true;
  }
  world.EndLoad();
  if (!found) spdlog::error("no scene named '{}'", name);
  return found;
}

GameObject* SceneLoader::InstantiateTemplate(World& world, const std::string& name, const Vector3& position,
                                             const Quaternion& rotation, Transform* parent) {
  Context ctx;
  world.BeginLoad();
  GameObject* g = BuildTemplate(world, name, parent, ctx);
  if (g) {
    // Set after parenting, so these are world values even under a parent, and they replace the
    // root pose from the template. Awake, run by EndLoad, already sees them.
    g->transform().SetPosition(position);
    g->transform().SetRotation(rotation);
  }
  ApplyFields(ctx);
  world.EndLoad();
  return g;
}

}  // namespace rr
