#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <unordered_map>

#include <spdlog/spdlog.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DebugOverlay.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiHitFilter.h"
#include "engine/ui/internal/PointerInput.h"
#include "engine/ui/internal/UiPainter.h"

namespace rr {

UiSystem::UiSystem(World& world) : world_(world), listener_(PointerInput::Listen(*this)) {}

// The listener was registered with this object, so it must go before the object does.
UiSystem::~UiSystem() { PointerInput::StopListening(listener_); }

void UiSystem::SetScreenSize(int width, int height) {
  // At least 1, because Canvas::ScaleFactor takes the logarithm of the size.
  width_ = std::max(1, width);
  height_ = std::max(1, height);
}

void UiSystem::UpdateScreenSize() {
  // Without a working render system the last size set stays in force.
  if (auto* rs = world_.GetSystem<RenderSystem>(); rs && rs->ok()) SetScreenSize(rs->width(), rs->height());
  DebugOverlay::SetScreenSize(width_, height_);
}

void UiSystem::FrameBegin() {
  DebugOverlay::Clear();  // last frame's labels have been drawn
  UpdateScreenSize();
  if (pointerFromInput_) FeedPointer(PointerInput::Read(width_, height_));
  KeyboardPress();
}

void UiSystem::FeedPointer(const PointerInput::State& p) {
  // An idle pointer that has not moved changes nothing (and headless runs skip the layout).
  if (!p.down && !wasDown_ && !p.pressed && p.position == lastPointer_) return;
  lastPointer_ = p.position;
  // A phone delivers a quick tap as press and release within one frame: play both, in order
  // (a release first when the last frame ended held, then the new press).
  bool stepped = false;
  if (p.released && wasDown_) {
    ProcessPointer(p.position, false);
    stepped = true;
  }
  if (p.pressed) {
    ProcessPointer(p.position, true);
    stepped = true;
  }
  if (p.down != wasDown_ || !stepped) ProcessPointer(p.position, p.down);
}

void UiSystem::KeyboardPress() {
  InputField* field = nullptr;
  if (GameObject* f = focused_.get()) field = f->GetComponent<InputField>();
  // Space types into a field; Enter has already ended its edit (Submit) and presses on.
  const bool enter = Input::GetKeyDown(KeyCode::Return);
  const bool space = Input::GetKeyDown(KeyCode::Space) && !(field && field->IsInteractable());
  if (!enter && !space) return;
  // The focused button, while nothing has come over it since (a popup): else the default one.
  if (GameObject* f = focused_.get())
    if (auto* b = f->GetComponent<Button>(); b && b->IsInteractable())
      if (auto* rt = f->GetComponent<RectTransform>()) {
        Layout();
        const UiRect r = rt->rect();
        if (PressTargetAt({r.x + r.width / 2, r.y + r.height / 2}) == f) {
          b->Press();
          return;
        }
      }
  if (Button* b = DefaultButton()) b->Press();
}

Button* UiSystem::DefaultButton() {
  Layout();
  // The topmost one: a popup's default button wins over the screen's below it.
  for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it)
    if (auto* b = it->object->GetComponent<Button>(); b && b->isDefault && b->IsInteractable()) return b;
  return nullptr;
}

// ---- layout ----

namespace {
// Sibling indices from the root down, for ordering objects as the scene lists them.
std::vector<int> HierarchyPath(const Transform& t) {
  // The root itself adds no entry: the third child of a root's first child gives {0, 2}.
  std::vector<int> path;
  for (const Transform* p = &t; p->parent(); p = p->parent()) path.push_back(p->GetSiblingIndex());
  std::reverse(path.begin(), path.end());
  return path;
}
}  // namespace

void UiSystem::Layout() {
  nodes_.clear();
  std::vector<Canvas*> roots;
  for (Canvas* c : Canvas::Active()) {
    if (&c->world() != &world_) continue;
    Transform* p = c->transform().parent();
    bool nested = p && p->gameObject().GetComponentInParent<Canvas>();
    if (!nested) roots.push_back(c);
  }
  // Activation order is not scene order: put the canvases back in hierarchy order first.
  if (roots.size() > 1) {
    std::unordered_map<const GameObject*, size_t> rootIndex;
    for (size_t i = 0; i < world_.objects().size(); ++i)
      if (!world_.objects()[i]->transform().parent()) rootIndex[world_.objects()[i].get()] = i;
    auto key = [&](Canvas* c) {
      Transform* r = &c->transform();
      while (r->parent()) r = r->parent();
      return std::pair(rootIndex[&r->gameObject()], HierarchyPath(c->transform()));
    };
    std::vector<std::pair<std::pair<size_t, std::vector<int>>, Canvas*>> keyed;
    for (Canvas* c : roots) keyed.push_back({key(c), c});
    std::sort(keyed.begin(), keyed.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < roots.size(); ++i) roots[i] = keyed[i].second;
  }
  Camera* cam = Camera::MainOf(world_);
  // World canvases under the screen ones, far before near; screen canvases by sorting order.
  auto depth = [&](Canvas* c) {
    if (!cam) return 0.f;
    return glm::dot(c->transform().position() - cam->transform().position(), cam->transform().forward());
  };
  std::stable_sort(roots.begin(), roots.end(), [&](Canvas* a, Canvas* b) {
    if (a->worldSpace != b->worldSpace) return a->worldSpace;
    if (a->worldSpace) return depth(a) > depth(b);
    return a->sortingOrder < b->sortingOrder;
  });
  const float w = float(width_), h = float(height_);
  for (Canvas* c : roots) {
    float k = c->ScaleFactor(w, h);
    UiRect rect{0, 0, w, h};
    if (c->worldSpace) {
      if (!cam) continue;
      Vector3 sp = cam->WorldToScreenPoint(c->transform().position() + c->worldOffset, w, h);
      if (sp.z <= cam->nearClipPlane) continue;
      auto* rt = c->GetComponent<RectTransform>();
      Vector2 size = (rt ? rt->sizeDelta : Vector2(100, 100)) * k;
      Vector2 pivot = rt ? rt->pivot : Vector2(0.5f, 0.5f);
      rect = {sp.x - size.x * pivot.x, sp.y - size.y * pivot.y, size.x, size.y};
    }
    if (auto* rt = c->GetComponent<RectTransform>()) rt->SetComputedRect(rect);
    nodes_.push_back({&c->gameObject(), rect, k, rect, k});
    for (Transform* ch : c->transform().children()) LayoutChildren(ch->gameObject(), rect, k, Squash{});
  }
}

void UiSystem::LayoutChildren(GameObject& g, const UiRect& parent, float k, Squash squash) {
  if (!g.activeInHierarchy()) return;
  UiRect rect = parent;
  float childK = k;
  if (auto* rt = g.GetComponent<RectTransform>()) {
    rect = rt->Place(parent, k, &childK);
    rt->SetComputedRect(rect);
  }
  if (auto* b = g.GetComponent<Button>(); b && b->enabled()) {
    if (float s = b->VisualScale(); s != 1) {
      // Squash about the button's drawn centre, on top of any squash above it.
      squash = squash.About(squash.Apply(rect).center(), s);
    }
  }
  nodes_.push_back({&g, rect, childK, squash.Apply(rect), childK * squash.scale});
  for (Transform* ch : g.transform().children()) LayoutChildren(ch->gameObject(), rect, childK, squash);
}

// ---- hit testing ----

bool UiSystem::Hits(const Node& n, const Vector2& p) const {
  if (!n.rect.Contains(p)) return false;
  bool target = false;
  for (Graphic* g : n.object->GetComponents<Graphic>())
    if (g->raycastTarget && g->isActiveAndEnabled()) target = true;
  if (!target || !CanvasGroup::BlocksRaycasts(*n.object)) return false;
  for (auto& c : n.object->components())
    if (auto* f = dynamic_cast<const UiHitFilter*>(c.get()); f && c->enabled() && !c->destroyed())
      if (!f->IsRaycastLocationValid(p)) return false;
  return true;
}

GameObject* UiSystem::Raycast(const Vector2& p) {
  // Lays out afresh so that the test sees changes made since the last frame.
  Layout();
  for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it)
    if (Hits(*it, p)) return it->object;
  return nullptr;
}

GameObject* UiSystem::PressTargetAt(const Vector2& p) {
  GameObject* hit = Raycast(p);
  for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
    GameObject& g = t->gameObject();
    // The nearest control at or above the hit takes the press, so a press on an icon inside a
    // button reaches the button. Interactability is not checked here: a disabled control still
    // absorbs the press. This test comes before the canvas one so that a control on the canvas
    // object itself is found.
    if (g.GetComponent<Button>() || g.GetComponent<InputField>()) return &g;
    if (g.GetComponent<Canvas>()) break;
  }
  return nullptr;
}

// ---- pointer ----

void UiSystem::Focus(GameObject* target) {
  InputField* now = target ? target->GetComponent<InputField>() : nullptr;
  if (GameObject* f = focused_.get(); f && (!now || f != target))
    if (auto* old = f->GetComponent<InputField>()) old->EndEdit();
  focused_ = nullptr;
  if (now && now->IsInteractable()) {
    now->Focus();
    focused_ = target;
  } else if (auto* b = target ? target->GetComponent<Button>() : nullptr; b && b->IsInteractable()) {
    focused_ = target;  // the button pressed last is the one Enter and Space press
  }
}

void UiSystem::Click(GameObject* target, bool& fired) {
  if (auto* b = target->GetComponent<Button>()) fired = b->Press();
}

void UiSystem::ProcessPointer(const Vector2& pos, bool down) {
  GameObject* target = PressTargetAt(pos);
  auto setState = [](GameObject* g, bool hovered, bool pressed) {
    if (g)
      if (auto* b = g->GetComponent<Button>()) b->SetPointerState(hovered, pressed);
  };
  // The control the pointer has left must lose its hover and press flags, or it would keep its
  // tint.
  if (hovered_.get() != target) setState(hovered_.get(), false, false);
  hovered_ = target;
  if (down && !wasDown_) {
    pressTarget_ = target;
    Focus(target);
  }
  bool fired = false;
  // A click needs press and release on the same control, so dragging off before letting go cancels
  // it. An input field is focused on the press instead.
  if (!down && wasDown_) {
    GameObject* pressed = pressTarget_.get();
    pressTarget_ = nullptr;
    if (pressed && pressed == target) Click(pressed, fired);
  }
  wasDown_ = down;
  // The click may have destroyed or hidden the control.
  if (GameObject* h = hovered_.get()) setState(h, true, down && pressTarget_.get() == h);
}

GameObject* UiSystem::ClickAt(const Vector2& p) {
  GameObject* target = PressTargetAt(p);
  Button* b = target ? target->GetComponent<Button>() : nullptr;
  // Read before the click, since a handler may disable or remove the button.
  bool clickable = b && b->IsInteractable();
  // Uses the same path as a real pointer, so hover and focus change too.
  ProcessPointer(p, true);
  ProcessPointer(p, false);
  return clickable ? target : nullptr;
}

void UiSystem::TypeText(const std::string& s) {
  if (GameObject* f = focused_.get())
    if (auto* in = f->GetComponent<InputField>()) in->Type(s);
}

void UiSystem::Backspace() {
  if (GameObject* f = focused_.get())
    if (auto* in = f->GetComponent<InputField>()) in->Backspace();
}

void UiSystem::Submit() {
  // Ends typing; a focused button keeps the focus for the Enter that comes with it.
  if (GameObject* f = focused_.get(); f && f->GetComponent<InputField>()) Focus(nullptr);
}

// ---- drawing ----

void UiSystem::DrawOverlay(Renderer& renderer, int width, int height) {
  SetScreenSize(width, height);
  Layout();
  if (!painter_) painter_ = std::make_unique<UiPainter>();
  painter_->Begin(renderer, width, height);
  painter_->WorldLabels(world_);
  for (const Node& n : nodes_) painter_->Element(*n.object, n.drawRect, n.drawUnitsToPixels, focused_.get() == n.object);
  painter_->Overlay(DebugOverlay::labels());
  painter_->End();
}

}  // namespace rr
