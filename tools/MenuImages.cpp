#include "tools/MenuImages.h"

#include <cmath>

namespace rr::gen {

namespace {

constexpr float kRim = 4;  // px of dark outline around everything that must read on any colour
const Rgba kDark{0.106f, 0.133f, 0.251f, 1};  // #1B2240
const Rgba kWhite{1, 1, 1, 1};
const Rgba kGloss{1, 1, 1, 0.3f};
const Rgba kSkinTone{0.95f, 0.76f, 0.61f, 1};
const Rgba kShirt{1.0f, 0.60f, 0.24f, 1};    // #FF9A3C
const Rgba kRival{0.29f, 0.66f, 1.0f, 1};    // #4AA8FF
const Rgba kTrousers{0.18f, 0.23f, 0.40f, 1};
const Rgba kHazard{1.0f, 0.35f, 0.31f, 1};   // #FF5A4E

Rgba Mix(Rgba a, Rgba b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

void Outlined(Canvas& c, const Canvas::Shape& s, const Canvas::Paint& p, float rim = kRim) {
  c.Fill(s, kDark, rim);
  c.Fill(s, p);
}
void Outlined(Canvas& c, const Canvas::Shape& s, Rgba colour, float rim = kRim) {
  Outlined(c, s, [colour](float, float) { return colour; }, rim);
}

// An arrow from (x0, y0) to its tip at (x1, y1).
Canvas::Shape Arrow(float x0, float y0, float x1, float y1, float width) {
  const float dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
  const float ux = dx / len, uy = dy / len, nx = -uy, ny = ux;
  const float head = width * 2.4f;
  const float bx = x1 - ux * head, by = y1 - uy * head;
  auto shaft = Segment(x0, y0, bx, by, width / 2);
  auto tip = Polygon({{x1, y1}, {bx + nx * head * 0.75f, by + ny * head * 0.75f}, {bx - nx * head * 0.75f, by - ny * head * 0.75f}});
  return Union(shaft, tip);
}

// ---- the tutorial pictures: a corner of a race seen from behind the racer, with the control ----

constexpr int kPicture = 256;

// Sky, a stretch of track running away from the viewer, and a white trim at its edges.
void RaceView(Canvas& c) {
  auto card = RoundBox(128, 128, 124, 124, 30);
  c.Fill(card, Gradient({0.35f, 0.66f, 0.94f}, {0.80f, 0.92f, 1.0f}, 0, 150));
  // Hills on the horizon.
  c.Fill(Intersect(card, Union(Circle(40, 150, 60), Circle(210, 160, 70))), Rgba{0.55f, 0.82f, 0.50f});
  auto track = Intersect(card, Polygon({{40, 256}, {216, 256}, {156, 56}, {100, 56}}));
  c.Fill(track, Gradient({0.60f, 0.80f, 0.96f}, {0.49f, 0.78f, 0.96f}, 56, 256));
  // Stripes across the track so that it reads as a floor seen in depth.
  for (float y : {80.f, 112.f, 152.f, 202.f})
    c.Fill(Intersect(track, RoundBox(128, y, 120, 2 + y / 60, 0)), Rgba{1, 1, 1, 0.35f});
  auto trim = Union(Segment(40, 256, 100, 56, 3), Segment(216, 256, 156, 56, 3));
  c.Fill(Intersect(card, trim), Rgba{0.96f, 0.95f, 0.91f});
}

// A racer seen from behind: s scales it, lean tilts the body sideways (px at the head).
void Racer(Canvas& c, float x, float y, float s, Rgba shirt, float lean = 0, bool armsUp = false, float punchArm = 0) {
  c.Fill(RoundBox(x, y + 40 * s, 22 * s, 6 * s, 6 * s), Rgba{0.1f, 0.15f, 0.3f, 0.25f});  // shadow
  const float hx = x + lean, hy = y - 34 * s;
  auto legs = Union(Segment(x - 8 * s, y + 8 * s, x - 10 * s, y + 36 * s, 6 * s), Segment(x + 8 * s, y + 8 * s, x + 10 * s, y + 36 * s, 6 * s));
  auto body = Segment(x, y + 6 * s, (x + hx) / 2, (y + hy) / 2 + 4 * s, 15 * s);
  Canvas::Shape arms = armsUp ? Union(Segment(x - 12 * s, y - 10 * s, x - 24 * s, y - 40 * s, 5 * s),
                                      Segment(x + 12 * s, y - 10 * s, x + 24 * s, y - 40 * s, 5 * s))
                              : Union(Segment(x - 14 * s, y - 10 * s, x - 20 * s, y + 14 * s, 5 * s),
                                      Segment(x + 14 * s, y - 10 * s, x + 20 * s, y + 14 * s, 5 * s));
  if (punchArm != 0)
    arms = Union(Segment(x - 14 * s, y - 10 * s, x - 20 * s, y + 14 * s, 5 * s),
                 Segment(x + 12 * s, y - 10 * s, x + 12 * s + punchArm * s, y - 14 * s, 5.5f * s));
  auto head = Circle(hx, hy, 13 * s);
  c.Fill(Union(Union(legs, body), Union(arms, head)), kDark, 3);
  c.Fill(legs, kTrousers);
  c.Fill(arms, kSkinTone);
  if (punchArm != 0) c.Fill(Circle(x + 12 * s + punchArm * s, y - 14 * s, 8 * s), kSkinTone);
  c.Fill(body, Gradient(Mix(shirt, kWhite, 0.2f), Mix(shirt, kDark, 0.2f), y - 30 * s, y + 10 * s));
  c.Fill(head, Rgba{0.36f, 0.24f, 0.16f});  // hair: the back of the head
}

// The floating joystick as the race shows it, with its knob pushed (kx, ky) and chevrons that
// name the directions that matter here.
void Joystick(Canvas& c, float kx, float ky, bool sideways, bool up, bool down) {
  const float cx = 128, cy = 200;
  c.Fill(Circle(cx, cy, 36), Rgba{0.106f, 0.133f, 0.251f, 0.55f});
  c.Fill(Subtract(Circle(cx, cy, 36), Circle(cx, cy, 32)), Rgba{1, 1, 1, 0.9f});
  auto chevron = [&](float ax, float ay, float bx, float by, float tx, float ty) {
    c.Fill(Union(Segment(ax, ay, tx, ty, 3.5f), Segment(bx, by, tx, ty, 3.5f)), kWhite);
  };
  if (sideways) {
    chevron(cx - 50, cy - 10, cx - 50, cy + 10, cx - 60, cy);
    chevron(cx + 50, cy - 10, cx + 50, cy + 10, cx + 60, cy);
  }
  if (up) chevron(cx - 10, cy - 44, cx + 10, cy - 44, cx, cy - 52);
  if (down) chevron(cx - 10, cy + 42, cx + 10, cy + 42, cx, cy + 50);
  Outlined(c, Circle(cx + kx, cy + ky, 17), Gradient({1, 1, 1}, {0.78f, 0.84f, 0.95f}, cy - 17, cy + 17), 3);
}

Canvas TurnPicture() {
  Canvas c(kPicture);
  RaceView(c);
  Racer(c, 128, 124, 1.1f, kShirt, 6);
  Outlined(c, Arrow(96, 112, 52, 112, 12), kWhite, 3);
  Outlined(c, Arrow(160, 112, 204, 112, 12), kWhite, 3);
  Joystick(c, 0, 0, true, false, false);
  return c;
}

Canvas JumpPicture() {
  Canvas c(kPicture);
  RaceView(c);
  // A gap across the track: the water below shows through.
  auto card = RoundBox(128, 128, 124, 124, 30);
  auto gap = Intersect(card, Polygon({{58, 178}, {198, 178}, {190, 150}, {66, 150}}));
  c.Fill(gap, Gradient({0.10f, 0.35f, 0.70f}, {0.20f, 0.55f, 0.90f}, 150, 178));
  c.Fill(Intersect(gap, RoundBox(128, 150, 70, 2, 0)), kHazard);
  Racer(c, 128, 96, 1.0f, kShirt, 0, true);
  Outlined(c, Arrow(192, 140, 192, 64, 12), kWhite, 3);
  Joystick(c, 0, -14, false, true, false);
  return c;
}

Canvas SlowDownPicture() {
  Canvas c(kPicture);
  RaceView(c);
  // A spinning bar ahead, hazard-striped: the moment to hold back.
  auto bar = RoundBox(128, 76, 62, 8, 6);
  Outlined(c, Segment(128, 84, 128, 96, 4), Rgba{0.5f, 0.52f, 0.6f}, 2);
  Outlined(c, bar, kHazard, 3);
  for (float x : {84.f, 108.f, 132.f, 156.f, 180.f})
    c.Fill(Intersect(bar, Polygon({{x - 6, 84}, {x + 2, 84}, {x + 10, 68}, {x + 2, 68}})), kDark);
  Racer(c, 128, 140, 1.1f, kShirt);
  Outlined(c, Arrow(190, 110, 190, 168, 12), kWhite, 3);
  Joystick(c, 0, 14, false, false, true);
  return c;
}

Canvas PunchPicture() {
  Canvas c(kPicture);
  RaceView(c);
  Racer(c, 164, 112, 0.95f, kRival, 14);
  Racer(c, 104, 134, 1.1f, kShirt, 0, false, 36);
  // The hit: a burst where the fist lands.
  auto burst = Star(150, 118, 24, 11, 8);
  Outlined(c, burst, Gradient({1.0f, 0.95f, 0.45f}, {1.0f, 0.65f, 0.15f}, 94, 142), 3);
  // The punch button, where the joystick would be on the other side of the screen.
  auto button = Circle(128, 200, 36);
  Outlined(c, button, Gradient({1.0f, 0.50f, 0.40f}, {0.85f, 0.22f, 0.22f}, 164, 236));
  auto fist = Union(RoundBox(128, 204, 18, 13, 7), RoundBox(113, 198, 6, 9, 4));
  c.Fill(fist, kWhite);
  for (float x : {118.f, 128.f, 138.f}) c.Fill(Segment(x, 192, x, 200, 1.2f), Rgba{0.85f, 0.22f, 0.22f});
  c.Fill(Intersect(button, Circle(114, 184, 24)), kGloss);
  return c;
}

// ---- the pointing hand and the menu's icons (128 px) ----

constexpr int kIcon = 128;

// Index finger up, its tip at the top centre of the image, so the image's top edge is the point
// being pressed.
Canvas Hand() {
  Canvas c(kIcon);
  auto finger = Segment(58, 14, 58, 66, 12);
  auto palm = RoundBox(70, 90, 32, 30, 16);
  auto thumb = Segment(42, 84, 30, 66, 10);
  auto knuckles = Union(Union(Circle(78, 64, 11), Circle(96, 70, 10)), Circle(100, 86, 9));
  auto hand = Union(Union(finger, palm), Union(thumb, knuckles));
  Outlined(c, hand, Gradient({1, 1, 1}, {0.86f, 0.89f, 0.95f}, 0, 120), 5);
  c.Fill(Segment(66, 70, 86, 74, 1.5f), Rgba{0.6f, 0.64f, 0.75f});
  c.Fill(Segment(70, 82, 94, 86, 1.5f), Rgba{0.6f, 0.64f, 0.75f});
  c.Fill(RoundBox(58, 20, 6, 5, 3), Rgba{1.0f, 0.85f, 0.85f});  // the nail
  return c;
}

Canvas Trophy() {
  Canvas c(kIcon);
  auto handles = Subtract(Union(Circle(30, 46, 18), Circle(98, 46, 18)), Union(Circle(30, 46, 9), Circle(98, 46, 9)));
  auto cup = Union(Intersect(Circle(64, 36, 40), RoundBox(64, 50, 36, 32, 0)), RoundBox(64, 24, 38, 8, 4));
  auto stem = RoundBox(64, 88, 8, 12, 3);
  auto base = RoundBox(64, 108, 30, 10, 5);
  auto all = Union(Union(handles, cup), Union(stem, base));
  Outlined(c, all, Gradient({1.0f, 0.88f, 0.35f}, {0.85f, 0.55f, 0.08f}, 14, 118));
  c.Fill(Star(64, 48, 16, 7, 5), Rgba{1.0f, 0.97f, 0.7f});
  c.Fill(Intersect(cup, Circle(44, 30, 18)), kGloss);
  return c;
}

Canvas Friends() {
  Canvas c(kIcon);
  auto bust = [](float x, float y, float s) {
    return Union(Circle(x, y - 22 * s, 16 * s), Intersect(Circle(x, y + 30 * s, 32 * s), RoundBox(x, y + 16 * s, 40 * s, 20 * s, 0)));
  };
  auto back = bust(84, 62, 0.85f);
  auto front = bust(50, 74, 1.0f);
  Outlined(c, back, Gradient({1.0f, 0.78f, 0.94f}, {0.90f, 0.45f, 0.75f}, 20, 110));
  Outlined(c, front, Gradient({0.55f, 0.80f, 1.0f}, {0.20f, 0.52f, 0.92f}, 30, 120));
  c.Fill(Intersect(front, Circle(40, 42, 12)), kGloss);
  return c;
}

Canvas ShopBag() {
  Canvas c(kIcon);
  auto handle = Subtract(Circle(64, 42, 24), Circle(64, 42, 15));
  auto bag = RoundBox(64, 80, 42, 36, 12);
  Outlined(c, Union(Intersect(handle, RoundBox(64, 30, 30, 22, 0)), bag), Gradient({0.45f, 0.92f, 0.62f}, {0.12f, 0.62f, 0.40f}, 40, 118));
  auto coin = Circle(64, 82, 17);
  Outlined(c, coin, Gradient({1.0f, 0.88f, 0.35f}, {0.88f, 0.58f, 0.08f}, 64, 100), 3);
  c.Fill(Star(64, 83, 9, 4, 5), Rgba{1.0f, 0.95f, 0.6f});
  c.Fill(Intersect(bag, Circle(38, 56, 20)), kGloss);
  return c;
}

Canvas Shirt() {
  Canvas c(kIcon);
  auto shirt = Polygon({{40, 18}, {52, 18}, {64, 30}, {76, 18}, {88, 18}, {118, 42}, {104, 64}, {94, 56}, {94, 112},
                        {34, 112}, {34, 56}, {24, 64}, {10, 42}});
  Outlined(c, shirt, Gradient({0.78f, 0.55f, 1.0f}, {0.50f, 0.28f, 0.85f}, 18, 112));
  c.Fill(Star(64, 72, 16, 7, 5), Rgba{1.0f, 0.85f, 0.3f});
  c.Fill(Intersect(shirt, Circle(44, 40, 20)), kGloss);
  return c;
}

Canvas Back() {
  Canvas c(kIcon);
  Outlined(c, Arrow(104, 64, 22, 64, 22), kWhite, 5);
  return c;
}

Canvas Wifi() {
  Canvas c(kIcon);
  auto arc = [](float r) {
    return Intersect([r](float x, float y) { return std::abs(std::hypot(x - 64, y - 100) - r) - 6; },
                     Polygon({{64, 100}, {0, 36}, {0, 0}, {128, 0}, {128, 36}}));
  };
  auto waves = Union(Union(arc(70), arc(46)), Union(arc(22), Circle(64, 100, 9)));
  Outlined(c, waves, kWhite);
  Outlined(c, Segment(22, 22, 106, 106, 6), kHazard, 3);
  return c;
}

// The skin browser's arrows: a fat chevron pointing right or left.
Canvas Chevron(bool right) {
  Canvas c(kIcon);
  const float d = right ? 1.f : -1.f;
  auto arm = Union(Segment(64 - 22 * d, 22, 64 + 22 * d, 64, 14), Segment(64 + 22 * d, 64, 64 - 22 * d, 106, 14));
  Outlined(c, arm, kWhite, 5);
  return c;
}

// A tick for the skin that is already chosen.
Canvas Check() {
  Canvas c(kIcon);
  auto tick = Union(Segment(24, 66, 52, 94, 12), Segment(52, 94, 106, 34, 12));
  Outlined(c, tick, kWhite, 5);
  return c;
}

// A soft cartoon cloud for skies drawn in the UI (the loading screen).
Canvas Cloud() {
  Canvas c(kIcon);
  auto puff = Union(Union(Circle(40, 74, 24), Circle(64, 58, 30)), Union(Circle(90, 70, 24), RoundBox(64, 84, 50, 14, 14)));
  c.Fill(puff, Gradient({1, 1, 1, 0.95f}, {0.86f, 0.93f, 1.0f, 0.95f}, 28, 98));
  return c;
}

}  // namespace

std::vector<NamedMenuImage> MakeMenuImages() {
  std::vector<NamedMenuImage> out;
  out.push_back({"howto_turn", TurnPicture()});
  out.push_back({"howto_jump", JumpPicture()});
  out.push_back({"howto_slow", SlowDownPicture()});
  out.push_back({"howto_punch", PunchPicture()});
  out.push_back({"hand", Hand()});
  out.push_back({"trophy", Trophy()});
  out.push_back({"friends", Friends()});
  out.push_back({"shop", ShopBag()});
  out.push_back({"skins", Shirt()});
  out.push_back({"back", Back()});
  out.push_back({"no_internet", Wifi()});
  out.push_back({"cloud", Cloud()});
  out.push_back({"arrow_next", Chevron(true)});
  out.push_back({"arrow_previous", Chevron(false)});
  out.push_back({"check", Check()});
  return out;
}

}  // namespace rr::gen
