/*
 * Binds the UI components to the names used in JSON data, so that screens can be described and
 * wired as text. RegisterUiTypes makes one chained registration per component: plain members go in
 * by pointer, while values that need conversion, a setter or two members at once go through reader
 * functions. An unknown anchor preset or a button call without a method is logged and skipped.
 * Button calls are kept as names and arguments; of these, only the target object is resolved while
 * reading.
 */
#include "engine/ui/UiTypes.h"

#include <map>

#include <spdlog/spdlog.h>

#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/input/FloatingJoystick.h"
#include "engine/ui/JoystickView.h"
#include "engine/ui/PopIn.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSkin.h"
#include "engine/ui/WorldLabel.h"

namespace rr {

namespace {

// "anchors": "stretch" | "topLeft" | ... sets anchorMin and anchorMax together.
void ReadAnchorPreset(RectTransform& rt, const Json& j, const FieldContext&) {
  // Each entry is {anchorMin, anchorMax} as fractions of the parent with y up: "topStretch" gives
  // (0, 1) to (1, 1), the full width along the top edge. Equal corners, as in "center", pin the
  // element to one point. The table is built once, on the first call.
  static const std::map<std::string, std::pair<Vector2, Vector2>> presets = {
      {"stretch", {{0, 0}, {1, 1}}},     {"center", {{.5f, .5f}, {.5f, .5f}}}, {"top", {{.5f, 1}, {.5f, 1}}},
      {"bottom", {{.5f, 0}, {.5f, 0}}},  {"left", {{0, .5f}, {0, .5f}}},      {"right", {{1, .5f}, {1, .5f}}},
      {"topLeft", {{0, 1}, {0, 1}}},     {"topRight", {{1, 1}, {1, 1}}},      {"bottomLeft", {{0, 0}, {0, 0}}},
      {"bottomRight", {{1, 0}, {1, 0}}}, {"topStretch", {{0, 1}, {1, 1}}},    {"bottomStretch", {{0, 0}, {1, 0}}},
      {"leftStretch", {{0, 0}, {0, 1}}}, {"rightStretch", {{1, 0}, {1, 1}}},
  };
  auto it = j.is_string() ? presets.find(j.get<std::string>()) : presets.end();
  // Values that are not strings end up here too; both anchors then keep what they had.
  if (it == presets.end()) {
    spdlog::error("unknown anchor preset {}", j.dump());
    return;
  }
  rt.anchorMin = it->second.first;
  rt.anchorMax = it->second.second;
}

// Turns one JSON argument into a call argument. The integer test must come before the general
// number test, which integers also pass: 3 becomes an int, 3.0 a float. Null, arrays and objects
// give nullopt.
std::optional<Arg> ToArg(const Json& j) {
  if (j.is_boolean()) return Arg(j.get<bool>());
  if (j.is_number_integer()) return Arg(j.get<int>());
  if (j.is_number()) return Arg(j.get<float>());
  if (j.is_string()) return Arg(j.get<std::string>());
  return std::nullopt;
}

void ReadOnClick(Button& b, const Json& j, const FieldContext& ctx) {
  if (!j.is_array()) return;
  // The array replaces the earlier calls, so reading it again does not double them, and an empty
  // array removes them all. A value that is not an array has already returned and leaves them
  // alone.
  b.onClick.persistentCalls.clear();
  for (auto& e : j) {
    if (!e.is_object() || !e.contains("method") || !e["method"].is_string()) {
      spdlog::error("button call without a method: {}", e.dump());
      continue;
    }
    ButtonCall call;
    // Without a "target" key the call goes to the button's own object.
    call.target = e.contains("target") ? ctx.resolveObject(e["target"]) : &b.gameObject();
    // The component may be left out, which stores an empty name. Neither this name nor the
    // method's is checked here.
    call.component = e.value("component", std::string());
    call.method = e["method"].get<std::string>();
    if (e.contains("args") && e["args"].is_array())
      for (auto& a : e["args"])
        if (auto arg = ToArg(a)) call.args.push_back(*arg);
    b.onClick.persistentCalls.push_back(std::move(call));
  }
}

// Adds the members that Image and Text inherit from Graphic. It is a template so that the builder
// keeps its concrete type and the caller can go on chaining that type's own fields.
template <class T>
Registry::Builder<T> GraphicFields(Registry::Builder<T> b) {
  return b.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace

// The strings are the keys that data uses, so a C++ member can be renamed freely, but changing its
// string breaks the data that mentions it.
void RegisterUiTypes() {
  // A style name counts as existing when the skin has an entry for it.
  Registry::SetAssetResolver("style", [](const std::string& name) { return UiSkin::Find(name) != nullptr; });
  Registry::Register<RectTransform>("RectTransform")
      .Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .FieldFn("anchors", ReadAnchorPreset)
      .Field("pivot", &RectTransform::pivot)
      .Field("anchoredPosition", &RectTransform::anchoredPosition)
      .Field("sizeDelta", &RectTransform::sizeDelta);

  Registry::Register<Canvas>("Canvas")
      .Field("referenceResolution", &Canvas::referenceResolution)
      .Field("scaleWithScreenSize", &Canvas::scaleWithScreenSize)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .Field("sortingOrder", &Canvas::sortingOrder)
      .Field("worldSpace", &Canvas::worldSpace)
      .Field("worldOffset", &Canvas::worldOffset);

  // Sprite and style are read through their setters instead of being written as members, so data
  // takes the same path as a call to SetSprite or SetStyle at run time.
  GraphicFields(Registry::Register<Image>("Image"))
      .FieldFn("sprite", [](Image& i, const Json& j, const FieldContext&) { i.SetSprite(j.is_string() ? j.get<std::string>() : ""); })
      .Asset("sprite", "sprite")
      .Field("type", &Image::type)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillAmount", &Image::fillAmount)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillClockwise", &Image::fillClockwise)
      .Field("preserveAspect", &Image::preserveAspect)
      .Field("sliced", &Image::sliced)
      .FieldFn("border",
               [](Image& i, const Json& j, const FieldContext&) {
                 // Anything but a four-element array starting with a number leaves the border
                 // unchanged.
                 if (j.is_array() && j.size() == 4 && j[0].is_number())
                   i.border = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
               })
      .Field("borderScale", &Image::borderScale)
      .FieldFn("style", [](Image& i, const Json& j, const FieldContext&) { i.SetStyle(j.is_string() ? j.get<std::string>() : ""); })
      .Asset("style", "style")
      .Method("SetStyle", &Image::SetStyle)
      .Method("SetFillAmount", &Image::SetFillAmount)
      .Method("SetSprite", &Image::SetSprite);

  GraphicFields(Registry::Register<Text>("Text"))
      .Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment)
      .Field("wrap", &Text::wrap)
      .Field("outline", &Text::outline)
      .Field("outlineColor", &Text::outlineColor)
      .Field("outlineWidth", &Text::outlineWidth)
      .Field("font", &Text::font)
      .Method("SetText", &Text::SetText);

  Registry::Register<Button>("Button")
      .Field("interactable", &Button::interactable)
      .Field("isDefault", &Button::isDefault)
      .Field("targetGraphic", &Button::targetGraphic)
      .Field("normalColor", &Button::normalColor)
      .Field("highlightedColor", &Button::highlightedColor)
      .Field("pressedColor", &Button::pressedColor)
      .Field("disabledColor", &Button::disabledColor)
      .Field("pressedScale", &Button::pressedScale)
      .FieldFn("onClick", ReadOnClick);

  // Does not go through GraphicFields: an input field has separate colors for its text and its
  // placeholder.
  Registry::Register<InputField>("InputField")
      .Field("text", &InputField::text)
      .Field("placeholder", &InputField::placeholder)
      .Field("characterLimit", &InputField::characterLimit)
      .Field("interactable", &InputField::interactable)
      .Field("fontSize", &InputField::fontSize)
      .Field("textColor", &InputField::textColor)
      .Field("placeholderColor", &InputField::placeholderColor)
      .Field("alignment", &InputField::alignment)
      .Method("SetText", &InputField::SetText);

  Registry::Register<CanvasGroup>("CanvasGroup")
      .Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);

  Registry::Register<LayoutGroup>("LayoutGroup")
      .Field("vertical", &LayoutGroup::vertical)
      .Field("spacing", &LayoutGroup::spacing)
      .Field("padding", &LayoutGroup::padding)
      .Field("centered", &LayoutGroup::centered);

  Registry::Register<JoystickView>("JoystickView")
      .Field("joystick", &JoystickView::joystick)
      .Field("base", &JoystickView::base)
      .Field("knob", &JoystickView::knob)
      .Field("restPosition", &JoystickView::restPosition)
      .Field("knobTravel", &JoystickView::knobTravel);

  Registry::Register<PopIn>("PopIn")
      .Field("duration", &PopIn::duration)
      .Field("fromScale", &PopIn::fromScale)
      .Field("overshoot", &PopIn::overshoot)
      .Field("onTextChange", &PopIn::onTextChange)
      .Method("Play", &PopIn::Play);

  // The label's anchor object is not registered here, so a label read from data hangs over its own
  // object until code sets the anchor.
  Registry::Register<WorldLabel>("WorldLabel")
      .Field("text", &WorldLabel::text)
      .Field("offset", &WorldLabel::offset)
      .Field("fontSize", &WorldLabel::fontSize)
      .Field("color", &WorldLabel::color)
      .Field("outline", &WorldLabel::outline)
      .Field("outlineColor", &WorldLabel::outlineColor)
      .Field("maxDistance", &WorldLabel::maxDistance)
      .Field("fadeDistance", &WorldLabel::fadeDistance)
      .Method("SetText", &WorldLabel::SetText);
}

}  // namespace rr
