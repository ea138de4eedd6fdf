/*
 * Produces fighter images, taken from sheet art when sheets are on and the kind has a frame for
 * the pose, or else painted as a jointed figure. paint_figure gets a Stance from rig::stance and
 * builds a Painter that turns and squashes every point, plus a Figure holding hip, torso axes and
 * head frame. puppet then paints back arm, back leg, torso, front leg, head, front arm and prop in
 * that order, so each part overlaps the ones before. Shapes are laid over a one-pixel ink ring
 * unless marked plain, and the sprite then gets a closed outline, rim light and optional ghosting.
 * fighter_image caches results by ImageKey in a thread-local cache, and fighter and fighter_turned
 * blit them.
 */
#include "zorv_pixel/art/fighter.hpp"

#include <cmath>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include "scalars/consts.hpp"
#include "scalars/convert.hpp"
#include "detail/sprite_cache.hpp"
#include "zorv_pixel/art/rig.hpp"
#include "zorv_pixel/art/run.hpp"
#include "zorv_pixel/art/sheet.hpp"

namespace zorv_pixel::art::fighter {

using palette::Material;
using palette::Rgba;
using pose::Move;
using pose::PoseKind;
using raster::Capsule;
using raster::Ellipse;
using raster::Polygon;
using raster::Shape;
using rig::Build;
using rig::Expression;
using rig::Limb;
using rig::Prop;
using rig::Stance;
using scalars::consts::f32::PI;
using scalars::consts::f32::TAU;

namespace {

FPoint operator+(FPoint a, FPoint b) { return {a.x + b.x, a.y + b.y}; }
FPoint operator-(FPoint a, FPoint b) { return {a.x - b.x, a.y - b.y}; }
FPoint operator*(float k, FPoint p) { return {k * p.x, k * p.y}; }

// The unit vector of a limb angle: measured from straight down, positive
// toward the facing side.
FPoint dir(float angle) { return {std::sin(angle), std::cos(angle)}; }

// RING passes plain = false, so Painter::paint first lays the shape grown by one pixel in ink;
// NO_RING skips that ring.
constexpr bool RING = false;  // the `plain` flag: shape over a ring of ink
constexpr bool NO_RING = true;

using K = CharacterKind;

// The rig of one painted frame: proportions, hip and torso axes, head frame,
// and the shape helpers in torso and head coordinates.
struct Figure {
  // Held by reference, so a Figure must not outlive the Painter built in paint_figure.
  Painter& painter;
  CharacterKind kind;
  Build build;
  // Figure height H, torso length T and torso radius R, all in pixels: paint_figure sets T and R
  // as fractions of H.
  float H, T, R;
  FPoint hip;
  FPoint up;      // along the torso, hip to neck
  FPoint across;  // across the torso, toward the front
  Head head;
  Expression eyes;

  const Palette& palette() const { return painter.palette(); }
  Rgba base(Material m) const { return palette()[m].base; }
  Rgba ink() const { return palette().ink; }

  // (a, b) in torso units: a along the torso length T, b across its radius R.
  FPoint torso(float a, float b) const { return hip + a * T * up + b * R * across; }
  FPoint at_head(float x, float y) const { return head.point(x, y); }
  float s() const { return head.size; }

  void torso_capsule(FPoint a, FPoint b, float radius, Rgba c, bool plain) const {
    painter.capsule(torso(a.x, a.y), torso(b.x, b.y), radius, c, plain);
  }
  void torso_ellipse(FPoint centre, FPoint radii, Rgba c, bool plain) const {
    painter.ellipse(torso(centre.x, centre.y), radii, 0.0f, c, plain);
  }
  void torso_polygon(std::initializer_list<FPoint> points, Rgba c, bool plain) const {
    std::vector<FPoint> mapped;
    for (FPoint p : points) mapped.push_back(torso(p.x, p.y));
    painter.polygon(mapped, c, plain);
  }
  void head_ellipse(FPoint centre, FPoint radii, Rgba c, bool plain) const {
    // Head shapes use head units: radii scale with head size and the ellipse tilts with the head
    // angle.
    painter.ellipse(at_head(centre.x, centre.y), s() * radii, head.angle, c, plain);
  }
  void head_circle(FPoint centre, float radius, Rgba c, bool plain) const {
    painter.circle(at_head(centre.x, centre.y), radius * s(), c, plain);
  }
  // Capsule radii are pixels.
  void head_capsule(FPoint a, FPoint b, float radius, Rgba c, bool plain) const {
    painter.capsule(at_head(a.x, a.y), at_head(b.x, b.y), radius, c, plain);
  }
  void head_polygon(std::initializer_list<FPoint> points, Rgba c, bool plain) const {
    std::vector<FPoint> mapped;
    for (FPoint p : points) mapped.push_back(at_head(p.x, p.y));
    painter.polygon(mapped, c, plain);
  }
};

// ---- Limbs and eyes ----

Material sleeve_of(K kind) {
  // The material of arm capsules per kind; the back arm uses its shade through limb_tone.
  switch (kind) {
    case K::Kestri:
    case K::Gravok:
      return Material::Skin;
    case K::TurboMechaKestri:
      return Material::Trim;
    default:
      return Material::Main;
  }
}

Material leg_material_of(K kind) {
  // The material of thigh and shin capsules per kind.
  switch (kind) {
    case K::Dusko:
    case K::Pelton:
    case K::Vorsk:
      return Material::Second;
    case K::TurboMechaKestri:
      return Material::Trim;
    case K::Gravok:
      return Material::Skin;
    default:
      return Material::Main;
  }
}

// Back limbs are painted in the shade of their materials, front ones in the base.
Rgba limb_tone(const Figure& f, Material m, bool back) { return back ? f.palette()[m].shade : f.palette()[m].base; }

// What a prop needs from the hand: where the glove sits and which way the forearm points.
struct Hand {
  FPoint glove;
  FPoint forearm;  // unit direction of the forearm
};

// limb.angle is the middle direction of the arm and bend splits it: the upper bone points at angle
// - bend/2 and the lower at angle + bend/2, each half of arm_length * H. The mecha shoulder pad is
// drawn before the sleeve so the sleeve lies over it, and the glove sits 0.6 of its radius past
// the wrist along the forearm.
Hand arm(const Figure& f, FPoint shoulder, Limb limb, bool back) {
  const Build& b = f.build;
  const float bone = 0.5f * b.arm_length * f.H;
  const FPoint upper = dir(limb.angle - limb.bend / 2.0f);
  const FPoint lower = dir(limb.angle + limb.bend / 2.0f);
  const FPoint elbow = shoulder + bone * upper;
  const FPoint wrist = elbow + bone * lower;
  if (f.kind == K::TurboMechaKestri) {
    f.painter.ellipse(shoulder, {1.9f * b.arm_radius, 1.7f * b.arm_radius}, 0.0f,
                      limb_tone(f, Material::Main, back), RING);
  }
  const Rgba sleeve = limb_tone(f, sleeve_of(f.kind), back);
  f.painter.capsule(shoulder, elbow, b.arm_radius, sleeve, RING);
  f.painter.capsule(elbow, wrist, b.arm_radius, sleeve, RING);
  const FPoint glove = wrist + 0.6f * b.glove_radius * lower;
  f.painter.circle(glove, b.glove_radius, limb_tone(f, Material::Glove, back), RING);
  // The cuff circle is plain and slightly wider than the sleeve, so it covers the join between
  // sleeve and glove.
  if (f.kind == K::Kestri || f.kind == K::Umbrak) {
    const Material cuff = f.kind == K::Kestri ? Material::Glove : Material::Trim;
    f.painter.circle(wrist, b.arm_radius + 0.6f, limb_tone(f, cuff, back), NO_RING);
  }
  return Hand{glove, lower};
}

// Unlike the arm, the thigh takes angle + bend/2 and the shin angle - bend/2, so a positive bend
// folds the knee the opposite way from the elbow; each bone is 0.54 of leg_length * H.
void leg(const Figure& f, FPoint hip, Limb limb, bool back) {
  const Build& b = f.build;
  const float bone = 0.54f * b.leg_length * f.H;
  const FPoint knee = hip + bone * dir(limb.angle + limb.bend / 2.0f);
  const float phi = limb.angle - limb.bend / 2.0f;
  const FPoint ankle = knee + bone * dir(phi);
  const Rgba material = limb_tone(f, leg_material_of(f.kind), back);
  f.painter.capsule(hip, knee, b.thigh_radius, material, RING);
  f.painter.capsule(knee, ankle, 0.9f * b.thigh_radius, material, RING);
  // The foot lies along the shin's perpendicular, toes forward.
  const FPoint along{std::cos(phi), -std::sin(phi)};
  const FPoint down = dir(phi);
  const FPoint foot = ankle + 0.45f * b.foot_length * along + 0.1f * b.foot_height * down;
  // The foot ellipse is tilted by -phi to follow the shin and is pushed forward by 0.45 of its
  // length so the heel stays near the ankle.
  f.painter.ellipse(foot, {b.foot_length, b.foot_height}, -phi, limb_tone(f, Material::Boot, back), RING);
  if (f.kind == K::Kestri || f.kind == K::Umbrak || f.kind == K::TurboMechaKestri) {
    const FPoint stripe = ankle + 0.2f * b.foot_length * along - 0.2f * b.foot_height * down;
    const Material m = f.kind == K::Kestri ? Material::Trim : Material::Second;
    f.painter.ellipse(stripe, {0.6f * b.foot_height, 0.55f * b.foot_height}, -phi, limb_tone(f, m, back), NO_RING);
  }
}

struct EyeSpot {
  FPoint at;
  // Centre and radii in head units; positive x is toward the facing side.
  FPoint size;  // (w, e)
};

EyeSpot eye_spot_of(K kind) {
  switch (kind) {
    case K::Kestri:
    case K::Umbrak:
      return {{0.42f, -0.15f}, {0.36f, 0.42f}};
    case K::Tamble:
      return {{0.3f, -0.85f}, {0.24f, 0.38f}};
    case K::Gravok:
      return {{0.5f, -0.18f}, {0.2f, 0.28f}};
    case K::TurboMechaKestri:
      return {{0.5f, -0.2f}, {0.3f, 0.15f}};
    default:
      return {{0.42f, 0.0f}, {0.16f, 0.3f}};
  }
}

// Open draws a white ellipse and a pupil shifted 0.4w forward and 0.1e down. Closed draws one flat
// line. Squeezed draws two strokes from the front corners meeting at (x - 0.6w, y). The strokes
// are capsules of half-pixel radius in ink.
void eyes(const Figure& f, Expression expression, EyeSpot spot) {
  const float x = spot.at.x, y = spot.at.y, w = spot.size.x, e = spot.size.y;
  switch (expression) {
    case Expression::Open:
      f.head_ellipse({x, y}, {w, e}, f.base(Material::EyeWhite), NO_RING);
      f.head_ellipse({x + 0.4f * w, y + 0.1f * e}, {0.45f * w, 0.55f * e}, f.base(Material::Pupil), NO_RING);
      break;
    case Expression::Closed:
      f.head_capsule({x - w, y}, {x + w, y}, 0.5f, f.ink(), NO_RING);
      break;
    case Expression::Squeezed:
      f.head_capsule({x + w, y - 0.6f * e}, {x - 0.6f * w, y}, 0.5f, f.ink(), NO_RING);
      f.head_capsule({x + w, y + 0.6f * e}, {x - 0.6f * w, y}, 0.5f, f.ink(), NO_RING);
      break;
  }
}

void the_eye(const Figure& f) { eyes(f, f.eyes, eye_spot_of(f.kind)); }

// ---- Torso and head groups by kind ----

void plumber_torso(const Figure& f) {
  // The body runs hip to neck; the Second-coloured lower half is 4% wider so it fully covers it,
  // followed by two thin strips and an accent dot. Vorsk adds a wide ellipse before the lower
  // half.
  const float R = f.R;
  f.torso_capsule({0, 0}, {1, 0}, R, f.base(Material::Main), RING);
  if (f.kind == K::Vorsk) f.torso_ellipse({0.3f, 0.3f}, {1.15f * R, 0.5f * f.T}, f.base(Material::Second), RING);
  const Rgba overalls = f.base(Material::Second);
  f.torso_capsule({0, 0}, {0.45f, 0}, 1.04f * R, overalls, NO_RING);
  f.torso_capsule({0.45f, 0.45f}, {0.85f, 0.35f}, 0.8f, overalls, NO_RING);
  f.torso_capsule({0.45f, -0.45f}, {0.85f, -0.35f}, 0.8f, overalls, NO_RING);
  f.painter.circle(f.torso(0.55f, 0.45f), 0.7f, f.base(Material::Accent), NO_RING);
}

void plumber_head(const Figure& f) {
  // Layers go from back to front: the hair piece behind, the face circle, two Main ellipses over
  // the upper face, a white patch, then eye, nose and moustache, each covering the ones before.
  f.head_ellipse({-0.5f, 0.15f}, {0.5f, 0.6f}, f.base(Material::Hair), RING);
  f.head_circle({0, 0}, 0.92f, f.base(Material::Skin), RING);
  f.head_ellipse({-0.05f, -0.5f}, {1.0f, 0.6f}, f.base(Material::Main), RING);
  f.head_ellipse({0.6f, -0.18f}, {0.6f, 0.2f}, f.base(Material::Main), RING);
  f.head_ellipse({0.15f, -0.6f}, {0.24f, 0.22f}, f.base(Material::EyeWhite), NO_RING);
  if (f.kind == K::Vorsk) {
    const FPoint zig[] = {{-0.01f, -0.72f}, {0.07f, -0.5f}, {0.15f, -0.66f}, {0.23f, -0.5f}, {0.31f, -0.72f}};
    // The five points become four capsules joined end to end, drawing a zigzag.
    for (std::size_t i = 1; i < std::size(zig); ++i) {
      f.head_capsule(zig[i - 1], zig[i], 0.45f, f.base(Material::Second), NO_RING);
    }
  }
  the_eye(f);
  const FPoint nose = f.kind == K::Vorsk ? FPoint{0.46f, 0.4f} : FPoint{0.32f, 0.26f};
  f.head_ellipse({0.95f, 0.3f}, nose, f.base(Material::Skin), RING);
  const FPoint moustache = f.kind == K::Pelton  ? FPoint{0.42f, 0.15f}
                           : f.kind == K::Vorsk ? FPoint{0.62f, 0.22f}
                                                : FPoint{0.5f, 0.2f};
  f.head_ellipse({0.6f, 0.58f}, moustache, f.base(Material::Hair), NO_RING);
}

void hedgehog_torso(const Figure& f) {
  // Kestri gets a Skin front ellipse; Umbrak instead gets an Accent polygon at the upper back.
  f.torso_capsule({0, 0}, {1, 0}, f.R, f.base(Material::Main), RING);
  if (f.kind == K::Kestri) {
    f.torso_ellipse({0.45f, 0.35f}, {0.65f * f.R, 0.42f * f.T}, f.base(Material::Skin), NO_RING);
  } else {
    f.torso_polygon({{1, -0.6f}, {1.05f, 0.9f}, {0.55f, 0.5f}, {0.7f, 0}}, f.base(Material::Accent), NO_RING);
  }
}

void hedgehog_head(const Figure& f) {
  // The back polygon is drawn before the head ellipse, so the ellipse covers its root and only the
  // points show behind the head; the two kinds differ in point layout, and Umbrak's points get
  // Second stripes.
  const Rgba main = f.base(Material::Main);
  if (f.kind == K::Kestri) {
    f.head_polygon({{-0.2f, -0.85f}, {-1.9f, -0.75f}, {-0.6f, -0.3f}, {-2.1f, 0.15f}, {-0.6f, 0.35f}, {-1.6f, 1},
                    {-0.1f, 0.8f}},
                   main, RING);
  } else {
    f.head_polygon({{-0.1f, -0.9f}, {-1.5f, -1.4f}, {-0.6f, -0.4f}, {-2.1f, -0.4f}, {-0.6f, 0.25f}, {-1.8f, 0.7f},
                    {-0.1f, 0.8f}},
                   main, RING);
    const Rgba stripe = f.base(Material::Second);
    f.head_capsule({-0.825f, -0.77f}, {-1.275f, -1.19f}, 0.6f, stripe, NO_RING);
    f.head_capsule({-1.155f, -0.22f}, {-1.785f, -0.34f}, 0.6f, stripe, NO_RING);
    f.head_capsule({-0.99f, 0.385f}, {-1.53f, 0.595f}, 0.6f, stripe, NO_RING);
  }
  f.head_polygon({{-0.25f, -0.7f}, {-0.05f, -1.4f}, {0.3f, -0.75f}}, main, RING);
  f.head_ellipse({0, 0}, {1.0f, 0.95f}, main, RING);
  f.head_ellipse({0.55f, 0.42f}, {0.55f, 0.42f}, f.base(Material::Skin), NO_RING);
  the_eye(f);
  f.head_ellipse({1.02f, 0.25f}, {0.16f, 0.14f}, f.ink(), NO_RING);
}

void dino_torso(const Figure& f) {
  // The back spike is drawn before the body capsule so only its tip shows behind.
  const Rgba main = f.base(Material::Main);
  f.torso_polygon({{0.05f, -0.6f}, {-0.25f, -2}, {0.45f, -0.8f}}, main, RING);
  f.torso_capsule({0.1f, 0}, {1, 0}, f.R, main, RING);
  f.torso_ellipse({0.35f, 0.45f}, {0.65f * f.R, 0.4f * f.T}, f.base(Material::Skin), NO_RING);
  f.torso_ellipse({0.6f, -0.75f}, {0.5f * f.R, 0.6f * f.R}, f.base(Material::Second), RING);
}

void dino_head(const Figure& f) {
  // Three spikes go down the back of the head first, then the head, snout, jaw, nostril and a Main
  // ellipse on top before the eye.
  const Rgba main = f.base(Material::Main);
  const Rgba spike = f.base(Material::Second);
  f.head_polygon({{-0.6f, -0.7f}, {-1.15f, -0.5f}, {-0.6f, -0.25f}}, spike, RING);
  f.head_polygon({{-0.75f, -0.2f}, {-1.3f, 0}, {-0.75f, 0.25f}}, spike, RING);
  f.head_polygon({{-0.65f, 0.3f}, {-1.2f, 0.5f}, {-0.65f, 0.75f}}, spike, RING);
  f.head_circle({0, 0}, 0.85f, main, RING);
  f.head_ellipse({1.0f, 0.3f}, {0.85f, 0.6f}, main, RING);
  f.head_ellipse({0.75f, 0.72f}, {0.65f, 0.22f}, f.base(Material::Skin), NO_RING);
  f.head_ellipse({1.45f, 0.05f}, {0.08f, 0.1f}, f.ink(), NO_RING);
  f.head_ellipse({0.25f, -0.8f}, {0.32f, 0.45f}, main, RING);
  the_eye(f);
}

void mecha_torso(const Figure& f) {
  // A narrower Trim capsule for the lower half under a wider Main one for the upper half, with an
  // accent circle in front.
  f.torso_capsule({0, 0}, {0.5f, 0}, 0.75f * f.R, f.base(Material::Trim), RING);
  f.torso_capsule({0.45f, 0}, {1, 0}, 1.05f * f.R, f.base(Material::Main), RING);
  f.painter.circle(f.torso(0.72f, 0.3f), 0.35f * f.R, f.base(Material::Accent), RING);
}

void mecha_head(const Figure& f) {
  // Quills and a Second stripe are drawn behind the head first; the Trim face ellipse and a
  // forward point follow.
  const Rgba main = f.base(Material::Main);
  f.head_polygon({{-0.2f, -0.9f}, {-2.4f, -1.2f}, {-0.6f, -0.35f}, {-2.7f, 0.05f}, {-0.6f, 0.3f}, {-2.3f, 1.1f},
                  {-0.1f, 0.8f}},
                 main, RING);
  f.head_capsule({-0.6f, -0.1f}, {-2.4f, 0.05f}, 0.6f, f.base(Material::Second), NO_RING);
  f.head_polygon({{-0.2f, -0.7f}, {0, -1.5f}, {0.35f, -0.75f}}, main, RING);
  f.head_ellipse({0, 0}, {1.0f, 0.95f}, main, RING);
  f.head_ellipse({0.5f, 0.25f}, {0.55f, 0.5f}, f.base(Material::Trim), RING);
  f.head_polygon({{0.6f, 0.15f}, {1.35f, 0.4f}, {0.6f, 0.65f}}, main, RING);
  if (f.eyes == Expression::Open) {
    // The visor with its eye light stands in for open eyes.
    f.head_ellipse({0.5f, -0.2f}, {0.38f, 0.17f}, f.ink(), NO_RING);
    f.head_ellipse({0.6f, -0.2f}, {0.2f, 0.1f}, f.base(Material::Pupil), NO_RING);
  } else {
    the_eye(f);
  }
}

void turtle_torso(const Figure& f) {
  // Three spikes and the shell, in the shade of Second, sit behind the torso and are covered along
  // its back edge by the body capsule. The last capsule runs across the hip from -R to +R with a
  // 1.4-pixel radius.
  const Rgba spike = f.base(Material::Accent);
  f.torso_polygon({{0.03f, -0.8f}, {0.15f, -1.9f}, {0.27f, -0.8f}}, spike, RING);
  f.torso_polygon({{0.38f, -0.8f}, {0.5f, -1.9f}, {0.62f, -0.8f}}, spike, RING);
  f.torso_polygon({{0.73f, -0.8f}, {0.85f, -1.9f}, {0.97f, -0.8f}}, spike, RING);
  f.torso_ellipse({0.5f, -0.75f}, {0.8f * f.R, 0.62f * f.T}, f.palette()[Material::Second].shade, RING);
  f.torso_capsule({0, 0}, {1, 0}, f.R, f.base(Material::Main), RING);
  f.torso_ellipse({0.45f, 0.4f}, {0.72f * f.R, 0.46f * f.T}, f.base(Material::Second), NO_RING);
  f.torso_capsule({0, -1}, {0, 1}, 1.4f, f.base(Material::Trim), NO_RING);
}

void turtle_head(const Figure& f) {
  // Horns and the hair mass behind the head come first, then head, snout and nostril, and a Hair
  // brow stroke over the eye area before the eye itself.
  const Rgba horn = f.base(Material::Accent);
  f.head_polygon({{-0.3f, -0.75f}, {-0.25f, -1.8f}, {0.15f, -0.75f}}, horn, RING);
  f.head_polygon({{-0.8f, -0.65f}, {-0.75f, -1.7f}, {-0.35f, -0.65f}}, horn, RING);
  f.head_ellipse({-0.75f, -0.1f}, {0.9f, 0.95f}, f.base(Material::Hair), RING);
  f.head_ellipse({0, 0}, {1.0f, 0.95f}, f.base(Material::Main), RING);
  f.head_ellipse({0.85f, 0.35f}, {0.75f, 0.5f}, f.base(Material::Skin), RING);
  f.head_ellipse({1.3f, 0.05f}, {0.14f, 0.12f}, f.ink(), NO_RING);
  f.head_capsule({0.1f, -0.5f}, {0.85f, -0.2f}, 1.0f, f.base(Material::Hair), NO_RING);
  the_eye(f);
}

void torso_group(const Figure& f) {
  // Kestri and Umbrak share the hedgehog shapes; every kind not listed uses the plumber shapes.
  switch (f.kind) {
    case K::Kestri:
    case K::Umbrak:
      return hedgehog_torso(f);
    case K::Tamble:
      return dino_torso(f);
    case K::TurboMechaKestri:
      return mecha_torso(f);
    case K::Gravok:
      return turtle_torso(f);
    default:
      return plumber_torso(f);
  }
}

void head_group(const Figure& f) {
  switch (f.kind) {
    case K::Kestri:
    case K::Umbrak:
      return hedgehog_head(f);
    case K::Tamble:
      return dino_head(f);
    case K::TurboMechaKestri:
      return mecha_head(f);
    case K::Gravok:
      return turtle_head(f);
    default:
      return plumber_head(f);
  }
}

// ---- Props ----

FPoint mouth_of(K kind) {
  // The tongue's start in head units for each kind.
  switch (kind) {
    case K::Kestri:
    case K::Umbrak:
      return {0.8f, 0.65f};
    case K::Tamble:
      return {1.4f, 0.55f};
    case K::TurboMechaKestri:
      return {1.2f, 0.45f};
    case K::Gravok:
      return {1.35f, 0.55f};
    default:
      return {0.7f, 0.75f};
  }
}

// Hammer: the handle is the forearm direction turned by item.value radians, 0.32H long, with a
// head capsule laid across its end. Example: half = max(0.14H - 0.11H, 0) = 0.03H and radius
// 0.11H, so the head spans 0.28H end to end. EnergyBall has radius item.value * H, set 0.8r past
// the glove along the forearm. Orb's radius is item.value + 1 pixels, independent of H. Tongue
// runs from the mouth straight along +x for item.value * H before the Painter turns it.
void prop(const Figure& f, Prop item, Hand hand) {
  const float H = f.H;
  const FPoint g = hand.glove;
  const FPoint d = hand.forearm;
  switch (item.kind) {
    case Prop::Kind::None:
      return;
    case Prop::Kind::Hammer: {
      // The handle runs along the forearm turned by the prop's angle; the
      // head lies across the handle's end.
      const float c = std::cos(item.value), s = std::sin(item.value);
      const FPoint handle{d.x * c + d.y * s, d.y * c - d.x * s};
      const FPoint end = g + 0.32f * H * handle;
      f.painter.capsule(g, end, 1.0f, f.base(Material::Boot), RING);
      const float radius = 0.11f * H;
      const float half = std::fmax(0.14f * H - radius, 0.0f);
      const FPoint across{-handle.y, handle.x};
      f.painter.capsule(end - half * across, end + half * across, radius, f.base(Material::Trim), RING);
      return;
    }
    case Prop::Kind::EnergyBall: {
      const float r = item.value * H;
      const FPoint centre = g + 0.8f * r * d;
      f.painter.circle(centre, r, f.palette()[Material::Accent].light, RING);
      f.painter.circle(centre, 0.55f * r, f.base(Material::EyeWhite), NO_RING);
      return;
    }
    case Prop::Kind::Orb:
      f.painter.circle(g, item.value + 1.0f, f.palette()[Material::Accent].light, RING);
      f.painter.circle(g, 0.5f * item.value, f.base(Material::EyeWhite), NO_RING);
      return;
    case Prop::Kind::Tongue: {
      const FPoint m = mouth_of(f.kind);
      const FPoint from = f.at_head(m.x, m.y);
      const FPoint tip = from + FPoint{item.value * H, 0.0f};
      const Rgba colour = f.base(f.kind == K::Tamble ? Material::Second : Material::Accent);
      f.painter.capsule(from, tip, 0.9f, colour, RING);
      f.painter.circle(tip, 1.8f, colour, RING);
      return;
    }
  }
}

// ---- The whole figure ----

// The spinning ball of the ball kinds: three spikes, the ball, the face spot
// and a highlight, turning with the spin angle.
void spinning_ball(const Figure& f, float spin) {
  // The ball of radius 0.34H sits with its bottom one pixel above the origin. Three spikes 120°
  // apart reach 1.4r, with bases at 0.8r and ±0.7 rad. The face spot lies opposite the spin
  // direction and the highlight between spin + 1 and spin + 2 rad, so everything turns with spin.
  const float r = 0.34f * f.H;
  const FPoint b{0.0f, -1.0f - r};
  const float third = TAU / 3.0f;
  for (int k = 0; k < 3; ++k) {
    const float theta = spin + static_cast<float>(k) * third;
    const FPoint spike[] = {b + 0.8f * r * dir(theta + 0.7f), b + 1.4f * r * dir(theta),
                            b + 0.8f * r * dir(theta - 0.7f)};
    f.painter.polygon(spike, f.palette()[Material::Main].shade, RING);
  }
  f.painter.circle(b, r, f.base(Material::Main), RING);
  f.painter.circle(b + 0.45f * r * dir(spin + PI), 0.35f * r, f.base(Material::Skin), NO_RING);
  f.painter.capsule(b + 0.7f * r * dir(spin + 1.0f), b + 0.7f * r * dir(spin + 2.0f), 0.6f,
                    f.palette()[Material::Main].light, NO_RING);
}

void puppet(const Figure& f, const Stance& st) {
  // Shoulders sit at 0.86 of the torso; the back shoulder is 1.5 pixels behind and the hips 1
  // pixel either side, so the back limbs peek out from behind the body.
  const FPoint chest = f.torso(0.86f, 0.0f);
  const FPoint back_shoulder = chest + FPoint{-1.5f, 0.0f};
  arm(f, back_shoulder, st.back_arm, true);
  leg(f, f.hip + FPoint{-1.0f, 0.0f}, st.back_leg, true);
  torso_group(f);
  leg(f, f.hip + FPoint{1.0f, 0.0f}, st.front_leg, false);
  head_group(f);
  const Hand hand = arm(f, chest, st.front_arm, false);
  // Only the front hand can carry a prop.
  prop(f, st.prop, hand);
}

// Poses whose cropped image stands on its bottom edge.
bool grounded(const Pose& p) {
  switch (p.kind()) {
    case PoseKind::Idle:
    case PoseKind::Run:
    case PoseKind::Crouch:
    case PoseKind::Teleport:
    case PoseKind::Charge:
    case PoseKind::Release:
    case PoseKind::Block:
    case PoseKind::KnockedDown:
    case PoseKind::Holding:
    case PoseKind::Victory:
      return true;
    case PoseKind::Strike:
      switch (p.move()) {
        case Move::Jab:
        case Move::Kick:
        case Move::Hammer:
        case Move::MechPunch:
        case Move::SkarnKick:
        case Move::SkarnControl:
        case Move::Tongue:
        case Move::Shoulder:
          return true;
        default:
          return false;
      }
    default:
      return false;
  }
}

// Every opaque pixel but the ink becomes the glint: a pale silhouette.
void ghost(Sprite& sprite, const Palette& palette) {
  for (std::size_t y = 0; y < sprite.height(); ++y) {
    for (std::size_t x = 0; x < sprite.width(); ++x) {
      const Rgba p = sprite.at(x, y);
      if (p.a > 0 && p != palette.ink) sprite.set(x, y, palette.glint);
    }
  }
}

// Each thread keeps its own cache, so clear_image_cache empties only the calling thread's images.
thread_local detail::SpriteCache<ImageKey> IMAGES;

// Returns nothing when sheets are off, the kind has no art, or the pose has no frame index within
// the sprite list. The scale makes the art's reference height span 2.3 half-heights: half height 1
// and reference 46 give 0.05. The pivot is one half height above the feet in sprite pixels. flip
// is inverted for left-facing art, so a requested flip always means the same on-screen direction.
std::optional<FighterImage> sheet_image(CharacterKind kind, const Pose& pose, std::uint64_t tick, bool flip) {
  if (!sheet::sheets_enabled()) return std::nullopt;
  const auto art = sheet::sheet_art(kind);
  if (!art) return std::nullopt;
  const auto index = art->frame_index(pose, tick);
  if (!index || *index >= art->sprites().size()) return std::nullopt;
  const ImageKey key{SheetFrame{*index}, zorv_core::roster::tile(kind)};
  const float half_height = zorv_core::roster::half_in_units(kind).second;
  const float scale = 2.3f * half_height / art->reference_height();
  FighterImage image;
  image.key = key;
  image.sprite = detail::cached_sprite(IMAGES, key, [&] { return art->sprites()[*index]; });
  image.scale = scale;
  image.pivot = {0.0f, -half_height / scale};
  image.flip = flip != (art->map().facing == sheet::Facing::Left);
  return image;
}

}  // namespace

std::size_t hash_of(const ImageSource& source) {
  // Precedence makes this pose hash ^ (frame << 24) ^ (super << 23); sheet frames hash on their
  // index alone.
  if (const auto* d = std::get_if<Drawn>(&source)) {
    return std::hash<Pose>{}(d->pose) ^ static_cast<std::size_t>(d->frame) << 24 ^ static_cast<std::size_t>(d->super)
                                                                                   << 23;
  }
  return std::get<SheetFrame>(source).index * 2654435761u + 1u;
}

// ---- Painter and head ----

Painter::Painter(Sprite& sprite, const Palette& palette, FPoint pivot, float turn, float squash)
    : sprite_(sprite),
      palette_(palette),
      pivot_(pivot),
      cos_(std::cos(turn)),
      sin_(std::sin(turn)),
      turn_(turn),
      squash_(squash),
      stretch_(1.0f / std::sqrt(squash)) {}

FPoint Painter::transform(FPoint p) const {
  // Rotates about the pivot by the turn and then scales absolute coordinates, not pivot-relative
  // ones. Scaling therefore keeps y = 0, the feet line, fixed. Example: squash 0.64 scales y by
  // 0.64 and x by 1.25.
  const FPoint d = p - pivot_;
  const float x = d.x * cos_ - d.y * sin_;
  const float y = d.x * sin_ + d.y * cos_;
  return {(x + pivot_.x) * stretch_, (y + pivot_.y) * squash_};
}

void Painter::paint(const Shape& shape, Rgba colour, bool plain) {
  // The grown ink copy goes down first and the colour is painted over it, leaving a one-pixel ink
  // ring around the shape.
  if (!plain) sprite_.paint_grown(shape, 1.0f, palette_.ink);
  sprite_.paint(shape, colour);
}

void Painter::polygon(std::span<const FPoint> points, Rgba colour, bool plain) {
  Polygon poly;
  poly.points.reserve(points.size());
  for (FPoint p : points) poly.points.push_back(transform(p));
  paint(Shape{std::move(poly)}, colour, plain);
}

void Painter::ellipse(FPoint centre, FPoint radii, float angle, Rgba colour, bool plain) {
  // The turn is added to the ellipse's own angle, while its radii are scaled on x and y by stretch
  // and squash.
  paint(Shape{Ellipse{angle + turn_, transform(centre), {radii.x * stretch_, radii.y * squash_}}}, colour, plain);
}

void Painter::capsule(FPoint a, FPoint b, float radius, Rgba colour, bool plain) {
  // Only the end points are transformed; the radius stays in pixels.
  paint(Shape{Capsule{radius, transform(a), transform(b)}}, colour, plain);
}

FPoint Head::point(float u, float v) const {
  // (u, v) is rotated by the head angle, scaled by head size and moved to the head centre.
  const float c = std::cos(angle), s = std::sin(angle);
  return {centre.x + size * (u * c - v * s), centre.y + size * (u * s + v * c)};
}

// ---- Public entry points ----

FigureCanvas figure_canvas(CharacterKind kind) {
  // The square side is ceil(3.6H) and the anchor sits mid-width, ceil(2.3H) down: H = 20 gives
  // side 72 and anchor (36, 46).
  const float H = Build::of(kind).height;
  const auto side = scalars::saturate<std::size_t>(std::ceil(3.6f * H));
  return {side, IPoint{static_cast<std::int32_t>(side / 2), scalars::saturate<std::int32_t>(std::ceil(2.3f * H))}};
}

Sprite paint_figure(CharacterKind kind, const Pose& pose, std::uint32_t frame, bool super) {
  const Build build = Build::of(kind);
  const float H = build.height;
  const Stance st = rig::stance(kind, pose, frame);
  const Palette palette = Palette::of(kind, super);
  const FigureCanvas canvas = figure_canvas(kind);
  Sprite sprite(canvas.side, canvas.side, canvas.anchor);
  // The Painter pivots at half height above the anchor, so turns spin the figure about its middle.
  Painter painter(sprite, palette, FPoint{0.0f, -H / 2.0f}, st.turn, st.squash);

  const float T = build.torso_length * H;
  // The hip is leg_length * H above the anchor (up is negative y), moved by the stance's offsets.
  const FPoint hip{st.hip_dx, st.hip_dy - build.leg_length * H};
  const FPoint up{std::sin(st.lean), -std::cos(st.lean)};
  const FPoint across{std::cos(st.lean), std::sin(st.lean)};
  const FPoint neck = hip + T * up;
  const float s = build.head_size * H;
  const float h = st.lean + st.tilt;
  // At head angle 0 the head centre is 0.8 head sizes straight above the neck; h = lean + tilt
  // turns both the offset and the head frame.
  const Head head{neck - 0.8f * s * FPoint{std::sin(h), std::cos(h)}, s, h};
  const Figure figure{painter, kind, build, H, T, build.torso_radius * H, hip, up, across, head, st.eyes};

  if (st.spin) {
    spinning_ball(figure, *st.spin);
  } else {
    puppet(figure, st);
  }
  // Outline and rim light come after all painting; ghosting runs last, so it turns rim-lit pixels
  // pale too but keeps the ink.
  sprite.close_outline(palette.ink);
  const auto ramp = palette.rim_pairs();
  sprite.rim_light(ramp, palette.ink);
  if (st.ghost) ghost(sprite, palette);
  return sprite;
}

Sprite fighter_sprite(CharacterKind kind, const Pose& pose, std::uint32_t frame, bool super) {
  Sprite out = paint_figure(kind, pose, frame, super).cropped();
  // Grounded poses move the anchor to the bottom row of the cropped sprite so its lowest pixels
  // stand on the position.
  if (grounded(pose)) out.set_anchor(IPoint{out.anchor().x, static_cast<std::int32_t>(out.height())});
  return out;
}

FighterImage fighter_image(CharacterKind kind, const Pose& pose, bool super, std::uint64_t tick, bool flip) {
  if (auto from_sheet = sheet_image(kind, pose, tick, flip)) return *from_sheet;
  const std::uint64_t frames = run::frame_count(pose);
  // The painted frame advances every ticks_per_frame ticks and loops: 4 ticks per frame over 6
  // frames puts tick 30 on frame 7 % 6 = 1.
  const auto frame = static_cast<std::uint32_t>(tick / run::ticks_per_frame(pose) % frames);
  const ImageKey key{Drawn{super, pose, frame}, zorv_core::roster::tile(kind)};
  FighterImage image;
  image.key = key;
  image.sprite = detail::cached_sprite(IMAGES, key, [&] { return fighter_sprite(kind, pose, frame, super); });
  // Painted sprites are drawn at 16 pixels per unit, and their pivot is one half height above the
  // feet in those pixels.
  image.scale = 0.0625f;
  image.pivot = {0.0f, -16.0f * zorv_core::roster::half_in_units(kind).second};
  image.flip = flip;
  return image;
}

void draw_fighter(Canvas& canvas, CharacterKind kind, const Pose& pose, bool super, std::uint64_t tick, bool flip,
                  IPoint position, float scale) {
  fighter(canvas, kind, pose, super, tick, flip, FPoint{static_cast<float>(position.x), static_cast<float>(position.y)},
          scale);
}

void fighter(Canvas& canvas, CharacterKind kind, const Pose& pose, bool super, std::uint64_t tick, bool flip,
             FPoint position, float scale) {
  const FighterImage image = fighter_image(kind, pose, super, tick, flip);
  // The caller's scale multiplies the image's own scale, so sheet and painted images come out the
  // same size.
  raster::blit(canvas, *image.sprite, position, scale * image.scale, image.flip);
}

void fighter_turned(Canvas& canvas, CharacterKind kind, const Pose& pose, bool super, std::uint64_t tick, bool flip,
                    FPoint position, float scale, float angle) {
  const FighterImage image = fighter_image(kind, pose, super, tick, flip);
  // Same as fighter but turned by angle about the image pivot.
  raster::blit_turned(canvas, *image.sprite, position, scale * image.scale, image.flip, angle, image.pivot);
}

void clear_image_cache() { IMAGES.clear(); }

}  // namespace zorv_pixel::art::fighter
