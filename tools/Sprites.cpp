#include "tools/Sprites.h"

#include <algorithm>
#include <cmath>

namespace rr::gen {

namespace {

// Canvas side in pixels. The shapes below use literal coordinates on this 128 px grid, so changing
// the size alone does not scale the drawings.
constexpr int kSize = 128;
constexpr float kOutline = 4;  // px of dark rim that keeps icons readable on any background
const Rgba kInk{0.12f, 0.08f, 0.18f, 1};
const Rgba kShine{1, 1, 1, 0.35f};

// A soft highlight across the upper left of a shape.
void Shine(Canvas& c, const Canvas::Shape& shape, float cx, float cy, float r) {
  // The intersection keeps the highlight from spilling over the shape's edge.
  c.Fill(Intersect(shape, Circle(cx, cy, r)), kShine);
}

Canvas Coin() {
  Canvas c(kSize);
  auto disc = Circle(64, 64, 52);
  c.Fill(disc, kInk, kOutline);
  // The gradient limits match the disc's vertical extent, 64 - 52 = 12 to 64 + 52 = 116. The face
  // below runs its gradient from dark to light instead, which makes it look sunken.
  c.Fill(disc, Gradient({1.0f, 0.86f, 0.25f}, {0.85f, 0.55f, 0.05f}, 12, 116));
  auto face = Circle(64, 64, 38);
  c.Fill(face, Gradient({0.9f, 0.62f, 0.08f}, {1.0f, 0.84f, 0.3f}, 26, 102));
  c.Fill(Star(64, 66, 24, 10, 5), Rgba{1.0f, 0.93f, 0.55f});
  Shine(c, disc, 40, 36, 30);
  return c;
}

Canvas StarIcon() {
  Canvas c(kSize);
  auto star = Star(64, 68, 58, 26, 5);
  c.Fill(star, kInk, kOutline);
  c.Fill(star, Gradient({1.0f, 0.95f, 0.35f}, {1.0f, 0.62f, 0.05f}, 10, 118));
  c.Fill(Star(64, 68, 36, 16, 5), Rgba{1.0f, 0.98f, 0.7f, 0.45f});
  Shine(c, star, 44, 40, 26);
  return c;
}

Canvas EnergyDrink() {
  Canvas c(kSize);
  auto can = RoundBox(64, 66, 32, 52, 12);
  c.Fill(can, kInk, kOutline);
  c.Fill(can, Gradient({0.2f, 0.85f, 0.45f}, {0.05f, 0.45f, 0.3f}, 14, 118));
  // Metal rims top and bottom.
  c.Fill(Intersect(can, RoundBox(64, 20, 34, 8, 4)), Rgba{0.82f, 0.85f, 0.9f});
  // Both rims are drawn slightly wider than the can (half-width 34 against 32) and clipped to it,
  // so they follow its rounded corners.
  c.Fill(Intersect(can, RoundBox(64, 112, 34, 7, 4)), Rgba{0.7f, 0.73f, 0.78f});
  c.Fill(RoundBox(64, 9, 14, 4, 2), Rgba{0.75f, 0.78f, 0.82f});
  auto bolt = Polygon({{70, 30}, {46, 72}, {62, 72}, {54, 102}, {84, 56}, {67, 56}, {78, 30}});
  c.Fill(bolt, kInk, 3);
  c.Fill(bolt, Rgba{1.0f, 0.9f, 0.2f});
  Shine(c, can, 36, 40, 26);
  return c;
}

Canvas Video() {
  Canvas c(kSize);
  auto screen = RoundBox(64, 64, 54, 40, 14);
  c.Fill(screen, kInk, kOutline);
  c.Fill(screen, Gradient({0.95f, 0.3f, 0.35f}, {0.7f, 0.1f, 0.25f}, 24, 104));
  // Centred by its mass rather than its bounds: the mean x of the corners is (50 + 50 + 90) / 3,
  // about 63.
  auto play = Polygon({{50, 40}, {50, 88}, {90, 64}});
  c.Fill(play, Rgba{1, 1, 1});
  Shine(c, screen, 30, 30, 34);
  return c;
}

Canvas Lock() {
  Canvas c(kSize);
  // Shackle: a thick ring, upper half only, with straight legs down into the body.
  auto ring = [](float x, float y) { return std::abs(std::hypot(x - 64, y - 50) - 24) - 7; };
  // The legs sit at 64 - 24 and 64 + 24 with the ring's half-thickness of 7, so they continue it
  // smoothly. They end at y 70, below the body's top edge at 54, and the body drawn later covers
  // the ends.
  auto shackle = Union(Intersect(ring, RoundBox(64, 30, 40, 22, 0)), Union(Segment(40, 50, 40, 70, 7), Segment(88, 50, 88, 70, 7)));
  c.Fill(shackle, kInk, kOutline);
  c.Fill(shackle, Gradient({0.85f, 0.87f, 0.9f}, {0.55f, 0.58f, 0.62f}, 20, 70));
  auto body = RoundBox(64, 86, 40, 32, 10);
  c.Fill(body, kInk, kOutline);
  c.Fill(body, Gradient({1.0f, 0.8f, 0.25f}, {0.8f, 0.5f, 0.08f}, 54, 118));
  auto hole = Union(Circle(64, 80, 8), Polygon({{59, 82}, {69, 82}, {72, 102}, {56, 102}}));
  c.Fill(hole, kInk);
  Shine(c, body, 40, 58, 24);
  return c;
}

Canvas Gift() {
  Canvas c(kSize);
  auto box = RoundBox(64, 84, 44, 34, 6);
  auto lid = RoundBox(64, 48, 52, 12, 5);
  auto bow = Union(Polygon({{64, 38}, {30, 18}, {34, 40}}), Polygon({{64, 38}, {98, 18}, {94, 40}}));
  // The rim is drawn once around the joined silhouette, so no dark seams appear where box, lid and
  // bow overlap.
  c.Fill(Union(Union(box, lid), bow), kInk, kOutline);
  const Rgba ribbon{1.0f, 0.85f, 0.2f};
  c.Fill(bow, ribbon);
  c.Fill(box, Gradient({0.9f, 0.2f, 0.3f}, {0.65f, 0.08f, 0.2f}, 50, 118));
  c.Fill(lid, Gradient({1.0f, 0.32f, 0.4f}, {0.85f, 0.15f, 0.28f}, 36, 60));
  c.Fill(Intersect(Union(box, lid), RoundBox(64, 80, 9, 60, 0)), ribbon);
  c.Fill(Circle(64, 38, 8), ribbon);
  Shine(c, lid, 30, 40, 16);
  return c;
}

Canvas SpeedIcon() {
  Canvas c(kSize);
  auto chevron = [](float dx) {
    return Polygon({{24 + dx, 24}, {50 + dx, 24}, {82 + dx, 64}, {50 + dx, 104}, {24 + dx, 104}, {56 + dx, 64}});
  };
  // The offsets put the pair between x 18 and 110, centred on 64. The 8 px gap between the
  // chevrons is filled by their two 4 px rims, which separates them with a dark line.
  auto both = Union(chevron(-6), chevron(28));
  c.Fill(both, kInk, kOutline);
  c.Fill(both, Gradient({0.45f, 0.85f, 1.0f}, {0.15f, 0.45f, 0.8f}, 24, 104));
  return c;
}

Canvas JumpIcon() {
  Canvas c(kSize);
  auto arrow = Polygon({{64, 12}, {108, 60}, {80, 60}, {80, 112}, {48, 112}, {48, 60}, {20, 60}});
  c.Fill(arrow, kInk, kOutline);
  c.Fill(arrow, Gradient({1.0f, 0.55f, 0.8f}, {0.8f, 0.2f, 0.55f}, 12, 112));
  Shine(c, arrow, 50, 30, 22);
  return c;
}

// Experience: a purple medal with two chevrons pointing up, the way a level climbs.
Canvas ExpIcon() {
  Canvas c(kSize);
  auto medal = Circle(64, 64, 54);
  c.Fill(medal, kInk, kOutline);
  c.Fill(medal, Gradient({0.75f, 0.55f, 1.0f}, {0.42f, 0.22f, 0.82f}, 10, 118));
  auto chevron = [](float dy) {
    return Polygon({{30, 70 + dy}, {64, 38 + dy}, {98, 70 + dy}, {98, 88 + dy}, {64, 56 + dy}, {30, 88 + dy}});
  };
  auto both = Union(chevron(-14), chevron(18));
  c.Fill(both, kInk, 3);
  c.Fill(both, Rgba{1, 1, 1});
  Shine(c, medal, 42, 38, 26);
  return c;
}

Canvas PunchIcon() {
  Canvas c(kSize);
  // A fist seen from the front: four knuckles over a palm block, the thumb folded across.
  auto palm = RoundBox(62, 74, 34, 30, 14);
  Canvas::Shape fingers = Circle(38, 46, 13);
  for (float x : {56.f, 74.f, 90.f}) fingers = Union(fingers, Circle(x, 44, 13));
  auto thumb = RoundBox(58, 82, 30, 10, 10);
  auto wrist = RoundBox(62, 108, 22, 12, 6);
  auto fist = Union(Union(palm, fingers), wrist);
  c.Fill(fist, kInk, kOutline);
  c.Fill(fist, Gradient({1.0f, 0.93f, 0.86f}, {0.93f, 0.76f, 0.66f}, 30, 118));
  for (float x : {47.f, 65.f, 82.f}) c.Fill(Segment(x, 40, x, 58, 1.6f), Rgba{0.55f, 0.38f, 0.35f, 0.8f});
  c.Fill(thumb, kInk, 3);
  c.Fill(thumb, Gradient({1.0f, 0.9f, 0.82f}, {0.92f, 0.74f, 0.64f}, 72, 92));
  Shine(c, fingers, 40, 34, 20);
  return c;
}

// ---- the UI skin: greyscale pieces the UI tints, cut into nine slices by their corners ----

// A rounded panel: white face, dark rim. Corners of 32 px (16 canvas units at half scale).
Canvas PanelSkin() {
  Canvas c(96);
  auto box = RoundBox(48, 48, 44, 44, 30);
  c.Fill(box, kInk, kOutline);
  c.Fill(box, Rgba{1, 1, 1});
  return c;
}

// A chunky button: a lighter face over a darker lip along the bottom, and a soft gloss on top.
Canvas ButtonSkin() {
  Canvas c(96);
  auto whole = RoundBox(48, 48, 44, 44, 30);
  c.Fill(whole, kInk, kOutline);
  c.Fill(whole, Rgba{0.7f, 0.7f, 0.72f});
  auto face = RoundBox(48, 43, 44, 39, 28);
  c.Fill(face, Gradient({1, 1, 1}, {0.9f, 0.9f, 0.92f}, 4, 82));
  c.Fill(Intersect(face, RoundBox(48, 18, 36, 10, 10)), Rgba{1, 1, 1, 0.35f});
  return c;
}

// A disc that nine-slices into pills and circles (round buttons, badges).
Canvas RoundSkin() {
  Canvas c(kSize);
  auto disc = Circle(64, 64, 60);
  c.Fill(disc, kInk, kOutline);
  c.Fill(disc, Rgba{0.72f, 0.72f, 0.74f});
  auto face = Circle(64, 60, 56);
  c.Fill(Intersect(face, disc), Gradient({1, 1, 1}, {0.88f, 0.88f, 0.9f}, 4, 116));
  c.Fill(Intersect(face, Circle(64, 30, 34)), Rgba{1, 1, 1, 0.3f});
  return c;
}

Canvas JoystickBase() {
  Canvas c(kSize);
  auto ring = Circle(64, 64, 60);
  c.Fill(ring, Rgba{1, 1, 1, 0.85f});
  c.Fill(Circle(64, 64, 54), Rgba{0.16f, 0.2f, 0.36f, 0.55f});
  // Four arrow notches: which way the stick steers.
  c.Fill(Polygon({{64, 14}, {74, 26}, {54, 26}}), Rgba{1, 1, 1, 0.8f});
  c.Fill(Polygon({{64, 114}, {74, 102}, {54, 102}}), Rgba{1, 1, 1, 0.8f});
  c.Fill(Polygon({{14, 64}, {26, 54}, {26, 74}}), Rgba{1, 1, 1, 0.8f});
  c.Fill(Polygon({{114, 64}, {102, 54}, {102, 74}}), Rgba{1, 1, 1, 0.8f});
  return c;
}

Canvas JoystickKnob() {
  Canvas c(kSize);
  auto ball = Circle(64, 64, 54);
  c.Fill(ball, kInk, kOutline);
  c.Fill(ball, Gradient({1, 1, 1}, {0.78f, 0.82f, 0.92f}, 10, 118));
  Shine(c, ball, 46, 42, 26);
  return c;
}

// ---- particle sprites: white, so each emitter tints them ----

Canvas SoftDot() {
  Canvas c(64);
  c.Fill(Circle(32, 32, 31), [](float x, float y) {
    const float t = std::min(1.f, std::hypot(x - 32, y - 32) / 31);
    return Rgba{1, 1, 1, (1 - t) * (1 - t)};
  });
  return c;
}

Canvas Puff() {
  Canvas c(64);
  auto blob = Union(Union(Circle(24, 36, 16), Circle(40, 34, 18)), Union(Circle(32, 22, 15), Circle(30, 44, 14)));
  c.Fill(blob, [](float x, float y) {
    const float t = std::min(1.f, std::hypot(x - 32, y - 32) / 30);
    return Rgba{1, 1, 1, 0.95f - 0.5f * t};
  });
  return c;
}

Canvas StarParticle() {
  Canvas c(64);
  auto star = Star(32, 34, 30, 13, 5);
  c.Fill(star, Rgba{1, 1, 1});
  c.Fill(Star(32, 34, 16, 7, 5), Rgba{1, 1, 0.85f});
  return c;
}

Canvas Sparkle() {
  Canvas c(64);
  c.Fill(Circle(32, 32, 30), [](float x, float y) {
    const float t = std::min(1.f, std::hypot(x - 32, y - 32) / 30);
    return Rgba{1, 1, 1, 0.5f * (1 - t) * (1 - t)};
  });
  c.Fill(Star(32, 32, 30, 5, 4), Rgba{1, 1, 1});
  return c;
}

Canvas Confetti() {
  Canvas c(32);
  c.Fill(RoundBox(16, 16, 13, 8, 2), Rgba{1, 1, 1});
  return c;
}

// One beam of a sunburst: it starts at the sprite's centre, so a particle turning about its
// centre swings the beam around the point behind the winner; it widens and fades outwards.
Canvas Ray() {
  Canvas c(128);
  auto beam = Polygon({{61, 64}, {67, 64}, {80, 0}, {48, 0}});
  c.Fill(beam, [](float x, float y) {
    const float along = std::clamp((64 - y) / 64, 0.f, 1.f);
    const float across = std::abs(x - 64) / (3 + 16 * along);
    const float edge = std::clamp(1 - across, 0.f, 1.f);
    return Rgba{1, 1, 1, edge * edge * (1 - along * along) * std::min(1.f, along * 6)};
  });
  return c;
}

Canvas Ring() {
  Canvas c(64);
  c.Fill([](float x, float y) { return std::abs(std::hypot(x - 32, y - 32) - 24) - 5; }, Rgba{1, 1, 1});
  return c;
}

}  // namespace

std::vector<NamedSprite> MakeSprites() {
  std::vector<NamedSprite> out;
  out.push_back({"coin", Coin()});
  out.push_back({"star", StarIcon()});
  out.push_back({"energy_drink", EnergyDrink()});
  out.push_back({"video", Video()});
  out.push_back({"lock", Lock()});
  out.push_back({"gift", Gift()});
  out.push_back({"speed", SpeedIcon()});
  out.push_back({"jump", JumpIcon()});
  out.push_back({"punch", PunchIcon()});
  out.push_back({"exp", ExpIcon()});
  out.push_back({"ui_panel", PanelSkin()});
  out.push_back({"ui_button", ButtonSkin()});
  out.push_back({"ui_round", RoundSkin()});
  out.push_back({"joystick_base", JoystickBase()});
  out.push_back({"joystick_knob", JoystickKnob()});
  out.push_back({"fx_soft", SoftDot()});
  out.push_back({"fx_puff", Puff()});
  out.push_back({"fx_star", StarParticle()});
  out.push_back({"fx_sparkle", Sparkle()});
  out.push_back({"fx_confetti", Confetti()});
  out.push_back({"fx_ring", Ring()});
  out.push_back({"fx_ray", Ray()});
  return out;
}

}  // namespace rr::gen
