// Index: helpers → bodies and hair → SimpleCitizens parts → SimplePeople01 parts → celebration
// figures → lookup.
//
// Measures are metres on the 1.8 m rig (RigBuilder): hips bone at 0.92, chest 1.24, head 1.54,
// hands 0.89, ankles 0.08. Offsets are from the piece's bone. The head box spans y -0.005..0.285
// above the head bone, x ±0.15, z -0.135..0.145 (the face at +z); the short hair reaches y 0.305
// and z -0.15, about 0.2 from the axis at its corners, so a crown over it needs about 0.21 of
// radius up to y 0.27 and 0.19 up to 0.3 (the outfits test checks that no hair comes through).
#include "game/profile/SkinOutfits.h"

#include <cmath>
#include <map>

#include "engine/animation/Rig.h"

namespace rr {

// Named, so that the tables' helpers meet no namesake when sources are compiled together.
namespace {
namespace outfit_tables {

using V = std::vector<SkinPiece>;
using S = PieceShape;
using P = PaletteSlot;
using D = Decal;
namespace HB = HumanoidBone;

// Puts the arguments in an order that lets the common piece leave out turn, decal and bevel.
// SkinPiece is filled by position, so a change to its field order must be followed here.
SkinPiece Pc(const char* bone, S shape, Vector3 size, Vector3 at, P slot, Vector3 turn = {0, 0, 0},
             D decal = D::None, float bevel = 0) {
  return {bone, shape, size, at, turn, slot, decal, bevel};
}

// Right bones and middle bones are not in the table and come back unchanged, which lets Pair put
// both halves on one middle bone such as the head.
const char* MirrorBone(const char* bone) {
  static const std::map<std::string, const char*> mirror = {
      {HB::kShoulderL, HB::kShoulderR}, {HB::kUpperArmL, HB::kUpperArmR}, {HB::kLowerArmL, HB::kLowerArmR},
      {HB::kHandL, HB::kHandR},         {HB::kUpperLegL, HB::kUpperLegR}, {HB::kLowerLegL, HB::kLowerLegR},
      {HB::kFootL, HB::kFootR},         {HB::kToesL, HB::kToesR}};
  auto it = mirror.find(bone);
  return it == mirror.end() ? bone : it->second;
}

// A piece on the left (a left bone, or -x of a middle bone) and its mirror image on the right.
void Pair(V& v, const SkinPiece& left) {
  // Mirroring across the body's middle flips x and the turns about y and z, while the turn about x
  // stays. A left piece at x -0.15 turned 12 degrees about z becomes x 0.15 turned -12. Size, slot
  // and decal are copied as they are.
  v.push_back(left);
  SkinPiece right = left;
  right.bone = MirrorBone(left.bone);
  right.offset.x = -left.offset.x;
  right.euler.y = -left.euler.y;
  right.euler.z = -left.euler.z;
  v.push_back(right);
}

// Takes `a` by value and returns it, so the caller's list is left alone. The pieces of `a` come
// first.
V Join(V a, const V& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// ---- bodies and hair ----

// The chunky figure every skin starts from: a big rounded head with nose and ears, a torso of
// three rounded blocks, capsule limbs, mitten hands and toy shoes.
V BodyPieces(bool bigBoots = false) {
  V v;
  // The torso blocks carry the shirt and trousers pictures by their place on the body, so moving
  // or resizing them shifts what is printed on them. This one spans 0.79 to 1.01 m above the feet,
  // inside the 0.7 to 1.02 that the trousers picture covers.
  v.push_back(Pc(HB::kHips, S::RoundedBox, {0.36f, 0.22f, 0.24f}, {0, -0.02f, 0}, P::Bottom, {}, D::Bottom, 0.07f));
  v.push_back(Pc(HB::kSpine, S::RoundedBox, {0.34f, 0.24f, 0.23f}, {0, 0.09f, 0}, P::Top, {}, D::Top, 0.07f));
  v.push_back(Pc(HB::kChest, S::RoundedBox, {0.42f, 0.27f, 0.26f}, {0, 0.1f, 0}, P::Top, {}, D::Top, 0.09f));
  v.push_back(Pc(HB::kNeck, S::Cylinder, {0.065f, 0.12f, 0}, {0, 0.02f, 0}, P::Skin));
  // The only piece here with the face picture. Frankestein finds it again as the RoundedBox on the
  // head bone, so another RoundedBox on that bone would be dropped there too.
  v.push_back(Pc(HB::kHead, S::RoundedBox, {0.3f, 0.29f, 0.28f}, {0, 0.14f, 0.005f}, P::Skin, {}, D::Face, 0.09f));
  v.push_back(Pc(HB::kHead, S::Ball, {0.03f, 0.032f, 0.026f}, {0, 0.105f, 0.148f}, P::Skin));
  Pair(v, Pc(HB::kHead, S::Ball, {0.022f, 0.042f, 0.032f}, {-0.152f, 0.13f, 0.0f}, P::Skin));
  Pair(v, Pc(HB::kUpperArmL, S::Capsule, {0.068f, 0.32f, 0}, {0, -0.12f, 0}, P::Sleeve));
  Pair(v, Pc(HB::kLowerArmL, S::Capsule, {0.058f, 0.28f, 0}, {0, -0.11f, 0}, P::Forearm));
  Pair(v, Pc(HB::kHandL, S::Ball, {0.07f, 0.078f, 0.066f}, {0, -0.06f, 0.005f}, P::Hands));
  // The thumb. On the left hand +x points towards the body, so it sits on the inner side, and Pair
  // flips it for the right.
  Pair(v, Pc(HB::kHandL, S::Ball, {0.026f, 0.04f, 0.026f}, {0.045f, -0.045f, 0.035f}, P::Hands, {0, 0, 25}));
  Pair(v, Pc(HB::kUpperLegL, S::Capsule, {0.09f, 0.46f, 0}, {0, -0.19f, 0}, P::Bottom));
  Pair(v, Pc(HB::kLowerLegL, S::Capsule, {0.078f, 0.44f, 0}, {0, -0.19f, 0}, P::Legs));
  // Both shoes are placed so that the sole touches the ground. The ankle is at 0.08: the boot's
  // centre is at 0.075 with half its height 0.075, the shoe's at 0.05 with half its height 0.05.
  if (bigBoots)
    Pair(v, Pc(HB::kFootL, S::RoundedBox, {0.16f, 0.15f, 0.29f}, {0, -0.005f, 0.05f}, P::Shoes, {}, D::None, 0.045f));
  else
    Pair(v, Pc(HB::kFootL, S::RoundedBox, {0.13f, 0.1f, 0.25f}, {0, -0.03f, 0.05f}, P::Shoes, {}, D::None, 0.04f));
  return v;
}

// A cap on top and a slab behind. The cap's front edge is at z 0.14, just behind the face at
// 0.145, so the forehead stays clear. These boxes set the clearance that hats need, so making them
// bigger can push hair through the crowns.
V ShortHairPieces() {
  return {Pc(HB::kHead, S::RoundedBox, {0.31f, 0.085f, 0.29f}, {0, 0.262f, -0.005f}, P::Hair, {}, D::None, 0.04f),
          Pc(HB::kHead, S::RoundedBox, {0.31f, 0.2f, 0.095f}, {0, 0.16f, -0.1025f}, P::Hair, {}, D::None, 0.04f)};
}

// Down to the shoulders, framing the face, a fringe swept to one side.
V LongHairPieces() {
  // The back slab reaches 0.11 below the head bone. The fringe stands out to about z 0.165, in
  // front of the face.
  V v = {Pc(HB::kHead, S::RoundedBox, {0.32f, 0.095f, 0.3f}, {0, 0.262f, -0.005f}, P::Hair, {}, D::None, 0.045f),
         Pc(HB::kHead, S::RoundedBox, {0.34f, 0.36f, 0.1f}, {0, 0.07f, -0.115f}, P::Hair, {}, D::None, 0.045f),
         Pc(HB::kHead, S::RoundedBox, {0.2f, 0.06f, 0.05f}, {0.05f, 0.235f, 0.14f}, P::Hair, {0, 0, -10}, D::None, 0.02f)};
  // The side locks span 0.135 to 0.185 from the middle, so they overlap the head and hide the
  // ears, which end at 0.174.
  Pair(v, Pc(HB::kHead, S::RoundedBox, {0.05f, 0.27f, 0.15f}, {-0.16f, 0.11f, 0.0f}, P::Hair, {}, D::None, 0.02f));
  return v;
}

// A hat's round crown, its brim and band: the building blocks of most head-wear.
void Brim(V& v, float radius, float y, P slot, float thick = 0.02f) {
  // `y` is the middle of the brim's thickness, so with the default 0.02 it reaches 0.01 above and
  // below.
  v.push_back(Pc(HB::kHead, S::Cylinder, {radius, thick, 0}, {0, y, 0}, slot));
}
void Crown(V& v, float bottom, float top, float height, float y, P slot) {
  // `y` is the crown's lower edge, unlike in Brim. A frustum is placed by its centre, hence the
  // half height. Its size holds the lower radius, the height, then the upper radius, so the
  // arguments are reordered here.
  v.push_back(Pc(HB::kHead, S::Frustum, {bottom, height, top}, {0, y + height * 0.5f, 0}, slot));
}
void Moustache(V& v, float width, P slot) {
  // Sits under the nose, which is centred at 0.105. A Ball's size is given in radii, so `width` is
  // half of what is seen: 0.075 makes a moustache 0.15 m wide.
  v.push_back(Pc(HB::kHead, S::Ball, {width, 0.022f, 0.025f}, {0, 0.075f, 0.148f}, slot));
}

// ---- SimpleCitizens parts ----

V Biker() {
  // An old-school helmet above the brows with goggles pushed up, a leather collar, a chain.
  V v = {Pc(HB::kHead, S::Dome, {0.23f, 0.21f, 0.235f}, {0, 0.18f, -0.005f}, P::Accent),
         Pc(HB::kHead, S::Cylinder, {0.232f, 0.03f, 0.237f}, {0, 0.195f, -0.005f}, P::Dark),
         Pc(HB::kChest, S::Torus, {0.115f, 0.04f, 0}, {0, 0.255f, -0.005f}, P::Accent),
         Pc(HB::kHips, S::Torus, {0.07f, 0.01f, 0}, {0.19f, -0.08f, 0.04f}, P::Metal, {90, 0, 80})};
  // A cylinder stands upright until turned; 80 degrees about x points its axis forward and
  // slightly up, so the goggles lie against the helmet's slope.
  Pair(v, Pc(HB::kHead, S::Cylinder, {0.045f, 0.04f, 0}, {-0.065f, 0.245f, 0.195f}, P::Metal, {80, 0, 0}));
  // The lens is moved 0.019 along the rim's axis. It is thinner than the rim, but its front still
  // stands about 0.009 proud, so it is not buried.
  Pair(v, Pc(HB::kHead, S::Cylinder, {0.034f, 0.02f, 0}, {-0.065f, 0.248f, 0.214f}, P::Detail, {80, 0, 0}));
  // The positive turn about z leans the left pad outwards, and Pair leans the right one the other
  // way.
  Pair(v, Pc(HB::kChest, S::Dome, {0.09f, 0.05f, 0.1f}, {-0.15f, 0.21f, 0}, P::Accent, {0, 0, 12}));
  return v;
}

V Cap() {
  // Grandpa: a flat cap, a cardigan that rounds his back into a stoop, and a walking stick.
  V v = {Pc(HB::kHead, S::Dome, {0.225f, 0.12f, 0.232f}, {0, 0.225f, -0.01f}, P::Accent),
         Pc(HB::kHead, S::RoundedBox, {0.25f, 0.025f, 0.11f}, {0, 0.25f, 0.17f}, P::Accent, {12, 0, 0}, D::None, 0.012f),
         Pc(HB::kChest, S::Ball, {0.2f, 0.15f, 0.12f}, {0, 0.13f, -0.1f}, P::Top),
         Pc(HB::kNeck, S::Ball, {0.09f, 0.06f, 0.08f}, {0, -0.02f, -0.06f}, P::Top),
         Pc(HB::kHandR, S::Cylinder, {0.016f, 0.86f, 0}, {0, -0.43f, 0.05f}, P::Detail),
         Pc(HB::kHandR, S::Capsule, {0.02f, 0.14f, 0}, {0, -0.01f, 0.03f}, P::Detail, {90, 0, 0})};
  // Slightly thicker than the body's arm, 0.076 against 0.068, so the cardigan covers it on the
  // same bone without flickering surfaces.
  Pair(v, Pc(HB::kUpperArmL, S::Capsule, {0.076f, 0.3f, 0}, {0, -0.12f, 0}, P::Sleeve));
  return v;
}

// The two bow loops are written out as mirror images rather than through Pair, so a change to one
// must be made to the other by hand.
V Cheerleader() {
  V v = {Pc(HB::kHead, S::Ball, {0.065f, 0.14f, 0.065f}, {0, 0.24f, -0.21f}, P::Hair, {-35, 0, 0}),
         Pc(HB::kHead, S::Torus, {0.04f, 0.018f, 0}, {0, 0.32f, -0.16f}, P::Accent, {-55, 0, 0}),
         Pc(HB::kHead, S::Ball, {0.05f, 0.035f, 0.03f}, {-0.045f, 0.34f, -0.15f}, P::Accent, {0, 0, 20}),
         Pc(HB::kHead, S::Ball, {0.05f, 0.035f, 0.03f}, {0.045f, 0.34f, -0.15f}, P::Accent, {0, 0, -20}),
         Pc(HB::kHips, S::Bell, {0.2f, 0.2f, 0.285f}, {0, -0.11f, 0}, P::Accent2)};
  // Large enough to swallow the mitten hand, which reaches 0.138 below the hand bone while the
  // pompom reaches 0.2.
  Pair(v, Pc(HB::kHandL, S::Ball, {0.115f, 0.11f, 0.115f}, {0, -0.09f, 0.01f}, P::Accent));
  return v;
}

// The red nose encloses the body's own nose: it reaches z 0.213 against 0.174. The bobble sits on
// the tip of the little hat: a cone 0.14 high, centred at 0.04, 0.43 and tilted 12 degrees, ends
// near 0.055, 0.5. Move the hat and the bobble must follow.
V Clown() {
  V v = {Pc(HB::kHead, S::Ball, {0.048f, 0, 0}, {0, 0.11f, 0.165f}, P::Accent),
         Pc(HB::kHead, S::Ball, {0.22f, 0.14f, 0.21f}, {0, 0.255f, -0.01f}, P::Accent2),
         Pc(HB::kChest, S::Torus, {0.15f, 0.055f, 0}, {0, 0.255f, 0}, P::Trim),
         Pc(HB::kHead, S::Cone, {0.06f, 0.14f, 0}, {0.04f, 0.43f, -0.02f}, P::Detail, {0, 0, -12}),
         Pc(HB::kHead, S::Ball, {0.025f, 0, 0}, {0.055f, 0.5f, -0.02f}, P::Trim)};
  Pair(v, Pc(HB::kHead, S::Ball, {0.1f, 0.11f, 0.11f}, {-0.165f, 0.2f, -0.035f}, P::Accent2));
  // These lie over the normal shoes and reach 0.28 in front of the ankle instead of 0.175.
  Pair(v, Pc(HB::kFootL, S::Ball, {0.095f, 0.065f, 0.18f}, {0, -0.025f, 0.1f}, P::Shoes));
  Pair(v, Pc(HB::kLowerArmL, S::Torus, {0.07f, 0.03f, 0}, {0, -0.22f, 0}, P::Trim));
  return v;
}

// The bag and its flap hang on the hips bone, so they turn with the hips and do not swing with the
// leg. The flap is a little wider than the bag, which keeps it visible over the bag's sides.
V Emo() {
  // A long black fringe over one eye, studded wristbands and a messenger bag on the hip.
  V v = {Pc(HB::kHead, S::RoundedBox, {0.22f, 0.17f, 0.06f}, {0.035f, 0.19f, 0.145f}, P::Hair, {6, 0, -18}, D::None, 0.025f),
         Pc(HB::kHead, S::Ball, {0.17f, 0.07f, 0.165f}, {0.015f, 0.3f, 0}, P::Hair),
         Pc(HB::kHead, S::Cone, {0.06f, 0.14f, 0}, {-0.05f, 0.33f, -0.1f}, P::Hair, {-50, 0, 20}),
         Pc(HB::kHips, S::RoundedBox, {0.08f, 0.2f, 0.24f}, {0.215f, -0.06f, 0.02f}, P::Accent, {0, 0, -4}, D::None, 0.03f),
         Pc(HB::kHips, S::RoundedBox, {0.09f, 0.06f, 0.2f}, {0.218f, 0.04f, 0.02f}, P::Detail, {0, 0, -4}, D::None, 0.02f)};
  // Radius 0.068 against the forearm's 0.058, so the band shows all the way round.
  Pair(v, Pc(HB::kLowerArmL, S::Cylinder, {0.068f, 0.07f, 0}, {0, -0.19f, 0}, P::Dark));
  return v;
}

// The dark patches are flattened balls set 0.108 from the centre of the 0.11 football, so they
// stand just out of its surface. The front one is at z 0.05 + 0.108 = 0.158. Each is thin along
// the axis it faces, and all share the hand bone with the ball.
V Footballer() {
  V v = {Pc(HB::kHandL, S::Ball, {0.11f, 0, 0}, {0, -0.11f, 0.05f}, P::Light),
         Pc(HB::kHandL, S::Ball, {0.04f, 0.04f, 0.012f}, {0, -0.11f, 0.158f}, P::Dark),
         Pc(HB::kHandL, S::Ball, {0.012f, 0.04f, 0.04f}, {-0.108f, -0.1f, 0.05f}, P::Dark),
         Pc(HB::kHandL, S::Ball, {0.04f, 0.012f, 0.04f}, {0, -0.218f, 0.05f}, P::Dark),
         Pc(HB::kUpperArmL, S::Cylinder, {0.074f, 0.06f, 0}, {0, -0.05f, 0}, P::Accent2)};
  // The guard reaches z 0.095 and the shin 0.078, so it shows at the front while its back is
  // buried in the leg.
  Pair(v, Pc(HB::kLowerLegL, S::RoundedBox, {0.13f, 0.2f, 0.06f}, {0, -0.2f, 0.065f}, P::Accent, {}, D::None, 0.025f));
  return v;
}

// A torus lies flat until turned, as in the collars. The bag's handle is turned 90 degrees about x
// to stand upright, and its lower edge sinks into the top of the bag so that no gap shows.
V Grandma() {
  V v = {Pc(HB::kHead, S::Ball, {0.1f, 0.09f, 0.09f}, {0, 0.3f, -0.11f}, P::Hair),
         Pc(HB::kHead, S::Ball, {0.18f, 0.075f, 0.17f}, {0, 0.285f, 0}, P::Hair),
         Pc(HB::kHead, S::Cylinder, {0.008f, 0.16f, 0}, {0, 0.33f, -0.12f}, P::Metal, {0, 0, 70}),
         Pc(HB::kChest, S::Bell, {0.12f, 0.17f, 0.26f}, {0, 0.2f, -0.005f}, P::Accent),
         Pc(HB::kHips, S::Bell, {0.2f, 0.5f, 0.3f}, {0, -0.22f, 0}, P::Bottom),
         Pc(HB::kHandR, S::RoundedBox, {0.18f, 0.14f, 0.07f}, {0, -0.16f, 0}, P::Accent2, {}, D::None, 0.03f),
         Pc(HB::kHandR, S::Torus, {0.05f, 0.012f, 0}, {0, -0.07f, 0}, P::Accent2, {90, 0, 0})};
  return v;
}

V Hippie() {
  // Brings its own long hair, so the short hair is not needed with this part.
  V v = LongHairPieces();
  // The radius just clears the rounded corners of the head, which reach about 0.171 from the axis.
  // At the sides the hair locks stand out to 0.185, so the band disappears under them there.
  v.push_back(Pc(HB::kHead, S::Cylinder, {0.172f, 0.03f, 0}, {0, 0.205f, 0}, P::Accent));
  v.push_back(Pc(HB::kHead, S::Ball, {0.045f, 0.045f, 0.03f}, {-0.12f, 0.21f, 0.12f}, P::Accent2));
  v.push_back(Pc(HB::kChest, S::Torus, {0.05f, 0.012f, 0}, {0, 0.05f, 0.14f}, P::Metal, {90, 0, 0}));
  // The wide end is the lower one. The flare is 0.22 high around -0.3, so it ends at -0.41, level
  // with the bottom of the shin.
  Pair(v, Pc(HB::kLowerLegL, S::Frustum, {0.13f, 0.22f, 0.085f}, {0, -0.3f, 0}, P::Legs));
  return v;
}

// The mask is a larger box around the whole head and carries the mask picture; it also hides the
// short hair, which reaches 0.155 to the side and 0.305 up. It stays inside the area the picture
// covers, 0.2 to each side and -0.05 to 0.45 in height, so its edges are not stretched. The cape's
// turn of 8 degrees carries its lower end backwards, away from the legs.
V Luchador() {
  V v = {Pc(HB::kHead, S::RoundedBox, {0.345f, 0.35f, 0.33f}, {0, 0.16f, -0.005f}, P::Accent, {}, D::Mask, 0.08f),
         Pc(HB::kHead, S::RoundedBox, {0.04f, 0.1f, 0.24f}, {0, 0.33f, -0.01f}, P::Accent2, {}, D::None, 0.018f),
         Pc(HB::kChest, S::RoundedBox, {0.4f, 0.6f, 0.03f}, {0, -0.1f, -0.165f}, P::Accent2, {8, 0, 0}, D::None, 0.014f),
         Pc(HB::kHips, S::RoundedBox, {0.38f, 0.08f, 0.26f}, {0, 0.055f, 0}, P::Metal, {}, D::None, 0.03f),
         Pc(HB::kHips, S::RoundedBox, {0.14f, 0.11f, 0.03f}, {0, 0.055f, 0.132f}, P::Accent, {}, D::None, 0.012f)};
  return v;
}

V Mountie() {
  V v;
  // The brim and the crown share the height 0.235, so the crown starts in the middle of the brim's
  // thickness and leaves no slit.
  Brim(v, 0.29f, 0.235f, P::Accent);
  Crown(v, 0.218f, 0.17f, 0.13f, 0.235f, P::Accent);
  // The band has the crown's lower radius but sits higher, where the crown has narrowed to about
  // 0.21, so it stands out by about 0.008.
  v.push_back(Pc(HB::kHead, S::Cylinder, {0.218f, 0.03f, 0}, {0, 0.257f, 0}, P::Dark));
  v.push_back(Pc(HB::kHead, S::Box, {0.02f, 0.06f, 0.2f}, {0, 0.36f, 0}, P::Accent));
  Moustache(v, 0.075f, P::Hair);
  return v;
}

V Runner() {
  // A sun visor and sweatbands; the tank top, shorts and race bib are printed.
  V v = {Pc(HB::kHead, S::Cylinder, {0.172f, 0.04f, 0}, {0, 0.205f, 0}, P::Accent),
         Pc(HB::kHead, S::RoundedBox, {0.25f, 0.02f, 0.12f}, {0, 0.2f, 0.19f}, P::Accent, {10, 0, 0}, D::None, 0.01f)};
  // A little wider than the forearm, as with the other wristbands, so that it shows.
  Pair(v, Pc(HB::kLowerArmL, S::Cylinder, {0.066f, 0.07f, 0}, {0, -0.2f, 0}, P::Accent));
  return v;
}

V ShopKeeper() {
  V v = {Pc(HB::kChest, S::RoundedBox, {0.26f, 0.24f, 0.025f}, {0, 0.06f, 0.136f}, P::Accent, {}, D::None, 0.01f),
         Pc(HB::kHips, S::RoundedBox, {0.38f, 0.42f, 0.025f}, {0, -0.15f, 0.13f}, P::Accent, {-4, 0, 0}, D::None, 0.01f),
         Pc(HB::kChest, S::RoundedBox, {0.11f, 0.05f, 0.03f}, {0, 0.215f, 0.14f}, P::Accent2, {}, D::None, 0.012f),
         Pc(HB::kHead, S::RoundedBox, {0.14f, 0.085f, 0.31f}, {0, 0.33f, -0.005f}, P::Light, {}, D::None, 0.02f),
         Pc(HB::kHead, S::Cylinder, {0.008f, 0.1f, 0}, {0.16f, 0.2f, 0.03f}, P::Accent2, {70, 0, 0})};
  Moustache(v, 0.06f, P::Hair);
  return v;
}

V Tourist() {
  V v;
  Crown(v, 0.218f, 0.19f, 0.12f, 0.23f, P::Accent);
  // A sloping brim: radius 0.28 at its lower edge and 0.2 at its upper one. The crown is still
  // about 0.211 wide at that height, so the brim's upper edge is hidden inside it.
  v.push_back(Pc(HB::kHead, S::Frustum, {0.28f, 0.05f, 0.2f}, {0, 0.235f, 0}, P::Accent));
  v.push_back(Pc(HB::kChest, S::RoundedBox, {0.15f, 0.1f, 0.07f}, {0, -0.02f, 0.165f}, P::Dark, {}, D::None, 0.02f));
  // Turned to point forward. It starts 0.01 inside the camera's front face, so the two look
  // joined.
  v.push_back(Pc(HB::kChest, S::Cylinder, {0.032f, 0.05f, 0}, {0, -0.02f, 0.215f}, P::Metal, {90, 0, 0}));
  // The pack's front is at z -0.125 and the chest's back at -0.13, a small overlap that closes the
  // gap. The pocket below is sunk into the pack the same way.
  v.push_back(Pc(HB::kChest, S::RoundedBox, {0.3f, 0.36f, 0.15f}, {0, -0.03f, -0.2f}, P::Accent2, {}, D::None, 0.05f));
  v.push_back(Pc(HB::kChest, S::RoundedBox, {0.22f, 0.14f, 0.06f}, {0, -0.1f, -0.29f}, P::Detail, {}, D::None, 0.025f));
  return v;
}

// ---- SimplePeople01 parts ----

V BusinessMan() {
  // The tie is a blade and a knot on the chest bone. The blade ends at 0.17 and the knot starts at
  // 0.165, so they overlap; both are partly sunk into the chest, whose front is at z 0.13.
  V v = {Pc(HB::kChest, S::RoundedBox, {0.075f, 0.28f, 0.02f}, {0, 0.03f, 0.136f}, P::Accent, {}, D::None, 0.008f),
         Pc(HB::kChest, S::RoundedBox, {0.065f, 0.05f, 0.03f}, {0, 0.19f, 0.138f}, P::Accent, {}, D::None, 0.01f),
         Pc(HB::kHandR, S::RoundedBox, {0.08f, 0.24f, 0.32f}, {0.01f, -0.2f, 0}, P::Accent2, {}, D::None, 0.02f),
         Pc(HB::kHandR, S::Torus, {0.04f, 0.012f, 0}, {0.01f, -0.07f, 0}, P::Dark, {90, 90, 0})};
  return v;
}

V FireFighter() {
  // The flattened ball is the helmet's brim. Moved back by 0.04, it reaches 0.34 behind the head
  // but 0.26 in front. The air tank is pressed 0.015 into the back of the chest.
  V v = {Pc(HB::kHead, S::Dome, {0.23f, 0.2f, 0.24f}, {0, 0.19f, -0.005f}, P::Accent),
         Pc(HB::kHead, S::Ball, {0.27f, 0.02f, 0.3f}, {0, 0.205f, -0.04f}, P::Accent),
         Pc(HB::kHead, S::RoundedBox, {0.035f, 0.06f, 0.34f}, {0, 0.36f, -0.02f}, P::Accent, {}, D::None, 0.015f),
         Pc(HB::kHead, S::RoundedBox, {0.11f, 0.12f, 0.02f}, {0, 0.285f, 0.2f}, P::Metal, {-22, 0, 0}, D::None, 0.01f),
         Pc(HB::kChest, S::Capsule, {0.085f, 0.44f, 0}, {0, -0.05f, -0.2f}, P::Light),
         Pc(HB::kChest, S::Cylinder, {0.03f, 0.05f, 0}, {0, 0.2f, -0.2f}, P::Dark)};
  return v;
}

// The bundle is placed at the stick's rear end: 0.95 long, centred at 0.23, -0.1 and tilted 58
// degrees, the stick ends near height 0.48, z -0.5. Both hang on the chest bone, so they follow
// the torso and not the hand.
V Hobo() {
  // A wool hat, a scruffy beard and everything he owns in a bundle on a stick over his shoulder.
  V v = {Pc(HB::kHead, S::Dome, {0.225f, 0.21f, 0.23f}, {0, 0.2f, -0.01f}, P::Accent),
         Pc(HB::kHead, S::Cylinder, {0.228f, 0.055f, 0.233f}, {0, 0.22f, -0.01f}, P::Accent),
         Pc(HB::kHead, S::Ball, {0.14f, 0.075f, 0.075f}, {0, 0.0f, 0.1f}, P::Hair),
         Pc(HB::kHead, S::Ball, {0.065f, 0.02f, 0.025f}, {0, 0.082f, 0.148f}, P::Hair),
         Pc(HB::kChest, S::Cylinder, {0.015f, 0.95f, 0}, {0.15f, 0.23f, -0.1f}, P::Detail, {-58, 0, 0}),
         Pc(HB::kChest, S::Ball, {0.13f, 0.12f, 0.13f}, {0.15f, 0.47f, -0.5f}, P::Accent2)};
  return v;
}

V Pimp() {
  V v;
  // This crown is narrower than most of the other hats', 0.2 at its lower edge, and its band is
  // 0.203 to stay just outside it.
  Brim(v, 0.3f, 0.24f, P::Accent);
  Crown(v, 0.2f, 0.17f, 0.13f, 0.245f, P::Accent);
  v.push_back(Pc(HB::kHead, S::Cylinder, {0.203f, 0.035f, 0}, {0, 0.27f, 0}, P::Dark));
  v.push_back(Pc(HB::kHead, S::Capsule, {0.025f, 0.3f, 0.01f}, {-0.17f, 0.37f, -0.06f}, P::Accent2, {-20, 0, 25}));
  v.push_back(Pc(HB::kChest, S::Torus, {0.15f, 0.06f, 0}, {0, 0.23f, 0}, P::Trim));
  // Uses the shirt's slot on a hip piece, so the coat takes the lower part of the Top strip.
  // Painting that strip at hip height colours the skirt of the coat.
  v.push_back(Pc(HB::kHips, S::Bell, {0.2f, 0.44f, 0.27f}, {0, -0.17f, 0}, P::Top));
  v.push_back(Pc(HB::kHandR, S::Cylinder, {0.016f, 0.86f, 0}, {0, -0.42f, 0.05f}, P::Dark));
  // The knob covers the upper end of the cane, which reaches 0.01 above the hand bone.
  v.push_back(Pc(HB::kHandR, S::Ball, {0.04f, 0, 0}, {0, 0.02f, 0.05f}, P::Metal));
  return v;
}

V Police() {
  // The badge is 0.02 thick and centred on the front of the cap's band at z 0.21, so half of it
  // stands out. The peak's positive turn about x dips its front edge over the brow.
  V v = {Pc(HB::kHead, S::Cylinder, {0.205f, 0.09f, 0.21f}, {0, 0.275f, -0.005f}, P::Accent),
         Pc(HB::kHead, S::Ball, {0.23f, 0.035f, 0.235f}, {0, 0.325f, -0.005f}, P::Accent),
         Pc(HB::kHead, S::RoundedBox, {0.24f, 0.02f, 0.1f}, {0, 0.235f, 0.2f}, P::Dark, {16, 0, 0}, D::None, 0.01f),
         Pc(HB::kHead, S::RoundedBox, {0.06f, 0.06f, 0.02f}, {0, 0.29f, 0.21f}, P::Metal, {}, D::None, 0.008f),
         Pc(HB::kChest, S::RoundedBox, {0.05f, 0.09f, 0.04f}, {-0.14f, 0.18f, 0.13f}, P::Dark, {}, D::None, 0.01f),
         Pc(HB::kHips, S::Cylinder, {0.02f, 0.32f, 0}, {0.2f, -0.08f, 0.06f}, P::Dark, {0, 0, 8})};
  return v;
}

V Prostitute() {
  // The glamour: a feather boa, hoop earrings and a small handbag (the Woman part comes with it).
  V v = {Pc(HB::kChest, S::Torus, {0.15f, 0.048f, 0}, {0, 0.225f, 0.005f}, P::Accent),
         Pc(HB::kHandL, S::RoundedBox, {0.16f, 0.12f, 0.06f}, {0, -0.15f, 0}, P::Accent2, {}, D::None, 0.03f),
         Pc(HB::kHandL, S::Torus, {0.045f, 0.01f, 0}, {0, -0.08f, 0}, P::Metal, {90, 0, 0})};
  // Turned 90 degrees about z, the rings stand at the sides of the head. A ring's upper edge at
  // 0.095 meets the lower end of the ear at 0.088, so it seems to hang from the lobe.
  Pair(v, Pc(HB::kHead, S::Torus, {0.035f, 0.008f, 0}, {-0.16f, 0.06f, 0.02f}, P::Metal, {0, 0, 90}));
  return v;
}

V Punk() {
  V v;
  for (int i = 0; i < 5; ++i) {
    // The spikes run from front to back, z 0.12 down to -0.12. The turn fans them out: the first
    // leans 36 degrees forward, the third stands upright and the last leans 36 back. The upright
    // one starts at height 0.295, just inside the top of the short hair at 0.305.
    const float z = 0.12f - 0.06f * static_cast<float>(i);
    v.push_back(Pc(HB::kHead, S::Cone, {0.04f, 0.17f, 0}, {0, 0.38f, z}, P::Accent, {-18.f * (i - 2.f), 0, 0}));
  }
  v.push_back(Pc(HB::kChest, S::Torus, {0.1f, 0.025f, 0}, {0, 0.26f, 0}, P::Dark));
  Pair(v, Pc(HB::kUpperArmL, S::Dome, {0.085f, 0.05f, 0.09f}, {0, 0.02f, 0}, P::Dark, {0, 0, 20}));
  // The studs stand on the shoulder pads and use the same turn and bone, so they tilt and move
  // with them.
  Pair(v, Pc(HB::kUpperArmL, S::Cone, {0.02f, 0.07f, 0}, {-0.02f, 0.09f, 0}, P::Metal, {0, 0, 20}));
  return v;
}

// The vest is larger than the chest block, 0.45 wide against 0.42, and covers it. It carries the
// shirt picture itself, because the picture on the chest is hidden underneath. The shield hangs on
// the outer side of the left forearm, where -x points away from the body, and the baton is turned
// to point forward.
V RiotCop() {
  V v = {Pc(HB::kHead, S::Dome, {0.23f, 0.22f, 0.24f}, {0, 0.16f, -0.005f}, P::Accent),
         Pc(HB::kHead, S::RoundedBox, {0.3f, 0.12f, 0.025f}, {0, 0.36f, 0.13f}, P::Light, {-55, 0, 0}, D::None, 0.012f),
         Pc(HB::kChest, S::RoundedBox, {0.45f, 0.29f, 0.29f}, {0, 0.09f, 0}, P::Accent, {}, D::Top, 0.1f),
         Pc(HB::kLowerArmL, S::RoundedBox, {0.03f, 0.62f, 0.38f}, {-0.075f, -0.12f, 0.0f}, P::Accent2, {}, D::None, 0.012f),
         Pc(HB::kHandR, S::Cylinder, {0.022f, 0.46f, 0}, {0, -0.05f, 0.16f}, P::Dark, {90, 0, 0})};
  Pair(v, Pc(HB::kUpperArmL, S::Dome, {0.09f, 0.07f, 0.1f}, {0, 0.0f, 0}, P::Accent, {0, 0, 20}));
  return v;
}

// The pole runs from 0.15 below the hand to 0.75 above it, and the disc, centred at 0.8 with
// radius 0.15, overlaps its top by 0.1. The disc and its rim share one centre and one turn, so
// they must be moved together.
V Roadworker() {
  // A hard hat, and a stop-go sign held high.
  V v = {Pc(HB::kHead, S::Dome, {0.228f, 0.19f, 0.235f}, {0, 0.19f, -0.005f}, P::Accent),
         Pc(HB::kHead, S::Ball, {0.26f, 0.016f, 0.28f}, {0, 0.192f, 0.02f}, P::Accent),
         Pc(HB::kHead, S::RoundedBox, {0.04f, 0.04f, 0.3f}, {0, 0.35f, -0.005f}, P::Accent, {}, D::None, 0.015f),
         Pc(HB::kHandL, S::Cylinder, {0.018f, 0.9f, 0}, {0, 0.3f, 0.05f}, P::Light),
         Pc(HB::kHandL, S::Cylinder, {0.15f, 0.025f, 0}, {0, 0.8f, 0.05f}, P::Detail, {90, 0, 0}),
         Pc(HB::kHandL, S::Torus, {0.15f, 0.018f, 0}, {0, 0.8f, 0.05f}, P::Light, {90, 0, 0})};
  return v;
}

// The sack, its tied neck and the puff above it overlap from the bottom up: the sack ends at 0.2,
// where the neck is centred, and the puff starts at 0.21. The sack sinks 0.03 into the back so
// that it looks carried.
V Robber() {
  // A black wool hat and the swag bag on his back; the eye mask is printed.
  V v = {Pc(HB::kHead, S::Dome, {0.225f, 0.17f, 0.23f}, {0, 0.2f, -0.01f}, P::Dark),
         Pc(HB::kHead, S::Cylinder, {0.228f, 0.05f, 0.233f}, {0, 0.22f, -0.01f}, P::Dark),
         Pc(HB::kChest, S::Ball, {0.19f, 0.22f, 0.15f}, {0.02f, -0.02f, -0.25f}, P::Accent),
         Pc(HB::kChest, S::Cylinder, {0.045f, 0.06f, 0}, {0.03f, 0.2f, -0.26f}, P::Accent2),
         Pc(HB::kChest, S::Ball, {0.07f, 0.05f, 0.06f}, {0.03f, 0.26f, -0.26f}, P::Accent)};
  return v;
}

V Sheriff() {
  V v;
  Crown(v, 0.218f, 0.18f, 0.15f, 0.24f, P::Accent);
  v.push_back(Pc(HB::kHead, S::Ball, {0.32f, 0.028f, 0.31f}, {0, 0.24f, 0}, P::Accent));
  v.push_back(Pc(HB::kHead, S::Cylinder, {0.218f, 0.03f, 0}, {0, 0.265f, 0}, P::Dark));
  // Rolls that run from front to back near the ends of the brim, at 0.29 of its 0.32, and above
  // it, so the sides look turned up.
  Pair(v, Pc(HB::kHead, S::Capsule, {0.035f, 0.24f, 0}, {-0.29f, 0.27f, 0}, P::Accent, {90, 0, 0}));
  Moustache(v, 0.085f, P::Hair);
  // The coil is stood on edge against the right hip. The hip block ends at 0.18 and the coil's
  // inner side is at 0.19.
  v.push_back(Pc(HB::kHips, S::Torus, {0.09f, 0.02f, 0}, {0.21f, -0.05f, 0}, P::Accent2, {0, 0, 90}));
  return v;
}

// The peak points backwards at negative z, and its turn of -10 degrees drops the rear edge.
V StreetMan() {
  // A cap worn backwards under big headphones, the hood of his sweater down on his back.
  V v = {Pc(HB::kHead, S::Dome, {0.225f, 0.13f, 0.23f}, {0, 0.225f, 0}, P::Accent),
         Pc(HB::kHead, S::RoundedBox, {0.22f, 0.02f, 0.11f}, {0, 0.255f, -0.2f}, P::Accent, {-10, 0, 0}, D::None, 0.01f),
         Pc(HB::kHead, S::Torus, {0.18f, 0.02f, 0}, {0, 0.14f, 0}, P::Dark, {90, 90, 0}),
         Pc(HB::kChest, S::Ball, {0.17f, 0.1f, 0.1f}, {0, 0.25f, -0.12f}, P::Top)};
  // The cups are centred at the height of the ears and are larger than them, so the ears disappear
  // inside.
  Pair(v, Pc(HB::kHead, S::Cylinder, {0.065f, 0.05f, 0}, {-0.17f, 0.13f, 0}, P::Accent2, {0, 0, 90}));
  return v;
}

// The belly carries the shirt picture too. Pictures are laid on by position on the body, not per
// piece, so the print runs on from the torso blocks to the belly.
V Trucker() {
  V v = {Pc(HB::kHead, S::Dome, {0.225f, 0.135f, 0.23f}, {0, 0.225f, -0.005f}, P::Light),
         Pc(HB::kHead, S::RoundedBox, {0.22f, 0.11f, 0.05f}, {0, 0.29f, 0.15f}, P::Accent, {-18, 0, 0}, D::None, 0.02f),
         Pc(HB::kHead, S::RoundedBox, {0.25f, 0.02f, 0.12f}, {0, 0.24f, 0.2f}, P::Accent, {12, 0, 0}, D::None, 0.01f),
         Pc(HB::kSpine, S::Ball, {0.2f, 0.17f, 0.16f}, {0, 0.05f, 0.06f}, P::Top, {}, D::Top)};
  Moustache(v, 0.08f, P::Hair);
  return v;
}

V Woman() {
  V v = LongHairPieces();
  // Each half gets its own piece of the shirt picture: the centres, at x -0.075 and 0.075, fall on
  // texel columns of about 63 and 49. The mirrored pair does not mirror the print.
  Pair(v, Pc(HB::kChest, S::Ball, {0.075f, 0.07f, 0.06f}, {-0.075f, 0.05f, 0.115f}, P::Top, {}, D::Top));
  v.push_back(Pc(HB::kHips, S::Bell, {0.2f, 0.26f, 0.29f}, {0, -0.1f, 0}, P::Bottom));
  return v;
}

// ---- SimpleCelebration figures ----

V Devil() {
  // The celebration figures are whole characters, so unlike the parts above they start from the
  // body itself.
  V v = Join(BodyPieces(), ShortHairPieces());
  Pair(v, Pc(HB::kHead, S::Cone, {0.042f, 0.13f, 0}, {-0.09f, 0.34f, 0.05f}, P::Accent, {0, 0, 25}));
  // A cone points up until turned, so 180 degrees about x makes it hang as a pointed beard.
  v.push_back(Pc(HB::kHead, S::Cone, {0.03f, 0.07f, 0}, {0, -0.03f, 0.13f}, P::Hair, {180, 0, 0}));
  // The tail leaves the small of the back and droops behind, ending in its arrowhead.
  v.push_back(Pc(HB::kHips, S::Capsule, {0.024f, 0.42f, 0}, {0, -0.155f, -0.3f}, P::Accent2, {60, 0, 0}));
  // The tail's lower end is near height -0.26, z -0.48. The arrowhead lies on the same line and
  // points down and back, so changing the tail's length or tilt means placing it again.
  v.push_back(Pc(HB::kHips, S::Cone, {0.055f, 0.11f, 0}, {0, -0.275f, -0.51f}, P::Accent2, {-120, 0, 0}));
  // The pitchfork, held low so that its prongs stand at the shoulder.
  v.push_back(Pc(HB::kHandR, S::Cylinder, {0.02f, 1.2f, 0}, {0, -0.17f, 0.06f}, P::Accent2));
  // The bar sits at the shaft's upper end, 0.43 above the hand.
  v.push_back(Pc(HB::kHandR, S::RoundedBox, {0.2f, 0.03f, 0.03f}, {0, 0.43f, 0.06f}, P::Metal, {}, D::None, 0.01f));
  // The outer prongs stay within the bar's 0.1 on each side, and the prongs start 0.005 below its
  // top so that they join.
  for (float x : {-0.09f, 0.0f, 0.09f})
    v.push_back(Pc(HB::kHandR, S::Cone, {0.022f, 0.14f, 0}, {x, 0.51f, 0.06f}, P::Metal));
  return v;
}

V DayOfTheDead() {
  V v = Join(BodyPieces(), ShortHairPieces());
  v.push_back(Pc(HB::kHead, S::Ball, {0.4f, 0.025f, 0.4f}, {0, 0.245f, 0}, P::Accent));
  v.push_back(Pc(HB::kHead, S::Torus, {0.38f, 0.03f, 0}, {0, 0.26f, 0}, P::Metal));
  Crown(v, 0.218f, 0.13f, 0.2f, 0.25f, P::Accent);
  v.push_back(Pc(HB::kHead, S::Cylinder, {0.205f, 0.04f, 0}, {0, 0.29f, 0}, P::Metal));
  v.push_back(Pc(HB::kChest, S::RoundedBox, {0.15f, 0.06f, 0.04f}, {0, 0.22f, 0.14f}, P::Accent2, {}, D::None, 0.015f));
  // The angle is in radians from the front, on a circle of 0.3 around the head. That lies between
  // the crown at 0.218 and the rim at 0.38. The value 0.3 gives x 0.09, z 0.29, and 1.6 puts a
  // flower almost straight out at the side.
  for (float a : {-0.5f, 0.3f, 1.6f})
    v.push_back(Pc(HB::kHead, S::Ball, {0.045f, 0.03f, 0.045f}, {0.3f * std::sin(a), 0.275f, 0.3f * std::cos(a)}, P::Accent2));
  return v;
}

V BunnyGuy() {
  V v = BodyPieces();
  // The hood stands in for hair and uses the Top slot, so it takes its colour from the suit's
  // strip at head height.
  v.push_back(Pc(HB::kHead, S::RoundedBox, {0.32f, 0.1f, 0.3f}, {0, 0.265f, -0.005f}, P::Top, {}, D::None, 0.045f));
  Pair(v, Pc(HB::kHead, S::Capsule, {0.055f, 0.34f, 0.025f}, {-0.075f, 0.45f, -0.02f}, P::Top, {0, 0, 10}));
  // The inner ear sits 0.02 further forward than the outer one, with the same lean, so it shows
  // from the front.
  Pair(v, Pc(HB::kHead, S::Capsule, {0.035f, 0.26f, 0.01f}, {-0.076f, 0.44f, 0.0f}, P::Accent, {0, 0, 10}));
  v.push_back(Pc(HB::kHips, S::Ball, {0.085f, 0, 0}, {0, 0.0f, -0.14f}, P::Light));
  Pair(v, Pc(HB::kFootL, S::Ball, {0.09f, 0.065f, 0.18f}, {0, -0.02f, 0.09f}, P::Shoes));
  // The carrot points down and reaches from -0.26 to -0.04; its leaves start at -0.05, just inside
  // its upper end.
  v.push_back(Pc(HB::kHandR, S::Cone, {0.035f, 0.22f, 0}, {0, -0.15f, 0.06f}, P::Accent2, {180, 0, 0}));
  v.push_back(Pc(HB::kHandR, S::Cone, {0.03f, 0.08f, 0}, {0, -0.01f, 0.06f}, P::Detail));
  return v;
}

V ChristmasElf() {
  V v = Join(BodyPieces(), ShortHairPieces());
  // The tilt of -16 degrees carries the tip backwards to about height 0.66, z -0.11, which is
  // where the bobble below is placed. The fur ring reaches 0.25 from the axis and hides the cone's
  // lower edge at 0.232.
  v.push_back(Pc(HB::kHead, S::Cone, {0.232f, 0.42f, 0}, {0, 0.455f, -0.05f}, P::Accent, {-16, 0, 0}));
  v.push_back(Pc(HB::kHead, S::Torus, {0.205f, 0.045f, 0}, {0, 0.25f, -0.005f}, P::Trim));
  v.push_back(Pc(HB::kHead, S::Ball, {0.04f, 0, 0}, {0, 0.65f, -0.11f}, P::Metal));
  Pair(v, Pc(HB::kHead, S::Cone, {0.03f, 0.11f, 0}, {-0.17f, 0.15f, -0.01f}, P::Skin, {0, 0, 65}));
  v.push_back(Pc(HB::kChest, S::Torus, {0.14f, 0.04f, 0}, {0, 0.25f, 0}, P::Accent));
  v.push_back(Pc(HB::kHips, S::Bell, {0.2f, 0.2f, 0.27f}, {0, -0.07f, 0}, P::Top));
  // Set at the front of the shoe and turned so that the tip curls up and back over the foot.
  Pair(v, Pc(HB::kFootL, S::Cone, {0.045f, 0.12f, 0}, {0, 0.0f, 0.2f}, P::Shoes, {-60, 0, 0}));
  return v;
}

V Frankestein() {
  V v;
  // Drops the normal head and chest blocks to make room for the larger ones; nose and ears are
  // balls and stay. Bone names are compared as text, not as pointers.
  for (const SkinPiece& p : BodyPieces(true))
    if (!(p.bone == std::string(HB::kHead) && p.shape == S::RoundedBox) && p.bone != std::string(HB::kChest))
      v.push_back(p);
  // A tall flat-topped head, broad shoulders, bolts in the neck and heavy boots.
  v.push_back(Pc(HB::kHead, S::RoundedBox, {0.3f, 0.36f, 0.28f}, {0, 0.175f, 0.005f}, P::Skin, {}, D::Face, 0.05f));
  v.push_back(Pc(HB::kHead, S::RoundedBox, {0.32f, 0.07f, 0.3f}, {0, 0.36f, -0.005f}, P::Hair, {}, D::None, 0.015f));
  v.push_back(Pc(HB::kHead, S::RoundedBox, {0.32f, 0.16f, 0.08f}, {0, 0.27f, -0.115f}, P::Hair, {}, D::None, 0.015f));
  v.push_back(Pc(HB::kChest, S::RoundedBox, {0.5f, 0.28f, 0.27f}, {0, 0.1f, 0}, P::Top, {}, D::Top, 0.06f));
  Pair(v, Pc(HB::kNeck, S::Cylinder, {0.025f, 0.1f, 0}, {-0.08f, 0.04f, 0}, P::Metal, {0, 0, 90}));
  return v;
}

V Leprechaun() {
  V v = Join(BodyPieces(), ShortHairPieces());
  Brim(v, 0.26f, 0.27f, P::Accent);
  // This crown widens upwards, from 0.17 to 0.2, so the band on it must be wider than the lower
  // edge: at 0.31 the crown is 0.175 and the band 0.178.
  Crown(v, 0.17f, 0.2f, 0.24f, 0.27f, P::Accent);
  v.push_back(Pc(HB::kHead, S::Cylinder, {0.178f, 0.045f, 0}, {0, 0.31f, 0}, P::Dark));
  v.push_back(Pc(HB::kHead, S::RoundedBox, {0.08f, 0.06f, 0.02f}, {0, 0.31f, 0.18f}, P::Metal, {}, D::None, 0.008f));
  v.push_back(Pc(HB::kHead, S::Ball, {0.17f, 0.13f, 0.12f}, {0, 0.02f, 0.09f}, P::Hair));
  v.push_back(Pc(HB::kHandR, S::Ball, {0.1f, 0.085f, 0.1f}, {0, -0.13f, 0.02f}, P::Dark));
  // The gold is a flat ball that reaches 0.015 above the top of the pot, so it looks heaped.
  v.push_back(Pc(HB::kHandR, S::Ball, {0.09f, 0.03f, 0.09f}, {0, -0.06f, 0.02f}, P::Metal));
  Pair(v, Pc(HB::kFootL, S::RoundedBox, {0.07f, 0.05f, 0.02f}, {0, 0.0f, 0.17f}, P::Metal, {}, D::None, 0.008f));
  return v;
}

V Santa() {
  V v = Join(BodyPieces(), ShortHairPieces());
  // The belly bulges in front of the torso and takes the shirt picture, so the coat's print covers
  // it.
  v.push_back(Pc(HB::kSpine, S::Ball, {0.23f, 0.21f, 0.19f}, {0, 0.06f, 0.05f}, P::Top, {}, D::Top));
  v.push_back(Pc(HB::kHead, S::Ball, {0.17f, 0.17f, 0.11f}, {0, 0.0f, 0.11f}, P::Trim));
  v.push_back(Pc(HB::kHead, S::Ball, {0.1f, 0.03f, 0.035f}, {0, 0.08f, 0.16f}, P::Trim));
  v.push_back(Pc(HB::kHead, S::Cone, {0.24f, 0.36f, 0}, {0, 0.42f, -0.04f}, P::Accent, {-14, 0, 0}));
  // Reaches 0.253 from the axis, which hides the lower edge of the 0.24 cone.
  v.push_back(Pc(HB::kHead, S::Torus, {0.205f, 0.048f, 0}, {0, 0.25f, -0.005f}, P::Trim));
  v.push_back(Pc(HB::kHead, S::Ball, {0.05f, 0, 0}, {0, 0.59f, -0.14f}, P::Trim));
  v.push_back(Pc(HB::kChest, S::Ball, {0.2f, 0.25f, 0.16f}, {0.05f, 0.0f, -0.25f}, P::Accent2));
  Pair(v, Pc(HB::kLowerArmL, S::Torus, {0.065f, 0.028f, 0}, {0, -0.22f, 0}, P::Trim));
  return v;
}

V UncleSam() {
  V v = Join(BodyPieces(), ShortHairPieces());
  Brim(v, 0.25f, 0.275f, P::Accent2);
  // The tall cylinder starts at 0.28, inside the brim that ends at 0.285.
  v.push_back(Pc(HB::kHead, S::Cylinder, {0.165f, 0.36f, 0}, {0, 0.46f, 0}, P::Accent));
  v.push_back(Pc(HB::kHead, S::Cylinder, {0.17f, 0.07f, 0}, {0, 0.32f, 0}, P::Accent2));
  v.push_back(Pc(HB::kHead, S::Cone, {0.05f, 0.13f, 0}, {0, -0.04f, 0.12f}, P::Trim, {180, 0, 0}));
  v.push_back(Pc(HB::kChest, S::RoundedBox, {0.13f, 0.05f, 0.03f}, {0, 0.22f, 0.14f}, P::Detail, {}, D::None, 0.012f));
  // The coat tails leave a gap of 0.02 in the middle and take the shirt's slot, so they match the
  // coat. The tilt swings their lower ends away from the legs.
  Pair(v, Pc(HB::kHips, S::RoundedBox, {0.13f, 0.42f, 0.03f}, {-0.075f, -0.2f, -0.13f}, P::Top, {6, 0, 0}, D::None, 0.012f));
  return v;
}

V Dracula() {
  V v = Join(BodyPieces(), ShortHairPieces());
  // The dark outside of the cape. The lining that follows is 0.02 further forward and 0.02 shorter
  // at each side, so the dark cloth shows as an edge round it. Both have the same tilt, which
  // keeps one from cutting through the other.
  v.push_back(Pc(HB::kChest, S::RoundedBox, {0.54f, 0.9f, 0.025f}, {0, -0.22f, -0.175f}, P::Dark, {6, 0, 0}, D::None, 0.01f));
  v.push_back(Pc(HB::kChest, S::RoundedBox, {0.5f, 0.86f, 0.02f}, {0, -0.21f, -0.155f}, P::Accent, {6, 0, 0}, D::None, 0.008f));
  Pair(v, Pc(HB::kChest, S::RoundedBox, {0.2f, 0.26f, 0.02f}, {-0.15f, 0.33f, -0.06f}, P::Accent, {-12, 40, 0}, D::None, 0.008f));
  // The dark back of the collar, set slightly behind and outside the red half with the same turn.
  Pair(v, Pc(HB::kChest, S::RoundedBox, {0.2f, 0.26f, 0.02f}, {-0.155f, 0.33f, -0.075f}, P::Dark, {-12, 40, 0}, D::None, 0.008f));
  v.push_back(Pc(HB::kChest, S::Torus, {0.04f, 0.012f, 0}, {0, 0.08f, 0.14f}, P::Metal, {90, 0, 0}));
  return v;
}

V Witch() {
  V v = Join(BodyPieces(), LongHairPieces());
  Brim(v, 0.31f, 0.245f, P::Accent);
  v.push_back(Pc(HB::kHead, S::Cone, {0.245f, 0.48f, 0}, {0, 0.46f, -0.02f}, P::Accent, {-6, 0, 0}));
  // The bent tip of the hat: its base lies at the point of the main cone, near height 0.69, z
  // -0.045. Tilting or resizing that cone would break the join.
  v.push_back(Pc(HB::kHead, S::Cone, {0.065f, 0.18f, 0}, {0, 0.72f, -0.13f}, P::Accent, {-70, 0, 0}));
  v.push_back(Pc(HB::kHead, S::Cylinder, {0.215f, 0.045f, 0}, {0, 0.275f, 0}, P::Accent2));
  // Points forward from the face, starting just behind its surface at z 0.135.
  v.push_back(Pc(HB::kHead, S::Cone, {0.028f, 0.11f, 0}, {0, 0.11f, 0.19f}, P::Skin, {90, 0, 0}));
  v.push_back(Pc(HB::kHips, S::Bell, {0.2f, 0.62f, 0.33f}, {0, -0.3f, 0}, P::Bottom));
  v.push_back(Pc(HB::kHandR, S::Cylinder, {0.018f, 1.15f, 0}, {0, -0.3f, 0.05f}, P::Detail));
  // The bristles are wide at the bottom and close around the shaft, whose lower end at -0.875 is
  // hidden inside them.
  v.push_back(Pc(HB::kHandR, S::Frustum, {0.11f, 0.24f, 0.035f}, {0, -0.82f, 0.05f}, P::Trim));
  return v;
}

// Built on the first call and kept, so references into it stay valid. A new part has to be entered
// here to be found by Part or listed by PartNames, and the key is matched exactly, including case.
const std::map<std::string, V>& Parts() {
  static const std::map<std::string, V> parts = {
      {"Biker", Biker()},         {"Cap", Cap()},
      {"Cheerleader", Cheerleader()}, {"Clown", Clown()},
      {"Emo", Emo()},             {"Footballer", Footballer()},
      {"Grandma", Grandma()},     {"Hippie", Hippie()},
      {"Luchador", Luchador()},   {"Mountie", Mountie()},
      {"Runner", Runner()},       {"ShopKeeper", ShopKeeper()},
      {"Tourist", Tourist()},     {"BusinessMan", BusinessMan()},
      {"FireFighter", FireFighter()}, {"Hobo", Hobo()},
      {"Pimp", Pimp()},           {"Police", Police()},
      {"Prostitute", Prostitute()}, {"Punk", Punk()},
      {"RiotCop", RiotCop()},     {"Roadworker", Roadworker()},
      {"Robber", Robber()},       {"Sheriff", Sheriff()},
      {"StreetMan", StreetMan()}, {"Trucker", Trucker()},
      {"Woman", Woman()},
  };
  return parts;
}

// Keyed by SkinName because a costume is a whole figure, while Parts holds named pieces to be
// added to a body.
const std::map<SkinName, V>& Costumes() {
  static const std::map<SkinName, V> costumes = {
      {SkinName::Devil, Devil()},
      {SkinName::DayOfTheDead, DayOfTheDead()},
      {SkinName::BunnyGuy, BunnyGuy()},
      {SkinName::ChristmasElf, ChristmasElf()},
      {SkinName::Frankestein, Frankestein()},
      {SkinName::Leprechaun, Leprechaun()},
      {SkinName::Santa, Santa()},
      {SkinName::UncleSam, UncleSam()},
      {SkinName::Dracula, Dracula()},
      {SkinName::Witch, Witch()},
  };
  return costumes;
}

}  // namespace outfit_tables
}  // namespace

// Has no hair, which CitizensHair supplies on its own, so that a body can be shown without it.
const std::vector<SkinPiece>& SkinOutfits::CitizensBody() {
  static const std::vector<SkinPiece> body = outfit_tables::BodyPieces();
  return body;
}

const std::vector<SkinPiece>& SkinOutfits::CitizensHair() {
  static const std::vector<SkinPiece> hair = outfit_tables::ShortHairPieces();
  return hair;
}

// Here the short hair is baked in with the body and cannot be hidden separately.
const std::vector<SkinPiece>& SkinOutfits::PeopleBody() {
  static const std::vector<SkinPiece> body =
      outfit_tables::Join(outfit_tables::BodyPieces(), outfit_tables::ShortHairPieces());
  return body;
}

// An unknown name gives an empty list rather than an error. The list is static, so the returned
// reference stays valid, and both branches refer to stored lists without copying.
const std::vector<SkinPiece>& SkinOutfits::Part(const std::string& name) {
  static const std::vector<SkinPiece> none;
  auto it = outfit_tables::Parts().find(name);
  return it == outfit_tables::Parts().end() ? none : it->second;
}

// Looks without a whole-figure costume, such as Hobo, give the empty list.
const std::vector<SkinPiece>& SkinOutfits::Costume(SkinName name) {
  static const std::vector<SkinPiece> none;
  auto it = outfit_tables::Costumes().find(name);
  return it == outfit_tables::Costumes().end() ? none : it->second;
}

// Names come in the map's sorted order, not in the order of the table above. Costumes are not
// included.
std::vector<std::string> SkinOutfits::PartNames() {
  std::vector<std::string> names;
  for (auto& [name, pieces] : outfit_tables::Parts()) names.push_back(name);
  return names;
}

}  // namespace rr
