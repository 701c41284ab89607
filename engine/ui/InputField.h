#pragma once
// A one-line text entry box. A press focuses it; typed text goes to the focused field until
// Enter or a press elsewhere ends the edit. The object's own Image (if any) is the box.
#include <functional>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace rr {

class InputField : public Component {
 public:
  std::string text;
  std::string placeholder = "Enter text...";
  int characterLimit = 0;  // 0: no limit (counted in UTF-8 code points)
  bool interactable = true;
  int fontSize = 24;       // canvas units
  Color textColor{0.1f, 0.1f, 0.1f, 1};
  Color placeholderColor{0.5f, 0.5f, 0.5f, 0.75f};
  TextAnchor alignment = TextAnchor::MiddleLeft;
  std::function<void(const std::string&)> onEndEdit;

  bool IsInteractable() const;
  bool isFocused() const { return focused_; }
  void SetText(const std::string& t) { text = t; }

  // Editing, driven by the UI system from keyboard events.
  void Focus();
  void EndEdit();
  void Type(const std::string& utf8);
  void Backspace();

 private:
  bool focused_ = false;
};

}  // namespace rr
