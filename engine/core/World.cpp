/*
 * Owns the objects, systems, routines and scheduled calls of a running game and drives them frame
 * by frame. A component is awoken when attached, or at the end of a load, then enabled, and queued
 * for Start; only started components enter the sorted lists that Tick dispatches. Destroy requests
 * are queued and carried out late in the frame. Destruction marks things first and frees them in a
 * separate step, so code still walking a list can test destroyed_. Callbacks may change nearly
 * everything here, which is why loops work on copies, indices or fixed counts.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <atomic>

#include <spdlog/spdlog.h>

#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"

namespace rr {

namespace {
// Not owned. Set by the constructor, the destructor and Tick, and read by the facades at the end
// of the file.
World* g_current = nullptr;
// One counter for all worlds, so NextSystemsStamp does not hand the same number to two of them.
std::atomic<std::uint64_t> g_systemsStamp{0};
}  // namespace

std::uint64_t World::NextSystemsStamp() { return ++g_systemsStamp; }

// Time and Random are global, so creating a world restarts the clock and the random sequence for
// everything that reads them.
World::World(WorldSettings settings) : settings_(settings) {
  MakeCurrent();
  Random::InitState(settings_.seed);
  Time::fixedDeltaTime = settings_.fixedStep;
  Time::deltaTime = 0;
  Time::unscaledDeltaTime = 0;
  Time::time = 0;
  Time::unscaledTime = 0;
  Time::fixedTime = 0;
  Time::frameCount = 0;
  Time::timeScale = 1;
  Time::inFixedStep = false;
}

World::~World() {
  MakeCurrent();
  // Tear down as a scene unload would: everybody gets OnDisable/OnDestroy while the systems live.
  std::vector<GameObject*> roots;
  // Roots are enough, as DestroyNow goes down to the children. They are collected first because an
  // OnDestroy may create objects and move the vector.
  for (auto& o : objects_)
    if (!o->destroyed_ && !o->transform_.parent()) roots.push_back(o.get());
  for (GameObject* r : roots) DestroyNow(r);
  for (auto& r : routines_) r->stopped = true;
  // CleanRoutines does nothing while the depth is above zero, so it is reset to make sure the
  // coroutine frames go before the objects they may refer to.
  routineDepth_ = 0;
  CleanRoutines();
  objects_.clear();
  // The stamp moves on both sides of the clearing, so one read before or during it no longer
  // matches afterwards.
  systemsStamp_ = NextSystemsStamp();
  systems_.clear();
  systemsStamp_ = NextSystemsStamp();
  if (g_current == this) g_current = nullptr;
}

World* World::Current() { return g_current; }
void World::MakeCurrent() { g_current = this; }

void World::AddSystemImpl(std::unique_ptr<WorldSystem> s) {
  systems_.push_back(std::move(s));
  // Lower priority runs first; the stable sort keeps systems of equal priority in the order they
  // were added.
  std::stable_sort(systems_.begin(), systems_.end(),
                   [](auto& a, auto& b) { return a->Priority() < b->Priority(); });
  systemsStamp_ = NextSystemsStamp();
}

// ---- objects ----

GameObject* World::CreateObject(const std::string& name, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(this, name));
  GameObject* g = objects_.back().get();
  // Numbers only rise and objects are appended, so objects_ stays sorted by number_. The binary
  // search in FreeDestroyed and the tag lists depend on that.
  g->number_ = nextObjectNumber_++;
  if (parent) g->transform().SetParent(parent, false);
  return g;
}

void World::Destroy(GameObject* obj, float delay) {
  if (!obj || obj->destroyed_) return;
  if (delay > 0) {
    // The delay runs on the scaled clock, so it stands still while timeScale is 0. The object is
    // not marked as queued yet and can still be destroyed earlier.
    delayedDestroys_.push_back({Ref<GameObject>(obj), Time::time + delay});
    return;
  }
  if (obj->destroyQueued_) return;
  obj->destroyQueued_ = true;
  destroyQueue_.push_back(obj);
}

void World::Destroy(Component* c) {
  if (!c || c->destroyed_) return;
  // There is no queued flag here: a component asked for twice is skipped the second time by the
  // destroyed_ test in DestroyComponentNow.
  componentDestroyQueue_.push_back(c);
}

// Frees the memory before returning, so pointers to the object or its children dangle afterwards.
void World::DestroyImmediate(GameObject* obj) {
  if (!obj || obj->destroyed_) return;
  DestroyNow(obj);
  FreeDestroyed();
}

void World::FreeDestroyed() {
  // A destroy asked for earlier (in this frame's network phase, say) may name what goes now.
  std::erase_if(destroyQueue_, [](GameObject* g) { return g->destroyed_; });
  std::erase_if(componentDestroyQueue_, [](Component* c) { return c->destroyed_; });
  // The holders first: a destroyed object in that list is still there to be swept.
  for (GameObject* o : holdingDestroyed_) {
    o->holdsDestroyed_ = false;
    std::erase_if(o->components_, [](auto& c) { return c->destroyed_; });
    // Removing components changes the list, so its version moves on as well.
    ++o->componentsVersion_;
  }
  holdingDestroyed_.clear();
  // UINT64_MAX means no object was destroyed. Otherwise the sweep starts at the oldest destroyed
  // number: with objects 1, 2, 5 and 9 and 5 destroyed, 1 and 2 are not visited.
  if (oldestDestroyed_ != UINT64_MAX) {
    auto from = std::lower_bound(objects_.begin(), objects_.end(), oldestDestroyed_,
                                 [](const auto& o, std::uint64_t n) { return o->number_ < n; });
    objects_.erase(std::remove_if(from, objects_.end(), [](auto& o) { return o->destroyed_; }), objects_.end());
    oldestDestroyed_ = UINT64_MAX;
  }
}

void World::DestroyNow(GameObject* obj) {
  // Children first, so a parent's OnDestroy still sees a consistent world above it.
  std::vector<Transform*> children = obj->transform_.children();
  // Walks a copy, because each child's ClearParent erases it from this object's own list.
  for (Transform* ch : children) DestroyNow(&ch->gameObject());
  for (auto& c : obj->components_)
    if (!c->destroyed_) DestroyComponentNow(c.get());
  // Systems hear of the object before destroyed_ is set and while it still hangs under its parent.
  for (auto& s : systems_) s->ObjectDestroyed(*obj);
  // Takes the object out of its tag list, which holds plain pointers and would otherwise keep one
  // to freed memory.
  if (obj->tag != Tag::kUntagged) Retag(*obj, obj->tag, Tag::kUntagged);
  obj->destroyed_ = true;
  oldestDestroyed_ = std::min(oldestDestroyed_, obj->number_);
  obj->transform_.ClearParent();
}

void World::DestroyComponentNow(Component* c) {
  if (c->destroyed_) return;
  if (c->enabledCalled_) {
    // Cleared before the call, so that an OnDisable leading back here does not run a second time.
    c->enabledCalled_ = false;
    c->OnDisable();
  }
  StopRoutines(c);
  CancelInvokes(c, nullptr);
  // A component that was never awoken, such as one on an object that stayed inactive, gets no
  // OnDestroy.
  if (c->awoken_) c->OnDestroy();
  c->destroyed_ = true;
  if (!c->gameObject_->holdsDestroyed_) {
    c->gameObject_->holdsDestroyed_ = true;
    holdingDestroyed_.push_back(c->gameObject_);
  }
  if (auto bt = byType_.find(c->concreteType_); bt != byType_.end()) std::erase(bt->second.components, c);
  for (auto& s : systems_) s->ComponentDestroyed(*c);
  // Entries are set to null, not erased, because Dispatch may be walking one of these lists by
  // index. MergePendingLists removes the holes from the three frame lists later.
  for (auto* list : {&updateList_, &fixedList_, &lateList_, &pendingLists_, &pendingStart_, &pendingAwake_})
    for (auto& e : *list)
      if (e == c) e = nullptr;
  listsDirty_ = true;
}

void World::RunDestroyQueue() {
  for (auto& d : delayedDestroys_)
    if (d.obj && Time::time >= d.at) {
      // A delayed destroy that has come due joins the ordinary queue and is carried out further
      // down in this same call.
      Destroy(d.obj.get());
      d.obj = nullptr;
    }
  std::erase_if(delayedDestroys_, [](auto& d) { return !d.obj; });

  bool any = !destroyQueue_.empty() || !componentDestroyQueue_.empty();
  // Each round takes the whole queue away first, since an OnDestroy may ask for more; those
  // requests form the next round.
  while (!componentDestroyQueue_.empty()) {
    auto q = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (Component* c : q) DestroyComponentNow(c);
  }
  while (!destroyQueue_.empty()) {
    auto q = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (GameObject* g : q)
      if (!g->destroyed_) DestroyNow(g);
  }
  if (any) FreeDestroyed();
}

// ---- components ----

std::size_t World::TypeSlot(std::type_index type) {
  static std::unordered_map<std::type_index, std::size_t> slots;
  // The size is taken before the insertion, so types get 0, 1, 2 and so on in order of first use.
  // The table is static, which gives a type the same slot in every world.
  return slots.try_emplace(type, slots.size()).first->second;
}

void World::ComponentAttached(Component* c, std::type_index type) {
  c->seq_ = nextSeq_++;
  c->concreteType_ = type;
  auto [entry, added] = byType_.try_emplace(type);
  if (added) entry->second.slot = TypeSlot(type);
  c->typeSlot_ = entry->second.slot;
  entry->second.components.push_back(c);
  for (auto& s : systems_) s->ComponentAdded(*c);
  // During a load, Awake waits for EndLoad, when the whole document and its fields are in place.
  if (loading_ > 0) {
    pendingAwake_.push_back(c);
    return;
  }
  if (c->gameObject_->activeInHierarchy_) ActivateComponent(c);
}

void World::Awaken(Component* c) {
  if (c->awoken_ || c->destroyed_) return;
  // Set before the call, so Awake runs once even if it leads back here.
  c->awoken_ = true;
  c->Awake();
}

void World::ActivateComponent(Component* c) {
  if (c->destroyed_) return;
  if (!c->awoken_) {
    Awaken(c);
    // Awake may have destroyed the component or switched its object off, and then neither OnEnable
    // nor Start is due.
    if (c->destroyed_ || !c->gameObject_->activeInHierarchy_) return;
  }
  if (c->enabled_ && !c->enabledCalled_) {
    c->enabledCalled_ = true;
    c->OnEnable();
  }
  if (c->enabled_ && !c->started_) QueueStart(c);
}

void World::DeactivateComponent(Component* c, bool stopRoutines) {
  if (c->enabledCalled_) {
    c->enabledCalled_ = false;
    c->OnDisable();
  }
  if (stopRoutines) StopRoutines(c);
}

void World::QueueStart(Component* c) {
  if (c->startQueued_ || c->started_) return;
  c->startQueued_ = true;
  pendingStart_.push_back(c);
}

// Lower order_ first, then order of attachment. The frame lists are kept sorted by this, so it
// must not change for a component already in one.
bool World::ByOrder(const Component* a, const Component* b) {
  if (a->order_ != b->order_) return a->order_ < b->order_;
  return a->seq_ < b->seq_;
}

void World::EndLoad() {
  // Loads nest; only the outermost one awakens what was attached.
  if (--loading_ > 0) return;
  auto list = std::move(pendingAwake_);
  pendingAwake_.clear();
  std::stable_sort(list.begin(), list.end(), [](auto* a, auto* b) {
    // Components destroyed during the load left nulls here. They sort to the front, so ByOrder
    // never receives one.
    if (!a || !b) return b != nullptr;
    return ByOrder(a, b);
  });
  // Two passes: each component of the load whose object is active has had its Awake before the
  // second pass enables any of them. Those on inactive objects are left for a later activation.
  for (Component* c : list)
    if (c && !c->destroyed_ && c->gameObject_->activeInHierarchy_) Awaken(c);
  for (Component* c : list)
    if (c && !c->destroyed_ && c->gameObject_->activeInHierarchy_) ActivateComponent(c);
}

void World::RunStarts() {
  if (pendingStart_.empty()) return;
  // Components queued by a Start go into the emptied member list and wait for the next call.
  auto list = std::move(pendingStart_);
  pendingStart_.clear();
  std::erase(list, nullptr);
  std::stable_sort(list.begin(), list.end(), ByOrder);
  for (size_t i = 0; i < list.size(); ++i) {
    Component* c = list[i];
    if (!c || c->destroyed_ || c->started_) continue;
    // Cleared before the test below, so that a component skipped as inactive can be queued again.
    c->startQueued_ = false;
    if (!c->isActiveAndEnabled()) continue;  // queued again when it is enabled
    c->started_ = true;
    // Only a started component is ever dispatched: one that never starts (a course's pieces in
    // the sections it left out, hundreds of them) stays out of the frame's lists.
    if (c->hooks_ & kFrameHooks) {
      pendingLists_.push_back(c);
      listsDirty_ = true;
    }
    c->Start();
    // A Start that destroyed a later component of this batch nulls it in pendingStart_ only.
    for (size_t k = i + 1; k < list.size(); ++k)
      if (list[k] && list[k]->destroyed_) list[k] = nullptr;
  }
}

void World::MergePendingLists() {
  if (!listsDirty_) return;
  listsDirty_ = false;
  for (auto* list : {&updateList_, &fixedList_, &lateList_}) std::erase(*list, nullptr);
  if (pendingLists_.empty()) return;
  for (Component* c : pendingLists_) {
    if (!c) continue;
    auto insert = [&](std::vector<Component*>& list) {
      // upper_bound keeps the list sorted by ByOrder without sorting it all again.
      list.insert(std::upper_bound(list.begin(), list.end(), c, ByOrder), c);
    };
    if (c->hooks_ & kHookUpdate) insert(updateList_);
    if (c->hooks_ & kHookFixedUpdate) insert(fixedList_);
    if (c->hooks_ & kHookLateUpdate) insert(lateList_);
  }
  pendingLists_.clear();
}

template <class Fn>
void World::Dispatch(std::vector<Component*>& list, unsigned, Fn&& fn) {
  MergePendingLists();
  // A component started during the walk goes to pendingLists_ and is not reached in this pass.
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    // Tested at the moment of the call, as an earlier callback may have disabled or destroyed this
    // one.
    if (c && c->started_ && c->enabled_ && c->gameObject_->activeInHierarchy_) fn(c);
  }
}

// ---- frame ----

void World::Tick(float frameTime) {
  MakeCurrent();
  Time::unscaledDeltaTime = frameTime;
  Time::deltaTime = frameTime * Time::timeScale;
  Time::unscaledTime += frameTime;
  Time::time += Time::deltaTime;
  ++Time::frameCount;
  // Saved because the fixed steps below overwrite both clock values; they are put back before
  // Update.
  const float frameDelta = Time::deltaTime;
  const double frameClock = Time::time;

  for (auto& s : systems_) s->FrameBegin();
  // A requested scene is swapped in here, before this frame's Start, Update or routines run.
  if (pendingScene_) SwapScene();
  RunStarts();

  // The cap limits the steps after a stall: with a step of 0.02 and a cap of 0.1, a frame of one
  // second runs five steps and the rest of the time is dropped.
  accumulator_ = std::min<double>(accumulator_ + frameDelta, settings_.maxCatchUp);
  const float fixed = settings_.fixedStep;
  // The small margin keeps rounding from putting off a step that is due. The remainder may then be
  // slightly negative and is carried into the next frame.
  while (accumulator_ + 1e-7 >= fixed) {
    accumulator_ -= fixed;
    Time::inFixedStep = true;
    Time::deltaTime = fixed;
    Time::fixedTime += fixed;
    Time::time = Time::fixedTime;
    Dispatch(fixedList_, kHookFixedUpdate, [](Component* c) { c->FixedUpdate(); });
    for (auto& s : systems_) s->FixedStep(fixed);
    PollRoutines(Phase::Fixed);
  }
  Time::inFixedStep = false;
  Time::deltaTime = frameDelta;
  Time::time = frameClock;

  Dispatch(updateList_, kHookUpdate, [](Component* c) { c->Update(); });
  RunInvokes();
  PollRoutines(Phase::Frame);
  Dispatch(lateList_, kHookLateUpdate, [](Component* c) { c->LateUpdate(); });
  // Comes after LateUpdate, so an object destroyed with Destroy in Update still gets its
  // LateUpdate this frame.
  RunDestroyQueue();
  CleanRoutines();
  for (auto& s : systems_) s->FrameEnd();
}

void World::StepFrames(int frames, float frameTime) {
  for (int i = 0; i < frames; ++i) Tick(frameTime);
}

void World::RunFor(float seconds, float frameTime) {
  // Rounds to the nearest whole frame: 1 s at 0.3 s gives 3 frames, which is 0.9 s.
  int frames = static_cast<int>(seconds / frameTime + 0.5f);
  StepFrames(frames, frameTime);
}

// ---- finders ----

GameObject* World::Find(const std::string& path) const {
  // A plain name matches an active object at any level, whereas a path must start at a root. If
  // the child at its end is missing or inactive, the next root of the same name is tried.
  auto slash = path.find('/');
  std::string first = path.substr(0, slash);
  for (auto& o : objects_) {
    if (o->destroyed_ || !o->activeInHierarchy_ || o->name != first) continue;
    if (slash == std::string::npos) return o.get();
    if (o->transform_.parent()) continue;
    Transform* t = o->transform_.Find(path.substr(slash + 1));
    if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
  }
  return nullptr;
}

// Updates only the index and leaves g.tag alone. Untagged objects are not indexed at all.
void World::Retag(GameObject& g, const std::string& from, const std::string& to) {
  if (from != Tag::kUntagged) {
    auto it = byTag_.find(from);
    if (it != byTag_.end()) std::erase(it->second, &g);
  }
  if (to != Tag::kUntagged) {
    auto& list = byTag_[to];
    // Sorted by number, so a search by tag meets objects in order of creation, as a walk over
    // objects_ would.
    list.insert(std::upper_bound(list.begin(), list.end(), g.number_,
                                 [](std::uint64_t n, const GameObject* o) { return n < o->number_; }),
                &g);
  }
}

// Most objects keep the default tag: only a search for it walks them all. The tag is compared
// first there, the flags sitting on another cache line of the object.
GameObject* World::FindWithTag(const std::string& tag) const {
  if (tag == Tag::kUntagged) {
    for (auto& o : objects_)
      if (o->tag == tag && !o->destroyed_ && o->activeInHierarchy_) return o.get();
    return nullptr;
  }
  auto it = byTag_.find(tag);
  if (it == byTag_.end()) return nullptr;
  for (GameObject* o : it->second)
    if (!o->destroyed_ && o->activeInHierarchy_) return o;
  return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  if (tag == Tag::kUntagged) {
    for (auto& o : objects_)
      if (o->tag == tag && !o->destroyed_ && o->activeInHierarchy_) out.push_back(o.get());
    return out;
  }
  auto it = byTag_.find(tag);
  if (it == byTag_.end()) return out;
  for (GameObject* o : it->second)
    if (!o->destroyed_ && o->activeInHierarchy_) out.push_back(o);
  return out;
}

// ---- scenes ----

void World::LoadSceneAsync(int index) {
  auto name = Scenes::NameOf(index);
  if (!name) {
    spdlog::error("no scene with index {}", index);
    return;
  }
  // Only a note for the next Tick; a later request before then replaces it.
  pendingScene_ = *name;
}

void World::LoadSceneAsync(const std::string& name) { pendingScene_ = name; }

// Swaps at once, so objects of the current scene are freed inside this call. Inside a callback,
// LoadSceneAsync avoids that.
void World::LoadScene(const std::string& name) {
  pendingScene_ = name;
  SwapScene();
  RunStarts();
}

void World::SwapScene() {
  // Copied and cleared first, so that a request made while objects are torn down or loaded stays
  // pending for a later frame.
  std::string name = *pendingScene_;
  pendingScene_.reset();
  std::vector<GameObject*> roots;
  for (auto& o : objects_)
    if (!o->destroyed_ && !o->transform_.parent() && !o->survivesSceneChange_) roots.push_back(o.get());
  for (GameObject* r : roots) DestroyNow(r);
  // Entries whose object is gone are dropped, while delays on surviving objects keep running.
  std::erase_if(delayedDestroys_, [](auto& d) { return !d.obj; });
  FreeDestroyed();
  CleanRoutines();
  MergePendingLists();

  sceneName_ = name;
  // -1 stands for a scene that is not in the list, such as one only built in code.
  sceneIndex_ = Scenes::IndexOf(name).value_or(-1);
  spdlog::debug("loading scene {}", name);
  SceneLoader::LoadScene(*this, name);
  // Awake and OnEnable of the new objects have run by now, but their Start has not.
  for (auto& s : systems_) s->SceneLoaded();
}

// ---- application ----

void World::SetPaused(bool paused) {
  paused_ = paused;
  // Collected before anyone is called, because a callback may add objects or components and move
  // the vectors being walked.
  std::vector<Component*> targets;
  for (auto& o : objects_)
    if (!o->destroyed_ && o->activeInHierarchy_)
      for (auto& c : o->components_)
        if (!c->destroyed_ && c->awoken_) targets.push_back(c.get());
  for (Component* c : targets)
    if (!c->destroyed_) c->OnApplicationPause(paused);
}

// ---- routines ----

unsigned long long World::StartRoutine(Component* owner, Routine r) {
  if (!r.valid()) return 0;
  // A refused routine returns 0 and does not run at all.
  if (owner->destroyed_ || !owner->gameObject_->activeInHierarchy_) {
    spdlog::warn("routine not started: {} on '{}' is inactive", owner->typeName(), owner->gameObject_->name);
    return 0;
  }
  auto e = std::make_unique<RoutineEntry>(RoutineEntry{owner, r.Release(), nextRoutineId_++});
  // Stays valid if the routine starts others while it runs: the vector may move, the entry itself
  // does not.
  RoutineEntry* raw = e.get();
  routines_.push_back(std::move(e));
  // Holds off CleanRoutines, so a routine that stops itself is not destroyed while it is
  // executing. The routine runs here up to its first wait.
  ++routineDepth_;
  ResumeHandle(raw->handle);
  --routineDepth_;
  return raw->id;
}

void World::ResumeHandle(Routine::Handle h) {
  h.resume();
  // The error is read only once the coroutine has finished, so a routine that throws is logged and
  // ends without unwinding into the caller.
  if (h.done() && h.promise().error) {
    try {
      std::rethrow_exception(h.promise().error);
    } catch (const std::exception& ex) {
      spdlog::error("routine failed: {}", ex.what());
    } catch (...) {
      spdlog::error("routine failed");
    }
    h.promise().error = nullptr;
  }
}

// Starts the child right away. If it finishes without waiting, returning false lets the parent
// continue at once; otherwise the parent's promise takes ownership of the child's handle.
bool Routine::await_suspend(std::coroutine_handle<promise_type> parent) {
  Handle child = Release();
  if (!child) return false;
  child.resume();
  if (child.done()) {
    child.destroy();
    return false;
  }
  parent.promise().wait = WaitKind::Child;
  parent.promise().child = child;
  return true;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
  h.promise().wait = WaitKind::Seconds;
  h.promise().resumeAt = Time::time + seconds;
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
  h.promise().wait = WaitKind::SecondsRealtime;
  h.promise().resumeAt = Time::unscaledTime + seconds;
}
void NextFrame::await_suspend(Routine::Handle h) const {
  h.promise().wait = WaitKind::NextFrame;
  // PollChain wants a greater frame count, so a wait begun during Update does not end at the
  // routine poll of the same frame.
  h.promise().frameAfter = Time::frameCount;
}

static void DestroyChain(Routine::Handle h) {
  if (!h) return;
  // Innermost first, since each frame's promise holds the only handle to its child.
  DestroyChain(h.promise().child);
  h.promise().child = {};
  h.destroy();
}

bool World::PollChain(Routine::Handle h, Phase phase) {
  auto& p = h.promise();
  if (h.done()) return true;
  if (p.wait == WaitKind::Child) {
    // Only the innermost routine of a chain has a condition to test. When it finishes, its parent
    // resumes within the same poll and may set a new wait.
    if (PollChain(p.child, phase)) {
      DestroyChain(p.child);
      p.child = {};
      p.wait = WaitKind::None;
      ResumeHandle(h);
    }
    return h.done();
  }
  bool ready = false;
  switch (p.wait) {
    // Suspended without a stated wait: resumed at the next poll of either phase.
    case WaitKind::None: ready = true; break;
    case WaitKind::Seconds: ready = phase == Phase::Frame && Time::time + 1e-9 >= p.resumeAt; break;
    case WaitKind::SecondsRealtime: ready = phase == Phase::Frame && Time::unscaledTime + 1e-9 >= p.resumeAt; break;
    case WaitKind::NextFrame: ready = phase == Phase::Frame && Time::frameCount > p.frameAfter; break;
    case WaitKind::Until: ready = phase == Phase::Frame && p.condition && p.condition(); break;
    case WaitKind::FixedUpdate: ready = phase == Phase::Fixed; break;
    case WaitKind::Child: break;
  }
  if (ready) {
    // Reset before resuming, because the coroutine writes its next wait into the same promise.
    p.wait = WaitKind::None;
    p.condition = nullptr;
    ResumeHandle(h);
  }
  return h.done();
}

void World::PollRoutines(Phase phase) {
  ++routineDepth_;
  const size_t n = routines_.size();  // routines started now wait for the next poll
  for (size_t i = 0; i < n; ++i) {
    RoutineEntry* e = routines_[i].get();
    if (e->stopped || !e->handle) continue;
    // Marked only; the coroutine frames are destroyed in CleanRoutines, after the walk.
    if (PollChain(e->handle, phase)) e->stopped = true;
  }
  --routineDepth_;
}

void World::StopRoutine(Component* owner, unsigned long long id) {
  for (auto& e : routines_)
    if (e->owner == owner && e->id == id) e->stopped = true;
}

void World::StopRoutines(Component* owner) {
  for (auto& e : routines_)
    if (e->owner == owner) e->stopped = true;
  // Cleans up at once unless a routine is running or being polled, when erasing would shift the
  // entries under the loop in PollRoutines.
  if (routineDepth_ == 0) CleanRoutines();
}

void World::CleanRoutines() {
  if (routineDepth_ > 0) return;
  std::erase_if(routines_, [](std::unique_ptr<RoutineEntry>& e) {
    if (!e->stopped) return false;
    DestroyChain(e->handle);
    e->handle = {};
    return true;
  });
}

// ---- scheduled calls ----

void World::AddInvoke(Component* owner, const std::string& method, float delay, float rate) {
  // A negative delay counts as zero. A rate above zero makes the call repeat.
  invokes_.push_back({owner, method, Time::time + std::max(0.f, delay), rate});
}

void World::CancelInvokes(Component* owner, const std::string* method) {
  // A null method cancels every call of the owner. Entries are only marked, since RunInvokes may
  // be in the middle of the vector.
  for (auto& i : invokes_)
    if (i.owner == owner && (!method || i.method == *method)) i.cancelled = true;
}

bool World::HasInvoke(const Component* owner, const std::string& method) const {
  for (auto& i : invokes_)
    if (!i.cancelled && i.owner == owner && i.method == method) return true;
  return false;
}

void World::RunInvokes() {
  // Calls added by the ones made here wait for the next frame.
  const size_t n = invokes_.size();
  for (size_t k = 0; k < n; ++k) {
    if (invokes_[k].cancelled || Time::time + 1e-9 < invokes_[k].at) continue;
    InvokeEntry e = invokes_[k];  // the call may add invokes and move the vector
    if (e.rate > 0)
      invokes_[k].at = e.at + e.rate;
    else
      invokes_[k].cancelled = true;
    if (e.owner->destroyed_) continue;
    if (!e.owner->CallMethod(e.method))
      spdlog::error("Invoke: {} has no method '{}'", e.owner->typeName(), e.method);
  }
  std::erase_if(invokes_, [](auto& i) { return i.cancelled; });
}

// ---- templates ----

GameObject* World::Instantiate(const std::string& name, const Vector3& position, const Quaternion& rotation,
                               Transform* parent) {
  return SceneLoader::InstantiateTemplate(*this, name, position, rotation, parent);
}

// ---- facades ----

void SceneManager::LoadSceneAsync(int index) { World::Current()->LoadSceneAsync(index); }
// These facades act on the current world, so one must exist when they are called.
void SceneManager::LoadSceneAsync(const std::string& name) { World::Current()->LoadSceneAsync(name); }
const std::string& SceneManager::GetActiveSceneName() { return World::Current()->activeSceneName(); }
int SceneManager::GetActiveSceneIndex() { return World::Current()->activeSceneIndex(); }
void Application::Quit() {
  if (World::Current()) World::Current()->RequestQuit();
}
// Only queues the request; the object goes when Tick reaches RunDestroyQueue, or later if a delay
// is given.
void Destroy(GameObject* obj, float delay) { World::Current()->Destroy(obj, delay); }
void Destroy(Component* c) { World::Current()->Destroy(c); }
GameObject* Instantiate(const std::string& name, const Vector3& p, const Quaternion& r, Transform* parent) {
  return World::Current()->Instantiate(name, p, r, parent);
}

}  // namespace rr
