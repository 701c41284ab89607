/*
 * Draws four 512-pixel posters and a small white disc from vector shapes and returns them as named
 * sprites. Each poster begins with a backdrop on an empty canvas and lays its props and racers
 * over it, so a later fill hides an earlier one and the order of the calls is the order of depth.
 * An outlined shape is filled twice: first in ink, grown by a few pixels, then at its true size in
 * colour, which leaves a rim of ink. Coordinates are pixels with y pointing down.
 */
#include "tools/AdCreatives.h"

#include <cmath>

namespace rr::gen {

namespace {

// Side of the square posters. The drawing code mostly uses plain numbers made for 512 (256 is the
// middle), so a change here alone would not scale the art.
constexpr int kPoster = 512;
const Rgba kPosterInk{0.106f, 0.133f, 0.251f, 1};  // the UI's outline colour
const Rgba kPosterSkin{1.0f, 0.8f, 0.64f, 1};
const Rgba kPosterWhite{1, 1, 1, 1};

Rgba PosterHex(unsigned rgb, float a = 1) {
  return {((rgb >> 16) & 255) / 255.f, ((rgb >> 8) & 255) / 255.f, (rgb & 255) / 255.f, a};
}

// A rounded poster with a sunburst behind whatever stands on it.
void PosterBackdrop(Canvas& c, Rgba top, Rgba bottom, Rgba ray) {
  // Spans 8 to 504 both ways, which leaves a transparent margin of 8 pixels around the poster.
  auto plate = RoundBox(256, 256, 248, 248, 40);
  c.Fill(plate, Gradient(top, bottom, 0, kPoster));
  const float cx = 256, cy = 230;
  // Steps by 2, so eight of the sixteen sectors, 22.5 degrees each, become rays and the gaps
  // between them show the gradient.
  for (int i = 0; i < 16; i += 2) {
    float a0 = float(M_PI) * 2 * i / 16, a1 = float(M_PI) * 2 * (i + 1) / 16;
    auto wedge = Polygon({{cx, cy}, {cx + 600 * std::cos(a0), cy + 600 * std::sin(a0)},
                          {cx + 600 * std::cos(a1), cy + 600 * std::sin(a1)}});
    // The wedge's outer side lies about 588 pixels from the burst's centre, past the plate's
    // farthest corner, so the plate alone decides where a ray ends.
    c.Fill(Intersect(plate, wedge), ray);
  }
  // Ground the character stands on.
  c.Fill(Intersect(plate, Circle(256, 900, 470)), Rgba{0, 0, 0, 0.18f});
}

// A chunky racer seen from the front, feet at `feetY`, in its outfit's colours.
struct PosterOutfit {
  Rgba shirt, trousers, shoes, hair;
};

// Every offset is a multiple of `s` measured up from `feetY`, so a racer scales about its feet.
// The head's top is 278 + 56 = 334 units up: at scale 1 with feet at 480 it reaches y = 146, at
// scale 0.3 the figure is about 100 pixels tall.
void PosterRacer(Canvas& c, float cx, float feetY, float s, const PosterOutfit& o) {
  auto leg = [&](float dx) { return RoundBox(cx + dx * s, feetY - 55 * s, 22 * s, 55 * s, 14 * s); };
  auto shoe = [&](float dx) { return RoundBox(cx + dx * s, feetY - 10 * s, 28 * s, 12 * s, 10 * s); };
  auto body = RoundBox(cx, feetY - 160 * s, 62 * s, 62 * s, 26 * s);
  auto armL = Segment(cx - 62 * s, feetY - 200 * s, cx - 110 * s, feetY - 250 * s, 17 * s);
  auto armR = Segment(cx + 62 * s, feetY - 200 * s, cx + 104 * s, feetY - 130 * s, 17 * s);
  auto head = Circle(cx, feetY - 278 * s, 56 * s);
  auto all = Union(Union(Union(leg(-28), leg(28)), Union(shoe(-30), shoe(30))),
                   Union(Union(body, head), Union(armL, armR)));
  // One ink fill under the union of all parts gives a single outline around the figure, with no
  // ink lines where the limbs meet the body. It has to come before the coloured parts, which cover
  // all but its rim.
  c.Fill(all, kPosterInk, 6 * s);
  c.Fill(Union(leg(-28), leg(28)), o.trousers);
  c.Fill(Union(shoe(-30), shoe(30)), o.shoes);
  c.Fill(Union(armL, armR), o.shirt);
  c.Fill(Circle(cx - 110 * s, feetY - 250 * s, 17 * s), kPosterSkin);  // the waving hand
  // Both hands reuse the end point and the 17-unit radius of their arm, so they recolour its round
  // cap exactly and stay inside the outline.
  c.Fill(Circle(cx + 104 * s, feetY - 130 * s, 17 * s), kPosterSkin);
  // Painted after the arms and legs to hide where they join. The gradient runs over the body's own
  // height, 160 + 62 = 222 down to 160 - 62 = 98 units above the feet.
  c.Fill(body, Gradient(o.shirt, Rgba{o.shirt.r * 0.75f, o.shirt.g * 0.75f, o.shirt.b * 0.75f}, feetY - 222 * s,
                        feetY - 98 * s));
  c.Fill(head, kPosterSkin);
  // The hair is the part of the head inside a higher circle, whose lowest point is 346 - 62 = 284
  // units up, just above the head's centre at 278.
  c.Fill(Intersect(head, Circle(cx, feetY - 346 * s, 62 * s)), o.hair);
  // A happy face.
  c.Fill(Circle(cx - 20 * s, feetY - 280 * s, 7 * s), kPosterInk);
  c.Fill(Circle(cx + 20 * s, feetY - 280 * s, 7 * s), kPosterInk);
  // Taking a slightly higher and larger circle out of the first leaves a crescent for the smile,
  // 10 units thick in the middle: the circles' lowest points are 242 and 252 units up.
  c.Fill(Subtract(Circle(cx, feetY - 262 * s, 20 * s), Circle(cx, feetY - 274 * s, 22 * s)), kPosterInk);
}

Canvas WitchPoster() {
  Canvas c(kPoster);
  PosterBackdrop(c, PosterHex(0x8E5BD6), PosterHex(0x3A1F6E), Rgba{1, 1, 1, 0.08f});
  // The broom behind her.
  c.Fill(Segment(120, 430, 420, 250, 9), kPosterInk, 5);
  c.Fill(Segment(120, 430, 420, 250, 9), PosterHex(0x9A6234));
  auto bristles = Polygon({{100, 400}, {150, 440}, {90, 490}, {60, 450}});
  c.Fill(bristles, kPosterInk, 5);
  c.Fill(bristles, PosterHex(0xE3B04B));
  PosterRacer(c, 256, 480, 1.0f, {PosterHex(0x2E2E3A), PosterHex(0x3DDC84), PosterHex(0x2B2B3A), PosterHex(0xFF9A3C)});
  // The hat: a bent cone on a wide brim.
  auto brim = RoundBox(256, 168, 104, 14, 12);
  auto cone = Polygon({{196, 162}, {316, 162}, {290, 70}, {330, 30}, {262, 52}});
  // Brim and cone are inked as one union, so no line shows between them. The hat comes after the
  // racer because it must cover the top of the hair.
  c.Fill(Union(brim, cone), kPosterInk, 6);
  c.Fill(Union(brim, cone), PosterHex(0x4B2A8A));
  c.Fill(RoundBox(256, 150, 62, 10, 4), PosterHex(0x3DDC84));
  c.Fill(Star(410, 110, 34, 14, 5), PosterHex(0xFFD447));
  c.Fill(Star(96, 150, 22, 9, 5), PosterHex(0xFFC6F0));
  return c;
}

Canvas LuchadorPoster() {
  Canvas c(kPoster);
  PosterBackdrop(c, PosterHex(0xFF9A3C), PosterHex(0xD2362C), Rgba{1, 1, 1, 0.1f});
  // Ring ropes.
  for (float y : {300.f, 350.f, 400.f}) c.Fill(Segment(20, y, 492, y - 10, 5), Rgba{1, 1, 1, 0.55f});
  PosterRacer(c, 256, 480, 1.0f, {PosterHex(0x4AA8FF), PosterHex(0x1F5FD6), PosterHex(0xFFFFFF), PosterHex(0x4AA8FF)});
  // The mask over the whole head, with white eye flames.
  auto mask = Circle(256, 202, 57);
  // Head centre is 480 - 278 = 202 and its radius 56, so this circle of 57 hides the hair, eyes
  // and smile painted by PosterRacer, yet leaves most of the ink rim. If the racer's position or
  // scale changes, the mask and belt must be moved by hand.
  c.Fill(mask, PosterHex(0x4AA8FF));
  for (float dx : {-20.f, 20.f}) {
    // Multiplying by `dx` mirrors the flame: its outer corner is at x = 256 + 44 = 300 for 20 and
    // at 212 for -20. The reversed point order does no harm, as Polygon doesn't depend on it.
    auto flame = Polygon({{256 + dx * 2.2f, 185}, {256 + dx * 0.4f, 196}, {256 + dx * 0.4f, 214}, {256 + dx * 2.0f, 212}});
    c.Fill(flame, kPosterWhite);
    c.Fill(Circle(256 + dx, 202, 7), kPosterInk);
  }
  c.Fill(RoundBox(256, 226, 18, 8, 6), PosterHex(0xFFC6F0));
  c.Fill(Star(256, 150, 14, 6, 5), PosterHex(0xFFD447));
  // Champion's belt.
  c.Fill(RoundBox(256, 350, 64, 14, 6), PosterHex(0xFFD447));
  c.Fill(Circle(256, 350, 18), kPosterInk, 3);
  c.Fill(Circle(256, 350, 18), PosterHex(0xFFE98A));
  return c;
}

Canvas RacePoster() {
  Canvas c(kPoster);
  PosterBackdrop(c, PosterHex(0x5AA9F0), PosterHex(0xCDEBFF), Rgba{1, 1, 1, 0.14f});
  auto plate = RoundBox(256, 256, 248, 248, 40);
  // The course running into the distance.
  auto lane = Polygon({{200, 150}, {312, 150}, {470, 512}, {42, 512}});
  // The lane runs down to y = 512, below the plate's edge at 504, so it is cut to the plate.
  c.Fill(Intersect(plate, lane), PosterHex(0x7CC8F5));
  for (int i = 0; i < 6; ++i) {
    float y0 = 170 + i * 60.f, y1 = y0 + 26;
    auto stripe = Intersect(lane, Polygon({{0, y0}, {512, y0}, {512, y1}, {0, y1}}));
    c.Fill(Intersect(plate, stripe), Rgba{1, 1, 1, 0.25f});
  }
  // The finish arch with its chequered banner.
  c.Fill(Union(RoundBox(196, 110, 8, 60, 4), RoundBox(316, 110, 8, 60, 4)), PosterHex(0xF4F1E8));
  auto banner = RoundBox(256, 62, 74, 16, 6);
  c.Fill(banner, kPosterInk, 4);
  c.Fill(banner, kPosterWhite);
  // Two rows of 16 pixels fill the banner's height, 46 to 78. Only cells with an odd i + j are
  // inked; the white banner serves as the others.
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 2; ++j)
      if ((i + j) % 2) c.Fill(Intersect(banner, RoundBox(188 + i * 18.5f, 54 + j * 16, 9.25f, 8, 0)), kPosterInk);
  // A spinner bar sweeping the lane.
  auto bar = Segment(70, 300, 440, 250, 14);
  c.Fill(bar, kPosterInk, 4);
  c.Fill(bar, PosterHex(0xFF5A4E));
  // The dots drop 10 pixels in y for 74 in x, the same slope as the bar (50 in 370). Their radius
  // of 16 exceeds the bar's 14, so once cut to the bar they become bands across it.
  for (int i = 0; i < 5; ++i) c.Fill(Intersect(bar, Circle(110 + i * 74.f, 295 - i * 10.f, 16)), kPosterWhite);
  c.Fill(RoundBox(256, 300, 18, 40, 8), PosterHex(0x2B2B3A));
  // Racers in a bunch.
  PosterRacer(c, 150, 470, 0.42f, {PosterHex(0xFF5A4E), PosterHex(0x2E3A66), PosterHex(0xF4F1E8), PosterHex(0x6B3B1F)});
  PosterRacer(c, 360, 480, 0.45f, {PosterHex(0x3DDC84), PosterHex(0x2B2B3A), PosterHex(0xF4F1E8), PosterHex(0xFFD447)});
  PosterRacer(c, 256, 505, 0.55f, {PosterHex(0xFFD447), PosterHex(0x4AA8FF), PosterHex(0x2B2B3A), PosterHex(0x2B2B3A)});
  // Distance is shown by a smaller scale and a higher foot line: 0.3 at y = 330 here, against 0.55
  // at 505 for the nearest racer.
  PosterRacer(c, 220, 330, 0.3f, {PosterHex(0xFFC6F0), PosterHex(0x2E3A66), PosterHex(0xF4F1E8), PosterHex(0x8E5BD6)});
  PosterRacer(c, 300, 340, 0.3f, {PosterHex(0x5CF2FF), PosterHex(0x2E3A66), PosterHex(0xF4F1E8), PosterHex(0xFF9A3C)});
  return c;
}

Canvas GiftPoster() {
  Canvas c(kPoster);
  PosterBackdrop(c, PosterHex(0x3DDC84), PosterHex(0x1E8A55), Rgba{1, 1, 1, 0.12f});
  auto box = RoundBox(256, 340, 150, 110, 18);
  auto lid = RoundBox(256, 218, 172, 36, 14);
  auto bow = Union(Polygon({{256, 180}, {150, 100}, {160, 184}}), Polygon({{256, 180}, {362, 100}, {352, 184}}));
  c.Fill(Union(Union(box, lid), bow), kPosterInk, 8);
  const Rgba ribbon = PosterHex(0xFFD447);
  c.Fill(bow, ribbon);
  c.Fill(box, Gradient(PosterHex(0xFF5A4E), PosterHex(0xB8283A), 230, 450));
  c.Fill(lid, Gradient(PosterHex(0xFF7A6E), PosterHex(0xE0404A), 182, 254));
  // The strip reaches from y = 170 to 490, past both lid and box, and the intersection trims it to
  // them. It follows their fills, which would otherwise cover it.
  c.Fill(Intersect(Union(box, lid), RoundBox(256, 330, 26, 160, 0)), ribbon);
  c.Fill(Circle(256, 180, 22), ribbon);
  // Coins, stars and a drink spilling out.
  auto coin = [&](float x, float y, float r) {
    c.Fill(Circle(x, y, r), kPosterInk, 4);
    c.Fill(Circle(x, y, r), Gradient(PosterHex(0xFFE98A), PosterHex(0xE0A010), y - r, y + r));
    c.Fill(Star(x, y + 1, r * 0.5f, r * 0.22f, 5), Rgba{1, 0.95f, 0.6f, 1});
  };
  coin(96, 130, 34);
  coin(420, 150, 28);
  coin(430, 420, 32);
  // The first entry names std::tuple to fix the list's element type; the second is converted to
  // it.
  for (auto [x, y, r] : {std::tuple{80.f, 330.f, 36.f}, {400.f, 60.f, 24.f}}) {
    c.Fill(Star(x, y, r, r * 0.45f, 5), kPosterInk, 4);
    c.Fill(Star(x, y, r, r * 0.45f, 5), PosterHex(0xFFC6F0));
  }
  return c;
}

// The countdown's disc: the view sweeps it with a radial fill.
Canvas TimerDisc() {
  // Radius 60 on a 128-pixel canvas leaves 4 clear pixels on each side, so the soft edge isn't cut
  // off.
  Canvas c(128);
  c.Fill(Circle(64, 64, 60), kPosterWhite);
  return c;
}

}  // namespace

std::vector<NamedSprite> MakeAdCreatives() {
  std::vector<NamedSprite> out;
  out.push_back({"skin_witch", WitchPoster()});
  out.push_back({"skin_luchador", LuchadorPoster()});
  out.push_back({"mode_race", RacePoster()});
  out.push_back({"mode_gift", GiftPoster()});
  out.push_back({"timer_disc", TimerDisc()});
  return out;
}

}  // namespace rr::gen
