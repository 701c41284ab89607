/*
 * Edits a UTF-8 string while the field has focus. Focus opens an edit, Type and Backspace change
 * the text only during it, and EndEdit closes it and reports the result.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace rr {

namespace {
size_t CodePoints(const std::string& s) {
  size_t n = 0;
  // Continuation bytes have the form 10xxxxxx, so counting the others counts characters: C3 A9 is
  // two bytes but counts as 1.
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}
}  // namespace

bool InputField::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

void InputField::Focus() {
  if (IsInteractable()) focused_ = true;
}

void InputField::EndEdit() {
  if (!focused_) return;
  // Cleared before the callback, so a handler that calls EndEdit again returns at once.
  focused_ = false;
  if (onEndEdit) onEndEdit(text);
}

void InputField::Type(const std::string& s) {
  if (!focused_) return;
  for (size_t i = 0; i < s.size();) {
    size_t len = 1;
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c >= 0xF0) len = 4;
    else if (c >= 0xE0) len = 3;
    else if (c >= 0xC0) len = 2;
    if (c < 0x20) {  // control characters are not text
      ++i;
      continue;
    }
    if (characterLimit > 0 && CodePoints(text) >= static_cast<size_t>(characterLimit)) return;
    text += s.substr(i, len);
    i += len;
  }
}

// Removes one whole UTF-8 character, never half of one.
void InputField::Backspace() {
  if (!focused_ || text.empty()) return;
  size_t i = text.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) --i;
  text.erase(i);
}

}  // namespace rr
