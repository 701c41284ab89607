#pragma once
// The running scene: owns the objects, steps frames and fixed steps, runs routines and scheduled
// calls, swaps scenes and hosts the platform systems. One world is current at a time; the static
// facades (GameObject::Find, SceneManager, Time) act on it.
//
// One Tick(frameTime):
//   systems' FrameBegin (input, network) → pending scene swap → Start of new components
//   → fixed steps (FixedUpdate, systems' FixedStep = physics + contacts, fixed-step routines)
//   → Update → scheduled calls and routines → LateUpdate → destroy queue → systems' FrameEnd.
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/WorldSystem.h"

namespace rr {

struct WorldSettings {
  float fixedStep = 0.02f;    // s
  float maxCatchUp = 0.333f;  // s of fixed steps one frame may run
  unsigned seed = 12345;      // random seed
};

class World {
 public:
  explicit World(WorldSettings settings = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World* Current();
  void MakeCurrent();
  const WorldSettings& settings() const { return settings_; }

  // Objects.
  GameObject* CreateObject(const std::string& name, Transform* parent = nullptr);
  void Destroy(GameObject* obj, float delay = 0);
  void Destroy(Component* c);
  // Immediately, outside any dispatch loop (tests, scene unload).
  void DestroyImmediate(GameObject* obj);
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

  // Templates: a JSON file under assets/templates/ or a builder registered in code.
  GameObject* Instantiate(const std::string& templateName, const Vector3& position = {0, 0, 0},
                          const Quaternion& rotation = {1, 0, 0, 0}, Transform* parent = nullptr);

  // Frames.
  void Tick(float frameTime);
  void StepFrames(int frames, float frameTime = 1.f / 60.f);
  void RunFor(float seconds, float frameTime = 1.f / 60.f);

  // Finders (active objects only).
  GameObject* Find(const std::string& nameOrPath) const;
  GameObject* FindWithTag(const std::string& tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
  // By type: walks only the components whose concrete type is T or derives from it, in the
  // order they were added.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    T* found = nullptr;
    ForEachOfType<T>(includeInactive, [&](T* t) {
      found = t;
      return false;
    });
    return found;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    ForEachOfType<T>(includeInactive, [&](T* t) {
      out.push_back(t);
      return true;
    });
    return out;
  }

  // Scenes: by build index (see assets/scenes/scenes.json) or by name; the swap happens at the
  // start of the next frame. LoadScene swaps at once (tests, the app's first scene).
  void LoadSceneAsync(int index);
  void LoadSceneAsync(const std::string& name);
  void LoadScene(const std::string& name);
  bool sceneLoadPending() const { return pendingScene_.has_value(); }
  const std::string& activeSceneName() const { return sceneName_; }
  int activeSceneIndex() const { return sceneIndex_; }

  // Application.
  void SetPaused(bool paused);
  bool paused() const { return paused_; }
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // Systems.
  template <class T>
  T* GetSystem() const {
    // Looked up many times a frame (every physics query): the answer holds until the systems of
    // this world change, which gives it a new stamp.
    struct Cached {
      std::uint64_t stamp = 0;
      T* system = nullptr;
    };
    static thread_local Cached cached;
    if (cached.stamp == systemsStamp_) return cached.system;
    T* found = nullptr;
    for (auto& s : systems_)
      if ((found = dynamic_cast<T*>(s.get()))) break;
    cached = {systemsStamp_, found};
    return found;
  }
  template <class T, class... Args>
  T& AddSystem(Args&&... args) {
    auto s = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *s;
    AddSystemImpl(std::move(s));
    return ref;
  }
  template <class T>
  T& GetOrAddSystem() {
    if (T* t = GetSystem<T>()) return *t;
    return AddSystem<T>(*this);
  }

  // While a load is open, new components wait with Awake until the load ends, so that every
  // reference of a scene or template is set before anybody's Awake reads it.
  void BeginLoad() { ++loading_; }
  void EndLoad();

 private:
  friend class Component;
  friend class GameObject;
  friend class Tag;
  struct RoutineEntry {
    Component* owner;
    Routine::Handle handle;
    unsigned long long id;
    bool stopped = false;
  };
  struct InvokeEntry {
    Component* owner;
    std::string method;
    double at;
    float rate;
    bool cancelled = false;
  };
  struct DelayedDestroy {
    Ref<GameObject> obj;
    double at;
  };
  enum class Phase { Frame, Fixed };

  static bool ByOrder(const Component* a, const Component* b);
  // Calls fn for each live component that is a T, until fn returns false. Whether a concrete type
  // is a T is decided once per pair of types, from one of its components.
  template <class T, class Fn>
  void ForEachOfType(bool includeInactive, Fn&& fn) const {
    for (const TypeList* entry : ListsOf<T>()) {
      const auto& list = entry->components;
      if (list.empty() || !GameObject::IsA<T>(list.front())) continue;
      for (Component* c : list) {
        if (c->destroyed_ || (!includeInactive && !c->gameObject_->activeInHierarchy_)) continue;
        if (!fn(GameObject::Cast<T>(c))) return;
      }
    }
  }
  struct TypeList;
  // The lists of byType_ that may hold Ts, in its order: all but those of types known to be no T.
  // A race holds a hundred concrete types and game code asks for its racers every frame; the
  // answer holds for this world until it meets a new type (lists are never taken out).
  template <class T>
  const std::vector<const TypeList*>& ListsOf() const {
    struct Cached {
      std::uint64_t world = 0;
      std::size_t types = 0;
      std::vector<const TypeList*> lists;
    };
    static Cached cached;
    if (cached.world != serial_ || cached.types != byType_.size()) {
      cached.world = serial_;
      cached.types = byType_.size();
      cached.lists.clear();
      for (auto& [type, entry] : byType_)
        if (entry.components.empty() || GameObject::IsA<T>(entry.components.front()))
          cached.lists.push_back(&entry);
    }
    return cached.lists;
  }
  // A number of its own for each concrete component type of the process, from 0 up.
  static std::size_t TypeSlot(std::type_index type);
  void AddSystemImpl(std::unique_ptr<WorldSystem> s);
  void ComponentAttached(Component* c, std::type_index type);
  void Awaken(Component* c);
  void ActivateComponent(Component* c);    // object became active or component enabled
  void DeactivateComponent(Component* c, bool stopRoutines);
  void QueueStart(Component* c);
  void RunStarts();
  void MergePendingLists();
  template <class Fn>
  void Dispatch(std::vector<Component*>& list, unsigned hook, Fn&& fn);
  void DestroyNow(GameObject* obj);
  void DestroyComponentNow(Component* c);
  void RunDestroyQueue();
  // Frees the objects and components destroyed so far, and forgets queued destroys of them.
  void FreeDestroyed();
  void SwapScene();

  // Routines and scheduled calls (used by Component).
  unsigned long long StartRoutine(Component* owner, Routine r);
  void StopRoutine(Component* owner, unsigned long long id);
  void StopRoutines(Component* owner);
  void PollRoutines(Phase phase);
  bool PollChain(Routine::Handle h, Phase phase);
  void ResumeHandle(Routine::Handle h);
  void AddInvoke(Component* owner, const std::string& method, float delay, float rate);
  void CancelInvokes(Component* owner, const std::string* method);
  bool HasInvoke(const Component* owner, const std::string& method) const;
  void RunInvokes();
  void CleanRoutines();

  WorldSettings settings_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<std::unique_ptr<WorldSystem>> systems_;
  std::uint64_t systemsStamp_ = NextSystemsStamp();  // unique over all worlds, renewed on every change
  const std::uint64_t serial_ = NextSystemsStamp();  // unique over all worlds, for caches kept per type
  static std::uint64_t NextSystemsStamp();
  struct TypeList {
    std::size_t slot = 0;  // TypeSlot of the type
    std::vector<Component*> components;
  };
  std::map<std::type_index, TypeList> byType_;  // every live component, by concrete type
  std::vector<Component*> updateList_, fixedList_, lateList_, pendingLists_;
  bool listsDirty_ = false;
  std::vector<Component*> pendingStart_;
  std::vector<Component*> pendingAwake_;
  // What FreeDestroyed has to sweep: most frames destroy nothing, or a few pieces of a few
  // objects, and the world holds thousands. objects_ stays in creation order, so the sweep starts
  // at the oldest object destroyed (found by its number); what comes and goes in a race (effects,
  // puffs) is young and sits at the end.
  // The live objects of each tag but the default one, in creation order (by number).
  std::unordered_map<std::string, std::vector<GameObject*>> byTag_;
  void Retag(GameObject& g, const std::string& from, const std::string& to);
  std::vector<GameObject*> holdingDestroyed_;  // objects whose components_ hold a destroyed one
  std::uint64_t nextObjectNumber_ = 0;
  std::uint64_t oldestDestroyed_ = UINT64_MAX;  // creation number; UINT64_MAX: none destroyed
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  std::vector<InvokeEntry> invokes_;
  unsigned long long nextRoutineId_ = 1;
  unsigned long long nextSeq_ = 1;
  double accumulator_ = 0;
  int loading_ = 0;
  int routineDepth_ = 0;
  std::optional<std::string> pendingScene_;
  std::string sceneName_;
  int sceneIndex_ = -1;
  bool paused_ = false;
  bool quitRequested_ = false;
};

// Scene switching for game code (acts on the current world).
struct SceneManager {
  static void LoadSceneAsync(int index);
  static void LoadSceneAsync(const std::string& name);
  static const std::string& GetActiveSceneName();
  static int GetActiveSceneIndex();
};

struct Application {
  static void Quit();
  static inline bool isHeadless = false;
};

// Destroy for game code: `Destroy(gameObject(), 2.f)`.
void Destroy(GameObject* obj, float delay = 0);
void Destroy(Component* c);
GameObject* Instantiate(const std::string& templateName, const Vector3& position = {0, 0, 0},
                        const Quaternion& rotation = {1, 0, 0, 0}, Transform* parent = nullptr);

}  // namespace rr
