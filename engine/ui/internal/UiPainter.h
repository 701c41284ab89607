#pragma once
// Turns laid-out UI elements into Dear ImGui draw-list shapes (ImGui is only the drawing
// backend here: fonts and triangles; layout and input are ours) and hands them to the GPU.
// Takes rects in screen px with a lower left origin and flips them for ImGui.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/DebugOverlay.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

struct ImGuiContext;
struct ImFont;
struct ImDrawList;

namespace rr {

class GameObject;
class Image;
class InputField;
class Renderer;
class Texture;
class UiGl;
class World;

class UiPainter {
 public:
  UiPainter();
  ~UiPainter();

  void Begin(Renderer& renderer, int width, int height);
  void WorldLabels(const World& world);
  // Every graphic of one element; k is screen px per canvas unit there.
  void Element(GameObject& object, const UiRect& rect, float k, bool focused);
  void Overlay(const std::vector<DebugOverlay::Entry>& labels);
  void End();

  // Where a font file lives in the system's and the user's font folders (empty: not found).
  static std::string FindFontFile(const std::string& fileName = "DejaVuSans.ttf");

 private:
  struct TextStyle {
    float size;
    TextFont font;
    Color color;
    TextAnchor alignment;
    bool wrap;
    bool outline;
    Color outlineColor;
    float outlineWidth;
  };
  // Rects here are in ImGui space (top left origin).
  void DrawText(float x0, float y0, float x1, float y1, const std::string& text, const TextStyle& style);
  void DrawImage(const Image& img, float x0, float y0, float x1, float y1, unsigned color, float k);
  void DrawSliced(const Image& img, unsigned texture, float x0, float y0, float x1, float y1, unsigned color, float k);
  void DrawInputField(const InputField& field, float x0, float y0, float x1, float y1, float k, float alpha, bool focused);

  ImGuiContext* context_ = nullptr;
  ImFont* FontFor(float size, TextFont face = TextFont::Body) const;
  // Each face rasterised at growing sizes; the display face falls back to the body one.
  std::vector<ImFont*> fonts_[2];
  ImDrawList* list_ = nullptr;
  std::unique_ptr<UiGl> gl_;
  std::shared_ptr<Texture> fontTexture_;
  Renderer* renderer_ = nullptr;
  float height_ = 0;
  int width_ = 0;
};

}  // namespace rr
