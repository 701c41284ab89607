/*
 * Draws the UI by filling an ImGui background draw list and handing it to UiGl once per frame.
 * Begin opens the frame and sets the list; WorldLabels, Element and Overlay add to it; End renders
 * it and clears the list, so the drawing calls are valid only between the two. What is added later
 * covers what came before. Incoming rects and label points have a lower left origin and are
 * flipped here, because ImGui's y grows downwards. Text of every kind goes through DrawText, which
 * picks a font raster by size.
 */
#include "engine/ui/internal/UiPainter.h"

#include <cfloat>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include <imgui.h>
#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderStats.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/WorldLabel.h"
#include "engine/ui/internal/UiGl.h"

namespace rr {

namespace {

// Sizes the atlas holds the font at; text is drawn from the smallest one at least as big, so
// small labels are not shrunk from a large bitmap (which blurs them).
constexpr float kFontRasters[] = {16, 32, 64};

// Scales only the alpha, which is how group fading reaches packed colors.
ImU32 U32(const Color& c, float alpha = 1) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, Mathf::Clamp01(c.a * alpha)));
}
Color Mul(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
ImTextureID Tex(unsigned id) { return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(id)); }

// The tint of a button whose target is this graphic (on the same object or its parent).
Color TintFor(const GameObject& g, const Graphic* graphic) {
  // Depth 0 is the graphic's own object and depth 1 its parent; a button further up is not
  // considered. White leaves the color unchanged when multiplied in.
  const Transform* t = &g.transform();
  for (int depth = 0; t && depth < 2; ++depth, t = t->parent())
    if (auto* b = t->gameObject().GetComponent<Button>(); b && b->targetGraphic == graphic) return b->CurrentTint();
  return Color::White();
}

}  // namespace

// Returns the first file with exactly this name, or an empty string. The folders are searched
// recursively in the order they are added, so RUCKUS_FONT_DIR wins over the user's folders, and
// those win over the system's.
std::string UiPainter::FindFontFile(const std::string& fileName) {
  namespace fs = std::filesystem;
  std::vector<fs::path> dirs;
  auto env = [](const char* n) { const char* v = std::getenv(n); return std::string(v ? v : ""); };
  if (auto d = env("RUCKUS_FONT_DIR"); !d.empty()) dirs.emplace_back(d);
  if (auto d = env("XDG_DATA_HOME"); !d.empty()) dirs.emplace_back(fs::path(d) / "fonts");
  if (auto h = env("HOME"); !h.empty()) {
    dirs.emplace_back(fs::path(h) / ".local/share/fonts");
    dirs.emplace_back(fs::path(h) / ".fonts");
  }
  std::string dataDirs = env("XDG_DATA_DIRS");
  if (dataDirs.empty()) dataDirs = "/usr/local/share:/usr/share";
  std::stringstream ss(dataDirs);
  for (std::string d; std::getline(ss, d, ':');)
    if (!d.empty()) dirs.emplace_back(fs::path(d) / "fonts");
  for (auto& dir : dirs) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) continue;
    // The error_code overloads report an unreadable folder through ec instead of throwing; the
    // search then moves on to the next folder.
    for (auto it = fs::recursive_directory_iterator(dir, fs::directory_options::skip_permission_denied, ec);
         it != fs::recursive_directory_iterator(); it.increment(ec)) {
      if (ec) break;
      if (it->path().filename() == fileName) return it->path().string();
    }
  }
  return {};
}

// Builds the font atlas in a private ImGui context and puts the caller's context back afterwards.
// Nothing here touches the renderer; the atlas becomes a texture in the first Begin.
UiPainter::UiPainter() {
  ImGuiContext* previous = ImGui::GetCurrentContext();
  context_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  // Keeps ImGui from writing its settings and log files.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  auto addFace = [&](const char* fileName, std::vector<ImFont*>& out) {
    std::string file = FindFontFile(fileName);
    if (file.empty()) return;
    // Adds the sizes in ascending order, which FontFor relies on.
    for (float px : kFontRasters) {
      ImFontConfig cfg;
      cfg.OversampleH = 2;
      cfg.OversampleV = 2;
      if (ImFont* f = io.Fonts->AddFontFromFileTTF(file.c_str(), px, &cfg, io.Fonts->GetGlyphRangesDefault()))
        out.push_back(f);
    }
  };
  auto& body = fonts_[static_cast<int>(TextFont::Body)];
  auto& display = fonts_[static_cast<int>(TextFont::Display)];
  addFace("DejaVuSans.ttf", body);
  if (body.empty()) {
    spdlog::warn("DejaVuSans.ttf not found in the font folders; UI text uses the built-in font");
    body.push_back(io.Fonts->AddFontDefault());
  }
  // Comfortaa Bold: round, heavy and legible at a glance, for titles, numbers and buttons.
  addFace("Comfortaa-Bold.ttf", display);
  if (display.empty()) {
    spdlog::warn("Comfortaa-Bold.ttf not found in the font folders; titles use the body font");
    // Both lists end up with at least one font, so FontFor can fall back on the last entry.
    display = body;
  }
  io.Fonts->Build();
  if (previous) ImGui::SetCurrentContext(previous);
}

UiPainter::~UiPainter() {
  gl_.reset();
  ImGui::DestroyContext(context_);
}

void UiPainter::Begin(Renderer& renderer, int width, int height) {
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  if (!gl_) gl_ = std::make_unique<UiGl>();
  // The texture id belongs to one renderer, so a change of renderer uploads the atlas again.
  if (renderer_ != &renderer || !fontTexture_) {
    renderer_ = &renderer;
    unsigned char* px = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&px, &w, &h);
    fontTexture_ = std::make_shared<Texture>(w, h, std::vector<unsigned char>(px, px + size_t(w) * h * 4), "(ui font)");
    io.Fonts->SetTexID(Tex(renderer.TextureId(fontTexture_)));
  }
  width_ = width;
  height_ = float(height);
  io.DisplaySize = ImVec2(float(width), float(height));
  // ImGui expects a positive time step; a fixed one keeps frames independent of real time.
  io.DeltaTime = 1.f / 60;
  ImGui::NewFrame();
  list_ = ImGui::GetBackgroundDrawList();
}

void UiPainter::End() {
  // Closes the frame and must come before GetDrawData, which is valid only after it.
  ImGui::Render();
  int calls = gl_->Render(*ImGui::GetDrawData(), width_, int(height_));
  RenderStats::last().uiDrawCalls += calls;
  RenderStats::last().drawCalls += calls;
  list_ = nullptr;
}

void UiPainter::WorldLabels(const World& world) {
  // Label sizes are given for a screen 720 px high: at 1080, unit is 1.5 and a 22 px label is
  // drawn at 33 px when near.
  float unit = height_ / 720.f;
  for (WorldLabel* l : world.FindObjectsOfType<WorldLabel>()) {
    Vector2 p;
    float distance;
    if (!l->enabled() || l->text.empty() || !l->ScreenPoint(float(width_), height_, p, distance)) continue;
    const float shown = l->Visibility(distance);
    if (shown <= 0.02f) continue;
    Color color = l->color, outline = l->outlineColor;
    color.a *= shown;
    outline.a *= shown;
    // The size goes from full down to half as the label fades: shown = 0.5 gives a factor of 0.75.
    // The y flip puts the projected point at the bottom of the text box.
    float size = l->fontSize * unit * (0.5f + 0.5f * shown), x = p.x, y = height_ - p.y;
    DrawText(x - 400 * unit, y - size * 1.5f, x + 400 * unit, y, l->text,
             {size, TextFont::Display, color, TextAnchor::LowerCenter, false, l->outline, outline, 1.5f * unit});
  }
}

// Draws one object's enabled graphics in component order, so a later component covers an earlier
// one. k converts canvas units to pixels and scales font sizes, outlines and borders alike.
void UiPainter::Element(GameObject& g, const UiRect& r, float k, bool focused) {
  float alpha = CanvasGroup::AlphaOf(g);
  if (alpha <= 0.001f) return;
  // The rect's top edge becomes the smaller y: on a 720 px screen, y = 100 with height 50 spans
  // 570 to 620.
  float x0 = r.x, x1 = r.x + r.width, y0 = height_ - (r.y + r.height), y1 = height_ - r.y;
  for (auto& c : g.components()) {
    if (c->destroyed() || !c->enabled()) continue;
    if (auto* img = dynamic_cast<Image*>(c.get())) {
      DrawImage(*img, x0, y0, x1, y1, U32(Mul(Mul(img->color, img->styleColor), TintFor(g, img)), alpha), k);
    } else if (auto* t = dynamic_cast<Text*>(c.get())) {
      Color col = Mul(t->color, TintFor(g, t));
      col.a *= alpha;
      Color oc = t->outlineColor;
      oc.a *= alpha;
      DrawText(x0, y0, x1, y1, t->text, {t->fontSize * k, t->font, col, t->alignment, t->wrap, t->outline, oc, t->outlineWidth * k});
    } else if (auto* f = dynamic_cast<InputField*>(c.get())) {
      DrawInputField(*f, x0, y0, x1, y1, k, alpha, focused);
    }
  }
}

void UiPainter::Overlay(const std::vector<DebugOverlay::Entry>& labels) {
  // These entries already have y growing downwards and are not flipped.
  for (auto& l : labels)
    DrawText(l.x, l.y, l.x + l.width, l.y + l.height, l.text,
             {float(l.fontSize), TextFont::Body, l.color, l.alignment, false, true, {0, 0, 0, 0.6f}, 1});
}

// Text of 20 px uses the 32 px raster; anything above 64 is enlarged from the largest one.
ImFont* UiPainter::FontFor(float size, TextFont face) const {
  const auto& list = fonts_[static_cast<int>(face)];
  for (ImFont* f : list)
    if (f->FontSize >= size) return f;
  return list.back();
}

void UiPainter::DrawText(float x0, float y0, float x1, float y1, const std::string& text, const TextStyle& s) {
  if (text.empty() || s.size <= 0.5f || s.color.a <= 0) return;
  ImFont* font = FontFor(s.size, s.font);
  // Break into lines: explicit newlines, then word wrap at the rect's width.
  std::vector<std::pair<const char*, const char*>> lines;
  const char* p = text.c_str();
  const char* end = p + text.size();
  const float scale = s.size / font->FontSize, wrapWidth = x1 - x0;
  // The test includes end so that a text ending in a newline still gets its last, empty line.
  while (p <= end) {
    const char* nl = std::find(p, end, '\n');
    const char* q = p;
    while (true) {
      const char* cut = nl;
      if (s.wrap && wrapWidth > 0 && q < nl) {
        cut = font->CalcWordWrapPositionA(scale, q, nl, wrapWidth);
        if (cut == q) cut = std::min(nl, q + 1);  // a word wider than the rect: one glyph at least
      }
      // An empty line is stored as well and takes up height. The spaces at a wrap are skipped
      // below, so the next line does not start indented.
      lines.emplace_back(q, cut);
      q = cut;
      while (q < nl && *q == ' ') ++q;
      if (q >= nl) break;
    }
    if (nl == end) break;
    p = nl + 1;
  }
  // The alignment value counts row by row, three columns each: 7 gives column 1 and row 2, which
  // is centred at the bottom.
  int a = static_cast<int>(s.alignment);
  int col = a % 3, row = a / 3;
  // Lines are exactly one font size apart, so three 20 px lines centred in a 100 px rect start 20
  // px below its top.
  float total = s.size * float(lines.size());
  float y = row == 0 ? y0 : row == 1 ? (y0 + y1 - total) * 0.5f : y1 - total;
  ImU32 fill = U32(s.color), edge = U32(s.outlineColor);
  for (auto [b, e] : lines) {
    float w = font->CalcTextSizeA(s.size, FLT_MAX, 0, b, e).x;
    float x = col == 0 ? x0 : col == 1 ? (x0 + x1 - w) * 0.5f : x1 - w;
    if (s.outline && s.outlineWidth > 0 && s.outlineColor.a > 0) {
      const float o = s.outlineWidth;
      const float q = o * 0.7071f;  // eight directions keep a thick outline round
      for (ImVec2 d : {ImVec2(-o, 0), ImVec2(o, 0), ImVec2(0, -o), ImVec2(0, o), ImVec2(-q, -q), ImVec2(q, -q),
                       ImVec2(-q, q), ImVec2(q, q)})
        list_->AddText(font, s.size, ImVec2(x + d.x, y + d.y), edge, b, e);
    }
    list_->AddText(font, s.size, ImVec2(x, y), fill, b, e);
    y += s.size;
  }
}

void UiPainter::DrawSliced(const Image& img, unsigned texture, float x0, float y0, float x1, float y1, ImU32 color,
                           float k) {
  // The borders are scaled with the canvas, while the sprite's own size serves for the texture
  // coordinates.
  const NineSlice s = NineSlice::Layout(x0, y0, x1, y1, float(img.sprite->width()), float(img.sprite->height()),
                                        img.border, img.borderScale * k, true);
  list_->PushTextureID(Tex(texture));
  list_->PrimReserve(9 * 6, 9 * 4);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      // A collapsed row or column still has to write its quad, since space for all nine was
      // reserved; an empty transparent one fills the slot.
      if (s.x[c + 1] <= s.x[c] || s.y[r + 1] <= s.y[r]) {
        list_->PrimRectUV(ImVec2(0, 0), ImVec2(0, 0), ImVec2(0, 0), ImVec2(0, 0), 0);  // keeps the reserve exact
        continue;
      }
      list_->PrimRectUV(ImVec2(s.x[c], s.y[r]), ImVec2(s.x[c + 1], s.y[r + 1]), ImVec2(s.u[c], s.v[r]),
                        ImVec2(s.u[c + 1], s.v[r + 1]), color);
    }
  list_->PopTextureID();
}

void UiPainter::DrawImage(const Image& img, float x0, float y0, float x1, float y1, ImU32 color, float k) {
  if ((color >> IM_COL32_A_SHIFT) == 0) return;
  if (img.preserveAspect && img.sprite && img.sprite->height() > 0) {
    float aspect = float(img.sprite->width()) / float(img.sprite->height());
    float w = x1 - x0, h = y1 - y0;
    // Shrinks the longer side and centres the result: a square sprite in a 200 × 100 rect gets 100
    // × 100, moved 50 px to the right.
    if (w / h > aspect) {
      float nw = h * aspect;
      x0 += (w - nw) * 0.5f;
      x1 = x0 + nw;
    } else {
      float nh = w / aspect;
      y0 += (h - nh) * 0.5f;
      y1 = y0 + nh;
    }
  }
  // Without a sprite the font atlas is bound and its white pixel sampled, which gives a plain
  // color.
  ImTextureID tex = img.sprite ? Tex(renderer_->TextureId(img.sprite)) : ImGui::GetIO().Fonts->TexID;
  ImVec2 white = ImGui::GetIO().Fonts->TexUvWhitePixel;
  ImVec2 uv0(0, 0), uv1(1, 1);
  float f = img.type == ImageType::Filled ? Mathf::Clamp01(img.fillAmount) : 1.f;
  if (f <= 0) return;
  if (img.type == ImageType::Filled && img.fillMethod == FillMethod::Radial360 && f < 1) {
    // A clock sweep: a fan from the centre to points on the rect's border.
    ImVec2 c((x0 + x1) * 0.5f, (y0 + y1) * 0.5f);
    float hw = (x1 - x0) * 0.5f, hh = (y1 - y0) * 0.5f;
    // About 96 steps for a full turn: f = 0.25 gives 24 triangles, with 72 indices and 26 vertices
    // (the centre and 25 rim points). The reserve must match these counts.
    int n = std::max(2, int(std::ceil(f * 96)));
    // Angle 0 points up and each origin step adds a quarter turn clockwise, so origin 1 starts at
    // the right.
    float start = float(img.fillOrigin % 4) * Mathf::PI * 0.5f, dirSign = img.fillClockwise ? 1.f : -1.f;
    list_->PushTextureID(tex);
    list_->PrimReserve(n * 3, n + 2);
    auto uvOf = [&](ImVec2 p) { return img.sprite ? ImVec2((p.x - x0) / (x1 - x0), (p.y - y0) / (y1 - y0)) : white; };
    ImDrawIdx base = static_cast<ImDrawIdx>(list_->_VtxCurrentIdx);
    list_->PrimWriteVtx(c, uvOf(c), color);
    for (int i = 0; i <= n; ++i) {
      float th = start + dirSign * f * 2 * Mathf::PI * float(i) / float(n);
      float dx = std::sin(th), dy = -std::cos(th);
      // The ray stops at whichever side it meets first. With hw = 50 and hh = 20, a 45° ray gets
      // min(70.7, 28.3) and ends on the top edge. Near-zero components are left out to avoid
      // dividing by them.
      float t = std::min(std::fabs(dx) > 1e-5f ? hw / std::fabs(dx) : FLT_MAX, std::fabs(dy) > 1e-5f ? hh / std::fabs(dy) : FLT_MAX);
      ImVec2 q(c.x + dx * t, c.y + dy * t);
      list_->PrimWriteVtx(q, uvOf(q), color);
    }
    for (int i = 0; i < n; ++i) {
      list_->PrimWriteIdx(base);
      list_->PrimWriteIdx(static_cast<ImDrawIdx>(base + 1 + i));
      list_->PrimWriteIdx(static_cast<ImDrawIdx>(base + 2 + i));
    }
    list_->PopTextureID();
    return;
  }
  // Crops the rect and the texture together, so the sprite is uncovered rather than squashed: a
  // horizontal fill of 0.25 from origin 0 keeps the left quarter with u from 0 to 0.25.
  // Vertically, origin 0 keeps the bottom.
  if (img.type == ImageType::Filled && f < 1) {
    if (img.fillMethod == FillMethod::Horizontal) {
      if (img.fillOrigin == 0) x1 = x0 + (x1 - x0) * f, uv1.x = f;
      else x0 = x1 - (x1 - x0) * f, uv0.x = 1 - f;
    } else {
      if (img.fillOrigin == 0) y0 = y1 - (y1 - y0) * f, uv0.y = 1 - f;
      else y1 = y0 + (y1 - y0) * f, uv1.y = f;
    }
  }
  // A sliced sprite ignores the cropped texture coordinates and is laid out anew in the shortened
  // rect, so a bar keeps its end caps.
  if (img.sprite && img.sliced && !img.border.empty()) DrawSliced(img, renderer_->TextureId(img.sprite), x0, y0, x1, y1, color, k);
  else if (img.sprite) list_->AddImage(tex, ImVec2(x0, y0), ImVec2(x1, y1), uv0, uv1, color);
  else list_->AddRectFilled(ImVec2(x0, y0), ImVec2(x1, y1), color);
}

void UiPainter::DrawInputField(const InputField& f, float x0, float y0, float x1, float y1, float k, float alpha, bool focused) {
  float pad = 8 * k;
  bool empty = f.text.empty();
  Color col = empty ? f.placeholderColor : f.textColor;
  col.a *= alpha;
  // Focus hides the placeholder, leaving just the caret in an empty field.
  std::string shown = empty ? (focused ? std::string() : f.placeholder) : f.text;
  DrawText(x0 + pad, y0, x1 - pad, y1, shown, {f.fontSize * k, TextFont::Body, col, f.alignment, false, false, {}, 0});
  if (focused) {  // steady caret: screenshots stay deterministic
    // Measured with the same font and size that DrawText picks, so the caret sits where the drawn
    // text ends.
    float w = empty ? 0 : FontFor(f.fontSize * k, TextFont::Body)->CalcTextSizeA(f.fontSize * k, FLT_MAX, 0, f.text.c_str()).x;
    float cx = x0 + pad + w + 1, cy = (y0 + y1) * 0.5f, h = f.fontSize * k * 0.5f;
    list_->AddLine(ImVec2(cx, cy - h), ImVec2(cx, cy + h), U32(f.textColor, alpha), std::max(1.f, k * 1.5f));
  }
}

}  // namespace rr
