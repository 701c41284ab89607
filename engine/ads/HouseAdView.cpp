/*
 * Builds the ad overlay in code and runs its countdown. Open creates the objects, stores the
 * widgets that change later, then refreshes them and reports Opening. Each Update adds unscaled
 * time, pays a rewarded ad once at zero and calls Refresh, which derives the visible state from
 * the elapsed time and the earned flag. CloseButton and OnDestroy share closed_, so Closed is
 * reported once, whichever runs first.
 */
#include "engine/ads/HouseAdView.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace rr {

namespace {
const Color kInk = Color::Hex(0x1B2240);
const Color kGold = Color::Hex(0xFFD447);

// Both anchors sit on one point, so the element keeps its size whatever the parent's. Anchor {1,
// 1} with pos {-70, -70} offsets it 70 units left and down from the parent's top right corner.
GameObject* Element(World& w, const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pos, Vector2 size) {
  GameObject* g = w.CreateObject(name, parent ? &parent->transform() : nullptr);
  auto* rt = g->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = anchor;
  rt->anchoredPosition = pos;
  rt->sizeDelta = size;
  return g;
}

Text* Label(GameObject* g, const std::string& text, int size, Color color, TextAnchor align, bool outline) {
  auto* t = g->AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->color = color;
  t->alignment = align;
  t->outline = outline;
  t->outlineColor = kInk;
  t->outlineWidth = 3;
  return t;
}

// Without a sprite name the image is left as a plain colour, as the backdrop needs.
Image* Fill(GameObject* g, Color color, const std::string& sprite = {}) {
  auto* i = g->AddComponent<Image>();
  i->color = color;
  if (!sprite.empty()) i->SetSprite(sprite);
  return i;
}

// A rounded shape of the UI skin, tinted.
Image* Styled(GameObject* g, const std::string& style, Color tint = Color::White()) {
  auto* i = g->AddComponent<Image>();
  i->SetStyle(style);
  i->color = tint;
  return i;
}

Text* Display(Text* t) {
  t->font = TextFont::Display;
  return t;
}
}  // namespace

HouseAdView* HouseAdView::Open(World& w, AdSlotPtr slot, const HouseCreative& creative, const Options& options) {
  w.BeginLoad();  // every reference set before anybody's Awake
  GameObject* root = w.CreateObject("HouseAd");
  root->DontDestroyOnLoad();
  auto* canvas = root->AddComponent<Canvas>();
  canvas->sortingOrder = kSortingOrder;
  root->AddComponent<RectTransform>()->Stretch();
  auto* view = root->AddComponent<HouseAdView>();
  view->slot_ = std::move(slot);
  view->options_ = options;
  view->headline_ = creative.headline;

  // The backdrop takes the presses meant for the game below.
  GameObject* backdrop = w.CreateObject("Backdrop", &root->transform());
  backdrop->AddComponent<RectTransform>()->Stretch();
  Fill(backdrop, Color::Hex(0x0B1024, 0.95f));

  GameObject* card = Element(w, "Card", root, {0.5f, 0.5f}, {0, -10}, {1060, 560});
  Styled(card, "Card", creative.color);
  GameObject* art = Element(w, "Art", card, {0, 0.5f}, {270, 0}, {500, 500});
  Fill(art, Color::White(), creative.image)->preserveAspect = true;
  Display(Label(Element(w, "Headline", card, {1, 0.5f}, {-270, 110}, {480, 200}), creative.headline, 54,
                Color::White(), TextAnchor::LowerLeft, true));
  Label(Element(w, "Tagline", card, {1, 0.5f}, {-270, -62}, {480, 110}), creative.tagline, 28, Color::White(),
        TextAnchor::UpperLeft, true);
  view->caption_ = Display(Label(Element(w, "Caption", card, {1, 0}, {-270, 60}, {480, 60}), "", 30, kGold,
                                 TextAnchor::MiddleLeft, true));

  GameObject* badge = Element(w, "AdBadge", root, {0, 1}, {84, -50}, {120, 52});
  Styled(badge, "ButtonGold");
  Display(Label(Element(w, "Text", badge, {0.5f, 0.5f}, {0, 0}, {120, 52}), options.testAd ? "TEST AD" : "AD", 26,
                kInk, TextAnchor::MiddleCenter, false));

  GameObject* timer = Element(w, "Countdown", root, {1, 1}, {-190, -70}, {96, 96});
  Fill(timer, Color(1, 1, 1, 0.25f), "Ads/timer_disc");
  // The gold ring lies over the faint disc with the same sprite and size, so the disc shows
  // through where the ring has run down. It must stay a direct child of the timer, because Refresh
  // hides the countdown through the ring's parent.
  view->ring_ = Fill(Element(w, "Ring", timer, {0.5f, 0.5f}, {0, 0}, {96, 96}), kGold, "Ads/timer_disc");
  view->ring_->type = ImageType::Filled;
  view->ring_->fillMethod = FillMethod::Radial360;
  view->ring_->raycastTarget = false;
  view->seconds_ = Display(Label(Element(w, "Seconds", timer, {0.5f, 0.5f}, {0, 0}, {96, 96}), "", 44,
                                 Color::White(), TextAnchor::MiddleCenter, true));

  GameObject* close = Element(w, "Close", root, {1, 1}, {-70, -70}, {96, 96});
  Styled(close, "RoundPunch");
  view->close_ = close->AddComponent<Button>();
  // Holds a Ref instead of the raw pointer, so a click that arrives after the view is gone does
  // nothing.
  view->close_->onClick.AddListener([ref = Ref<HouseAdView>(view)] {
    if (auto* v = ref.get()) v->CloseButton();
  });
  Display(Label(Element(w, "Text", close, {0.5f, 0.5f}, {0, 0}, {96, 96}), "X", 52, Color::White(),
                TextAnchor::MiddleCenter, true));
  w.EndLoad();

  // Sets the texts and the close control before the first Update. It has to follow the
  // construction above, as Refresh uses the widget pointers unchecked.
  view->Refresh();
  view->slot_->Report({AdEventKind::Opening, {}, {}});
  return view;
}

float HouseAdView::secondsLeft() const { return std::max(0.f, options_.seconds - elapsed_); }

bool HouseAdView::closeOffered() const { return options_.rewarded || secondsLeft() <= 0; }

void HouseAdView::Update() {
  // Time stops counting at the close. An Update arriving before the object is gone could otherwise
  // still pay the reward.
  if (closed_) return;
  elapsed_ += Time::unscaledDeltaTime;
  if (options_.rewarded && !earned_ && secondsLeft() <= 0) {
    // Set before the report, so the reward is paid once and a handler asking rewardEarned() gets
    // true.
    earned_ = true;
    slot_->Report({AdEventKind::EarnedReward, {}, options_.reward});
  }
  Refresh();
}

void HouseAdView::Refresh() {
  float left = secondsLeft();
  // Rounds up, so 14.2 s left reads 15 and 0 appears only at the end. The small margin keeps
  // 14.00005 from reading 15.
  int whole = static_cast<int>(std::ceil(left - 1e-4f));
  // The share of time left, from 1 down to 0; an ad without a duration skips the division.
  ring_->fillAmount = options_.seconds > 0 ? left / options_.seconds : 0;
  ring_->gameObject().transform().parent()->gameObject().SetActive(left > 0);
  seconds_->text = std::to_string(whole);
  if (options_.rewarded)
    caption_->text = earned_ ? "Reward earned! Close the ad." : fmt::format("Watch to the end: reward in {} s", whole);
  else
    caption_->text = left > 0 ? fmt::format("You can close this in {} s", whole) : "";
  close_->gameObject().SetActive(closeOffered());
}

void HouseAdView::CloseButton() {
  // The check is repeated here because the method can also be called by name, without the button
  // being visible.
  if (closed_ || !closeOffered()) return;
  // Must precede Destroy, or OnDestroy would report Closed a second time.
  closed_ = true;
  slot_->Report({AdEventKind::Closed, {}, {}});
  world().Destroy(&gameObject());
}

void HouseAdView::OnDestroy() {
  // Taken down from outside (the world ending): the ad is over all the same.
  if (!closed_ && slot_) {
    closed_ = true;
    slot_->Report({AdEventKind::Closed, {}, {}});
  }
}

}  // namespace rr
