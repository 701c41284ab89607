// Index: body heights and helpers → SimpleCitizens → SimplePeople01 → SimpleCelebration → the list.
//
// Heights are metres above the feet in the rest pose (the pieces of game/profile/SkinOutfits.cpp):
// shirt from the waist at 1.01 to the shoulders at 1.47, upper arms 1.13..1.45, forearms
// 0.89..1.17, hands below 0.9, thighs 0.46..0.92, shins 0.07..0.51. Face measures are above the
// head bone: eyes at 0.15, mouth at 0.07, the head's top at 0.285.
#include "tools/skins/SkinLooks.h"

#include <cmath>
#include <optional>

namespace rr::gen {

namespace {

using PS = PaletteSlot;

// Heights where the shared garment helpers cut a limb. Each must fall inside the part it cuts:
// 1.27 lies in the upper arm's 1.13..1.45, 0.93 in the forearm's 0.89..1.17 and 0.66 in the
// thigh's 0.46..0.92. A value outside that span would colour the whole part or none of it.
constexpr float kWaist = 1.01f, kShortSleeve = 1.27f, kWrist = 0.93f, kShortsHem = 0.66f, kKnee = 0.48f;

// Besides outlines and pupils, kInk is mixed into a base colour for creases, such as a pocket's
// flap, so that the line stays in the cloth's or skin's own hue.
const Rgba kInk = Hex("#2b2b3a"), kWhite = Hex("#ffffff"), kGold = Hex("#ffd447"), kSilver = Hex("#d8dde8");

// The base colours of a look, one per palette slot. Fields have defaults, so a look names just
// what differs. The optional ones are those whose default depends on another colour, and Wear
// settles them. Looks fill this with designated initializers, which C++ requires in declaration
// order, so moving a field here breaks the looks that name it out of the new order.
struct Outfit {
  Rgba hair = Hex("#5a3a22");
  Rgba top = Hex("#f4f1e8");
  std::optional<Rgba> sleeve = std::nullopt;   // default: the top
  std::optional<Rgba> forearm = std::nullopt;  // default: skin
  std::optional<Rgba> hands = std::nullopt;    // default: skin
  Rgba bottom = Hex("#3d5a8a");
  std::optional<Rgba> legs = std::nullopt;     // default: the bottom
  Rgba shoes = Hex("#2b2b3a");
  Rgba accent = Hex("#e8413c");
  Rgba accent2 = Hex("#3d7bff");
  Rgba detail = Hex("#6a4a2a");
  Rgba trim = Hex("#ffffff");
  Rgba metal = Hex("#ffd447");
  Rgba dark = Hex("#2b2b3a");
  Rgba light = Hex("#f4f1e8");
};

// The base coat, and the first painting call in each look. It fills whole slots, so bands or
// stripes painted on those slots earlier would be lost. It reads p.skin for the skin slot and the
// bare parts, so a look with its own skin colour has to set p.skin before calling it.
void Wear(SkinPainter& p, const Outfit& o) {
  // The hair colour is kept on the painter as well as in the slot, because looks reuse p.hair for
  // shapes drawn on the face, such as Biker's moustache and Dracula's hair peak.
  p.hair = o.hair;
  p.Fill(PS::Skin, p.skin);
  p.Fill(PS::Hair, o.hair);
  p.Fill(PS::Top, o.top);
  // Upper arms follow the shirt but forearms fall back to skin. Base names no forearm and gets
  // bare ones, while a long-sleeved look such as Doctor has to pass its coat colour as both .top
  // and .forearm. Legs work like sleeves: leaving out .legs carries the trouser colour down to the
  // shoes.
  p.Fill(PS::Sleeve, o.sleeve.value_or(o.top));
  p.Fill(PS::Forearm, o.forearm.value_or(p.skin));
  p.Fill(PS::Hands, o.hands.value_or(p.skin));
  p.Fill(PS::Bottom, o.bottom);
  p.Fill(PS::Legs, o.legs.value_or(o.bottom));
  p.Fill(PS::Shoes, o.shoes);
  p.Fill(PS::Accent, o.accent);
  p.Fill(PS::Accent2, o.accent2);
  p.Fill(PS::Detail, o.detail);
  p.Fill(PS::Trim, o.trim);
  p.Fill(PS::Metal, o.metal);
  p.Fill(PS::Dark, o.dark);
  p.Fill(PS::Light, o.light);
  // Soles: a lighter rim at the bottom of every shoe.
  p.Band(PS::Shoes, 0.025f, 0, Mix(o.shoes, kWhite, 0.35f));
}

// Paints skin from 1.27 down to 0, which is well below the upper arm's end at 1.13, so no cloth is
// left under the cut. It touches the sleeve slot alone; the forearm is bare only when the outfit
// leaves .forearm unset.
void ShortSleeves(SkinPainter& p) { p.Band(PS::Sleeve, kShortSleeve, 0, p.skin); }
void Sleeveless(SkinPainter& p) { p.Fill(PS::Sleeve, p.skin); }
// Bares the thigh below the hem and then the whole Legs slot. Because of that fill, Socks and
// other leg bands must come after this call, or they are wiped out.
void Shorts(SkinPainter& p, float hem = kShortsHem) {
  p.Band(PS::Bottom, hem, 0, p.skin);
  p.Fill(PS::Legs, p.skin);
}
// Colours the lower leg from the given height down. Looks use it for boots as well as socks: Biker
// passes 0.28 with a near-black colour.
void Socks(SkinPainter& p, float top, Rgba c) { p.Band(PS::Legs, top, 0, c); }
// A 4 cm ring from 0.96 to 0.92, just above the hands, which begin below 0.9. It covers the
// forearm's own colour, so it has to follow Wear.
void Cuffs(SkinPainter& p, Rgba c) { p.Band(PS::Forearm, kWrist + 0.03f, kWrist - 0.01f, c); }

// The strip and the front and back pictures are separate surfaces, so the belt is painted on all
// three at the same heights to run unbroken round the body. The default centre of 0.985 gives a
// band from 1.01, the waist, down to 0.96. A larger value raises it, as Mountie's 1.02 does.
void Belt(SkinPainter& p, Rgba belt, Rgba buckle, float at = 0.985f) {
  p.Band(PS::Bottom, at + 0.025f, at - 0.025f, belt);
  p.TrousersFront().Band(at + 0.025f, at - 0.025f, belt);
  p.TrousersBack().Band(at + 0.025f, at - 0.025f, belt);
  p.TrousersFront().Box(0, at, 0.07f, 0.055f, 0.008f, buckle);
  // A smaller box in the belt's colour turns the buckle into a frame: 0.07 by 0.055 outside and
  // 0.035 by 0.025 inside leave about 1.75 cm at the sides and 1.5 cm above and below.
  p.TrousersFront().Box(0, at, 0.035f, 0.025f, 0.004f, belt);
}

// Spaces n buttons evenly with both ends included. Clown's three from 1.38 to 1.08 land at 1.38,
// 1.23 and 1.08. The max keeps the divisor at 1 when n is 1, which puts the single button at from;
// n of 0 or less paints nothing.
void Buttons(SkinPicture& pic, float x, float from, float to, int n, Rgba c, float r = 0.011f) {
  for (int i = 0; i < n; ++i) pic.Circle(x, from + (to - from) * i / std::max(1, n - 1), r, c);
}

// An open collar: the shirt's colour in a V under the neck.
void VNeck(SkinPicture& pic, Rgba c, float depth = 0.12f, float width = 0.08f) {
  // The top edge at 1.49 is above the shoulders so that no shirt shows over the opening. Depth
  // counts from the shoulder line at 1.47, not from that edge, so the default 0.12 puts the tip at
  // 1.35. Looks that layer two of these paint the deeper one first and keep its colour as a
  // border.
  pic.Poly({{-width, 1.49f}, {width, 1.49f}, {0, 1.47f - depth}}, c);
}

void Pocket(SkinPicture& pic, float x, float y, Rgba c) {
  pic.Box(x, y, 0.075f, 0.075f, 0.01f, c);
  // The flap's line sits 2.5 cm above the centre and runs 0.037 to either side, nearly the full
  // width of the 0.075 box. Its colour comes from the pocket's own, so it suits any cloth.
  pic.Line(x - 0.037f, y + 0.025f, x + 0.037f, y + 0.025f, 0.008f, Mix(c, kInk, 0.3f));
}

// ---- SimpleCitizens ----

void Base(SkinPainter& p) {
  Wear(p, {.hair = Hex("#6b4226"), .top = Hex("#f4f1e8"), .bottom = Hex("#3d6fb8"), .shoes = Hex("#f4f1e8")});
  ShortSleeves(p);
  // Starts at 0.025, exactly where the pale sole that Wear painted ends, so the stripe sits on top
  // of the sole and does not hide it.
  p.Band(PS::Shoes, 0.05f, 0.025f, Hex("#3d6fb8"));
  Belt(p, Hex("#6a4a2a"), kSilver);
  VNeck(p.ShirtFront(), p.skin, 0.05f, 0.07f);
  p.Face({});
}

void Biker(SkinPainter& p) {
  const Rgba leather = Hex("#26262e");
  Wear(p, {.hair = Hex("#3a2a1a"), .top = leather, .forearm = leather, .hands = Hex("#1c1c22"),
           .bottom = Hex("#4a5a78"), .shoes = Hex("#1c1c22"), .accent = Hex("#d23b2f"), .accent2 = Hex("#e8e8f0"),
           .detail = Hex("#ffb23c"), .metal = kSilver});
  p.Band(PS::Accent, 2.0f, 1.93f, kWhite);  // the helmet's racing stripe
  Socks(p, 0.28f, Hex("#1c1c22"));
  Cuffs(p, Hex("#3a3a44"));
  SkinPicture& f = p.ShirtFront();
  // The shirt under an open jacket: a panel 18 cm wide at the neck that narrows to 10 cm at 1.06.
  // The zip and the lapels go over it, so it has to be painted before them.
  f.Poly({{-0.09f, 1.49f}, {0.09f, 1.49f}, {0.05f, 1.06f}, {-0.05f, 1.06f}}, Hex("#e8e8f0"));
  f.Line(0.0f, 1.47f, 0.0f, 1.04f, 0.012f, kSilver);
  // Here and in the other looks, looping s over -1 and 1 multiplies the x values and so paints a
  // shape and its mirror image about the body's centre line. Shapes that need a matching pair
  // should keep the s on each x.
  for (float s : {-1.f, 1.f}) f.Poly({{s * 0.09f, 1.49f}, {s * 0.2f, 1.44f}, {s * 0.06f, 1.3f}}, Hex("#3a3a44"));
  SkinPicture& b = p.ShirtBack();
  // A skull built from the back forwards: the white disc, then eyes and nose in the jacket's
  // colour, then the jaw. The disc ends at 1.225 and the jaw box is centred there, so half of the
  // box sticks out below.
  b.Circle(0, 1.3f, 0.075f, kWhite);
  for (float s : {-1.f, 1.f}) b.Circle(s * 0.028f, 1.31f, 0.02f, leather);
  b.Poly({{-0.01f, 1.27f}, {0.01f, 1.27f}, {0, 1.285f}}, leather);
  b.Box(0, 1.225f, 0.06f, 0.025f, 0.005f, kWhite);
  Belt(p, Hex("#1c1c22"), kSilver);
  p.Face({.eyes = FaceStyle::Eyes::Angry, .mouth = FaceStyle::Mouth::Smirk, .thickBrows = true, .stubble = true});
  SkinPicture& face = p.FacePicture();
  // One outline makes a horseshoe moustache. The bar lies between 0.085 and 0.07, and two legs run
  // down to 0.02 on either side of a gap 5.6 cm wide, which leaves the mouth's middle open. It
  // comes after Face so that it lies over the stubble and the mouth's corners.
  face.Poly({{-0.05f, 0.085f}, {0.05f, 0.085f}, {0.042f, 0.02f}, {0.028f, 0.02f}, {0.028f, 0.07f},
             {-0.028f, 0.07f}, {-0.028f, 0.02f}, {-0.042f, 0.02f}},
            p.hair);
}

void Cheerleader(SkinPainter& p) {
  const Rgba red = Hex("#e8413c");
  Wear(p, {.hair = Hex("#f2c14e"), .top = red, .bottom = red, .legs = p.skin, .shoes = kWhite,
           .accent = Hex("#ffd447"), .accent2 = red, .trim = kWhite});
  Sleeveless(p);
  p.Fill(PS::Legs, p.skin);
  // Bares the thighs from 0.76 down. The skirt's white hem ends lower, at 0.72, so the edge
  // between red and skin falls behind the skirt.
  p.Band(PS::Bottom, 0.76f, 0, p.skin);
  p.Band(PS::Accent2, 0.75f, 0.72f, kWhite);  // the skirt's hem
  Socks(p, 0.2f, kWhite);
  SkinPicture& f = p.ShirtFront();
  // A chevron: three points along the upper edge, then three back along the lower one, each 0.06
  // below its partner. Moving a point without its partner would make the stripe uneven.
  f.Poly({{-0.21f, 1.3f}, {0, 1.14f}, {0.21f, 1.3f}, {0.21f, 1.24f}, {0, 1.08f}, {-0.21f, 1.24f}}, kWhite);
  f.Star(0, 1.34f, 0.05f, Hex("#ffd447"));
  p.ShirtBack().Number("1", 0, 1.28f, 0.16f, kWhite);
  p.Face({.eyes = FaceStyle::Eyes::Lashes, .mouth = FaceStyle::Mouth::Grin, .blush = true});
}

void Clown(SkinPainter& p) {
  Wear(p, {.hair = Hex("#ff8a1f"), .top = Hex("#ffd447"), .sleeve = Hex("#ff5a4e"), .forearm = Hex("#ff5a4e"),
           .hands = kWhite, .bottom = Hex("#3d7bff"), .shoes = Hex("#ff3b3b"), .accent = Hex("#ff2e2e"),
           .accent2 = Hex("#ff8a1f"), .detail = Hex("#8a4ad8"), .trim = kWhite});
  p.Stripes(PS::Sleeve, 1.46f, 1.12f, 0.07f, Hex("#ffd447"));
  p.Stripes(PS::Forearm, 1.17f, 0.9f, 0.07f, Hex("#ffd447"));
  p.Stripes(PS::Bottom, 0.92f, 0.45f, 0.1f, Hex("#2f5fd0"));
  // The dots are scattered by letting column, row and offset repeat at different rates: i % 5 sets
  // x, i / 3 the row, and odd dots drop another 0.03. For i = 7 that gives x = 0 and y = 1.42 -
  // 0.26 - 0.03 = 1.13, in blue.
  for (SkinPicture* s : {&p.ShirtFront(), &p.ShirtBack()})
    for (int i = 0; i < 9; ++i) s->Circle(-0.18f + 0.09f * (i % 5), 1.42f - 0.13f * (i / 3) - 0.03f * (i % 2), 0.028f,
                                          i % 2 ? Hex("#3d7bff") : Hex("#ff3b3b"));
  Buttons(p.ShirtFront(), 0, 1.38f, 1.08f, 3, kWhite, 0.022f);
  // Greasepaint: a white face, blue diamonds over the eyes, a wide red grin.
  p.FacePicture().Box(0, 0.13f, 0.32f, 0.2f, 0.05f, kWhite);
  // Mouth::None leaves room for the painted grin, which is drawn after Face. A hairline of 1 is
  // far above the head's top at 0.285, so it falls outside the face altogether.
  FaceStyle f{.eyes = FaceStyle::Eyes::Round, .mouth = FaceStyle::Mouth::None, .hairline = 1};
  SkinPicture& face = p.FacePicture();
  for (float s : {-1.f, 1.f})
    face.Poly({{s * 0.062f, 0.21f}, {s * 0.09f, 0.15f}, {s * 0.062f, 0.09f}, {s * 0.034f, 0.15f}}, Hex("#3d7bff"));
  // Comes after the greasepaint and the diamonds so that the eyes end up on top of them; painted
  // earlier, they would be covered.
  p.Face(f);
  face.Arc(0, 0.085f, 0.065f, 0.03f, true, Hex("#e8203a"));
}

void Emo(SkinPainter& p) {
  const Rgba black = Hex("#1f1f27");
  Wear(p, {.hair = Hex("#15151c"), .top = black, .forearm = black, .bottom = Hex("#3a2a4a"), .shoes = Hex("#15151c"),
           .accent = Hex("#7a4aa8"), .accent2 = Hex("#ff4a9a"), .detail = Hex("#15151c")});
  p.Stripes(PS::Forearm, 1.17f, 0.92f, 0.05f, Hex("#ff4a9a"));
  p.Band(PS::Shoes, 0.1f, 0.05f, kWhite);
  SkinPicture& f = p.ShirtFront();
  // A skull in pink, layered like the one on Biker's back: disc, then eyes in the shirt's colour,
  // then a jaw that reaches below the disc.
  f.Circle(0, 1.3f, 0.07f, Hex("#ff4a9a"));
  for (float s : {-1.f, 1.f}) f.Circle(s * 0.026f, 1.31f, 0.02f, black);
  f.Box(0, 1.235f, 0.07f, 0.03f, 0.006f, Hex("#ff4a9a"));
  f.Line(0.2f, 1.46f, -0.16f, 1.04f, 0.03f, Hex("#4a3a5a"));  // the bag's strap
  p.ShirtBack().Line(-0.2f, 1.46f, 0.16f, 1.04f, 0.03f, Hex("#4a3a5a"));
  Belt(p, Hex("#15151c"), kSilver);
  // Studs at x from -0.15 to 0.15 in steps of 0.06, at the belt's default centre height. They must
  // follow Belt, whose band would cover them, and a belt moved to another height would need the
  // same change here.
  for (int i = 0; i < 6; ++i) p.TrousersFront().Circle(-0.15f + 0.06f * i, 0.985f, 0.008f, kSilver);
  p.Face({.eyes = FaceStyle::Eyes::Lashes, .mouth = FaceStyle::Mouth::Flat, .browTilt = -10, .hairline = 0.2f});
}

void Footballer(SkinPainter& p) {
  const Rgba yellow = Hex("#ffd21f"), green = Hex("#1f9a4a");
  Wear(p, {.hair = Hex("#2a1a10"), .top = yellow, .bottom = Hex("#2f5fd0"), .shoes = Hex("#15151c"),
           .accent = kWhite, .accent2 = green, .light = kWhite});
  ShortSleeves(p);
  // Green trim of 3 cm whose lower edge is the height where ShortSleeves starts the skin, so no
  // yellow shows between the two.
  p.Band(PS::Sleeve, kShortSleeve + 0.03f, kShortSleeve, green);
  // Shorts fills the whole lower leg with skin, so it runs before the socks, and the socks run
  // before their green top band. Any other order would hide one of them.
  Shorts(p);
  Socks(p, 0.42f, kWhite);
  p.Band(PS::Legs, 0.42f, 0.39f, green);
  SkinPicture& f = p.ShirtFront();
  // Two openings make a collar with a border. The green one reaches down to 1.40 and the narrower
  // skin one to 1.42, which leaves a green edge along both sides.
  VNeck(f, green, 0.07f, 0.08f);
  VNeck(f, p.skin, 0.05f, 0.06f);
  f.Circle(-0.09f, 1.38f, 0.03f, green);
  p.ShirtBack().Number("10", 0, 1.26f, 0.17f, green);
  p.Face({.mouth = FaceStyle::Mouth::Grin});
}

void Grandma(SkinPainter& p) {
  const Rgba lilac = Hex("#c9a0dc");
  Wear(p, {.hair = Hex("#dcdce6"), .top = lilac, .forearm = lilac, .bottom = Hex("#7a4a7a"), .legs = Hex("#e8c8a8"),
           .shoes = Hex("#5a3a2a"), .accent = Hex("#f0e0c0"), .accent2 = Hex("#a8402a"), .metal = kSilver});
  p.Stripes(PS::Accent, 1.75f, 1.35f, 0.04f, Hex("#e0c8a0"));
  p.Stripes(PS::Bottom, 0.6f, 0.4f, 0.06f, Hex("#8a5a8a"));
  Cuffs(p, kWhite);
  SkinPicture& f = p.ShirtFront();
  // Seven flowers at x from -0.16 to 0.17, with odd ones 6 cm higher, so they zigzag between 1.22
  // and 1.28 across the front.
  for (int i = 0; i < 7; ++i) f.Circle(-0.16f + 0.055f * i, 1.22f + 0.06f * (i % 2), 0.02f, Hex("#ffe0f0"));
  Buttons(f, 0, 1.38f, 1.08f, 4, kWhite);
  p.Face({.eyes = FaceStyle::Eyes::Glasses, .mouth = FaceStyle::Mouth::Smile, .frame = Hex("#a8802a"),
          .blush = true, .hairline = 0.23f});
}

void Hippie(SkinPainter& p) {
  Wear(p, {.hair = Hex("#a8783a"), .top = Hex("#ff9a3c"), .bottom = Hex("#7aa8d8"), .shoes = Hex("#8a5a3a"),
           .accent = Hex("#ff5a9a"), .accent2 = Hex("#ffe04a"), .metal = kSilver});
  ShortSleeves(p);
  // Tie-dye rings of colour down the shirt.
  const char* dye[] = {"#ff5a9a", "#ffd447", "#6ad86a", "#4aa8ff", "#a86ad8"};
  // Five bands of 5 cm, one every 9 cm, from 1.47 down to 1.06. The 4 cm gaps keep the orange
  // shirt showing between the colours.
  for (int i = 0; i < 5; ++i) p.Band(PS::Top, 1.47f - 0.09f * i, 1.42f - 0.09f * i, Hex(dye[i]));
  for (SkinPicture* s : {&p.ShirtFront(), &p.ShirtBack()}) {
    // Counts down so that the largest disc, of radius 0.19, goes first and the smallest, of radius
    // 0.05, last. Each disc leaves a ring of the one before it; counting up would end with a
    // single plain disc.
    for (int i = 4; i >= 0; --i) s->Circle(0, 1.25f, 0.05f + 0.035f * i, Hex(dye[i]));
  }
  SkinPicture& f = p.ShirtFront();
  f.Ring(0, 1.25f, 0.06f, 0.014f, kWhite);
  f.Line(0, 1.31f, 0, 1.19f, 0.014f, kWhite);
  // The two short arms of the peace sign. An offset of 0.042 both ways is about 0.059 long, so
  // they end on the ring of radius 0.06, while the upright line before them spans its full
  // diameter.
  f.Line(0, 1.25f, 0.042f, 1.208f, 0.014f, kWhite);
  f.Line(0, 1.25f, -0.042f, 1.208f, 0.014f, kWhite);
  p.Band(PS::Legs, 0.4f, 0.3f, Hex("#ff9a3c"));
  p.Face({.eyes = FaceStyle::Eyes::RoundShades, .mouth = FaceStyle::Mouth::Smile, .lens = Hex("#ff7a3c"),
          .frame = Hex("#c8a040"), .hairline = 0.22f});
}

void Luchador(SkinPainter& p) {
  const Rgba blue = Hex("#2f6fdd"), gold = Hex("#ffd447"), red = Hex("#e8303a");
  Wear(p, {.hair = Hex("#1f1f27"), .top = p.skin, .hands = kWhite, .bottom = blue, .legs = red, .shoes = red,
           .accent = blue, .accent2 = red, .metal = gold});
  Sleeveless(p);
  p.Stripes(PS::Legs, 0.45f, 0.1f, 0.08f, kWhite);
  SkinPicture& f = p.ShirtFront();
  // The chest is bare because .top is the skin colour, so the muscles are drawn as arcs in that
  // same skin darkened with ink. This keeps them fitting for any tone.
  f.Arc(-0.07f, 1.28f, 0.05f, 0.012f, true, Mix(p.skin, kInk, 0.2f));
  f.Arc(0.07f, 1.28f, 0.05f, 0.012f, true, Mix(p.skin, kInk, 0.2f));
  // The mask has a picture of its own, apart from the face's. Of the five flames, those at i = -2,
  // 0 and 2 reach 0.32 and the other two stop at 0.29. In C++ -1 % 2 is -1, which still counts as
  // odd in this test.
  SkinPicture& m = p.MaskPicture();
  // Flames up the mask's forehead and white rims around the eye holes.
  for (int i = -2; i <= 2; ++i)
    m.Poly({{i * 0.06f - 0.03f, 0.2f}, {i * 0.06f + 0.03f, 0.2f}, {i * 0.06f, 0.29f + 0.03f * (i % 2 == 0)}}, gold);
  // A gold band centred on 0.2, the height of the flames' bases, which joins them into one edge.
  m.Box(0, 0.2f, 0.34f, 0.025f, 0.01f, gold);
  for (float s : {-1.f, 1.f}) {
    // Each eye is three layers from the outside in: white rim, skin seen through the hole, dark
    // pupil. The mouth below follows the same order. Swapping layers would hide the smaller ones.
    m.Poly({{s * 0.02f, 0.18f}, {s * 0.11f, 0.19f}, {s * 0.1f, 0.115f}, {s * 0.03f, 0.125f}}, kWhite);
    m.Ellipse(s * 0.062f, 0.15f, 0.024f, 0.027f, p.skin);
    m.Ellipse(s * 0.062f, 0.15f, 0.014f, 0.02f, kInk);
  }
  m.Ellipse(0, 0.065f, 0.05f, 0.032f, kWhite);
  m.Ellipse(0, 0.065f, 0.04f, 0.024f, p.skin);
  m.Line(-0.022f, 0.068f, 0.022f, 0.068f, 0.01f, kInk);
  p.Face({.eyes = FaceStyle::Eyes::Angry, .mouth = FaceStyle::Mouth::Grin});
}

void Mountie(SkinPainter& p) {
  const Rgba serge = Hex("#c8202a"), brown = Hex("#6a3a1a");
  Wear(p, {.hair = Hex("#5a3a1a"), .top = serge, .forearm = serge, .hands = brown, .bottom = Hex("#1f2a48"),
           .legs = brown, .shoes = brown, .accent = Hex("#c8a060"), .dark = Hex("#5a3a1a")});
  // The Legs slot starts out all boot. Painting its top back to the trouser colour from 0.51 to
  // 0.47 sets the boot's upper edge just below the knee.
  p.Band(PS::Legs, 0.51f, 0.47f, Hex("#1f2a48"));
  Cuffs(p, kGold);
  SkinPicture& f = p.ShirtFront();
  // The cross strap goes on before the buttons and pockets, so these lie over it where they meet.
  f.Line(0.19f, 1.46f, -0.18f, 1.04f, 0.035f, brown);
  Buttons(f, 0, 1.43f, 1.08f, 5, kGold);
  Pocket(f, 0.1f, 1.34f, Hex("#b01a24"));
  Pocket(f, -0.1f, 1.34f, Hex("#b01a24"));
  p.ShirtBack().Line(-0.19f, 1.46f, 0.18f, 1.04f, 0.035f, brown);
  Belt(p, brown, kGold, 1.02f);
  p.Face({.mouth = FaceStyle::Mouth::Smile, .thickBrows = true});
}

void Runner(SkinPainter& p) {
  const Rgba blue = Hex("#2a6dff");
  Wear(p, {.hair = Hex("#1f1f27"), .top = blue, .bottom = Hex("#22222c"), .shoes = Hex("#7dff4a"),
           .accent = Hex("#7dff4a")});
  Sleeveless(p);
  Shorts(p, 0.74f);
  Socks(p, 0.16f, kWhite);
  for (SkinPicture* s : {&p.ShirtFront(), &p.ShirtBack()}) {
    // The race bib: a white box on both front and back, painted before the number because it would
    // otherwise cover it. The box is 0.16 tall and centred with the 0.1 figures, which leaves a
    // white margin.
    s->Box(0, 1.22f, 0.24f, 0.16f, 0.01f, kWhite);
    s->Number("27", 0, 1.22f, 0.1f, kInk);
  }
  VNeck(p.ShirtFront(), p.skin, 0.06f, 0.1f);
  p.Band(PS::Top, 1.08f, 1.05f, kWhite);
  p.Face({.mouth = FaceStyle::Mouth::Grin, .browTilt = 8});
}

void ShopKeeper(SkinPainter& p) {
  const Rgba navy = Hex("#24407a");
  Wear(p, {.hair = Hex("#3a2a1a"), .top = kWhite, .bottom = Hex("#6a4a2a"), .shoes = Hex("#3a2a1a"), .accent = navy,
           .accent2 = Hex("#d8202a")});
  // Cuts the sleeves at 1.22 where ShortSleeves would cut at 1.27, so they end 5 cm lower on the
  // arm.
  p.Band(PS::Sleeve, 1.22f, 0, p.skin);
  p.Stripes(PS::Accent, 1.5f, 0.5f, 0.06f, kWhite);
  Pocket(p.ShirtFront(), 0.12f, 1.36f, Hex("#e8e8f0"));
  // A pen in the pocket. It runs from 1.42 to 1.37 and the pocket's top edge is near 1.40, so
  // about 2 cm stick out. It has to follow the pocket to show in front of it.
  p.ShirtFront().Line(0.12f, 1.42f, 0.12f, 1.37f, 0.012f, Hex("#2f5fd0"));
  p.Face({.eyes = FaceStyle::Eyes::Round, .mouth = FaceStyle::Mouth::Smile, .blush = true});
}

void Tourist(SkinPainter& p) {
  const Rgba cyan = Hex("#2fd1c9");
  Wear(p, {.hair = Hex("#8a5a2a"), .top = cyan, .bottom = Hex("#c8b080"), .shoes = Hex("#8a5a2a"),
           .accent = Hex("#e8d08a"), .accent2 = Hex("#e8553c"), .detail = Hex("#b83a2a"), .metal = kSilver});
  ShortSleeves(p);
  Shorts(p, 0.7f);
  Socks(p, 0.32f, kWhite);
  p.Band(PS::Accent, 1.85f, 1.82f, Hex("#d8402a"));
  for (SkinPicture* s : {&p.ShirtFront(), &p.ShirtBack()})
    for (int i = 0; i < 8; ++i) {
      // Eight flowers in two rows of four. The second row is 0.16 lower and moved 0.05 to the
      // side, and odd flowers hang 0.05 lower still. For i = 5 this gives x = -0.18 + 0.12 + 0.05
      // = -0.01 and y = 1.42 - 0.16 - 0.05 = 1.21.
      const float x = -0.18f + 0.12f * (i % 4) + 0.05f * (i / 4), y = 1.42f - 0.16f * (i / 4) - 0.05f * (i % 2);
      for (int k = 0; k < 5; ++k) {
        // 1.2566 radians is a fifth of a full turn, so the five petals stand evenly round the
        // flower.
        const float a = k * 1.2566f;
        s->Circle(x + 0.022f * std::cos(a), y + 0.022f * std::sin(a), 0.016f, i % 2 ? Hex("#ff5a9a") : Hex("#ffe04a"));
      }
      // Painted after the petals, which reach inwards to 0.006 from the middle. The 0.01 disc
      // covers their inner edges and closes the flower.
      s->Circle(x, y, 0.01f, Hex("#ff9a3c"));
    }
  p.ShirtFront().Line(0.2f, 1.47f, -0.2f, 1.12f, 0.02f, Hex("#2b2b3a"));  // the camera's strap
  p.ShirtFront().Line(-0.2f, 1.47f, 0.2f, 1.12f, 0.02f, Hex("#2b2b3a"));
  p.Face({.eyes = FaceStyle::Eyes::Shades, .mouth = FaceStyle::Mouth::Grin, .lens = Hex("#1f2a48"),
          .frame = Hex("#ff4a9a"), .blush = true});
}

void Grandpa(SkinPainter& p) {
  const Rgba wine = Hex("#8a2f45");
  Wear(p, {.hair = Hex("#e8e8f0"), .top = wine, .forearm = wine, .bottom = Hex("#6a6a72"),
           .shoes = Hex("#5a3a2a"), .accent = Hex("#7a6a5a"), .detail = Hex("#6a3a1a")});
  p.Stripes(PS::Accent, 1.9f, 1.75f, 0.03f, Hex("#5a4a3a"));
  Cuffs(p, Hex("#6a2035"));
  SkinPicture& f = p.ShirtFront();
  // The heights here depend on each other. The white shirt's V ends at 1.33, the tie's tip at 1.34
  // stays just inside it, and the cardigan's buttons start at 1.31, below the opening. A deeper V
  // would need the buttons moved down.
  VNeck(f, kWhite, 0.14f, 0.08f);
  f.Poly({{-0.025f, 1.47f}, {0.025f, 1.47f}, {0.015f, 1.36f}, {0, 1.34f}, {-0.015f, 1.36f}}, Hex("#4a6a9a"));
  Buttons(f, 0, 1.31f, 1.06f, 4, Hex("#5a3a1a"), 0.014f);
  Belt(p, Hex("#3a2a1a"), kGold);
  p.Face({.eyes = FaceStyle::Eyes::Glasses, .mouth = FaceStyle::Mouth::Smile, .frame = Hex("#3a3a44"), .hairline = 1});
  // A white moustache just above the mouth at 0.07. It follows Face so that it overlaps the upper
  // edge of the smile.
  p.FacePicture().Ellipse(0, 0.085f, 0.055f, 0.018f, Hex("#e8e8f0"));
}

void Nerd(SkinPainter& p) {
  const Rgba vest = Hex("#4a8a4a"), khaki = Hex("#c8a878");
  Wear(p, {.hair = Hex("#15151c"), .top = vest, .sleeve = kWhite, .bottom = khaki, .shoes = Hex("#6a3a1a")});
  ShortSleeves(p);
  p.Band(PS::Top, 1.06f, 1.0f, khaki);  // trousers pulled high
  // Centred on 1.03, the belt spans 1.055 to 1.005 and so falls within the khaki band that raises
  // the trousers above the waist.
  Belt(p, Hex("#5a3a1a"), kGold, 1.03f);
  Socks(p, 0.22f, kWhite);
  // The vest's stripes stop at 1.06, the top of the khaki band; running them lower would stripe
  // the trousers.
  p.Stripes(PS::Top, 1.46f, 1.06f, 0.05f, Hex("#3f7a3f"));
  SkinPicture& f = p.ShirtFront();
  f.Poly({{-0.09f, 1.49f}, {0.09f, 1.49f}, {0, 1.34f}}, kWhite);
  // One half of a bow tie. Both triangles end in a point at (0, 1.44), and the darker knot painted
  // afterwards covers the join.
  f.Poly({{-0.055f, 1.46f}, {0.0f, 1.44f}, {-0.055f, 1.415f}}, Hex("#d8202a"));
  f.Poly({{0.055f, 1.46f}, {0.0f, 1.44f}, {0.055f, 1.415f}}, Hex("#d8202a"));
  f.Circle(0, 1.44f, 0.014f, Hex("#a81a1a"));
  Pocket(f, 0.1f, 1.3f, kWhite);
  // Three pens, the middle one red. They reach up to 1.37 and the pocket's top is near 1.34, so
  // about 3 cm show above it.
  for (int i = 0; i < 3; ++i) f.Box(0.08f + 0.017f * i, 1.345f, 0.01f, 0.05f, 0.002f, Hex(i == 1 ? "#d8202a" : "#2f5fd0"));
  p.Face({.eyes = FaceStyle::Eyes::BigGlasses, .mouth = FaceStyle::Mouth::BuckTeeth, .freckles = true, .hairline = 0.2f});
  // A neat side parting.
  p.FacePicture().Poly({{0.16f, 0.24f}, {-0.16f, 0.24f}, {-0.16f, 0.2f}, {0.05f, 0.23f}}, p.hair);
}

void Prisoner(SkinPainter& p) {
  const Rgba black = Hex("#26262e"), white = Hex("#f0f0f0");
  Wear(p, {.hair = Hex("#4a4a52"), .top = white, .forearm = white, .bottom = white, .shoes = black});
  // All five slots get the same range and the same 0.1 spacing, so stripes on arms, body and legs
  // stay on one grid. The loops on the pictures below step by 0.1 from 1.5 and from 1.0 to match
  // it.
  for (PS s : {PS::Top, PS::Sleeve, PS::Forearm, PS::Bottom, PS::Legs}) p.Stripes(s, 1.5f, 0.05f, 0.1f, black);
  for (SkinPicture* s : {&p.ShirtFront(), &p.ShirtBack()}) {
    for (float t = 1.5f; t > 1.0f; t -= 0.1f) s->Band(t, t - 0.05f, black);
    // A white plate that clears the stripes behind the number; black figures straight on black
    // bands could not be read.
    s->Box(0, 1.24f, 0.3f, 0.14f, 0.01f, white);
    s->Number("2417", 0, 1.24f, 0.08f, black);
  }
  for (SkinPicture* s : {&p.TrousersFront(), &p.TrousersBack()})
    for (float t = 1.0f; t > 0.7f; t -= 0.1f) s->Band(t, t - 0.05f, black);
  p.Face({.eyes = FaceStyle::Eyes::Angry, .mouth = FaceStyle::Mouth::Flat, .thickBrows = true, .stubble = true,
          .hairline = 0.26f});
}

void Racer(SkinPainter& p) {
  const Rgba red = Hex("#e32b2b");
  Wear(p, {.hair = Hex("#f2c14e"), .top = red, .forearm = red, .hands = Hex("#22222c"), .bottom = red,
           .shoes = Hex("#22222c")});
  for (PS s : {PS::Top, PS::Bottom}) p.Band(s, 1.12f, 1.06f, kWhite);
  p.Band(PS::Sleeve, 1.3f, 1.25f, kWhite);
  p.Band(PS::Legs, 0.3f, 0.25f, kWhite);
  SkinPicture& f = p.ShirtFront();
  f.Line(0, 1.47f, 0, 1.02f, 0.012f, kSilver);
  // A chequered patch of sixteen 2.5 cm squares, dark where column plus row is even. For i = 6, cx
  // is 2 and cy is 1, so the square at x = 0.08, y = 1.375 is white. The squares' size equals the
  // step between them, so they meet without gaps.
  for (int i = 0; i < 16; ++i) {
    const int cx = i % 4, cy = i / 4;
    if ((cx + cy) % 2 == 0) f.Box(0.13f - 0.025f * cx, 1.4f - 0.025f * cy, 0.025f, 0.025f, 0, kInk);
    else f.Box(0.13f - 0.025f * cx, 1.4f - 0.025f * cy, 0.025f, 0.025f, 0, kWhite);
  }
  f.Box(-0.11f, 1.36f, 0.1f, 0.05f, 0.01f, kGold);
  SkinPicture& b = p.ShirtBack();
  b.Circle(0, 1.28f, 0.1f, kWhite);
  b.Number("1", 0, 1.28f, 0.13f, red);
  p.Face({.mouth = FaceStyle::Mouth::Grin, .browTilt = 6});
}

// ---- SimplePeople01 ----

void BusinessMan(SkinPainter& p) {
  const Rgba suit = Hex("#3a3f4a");
  Wear(p, {.hair = Hex("#1a1a20"), .top = suit, .forearm = suit, .bottom = suit, .shoes = Hex("#15151a"),
           .accent = Hex("#d23b2f"), .accent2 = Hex("#7a4a2a"), .metal = kSilver});
  Cuffs(p, kWhite);
  SkinPicture& f = p.ShirtFront();
  // The shirt opening ends at 1.21, the lapels meet its lower end at 1.2 and the buttons start at
  // 1.17. Changing the depth means moving the other two as well.
  VNeck(f, kWhite, 0.26f, 0.1f);
  for (float s : {-1.f, 1.f}) f.Poly({{s * 0.1f, 1.49f}, {s * 0.13f, 1.38f}, {s * 0.02f, 1.2f}}, Hex("#2f343e"));
  Buttons(f, 0, 1.17f, 1.07f, 2, Hex("#22222a"));
  f.Box(-0.12f, 1.36f, 0.06f, 0.02f, 0.003f, kWhite);
  p.Face({.mouth = FaceStyle::Mouth::Smirk, .hairline = 0.22f});
  // A side parting in the hair's colour: its lower edge slants from 0.21 at one side to 0.24 just
  // past the middle. It follows Face to lie over the forehead.
  p.FacePicture().Poly({{0.16f, 0.25f}, {-0.16f, 0.25f}, {-0.16f, 0.21f}, {0.02f, 0.24f}}, p.hair);
}

void FireFighter(SkinPainter& p) {
  const Rgba tan = Hex("#b8963c"), band = Hex("#e8ff5a");
  Wear(p, {.hair = Hex("#5a3a1a"), .top = tan, .forearm = tan, .hands = Hex("#4a3a2a"), .bottom = tan,
           .shoes = Hex("#15151c"), .accent = Hex("#d62f2a"), .detail = Hex("#2b2b3a"), .metal = kGold,
           .light = kSilver});
  Socks(p, 0.4f, Hex("#15151c"));
  p.Band(PS::Top, 1.16f, 1.12f, band);
  p.Band(PS::Top, 1.36f, 1.32f, band);
  p.Band(PS::Forearm, 1.0f, 0.96f, band);
  p.Band(PS::Bottom, 0.56f, 0.52f, band);
  // Repeats the two chest bands of the Top strip on the pictures at the same heights. Strip and
  // pictures are separate surfaces, so a height changed in one place has to change in the other or
  // the band breaks at the side.
  for (SkinPicture* s : {&p.ShirtFront(), &p.ShirtBack()}) {
    s->Band(1.16f, 1.12f, band);
    s->Band(1.36f, 1.32f, band);
  }
  SkinPicture& f = p.ShirtFront();
  f.Line(0, 1.47f, 0, 1.03f, 0.02f, Hex("#8a7030"));
  for (int i = 0; i < 4; ++i) f.Box(0.03f, 1.42f - 0.11f * i, 0.04f, 0.02f, 0.004f, Hex("#2b2b3a"));
  p.Face({.mouth = FaceStyle::Mouth::Grin, .browTilt = 6});
}

// The gloves begin as the whole Hands slot and the part below 0.82 is turned back to skin. The
// patches are spread over the front, back and trouser pictures in unlike colours, and the seam and
// buttons come after those on the front.
void Hobo(SkinPainter& p) {
  const Rgba coat = Hex("#7a5a3a");
  Wear(p, {.hair = Hex("#6a5a4a"), .top = coat, .forearm = coat, .hands = Hex("#7a7a7a"), .bottom = Hex("#6a6a4a"),
           .shoes = Hex("#2b2b2b"), .accent = Hex("#3a6a4a"), .accent2 = Hex("#c8342a"), .detail = Hex("#8a6a3a")});
  p.Band(PS::Hands, 0.82f, 0, p.skin);  // fingerless gloves
  p.Band(PS::Accent, 1.8f, 1.73f, Hex("#2e4a36"));  // the hat's rolled rim
  p.Band(PS::Accent2, 2.05f, 1.98f, Hex("#e8e8e8"));  // a patch on the bundle
  SkinPicture& f = p.ShirtFront();
  f.Box(0.12f, 1.2f, 0.08f, 0.08f, 0.005f, Hex("#5a7a9a"));
  f.Box(-0.1f, 1.36f, 0.07f, 0.06f, 0.005f, Hex("#9a7a4a"));
  f.Line(0, 1.47f, 0, 1.04f, 0.015f, Hex("#5a4030"));
  Buttons(f, 0.03f, 1.4f, 1.1f, 3, Hex("#3a2a1a"));
  p.ShirtBack().Box(-0.08f, 1.28f, 0.1f, 0.09f, 0.005f, Hex("#8a8a5a"));
  p.TrousersFront().Box(0.09f, 0.86f, 0.07f, 0.07f, 0.005f, Hex("#9a6a4a"));
  p.Face({.eyes = FaceStyle::Eyes::Sleepy, .mouth = FaceStyle::Mouth::Flat, .blush = true, .stubble = true});
}

void Pimp(SkinPainter& p) {
  const Rgba violet = Hex("#9a4ae8");
  Wear(p, {.hair = Hex("#1a1a20"), .top = violet, .forearm = violet, .bottom = violet, .shoes = kWhite,
           .accent = Hex("#5a1a9a"), .accent2 = Hex("#ff4ad0"), .trim = Hex("#f4f0f8")});
  Cuffs(p, Hex("#f4f0f8"));
  SkinPicture& f = p.ShirtFront();
  // A wide pink opening down to 1.27, then a narrower one in skin down to 1.37, so the pink is
  // left as a shirt between jacket and chest. The chain and the medal follow because they hang
  // over both.
  VNeck(f, Hex("#ff4ad0"), 0.2f, 0.09f);
  VNeck(f, p.skin, 0.1f, 0.05f);
  f.Arc(0, 1.4f, 0.09f, 0.016f, true, kGold);
  f.Circle(0, 1.3f, 0.03f, kGold);
  // The star's radius of 0.02 inside the 0.03 disc keeps a gold rim around it.
  f.Star(0, 1.3f, 0.02f, Hex("#ff4ad0"));
  p.Face({.eyes = FaceStyle::Eyes::RoundShades, .mouth = FaceStyle::Mouth::Smirk, .lens = Hex("#ff4ad0"),
          .frame = kGold});
}

void Police(SkinPainter& p) {
  const Rgba shirt = Hex("#6a9ae8");
  Wear(p, {.hair = Hex("#3a2a1a"), .top = shirt, .bottom = Hex("#1a2a55"), .shoes = Hex("#15151a"),
           .accent = Hex("#1a2a55"), .metal = kGold});
  ShortSleeves(p);
  p.Band(PS::Sleeve, 1.42f, 1.36f, Hex("#ffd447"));  // shoulder patch
  SkinPicture& f = p.ShirtFront();
  VNeck(f, p.skin, 0.06f, 0.06f);
  Pocket(f, 0.1f, 1.34f, Hex("#5a8ad8"));
  Pocket(f, -0.1f, 1.34f, Hex("#5a8ad8"));
  // Covers the middle of the bare collar, so it comes after VNeck. It ends at 1.24, and the two
  // buttons start at 1.2 to stay clear of it.
  f.Line(0, 1.47f, 0, 1.24f, 0.03f, Hex("#1a2a55"));  // the tie
  // The badge overlaps the upper part of the pocket at the same x, so the pocket has to be painted
  // first.
  f.Star(0.1f, 1.37f, 0.04f, kGold, 6);
  Buttons(f, 0, 1.2f, 1.06f, 2, Hex("#c8c8d8"), 0.009f);
  p.ShirtBack().Band(1.4f, 1.33f, Hex("#ffd447"));
  Belt(p, Hex("#15151a"), kSilver);
  p.Face({.eyes = FaceStyle::Eyes::Shades, .mouth = FaceStyle::Mouth::Flat, .lens = Hex("#3a3a44"), .frame = kGold});
}

void Prostitute(SkinPainter& p) {
  const Rgba dress = Hex("#c2188b");
  Wear(p, {.hair = Hex("#f8e8a0"), .top = dress, .bottom = dress, .legs = Hex("#3a2a3a"), .shoes = Hex("#e8203a"),
           .accent = Hex("#ff8ad8"), .accent2 = kGold, .metal = kGold});
  Sleeveless(p);
  p.Band(PS::Top, 1.5f, 1.4f, p.skin);
  p.Band(PS::Bottom, 0.78f, 0.7f, Hex("#e838a8"));
  // Below the hem the thigh takes the same colour as .legs, so the stockings run on without a
  // break from thigh to shin. The two values must be changed together.
  p.Band(PS::Bottom, 0.7f, 0, Hex("#3a2a3a"));
  SkinPicture& f = p.ShirtFront();
  f.Band(1.5f, 1.4f, p.skin);
  for (int i = 0; i < 9; ++i) f.Circle(-0.16f + 0.04f * i, 1.2f + 0.05f * (i % 3), 0.01f, Hex("#ffc0e8"));
  p.Face({.eyes = FaceStyle::Eyes::Lashes, .mouth = FaceStyle::Mouth::Lips, .lips = Hex("#e8203a"), .blush = true});
}

void Punk(SkinPainter& p) {
  const Rgba black = Hex("#22222a"), red = Hex("#c8202a");
  Wear(p, {.hair = Hex("#3a3a40"), .top = black, .bottom = red, .legs = red, .shoes = Hex("#15151a"),
           .accent = Hex("#4aff4a"), .metal = kSilver});
  Sleeveless(p);
  p.Band(PS::Forearm, 0.98f, 0.93f, black);
  p.Stripes(PS::Bottom, 0.92f, 0.45f, 0.06f, Hex("#2a1a1a"));
  p.Stripes(PS::Legs, 0.5f, 0.35f, 0.06f, Hex("#2a1a1a"));
  // Painted after the stripes, which end at 0.35, so the boots' top at 0.34 closes off the striped
  // trousers.
  Socks(p, 0.34f, Hex("#15151a"));
  SkinPicture& f = p.ShirtFront();
  f.Poly({{-0.09f, 1.49f}, {0.09f, 1.49f}, {0.06f, 1.04f}, {-0.06f, 1.04f}}, red);
  f.Star(0, 1.28f, 0.045f, black);
  // Ten studs along the shoulders at 1.44, on front and back alike. On the front they come after
  // the red panel, which would hide the middle ones.
  for (SkinPicture* s : {&f, &p.ShirtBack()})
    for (int i = 0; i < 10; ++i) s->Circle(-0.2f + 0.044f * i, 1.44f, 0.01f, kSilver);
  p.ShirtBack().Star(0, 1.26f, 0.09f, red);
  p.Face({.eyes = FaceStyle::Eyes::Angry, .mouth = FaceStyle::Mouth::Smirk, .thickBrows = true, .hairline = 1});
}

void RiotCop(SkinPainter& p) {
  const Rgba black = Hex("#26262e");
  Wear(p, {.hair = Hex("#3a2a1a"), .top = black, .sleeve = Hex("#3a3a46"), .forearm = Hex("#3a3a46"),
           .hands = Hex("#15151a"), .bottom = Hex("#2a3048"), .shoes = Hex("#15151a"), .accent = black,
           .accent2 = Hex("#a8c8e8"), .light = Hex("#8ab0d0")});
  Socks(p, 0.42f, Hex("#15151a"));
  p.Band(PS::Accent2, 1.3f, 1.2f, kWhite);
  p.Band(PS::Accent, 1.34f, 1.27f, Hex("#ffd21f"));
  for (SkinPicture* s : {&p.ShirtFront(), &p.ShirtBack()}) s->Band(1.34f, 1.27f, Hex("#ffd21f"));
  // A dark bar centred in the yellow band: the band runs from 1.34 to 1.27 and the bar from 1.32
  // to 1.29, which leaves 2 cm of yellow above and below.
  p.ShirtBack().Box(0, 1.305f, 0.22f, 0.03f, 0.003f, black);
  p.Face({.eyes = FaceStyle::Eyes::Angry, .mouth = FaceStyle::Mouth::Flat});
}

void Roadworker(SkinPainter& p) {
  const Rgba orange = Hex("#ff7a1f");
  Wear(p, {.hair = Hex("#5a3a1a"), .top = orange, .sleeve = Hex("#3d6ab0"), .forearm = Hex("#3d6ab0"),
           .hands = Hex("#ffd21f"), .bottom = Hex("#3d5a8a"), .shoes = Hex("#6a4a2a"), .accent = Hex("#ffd21f"),
           .detail = Hex("#e8203a"), .light = kWhite});
  // The values are the upper edges of two reflective bands, each 4 cm tall. The loop over the
  // pictures uses the same list, so the bands meet where strip and pictures join.
  for (float h : {1.17f, 1.37f}) p.Band(PS::Top, h, h - 0.04f, kSilver);
  for (SkinPicture* s : {&p.ShirtFront(), &p.ShirtBack()})
    for (float h : {1.17f, 1.37f}) s->Band(h, h - 0.04f, kSilver);
  p.Band(PS::Bottom, 0.6f, 0.56f, kSilver);
  p.Face({.mouth = FaceStyle::Mouth::Grin});
}

void Robber(SkinPainter& p) {
  const Rgba black = Hex("#22222a");
  Wear(p, {.hair = Hex("#22222a"), .top = black, .forearm = black, .hands = Hex("#15151a"), .bottom = Hex("#4a4a55"),
           .shoes = Hex("#15151a"), .accent = Hex("#d8c090"), .accent2 = Hex("#8a5a2a")});
  p.Band(PS::Top, 1.5f, 1.42f, Hex("#303038"));
  SkinPicture& b = p.ShirtBack();
  b.Band(1.5f, 1.42f, Hex("#303038"));
  p.Face({.eyes = FaceStyle::Eyes::Dot, .mouth = FaceStyle::Mouth::Smirk, .stubble = true});
  // The domino mask.
  SkinPicture& f = p.FacePicture();
  // Covers 0.122 to 0.182 and with it the eyes that Face has just drawn at 0.15. The loop after it
  // paints new whites and pupils on top of the mask, so Face has to run before all of this.
  f.Box(0, 0.152f, 0.31f, 0.06f, 0.02f, black);
  for (float s : {-1.f, 1.f}) {
    f.Ellipse(s * 0.062f, 0.15f, 0.022f, 0.02f, kWhite);
    f.Circle(s * 0.062f, 0.148f, 0.011f, kInk);
  }
  // A dollar sign on the swag bag's shoulder side (the bag takes the Accent strip).
  p.Band(PS::Accent, 1.32f, 1.28f, Hex("#2f8a3a"));
}

void Sheriff(SkinPainter& p) {
  const Rgba shirt = Hex("#d8b070"), vest = Hex("#8a5a2a");
  Wear(p, {.hair = Hex("#6a4a2a"), .top = vest, .sleeve = shirt, .forearm = shirt, .bottom = Hex("#3d5a8a"),
           .legs = Hex("#6a3a1a"), .shoes = Hex("#6a3a1a"), .accent = Hex("#e8d8b0"), .accent2 = Hex("#c8a060"),
           .dark = Hex("#5a3a1a")});
  p.Band(PS::Legs, 0.51f, 0.44f, Hex("#3d5a8a"));
  SkinPicture& f = p.ShirtFront();
  // Shirt first, then the skin at the collar, then the badge. The shirt panel begins at the same
  // height as the collar and would cover it if it came later.
  f.Poly({{-0.08f, 1.49f}, {0.08f, 1.49f}, {0.05f, 1.04f}, {-0.05f, 1.04f}}, shirt);
  f.Poly({{-0.06f, 1.49f}, {0.06f, 1.49f}, {0, 1.42f}}, p.skin);
  f.Star(0.11f, 1.33f, 0.045f, kGold);
  f.Circle(0.11f, 1.33f, 0.012f, Hex("#c89a2a"));
  Belt(p, Hex("#3a2a1a"), kSilver);
  p.Face({.mouth = FaceStyle::Mouth::Smile, .thickBrows = true});
}

void StreetMan(SkinPainter& p) {
  const Rgba lime = Hex("#8ad82a");
  Wear(p, {.hair = Hex("#1a1a20"), .top = lime, .forearm = lime, .bottom = Hex("#3d5a8a"), .shoes = kWhite,
           .accent = Hex("#22222a"), .accent2 = Hex("#e8303a")});
  Cuffs(p, Hex("#6ab81a"));
  p.Band(PS::Top, 1.08f, 1.01f, Hex("#6ab81a"));
  p.Band(PS::Shoes, 0.07f, 0.04f, Hex("#e8303a"));
  SkinPicture& f = p.ShirtFront();
  f.Box(0, 1.14f, 0.22f, 0.1f, 0.03f, Hex("#6ab81a"));  // the front pocket
  f.Line(-0.03f, 1.46f, -0.04f, 1.33f, 0.01f, kWhite);  // hood strings
  f.Line(0.03f, 1.46f, 0.04f, 1.33f, 0.01f, kWhite);
  f.Arc(0, 1.44f, 0.09f, 0.025f, true, Hex("#ffd447"));
  p.ShirtBack().Star(0, 1.3f, 0.08f, Hex("#22222a"));
  p.Face({.mouth = FaceStyle::Mouth::Smirk, .browTilt = 4});
}

void Trucker(SkinPainter& p) {
  const Rgba red = Hex("#c8302a");
  Wear(p, {.hair = Hex("#6a4a2a"), .top = red, .bottom = Hex("#3d5a8a"), .shoes = Hex("#6a4a2a"),
           .accent = Hex("#2f5fc8"), .light = kWhite});
  ShortSleeves(p);
  p.Band(PS::Sleeve, 1.3f, 0, p.skin);
  for (PS s : {PS::Top, PS::Sleeve}) p.Stripes(s, 1.5f, 1.0f, 0.08f, Hex("#7a1a16"));
  for (SkinPicture* s : {&p.ShirtFront(), &p.ShirtBack()}) {
    // The checks are built in two passes: 4 cm bands every 8 cm, then six upright bars from x =
    // -0.22 to 0.22 crossing them. The bars are 0.5 tall around 1.25 and so cover the same 1.0 to
    // 1.5 as the bands.
    for (float t = 1.5f; t > 1.0f; t -= 0.08f) s->Band(t, t - 0.04f, Hex("#7a1a16"));
    for (int i = 0; i < 6; ++i) s->Box(-0.22f + 0.088f * i, 1.25f, 0.035f, 0.5f, 0, Hex("#1a1a20", 0.35f));
  }
  Buttons(p.ShirtFront(), 0, 1.43f, 1.08f, 5, kWhite, 0.009f);
  Belt(p, Hex("#5a3a1a"), kGold);
  p.Face({.mouth = FaceStyle::Mouth::Grin, .stubble = true});
}

void Woman(SkinPainter& p) {
  Wear(p, {.hair = Hex("#6a3a1a"), .top = Hex("#ff7a6a"), .bottom = Hex("#2a3a6a"), .shoes = Hex("#e8603a")});
  ShortSleeves(p);
  VNeck(p.ShirtFront(), p.skin, 0.08f, 0.07f);
  p.Face({.eyes = FaceStyle::Eyes::Lashes, .mouth = FaceStyle::Mouth::Lips, .blush = true});
}

void BeachBabe(SkinPainter& p) {
  const Rgba coral = Hex("#ff5a6e"), sea = Hex("#2fd1c9");
  Wear(p, {.hair = Hex("#f8d878"), .top = p.skin, .bottom = sea, .legs = p.skin, .shoes = coral, .accent = coral});
  Sleeveless(p);
  // With .top set to skin the body starts bare, and the bikini's band is added at the same heights
  // on the strip and on both pictures.
  p.Band(PS::Top, 1.38f, 1.31f, coral);
  p.Band(PS::Bottom, 0.69f, 0, p.skin);
  p.Stripes(PS::Bottom, 0.95f, 0.69f, 0.05f, Hex("#8af0e8"));
  for (SkinPicture* s : {&p.ShirtFront(), &p.ShirtBack()}) s->Band(1.38f, 1.31f, coral);
  SkinPicture& f = p.ShirtFront();
  // Cups that rise from the band's lower edge at 1.31 to points at 1.42. The two straps start at
  // exactly those points, so cups and straps must move together.
  for (float s : {-1.f, 1.f}) f.Poly({{s * 0.02f, 1.31f}, {s * 0.14f, 1.31f}, {s * 0.08f, 1.42f}}, coral);
  f.Line(0.08f, 1.42f, 0.06f, 1.49f, 0.01f, coral);
  f.Line(-0.08f, 1.42f, -0.06f, 1.49f, 0.01f, coral);
  f.Circle(0, 1.09f, 0.008f, Mix(p.skin, kInk, 0.3f));
  p.Face({.eyes = FaceStyle::Eyes::Lashes, .mouth = FaceStyle::Mouth::Smile, .blush = true});
  SkinPicture& face = p.FacePicture();
  face.Box(0, 0.245f, 0.2f, 0.035f, 0.015f, Hex("#2b2b3a"));  // sunglasses pushed up
}

void Doctor(SkinPainter& p) {
  const Rgba coat = Hex("#f4f6fa"), scrubs = Hex("#4ab8a0");
  Wear(p, {.hair = Hex("#4a2a1a"), .top = coat, .forearm = coat, .bottom = coat, .legs = scrubs,
           .shoes = Hex("#f4f6fa"), .metal = kSilver});
  // Sets the coat's hem at 0.69. From there down the thigh has the scrubs' colour, which .legs
  // carries on to the shoes.
  p.Band(PS::Bottom, 0.69f, 0, scrubs);
  SkinPicture& f = p.ShirtFront();
  VNeck(f, scrubs, 0.14f, 0.08f);
  VNeck(f, p.skin, 0.06f, 0.05f);
  f.Arc(0, 1.38f, 0.075f, 0.014f, true, kInk);
  f.Circle(0.07f, 1.3f, 0.018f, kSilver);
  f.Box(-0.12f, 1.33f, 0.06f, 0.075f, 0.008f, Hex("#4aa8ff"));
  f.Line(0, 1.34f, 0, 1.04f, 0.008f, Hex("#d8dce4"));
  Pocket(f, 0.12f, 1.14f, Hex("#e8ecf2"));
  p.Face({.eyes = FaceStyle::Eyes::Glasses, .mouth = FaceStyle::Mouth::Smile, .frame = Hex("#4a2a5a"), .blush = true});
}

void HouseWife(SkinPainter& p) {
  const Rgba dress = Hex("#7ab0e8");
  Wear(p, {.hair = Hex("#8a4a2a"), .top = dress, .bottom = dress, .legs = p.skin, .shoes = Hex("#e8607a"),
           .accent = kWhite});
  ShortSleeves(p);
  p.Band(PS::Bottom, 0.62f, 0, p.skin);
  SkinPicture& f = p.ShirtFront();
  f.Box(0, 1.22f, 0.22f, 0.26f, 0.03f, kWhite);
  for (int i = 0; i < 6; ++i) f.Circle(-0.06f + 0.06f * (i % 3), 1.3f - 0.08f * (i / 3), 0.012f, Hex("#ff9ab0"));
  SkinPicture& t = p.TrousersFront();
  // The apron is split over two pictures. The bib on the shirt spans 1.09 to 1.35, and this part
  // on the trousers runs from the waist at 1.01 down to 0.71.
  t.Box(0, 0.86f, 0.28f, 0.3f, 0.03f, kWhite);
  p.Face({.eyes = FaceStyle::Eyes::Lashes, .mouth = FaceStyle::Mouth::Lips, .blush = true});
  for (int i = 0; i < 3; ++i) p.FacePicture().Circle(-0.09f + 0.09f * i, 0.265f, 0.022f, Hex("#ff9ab0"));
}

void Waitress(SkinPainter& p) {
  const Rgba pink = Hex("#ff8ab0");
  Wear(p, {.hair = Hex("#c8402a"), .top = pink, .bottom = pink, .legs = kWhite, .shoes = Hex("#22222a")});
  ShortSleeves(p);
  p.Band(PS::Sleeve, 1.3f, 1.27f, kWhite);
  p.Band(PS::Bottom, 0.72f, 0.69f, kWhite);
  p.Band(PS::Bottom, 0.69f, 0, kWhite);
  SkinPicture& f = p.ShirtFront();
  // The two halves of the collar share the point (0, 1.47), so they meet in the middle and spread
  // to either side.
  for (float s : {-1.f, 1.f}) f.Poly({{0, 1.47f}, {s * 0.1f, 1.49f}, {s * 0.09f, 1.42f}}, kWhite);
  f.Box(0, 1.17f, 0.2f, 0.24f, 0.03f, kWhite);
  f.Box(-0.11f, 1.38f, 0.07f, 0.03f, 0.005f, kGold);
  p.Face({.eyes = FaceStyle::Eyes::Lashes, .mouth = FaceStyle::Mouth::Grin, .blush = true, .freckles = true});
}

// ---- SimpleCelebration ----

void Devil(SkinPainter& p) {
  // Replaces whatever skin colour the painter came with. It has to be set before the outfit is
  // built, since .hands reads it there and Wear uses it for the skin slot.
  p.skin = Hex("#d8302a");
  Wear(p, {.hair = Hex("#15151c"), .top = Hex("#22222a"), .forearm = Hex("#22222a"), .hands = p.skin,
           .bottom = Hex("#22222a"), .shoes = Hex("#15151c"), .accent = Hex("#f4e8c8"), .accent2 = Hex("#a81a1a"),
           .metal = kGold});
  SkinPicture& f = p.ShirtFront();
  VNeck(f, Hex("#a81a1a"), 0.22f, 0.09f);
  f.Poly({{-0.02f, 1.46f}, {0.02f, 1.46f}, {0.03f, 1.3f}, {0, 1.27f}, {-0.03f, 1.3f}}, kGold);
  p.Face({.eyes = FaceStyle::Eyes::Glow, .mouth = FaceStyle::Mouth::Smirk, .iris = Hex("#ffd447"), .browTilt = 20,
          .thickBrows = true, .hairline = 0.22f});
  // A hair peak: a triangle with its tip at 0.2 in the middle of the forehead, painted after Face
  // so that it is not covered.
  p.FacePicture().Poly({{0.16f, 0.24f}, {0, 0.2f}, {-0.16f, 0.24f}}, p.hair);
}

void DayOfTheDead(SkinPainter& p) {
  const Rgba black = Hex("#1f1f28"), bone = Hex("#f4f0e8");
  p.skin = Hex("#f0d8c0");
  Wear(p, {.hair = Hex("#15151c"), .top = black, .forearm = black, .hands = kWhite, .bottom = black,
           .shoes = Hex("#15151c"), .accent = black, .accent2 = Hex("#ff9a1f"), .metal = kSilver});
  // Turns just the skin slot to bone after Wear has filled it with p.skin; p.skin itself keeps its
  // earlier value.
  p.Fill(PS::Skin, bone);
  // A charro's silver: a sash at the waist, a band round each cuff.
  p.Band(PS::Bottom, 1.02f, 0.95f, Hex("#ff9a1f"));
  p.Band(PS::Legs, 0.16f, 0.11f, kSilver);
  p.Band(PS::Forearm, 0.96f, 0.92f, kSilver);
  SkinPicture& f = p.ShirtFront();
  VNeck(f, kWhite, 0.2f, 0.08f);
  for (float s : {-1.f, 1.f}) {
    f.Line(s * 0.1f, 1.48f, s * 0.17f, 1.1f, 0.02f, kSilver);
    for (int i = 0; i < 4; ++i) f.Circle(s * 0.12f, 1.4f - 0.08f * i, 0.01f, kSilver);
  }
  SkinPicture& face = p.FacePicture();
  // Clears the whole face to bone. This look draws its face by hand and does not call Face, so
  // everything on it comes from the shapes that follow.
  face.Flood(bone);
  // The sugar skull: dark sockets ringed with petals, a black nose, a stitched smile.
  for (float s : {-1.f, 1.f}) {
    for (int k = 0; k < 8; ++k) {
      // 0.785 is an eighth of a turn, so eight petals ring the socket in alternating colours. They
      // reach inwards to 0.026 from its centre, and the 0.036 dark disc painted next hides those
      // inner ends.
      const float a = k * 0.785f;
      face.Circle(s * 0.065f + 0.04f * std::cos(a), 0.15f + 0.04f * std::sin(a), 0.014f,
                  k % 2 ? Hex("#ff5a9a") : Hex("#ff9a1f"));
    }
    face.Circle(s * 0.065f, 0.15f, 0.036f, black);
    face.Circle(s * 0.068f, 0.155f, 0.01f, kWhite);
  }
  face.Poly({{-0.016f, 0.1f}, {0.016f, 0.1f}, {0, 0.125f}}, black);
  face.Line(-0.07f, 0.065f, 0.07f, 0.065f, 0.008f, black);
  // Seven stitches at x from -0.06 to 0.06, each running from 0.05 to 0.08 and so crossing the
  // mouth's line at 0.065.
  for (int i = -3; i <= 3; ++i) face.Line(i * 0.02f, 0.05f, i * 0.02f, 0.08f, 0.006f, black);
  face.Star(0, 0.235f, 0.03f, Hex("#3dc8ff"));
}

void BunnyGuy(SkinPainter& p) {
  const Rgba fur = Hex("#f4b8d0"), pink = Hex("#ff6aa0");
  // The person's own tone, used for the oval of the face. The rest of the skin slot becomes fur,
  // so this oval is where the tone still shows.
  const Rgba face = p.skin;
  Wear(p, {.hair = fur, .top = fur, .forearm = fur, .hands = fur, .bottom = fur, .shoes = fur, .accent = pink,
           .accent2 = Hex("#ff8a1f"), .detail = Hex("#4ac84a"), .light = kWhite});
  p.Fill(PS::Skin, fur);
  for (SkinPicture* s : {&p.ShirtFront()}) s->Ellipse(0, 1.2f, 0.15f, 0.18f, kWhite);
  // Carries the white belly over the waist. The shirt's oval ends at 1.02 and this one is centred
  // there, so the two pictures appear as one patch.
  p.TrousersFront().Ellipse(0, 1.02f, 0.15f, 0.06f, kWhite);
  SkinPicture& f = p.FacePicture();
  f.Ellipse(0, 0.13f, 0.13f, 0.12f, face);
  f.Ellipse(0, 0.07f, 0.065f, 0.045f, kWhite);
  p.Face({.eyes = FaceStyle::Eyes::Round, .mouth = FaceStyle::Mouth::BuckTeeth, .iris = Hex("#6a3a8a"), .brows = false,
          .blush = true, .hairline = 1});
  // The nose follows Face because it lies on top of the finished muzzle.
  f.Ellipse(0, 0.1f, 0.018f, 0.012f, pink);
}

void ChristmasElf(SkinPainter& p) {
  const Rgba green = Hex("#2fa84a"), red = Hex("#e8303a");
  Wear(p, {.hair = Hex("#c8602a"), .top = green, .forearm = green, .bottom = kWhite, .legs = kWhite,
           .shoes = green, .accent = red, .trim = kWhite, .metal = kGold});
  p.Stripes(PS::Bottom, 0.9f, 0.4f, 0.08f, red);
  p.Stripes(PS::Legs, 0.52f, 0.1f, 0.08f, red);
  p.Band(PS::Top, 0.95f, 0.9f, kWhite);
  // Centred at 1.06, this belt spans 1.085 to 1.035 and lies above the waist. Belt paints the
  // trouser surfaces alone, so the lines after it repeat the band and the buckle on the shirt's
  // strip and pictures.
  Belt(p, Hex("#22222a"), kGold, 1.06f);
  p.Band(PS::Top, 1.085f, 1.035f, Hex("#22222a"));
  p.ShirtFront().Band(1.085f, 1.035f, Hex("#22222a"));
  p.ShirtBack().Band(1.085f, 1.035f, Hex("#22222a"));
  p.ShirtFront().Box(0, 1.06f, 0.07f, 0.055f, 0.008f, kGold);
  Buttons(p.ShirtFront(), 0, 1.4f, 1.16f, 3, kGold, 0.016f);
  p.Face({.eyes = FaceStyle::Eyes::Happy, .mouth = FaceStyle::Mouth::Grin, .blush = true, .freckles = true});
}

void Frankestein(SkinPainter& p) {
  p.skin = Hex("#8ac06a");
  const Rgba jacket = Hex("#3a4038");
  Wear(p, {.hair = Hex("#15151c"), .top = jacket, .bottom = Hex("#2a2a30"), .shoes = Hex("#1a1a1e"),
           .metal = kSilver});
  p.Band(PS::Sleeve, 1.16f, 0, p.skin);
  // Bare ankles between trousers and shoes, which makes the trousers look too short. The skin is
  // the green set at the top of the function.
  p.Band(PS::Legs, 0.2f, 0.1f, p.skin);
  SkinPicture& f = p.ShirtFront();
  VNeck(f, Hex("#6a7064"), 0.18f, 0.08f);
  Buttons(f, 0.05f, 1.25f, 1.08f, 3, Hex("#15151c"), 0.016f);
  f.Box(-0.12f, 1.2f, 0.07f, 0.06f, 0.004f, Hex("#5a6058"));
  p.Face({.eyes = FaceStyle::Eyes::Sleepy, .mouth = FaceStyle::Mouth::Flat, .thickBrows = true, .hairline = 1});
  SkinPicture& face = p.FacePicture();
  face.Line(-0.1f, 0.25f, 0.06f, 0.255f, 0.008f, kInk);
  // Five stitches at x from -0.09 to 0.05, crossing the scar near 0.25. Both follow Face so that
  // they stay visible on the forehead.
  for (int i = 0; i < 5; ++i) face.Line(-0.09f + 0.035f * i, 0.24f, -0.09f + 0.035f * i, 0.268f, 0.006f, kInk);
  face.Line(0.11f, 0.12f, 0.09f, 0.05f, 0.007f, kInk);
}

void Leprechaun(SkinPainter& p) {
  const Rgba green = Hex("#2f9a4a");
  Wear(p, {.hair = Hex("#e8702a"), .top = green, .forearm = green, .bottom = green, .legs = kWhite,
           .shoes = Hex("#22222a"), .accent = Hex("#1f7a3a"), .metal = kGold});
  // The breeches' lower end: green to 0.44, with the white stockings of .legs below it.
  p.Band(PS::Legs, 0.51f, 0.44f, green);
  SkinPicture& f = p.ShirtFront();
  VNeck(f, kWhite, 0.2f, 0.09f);
  // One of two button columns, 6 cm either side of the middle. They start at 1.26, just under the
  // opening's tip at 1.27.
  Buttons(f, 0.06f, 1.26f, 1.08f, 3, kGold, 0.016f);
  Buttons(f, -0.06f, 1.26f, 1.08f, 3, kGold, 0.016f);
  Belt(p, Hex("#22222a"), kGold);
  p.Face({.eyes = FaceStyle::Eyes::Happy, .mouth = FaceStyle::Mouth::Grin, .blush = true, .freckles = true});
}

void Santa(SkinPainter& p) {
  const Rgba red = Hex("#d8202a");
  Wear(p, {.hair = Hex("#f4f4f8"), .top = red, .forearm = red, .hands = kWhite, .bottom = red,
           .legs = Hex("#1a1a20"), .shoes = Hex("#1a1a20"), .accent = red, .accent2 = Hex("#8a6a3a"),
           .trim = kWhite});
  p.Band(PS::Legs, 0.51f, 0.4f, red);
  // The fur overlaps the edge at 0.4 where the red trousers meet the boots, so it has to follow
  // the red band.
  p.Band(PS::Legs, 0.42f, 0.36f, kWhite);
  SkinPicture& f = p.ShirtFront();
  // The coat's fur edge runs the full height of the shirt, from 1.02 to 1.52. The belt and buckle
  // come after it so that they cross over it.
  f.Box(0, 1.27f, 0.06f, 0.5f, 0, kWhite);
  f.Band(1.1f, 1.02f, Hex("#1a1a20"));
  f.Box(0, 1.06f, 0.1f, 0.085f, 0.01f, kGold);
  f.Box(0, 1.06f, 0.06f, 0.045f, 0.006f, Hex("#1a1a20"));
  p.ShirtBack().Band(1.1f, 1.02f, Hex("#1a1a20"));
  p.Band(PS::Top, 1.1f, 1.02f, Hex("#1a1a20"));
  p.Band(PS::Bottom, 0.82f, 0.76f, kWhite);
  p.Face({.eyes = FaceStyle::Eyes::Happy, .mouth = FaceStyle::Mouth::Smile, .blush = true, .hairline = 1});
}

void UncleSam(SkinPainter& p) {
  const Rgba blue = Hex("#2f4fb0"), red = Hex("#d8202a");
  Wear(p, {.hair = Hex("#f4f4f8"), .top = blue, .forearm = blue, .hands = kWhite, .bottom = kWhite,
           .shoes = Hex("#1a1a20"), .accent = kWhite, .accent2 = blue, .detail = red, .trim = kWhite});
  p.Stripes(PS::Accent, 2.2f, 1.82f, 0.07f, red);
  p.Stripes(PS::Bottom, 0.95f, 0.05f, 0.12f, red);
  p.Stripes(PS::Legs, 0.55f, 0.05f, 0.12f, red);
  Cuffs(p, kWhite);
  SkinPicture& f = p.ShirtFront();
  VNeck(f, kWhite, 0.3f, 0.1f);
  // Stars at 1.38, 1.28 and 1.18 on one side, with the next line mirroring them. At x = 0.14 they
  // stay outside the white opening, which is at most 0.1 wide to either side.
  for (int i = 0; i < 3; ++i) f.Star(0.14f, 1.38f - 0.1f * i, 0.025f, kWhite);
  for (int i = 0; i < 3; ++i) f.Star(-0.14f, 1.38f - 0.1f * i, 0.025f, kWhite);
  p.Face({.mouth = FaceStyle::Mouth::Smirk, .browTilt = 10, .thickBrows = true, .hairline = 1});
}

void Dracula(SkinPainter& p) {
  p.skin = Hex("#e8e4f0");
  Wear(p, {.hair = Hex("#15151c"), .top = Hex("#1f1f27"), .forearm = Hex("#1f1f27"), .hands = kWhite,
           .bottom = Hex("#1f1f27"), .shoes = Hex("#15151c"), .accent = Hex("#b01a2a"), .metal = kGold});
  SkinPicture& f = p.ShirtFront();
  VNeck(f, kWhite, 0.3f, 0.11f);
  f.Poly({{-0.04f, 1.47f}, {0.04f, 1.47f}, {0, 1.43f}}, Hex("#b01a2a"));
  f.Circle(0, 1.32f, 0.03f, Hex("#b01a2a"));
  p.Face({.eyes = FaceStyle::Eyes::Glow, .mouth = FaceStyle::Mouth::Fangs, .iris = Hex("#c8102a"), .browTilt = 22,
          .hairline = 0.22f});
  // A hair peak like Devil's but deeper, with its tip at 0.18 and its ends at 0.25. It too must
  // follow Face.
  p.FacePicture().Poly({{0.16f, 0.25f}, {0, 0.18f}, {-0.16f, 0.25f}}, p.hair);
}

void Witch(SkinPainter& p) {
  // Set before Wear, which uses it for the face, forearms and hands, since this outfit's .hands is
  // left to its default.
  p.skin = Hex("#8ad06a");
  const Rgba purple = Hex("#33204d");
  Wear(p, {.hair = Hex("#2a1a3a"), .top = purple, .forearm = purple, .bottom = purple, .legs = Hex("#22222a"),
           .shoes = Hex("#22222a"), .accent = Hex("#2a2a35"), .accent2 = Hex("#8a3ad0"), .detail = Hex("#6a4a2a"),
           .trim = Hex("#d8b050")});
  p.Stripes(PS::Legs, 0.5f, 0.1f, 0.06f, Hex("#8a3ad0"));
  p.Band(PS::Bottom, 0.4f, 0.34f, Hex("#3a1a5a"));
  SkinPicture& f = p.ShirtFront();
  f.Poly({{-0.07f, 1.49f}, {0.07f, 1.49f}, {0, 1.4f}}, p.skin);
  f.Star(0, 1.3f, 0.04f, Hex("#ffd447"), 5);
  Belt(p, Hex("#22222a"), kGold, 1.04f);
  p.Face({.eyes = FaceStyle::Eyes::Sleepy, .mouth = FaceStyle::Mouth::Grin, .browTilt = 15, .hairline = 0.22f});
  p.FacePicture().Circle(0.045f, 0.1f, 0.01f, Hex("#5a8a3a"));
}

}  // namespace

// The list is built on the first call and kept until the program ends, so callers may hold on to
// the reference and to its elements.
const std::vector<SkinTone>& SkinTones() {
  static const std::vector<SkinTone> tones = {
      {"White", Hex("#f3c6a0")}, {"Brown", Hex("#c88a5a")}, {"Black", Hex("#7b4b2e")}};
  return tones;
}

// Joins each name to the function that paints it; a new look shows up only once it is added here.
// The flag is true for the SimpleCitizens and SimplePeople entries and false for
// SimpleCelebration. Five of the latter (Devil, DayOfTheDead, Frankestein, Dracula and Witch) set
// p.skin themselves and so override a tone given beforehand. Like the tones, the list is built
// once, on the first call.
const std::vector<SkinLook>& SkinLooks() {
  static const std::vector<SkinLook> looks = {
      {"SimpleCitizens_Base", true, Base},
      {"SimpleCitizens_Biker", true, Biker},
      {"SimpleCitizens_Cheerleader", true, Cheerleader},
      {"SimpleCitizens_Clown", true, Clown},
      {"SimpleCitizens_Emo", true, Emo},
      {"SimpleCitizens_Footballer", true, Footballer},
      {"SimpleCitizens_Grandma", true, Grandma},
      {"SimpleCitizens_Hippie", true, Hippie},
      {"SimpleCitizens_Luchador", true, Luchador},
      {"SimpleCitizens_Mountie", true, Mountie},
      {"SimpleCitizens_Runner", true, Runner},
      {"SimpleCitizens_ShopKeeper", true, ShopKeeper},
      {"SimpleCitizens_Tourist", true, Tourist},
      {"SimpleCitizens_Grandpa", true, Grandpa},
      {"SimpleCitizens_Nerd", true, Nerd},
      {"SimpleCitizens_Prisoner", true, Prisoner},
      {"SimpleCitizens_Racer", true, Racer},
      {"SimplePeople_BusinessMan", true, BusinessMan},
      {"SimplePeople_FireFighter", true, FireFighter},
      {"SimplePeople_Hobo", true, Hobo},
      {"SimplePeople_Pimp", true, Pimp},
      {"SimplePeople_Police", true, Police},
      {"SimplePeople_Prostitute", true, Prostitute},
      {"SimplePeople_Punk", true, Punk},
      {"SimplePeople_RiotCop", true, RiotCop},
      {"SimplePeople_Roadworker", true, Roadworker},
      {"SimplePeople_Robber", true, Robber},
      {"SimplePeople_Sheriff", true, Sheriff},
      {"SimplePeople_StreetMan", true, StreetMan},
      {"SimplePeople_Trucker", true, Trucker},
      {"SimplePeople_Woman", true, Woman},
      {"SimplePeople_BeachBabe", true, BeachBabe},
      {"SimplePeople_Doctor", true, Doctor},
      {"SimplePeople_HouseWife", true, HouseWife},
      {"SimplePeople_Waitress", true, Waitress},
      {"SimpleCelebration_Devil", false, Devil},
      {"SimpleCelebration_DayOfTheDead", false, DayOfTheDead},
      {"SimpleCelebration_BunnyGuy", false, BunnyGuy},
      {"SimpleCelebration_ChristmasElf", false, ChristmasElf},
      {"SimpleCelebration_Frankestein", false, Frankestein},
      {"SimpleCelebration_Leprechaun", false, Leprechaun},
      {"SimpleCelebration_Santa", false, Santa},
      {"SimpleCelebration_UncleSam", false, UncleSam},
      {"SimpleCelebration_Dracula", false, Dracula},
      {"SimpleCelebration_Witch", false, Witch},
  };
  return looks;
}

}  // namespace rr::gen
