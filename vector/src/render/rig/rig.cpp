/*
 * Turns a fighter's state into a Rig: joint positions in the order listed above KEY_POSES, plus
 * tilt angle, squash, flip, gaze, blink, shake, expression and drape. Joints come either from rows
 * of the KEY_POSES table, blended with lerp, or from procedural generators: breathing, air_blend,
 * run_cycle and swing. build_pose chooses among them by the pose code and side the fighter
 * reports. pose_rig then adds landing and turn effects for low codes, a gaze toward the other
 * fighter, shake while hit, the blink and the mirrored drape. rig first calls motion::track, so
 * each call also advances that fighter's motion record, whereas pose_rig only reads the snapshot
 * it is given.
 */
#include "zorv_vector/render/rig.hpp"

#include <cmath>

#include "scalars/consts.hpp"
#include "scalars/math.hpp"
#include "zorv_core/roster.hpp"

namespace zorv_vector::render::rig {

using zorv_core::fight::attack::AttackKind;
using zorv_core::fight::fighter::Pose;
using zorv_core::movement::MoveState;

// Rows in joint order: head, neck, hip, far knee, far foot, near knee, near
// foot, far elbow, far hand, near elbow, near hand.
const std::array<Joints, KEY_POSE_COUNT> KEY_POSES = {{
    // 0 rest on the ground; idle at breath 0
    {{{3, -27}, {2, -5}, {0, 15}, {-8, 27}, {-13, 37}, {8, 26}, {12, 37}, {5, 5}, {12, -3}, {12, 3}, {19, -5}}},
    // 1 idle at breath 1
    {{{3, -25}, {2, -3.5f}, {0, 16}, {-9, 28}, {-13, 37}, {9, 27}, {12, 37}, {5, 7}, {12, -1}, {12, 5}, {19, -3}}},
    // 2 attack 2 windup
    {{{-7, -25}, {-5, -4}, {0, 15}, {-9, 27}, {-14, 37}, {9, 26}, {13, 37}, {-13, -13}, {-15, -26}, {-10, -15},
      {-12, -28}}},
    // 3 attack 2 strike
    {{{12, -19}, {8, 0}, {0, 16}, {-13, 27}, {-20, 37}, {12, 26}, {19, 37}, {16, 3}, {26, 7}, {18, 1}, {28, 5}}},
    // 4 attack 5 windup
    {{{-3, -29}, {-1, -7}, {0, 12}, {-4, 21}, {-10, 29}, {9, 6}, {2, 17}, {-11, -4}, {-16, 2}, {8, -4}, {12, -11}}},
    // 5 attack 5 strike
    {{{-8, -27}, {-4, -6}, {0, 12}, {-6, 22}, {-13, 29}, {17, 9}, {36, 5}, {-14, -6}, {-22, -1}, {4, -5}, {8, -12}}},
    // 6 attack 6 windup
    {{{-2, -26}, {-1, -5}, {0, 12}, {-5, 21}, {-10, 29}, {7, 19}, {5, 29}, {-6, -18}, {-2, -32}, {4, -18}, {8, -32}}},
    // 7 attack 6 strike
    {{{10, -22}, {6, -3}, {0, 12}, {-7, 20}, {-13, 28}, {6, 21}, {3, 31}, {12, 9}, {15, 24}, {14, 7}, {18, 24}}},
    // 8 tuck (spin jumps); attack 7 windup; attack 17 windup and strike
    {{{1, -24}, {0, -4}, {0, 10}, {9, 8}, {4, 20}, {11, 12}, {8, 24}, {-2, 6}, {6, 12}, {10, 3}, {12, 12}}},
    // 9 attack 7 strike; rising key of the air blend
    {{{3, -31}, {1, -8}, {0, 11}, {-3, 22}, {-9, 32}, {9, 15}, {6, 26}, {-10, -3}, {-15, 6}, {9, -16}, {13, -30}}},
    // 10 dash; attack 8 windup; attacks 3, 14, 15, 16 strike
    {{{16, -21}, {8, -2}, {-2, 14}, {-12, 20}, {-26, 23}, {7, 23}, {2, 35}, {-5, 5}, {-17, 9}, {0, 8}, {-11, 14}}},
    // 11 pursue; attack 8 strike
    {{{18, -17}, {8, -1}, {-6, 10}, {-17, 13}, {-30, 15}, {-13, 18}, {-26, 22}, {-3, 7}, {-12, 12}, {21, -6},
      {33, -10}}},
    // 12 attack 9 windup
    {{{-5, -17}, {-3, 3}, {-2, 21}, {-12, 28}, {-15, 37}, {10, 27}, {13, 37}, {-10, 9}, {-15, 15}, {-7, 12}, {-12, 19}}},
    // 13 attack 9 strike
    {{{-9, -26}, {-5, -7}, {0, 12}, {-6, 23}, {-12, 33}, {11, 1}, {21, -15}, {-13, -3}, {-21, -9}, {-6, -12},
      {-14, -20}}},
    // 14 attack 10 windup
    {{{-5, -23}, {-3, -4}, {0, 14}, {-8, 25}, {-13, 36}, {11, 12}, {4, 23}, {-13, -1}, {-19, -9}, {8, 0}, {13, -10}}},
    // 15 attack 10 strike
    {{{-10, -24}, {-5, -5}, {0, 12}, {-6, 22}, {-13, 31}, {16, 6}, {34, -2}, {-14, -8}, {-24, -12}, {2, -6},
      {8, -16}}},
    // 16 attacks 0, 4, 11 windup
    {{{-2, -27}, {-3, -5}, {0, 15}, {-8, 27}, {-14, 37}, {9, 26}, {13, 37}, {7, 3}, {13, -5}, {-10, 2}, {-15, -5}}},
    // 17 attacks 0, 4, 11 strike
    {{{10, -26}, {7, -4}, {1, 15}, {-10, 27}, {-19, 37}, {11, 26}, {17, 37}, {-4, 4}, {-2, -5}, {21, -6}, {35, -7}}},
    // 18 attack 12 windup
    {{{-2, -25}, {0, -4}, {0, 15}, {-9, 27}, {-14, 37}, {9, 26}, {13, 37}, {-4, 6}, {-2, -3}, {6, 6}, {12, -2}}},
    // 19 attack 12 strike
    {{{12, -22}, {6, -3}, {0, 15}, {-11, 27}, {-20, 37}, {10, 26}, {16, 37}, {-6, 6}, {-12, 0}, {4, 8}, {10, 2}}},
    // 20 attacks 1, 13 windup
    {{{4, -18}, {0, 2}, {-2, 20}, {-12, 27}, {-14, 37}, {11, 27}, {14, 37}, {-7, 8}, {-3, 1}, {4, 12}, {11, 18}}},
    // 21 attacks 1, 13 strike
    {{{-2, -32}, {1, -11}, {0, 10}, {-4, 23}, {-8, 35}, {11, 12}, {9, 25}, {-11, 0}, {-15, 9}, {12, -25}, {16, -43}}},
    // 22 crouch; attacks 3, 14, 15, 16 windup
    {{{5, -14}, {2, 5}, {-2, 22}, {-11, 28}, {-14, 37}, {11, 27}, {14, 37}, {6, 13}, {12, 6}, {12, 11}, {19, 4}}},
    // 23 rest in the air; falling key of the air blend
    {{{-1, -29}, {0, -7}, {0, 12}, {-6, 23}, {-10, 34}, {8, 21}, {13, 31}, {-13, -7}, {-19, -15}, {13, -7}, {19, -15}}},
    // 24 wall slide
    {{{-2, -27}, {-1, -5}, {0, 14}, {8, 24}, {14, 33}, {10, 18}, {16, 26}, {-10, 1}, {-18, 5}, {12, -11}, {18, -19}}},
    // 25 teleport
    {{{2, -25}, {1, -4}, {0, 14}, {-6, 25}, {-4, 36}, {6, 25}, {4, 36}, {-4, 8}, {2, 14}, {5, 8}, {10, 14}}},
    // 26 holding
    {{{7, -26}, {3, -4}, {0, 15}, {-10, 27}, {-15, 37}, {9, 26}, {14, 37}, {-3, 6}, {-6, -2}, {8, 4}, {14, -2}}},
    // 27 flutter
    {{{3, -29}, {1, -7}, {0, 12}, {-4, 23}, {-10, 33}, {9, 21}, {9, 33}, {-10, -1}, {-16, -9}, {10, -2}, {18, -10}}},
    // 28 block
    {{{-2, -24}, {0, -3}, {-2, 16}, {-11, 27}, {-15, 37}, {8, 27}, {11, 37}, {9, 3}, {14, -11}, {13, 7}, {17, -8}}},
    // 29 tumble (hurt in the air, bounce)
    {{{-13, -21}, {-6, -4}, {3, 12}, {11, 17}, {20, 25}, {13, 12}, {24, 15}, {-2, -15}, {5, -23}, {3, -13}, {11, -19}}},
    // 30 hurt on the ground
    {{{-12, -24}, {-5, -5}, {1, 14}, {-3, 26}, {-8, 37}, {8, 25}, {10, 37}, {-13, -9}, {-16, -20}, {5, -12}, {7, -23}}},
    // 31 crash
    {{{0, -29}, {0, -6}, {0, 14}, {-11, 24}, {-15, 36}, {11, 24}, {15, 36}, {-15, -14}, {-21, -25}, {15, -14},
      {21, -25}}},
}};

// The crouch that land_and_turn blends toward just after a landing.
const Joints LANDING_POSE = {
    {{5, -16}, {3, 4}, {0, 22}, {-11, 28}, {-14, 37}, {11, 28}, {14, 37}, {-9, 6}, {-17, 2}, {12, 7}, {20, 3}}};

const Joints CHARGE_POSE = {
    {{-2, -25}, {-1, -3}, {-1, 17}, {-12, 27}, {-18, 37}, {11, 27}, {16, 37}, {9, 0}, {18, -3}, {12, -3}, {21, -6}}};

// By attack kind 0..17.
const std::array<std::uint8_t, zorv_core::fight::attack::ATTACK_KIND_COUNT> WINDUP_ROWS = {
    16, 20, 2, 22, 16, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 22, 22, 8};
// Entry i is the KEY_POSES row that attack kind i strikes into. Kind 3, for example, winds up in
// row 22 (crouch) and strikes in row 10 (dash). Kind 17 uses row 8 for both, so its swing does not
// move between windup and strike.
const std::array<std::uint8_t, zorv_core::fight::attack::ATTACK_KIND_COUNT> STRIKE_ROWS = {
    17, 21, 3, 10, 17, 5, 7, 9, 11, 13, 15, 17, 19, 21, 10, 10, 10, 8};

namespace {

using scalars::consts::f32::PI;
using scalars::consts::f32::TAU;

// Rows of the key pose table with a role of their own.
constexpr std::size_t REST = 0;
constexpr std::size_t BREATH_IN = 1;
constexpr std::size_t TUCK = 8;
constexpr std::size_t AIR_RISING = 9;
constexpr std::size_t DASH = 10;
constexpr std::size_t PURSUE = 11;
constexpr std::size_t CROUCH = 22;
constexpr std::size_t AIR_REST = 23;
constexpr std::size_t WALL_SLIDE = 24;
constexpr std::size_t TELEPORT = 25;
constexpr std::size_t HOLDING = 26;
constexpr std::size_t FLUTTER = 27;
constexpr std::size_t BLOCK = 28;
constexpr std::size_t TUMBLE = 29;
constexpr std::size_t HURT_GROUND = 30;
constexpr std::size_t CRASH = 31;

// The blink phase of each kind, so that the fighters do not blink together.
constexpr std::array<float, 8> BLINK_PHASE = {0.0f, 0.4f, 0.7f, 1.0f, 1.15f, 1.3f, 1.45f, 1.6f};
// A blink lasts 0.16 out of each period.
constexpr float BLINK_PERIOD = 3.7f;

constexpr Drape PORTRAIT_DRAPE = {{{-1.0f, 0.0f}, {-2.0f, 0.5f}, {-3.0f, 1.0f}, {-4.0f, 1.5f}}};

float smoothstep(float x) { return x * x * (3.0f - 2.0f * x); }
float unit_clamp(float x) { return scalars::clamp(x, 0.0f, 1.0f); }

// A u outside 0..1 extrapolates past the two poses. swing relies on this to overshoot the strike
// with u up to 1.14.
Joints lerp(const Joints& a, const Joints& b, float u) {
    Joints out;
    for (std::size_t i = 0; i < JOINT_COUNT; ++i) {
        out[i] = {a[i].x + u * (b[i].x - a[i].x), a[i].y + u * (b[i].y - a[i].y)};
    }
    return out;
}

// Breathes between the rest and breath-in rows, with a period of 2π/3.2 ≈ 1.96.
Joints breathing(float t) { return lerp(KEY_POSES[REST], KEY_POSES[BREATH_IN], 0.5f + 0.5f * std::sin(3.2f * t)); }

// Rising into falling by vertical speed, the hands paddling as it falls.
Joints air_blend(float vy, float t) {
    // u is 0 for a vertical speed of −250 or less (rising) and 1 for 400 or more (falling, since y
    // grows downward). A speed of 75 gives 0.5, halfway between the two keys. The two hands paddle
    // in opposite directions.
    const float u = smoothstep(unit_clamp((vy + 250.0f) / 650.0f));
    Joints j = lerp(KEY_POSES[AIR_RISING], KEY_POSES[AIR_REST], u);
    const float paddle = 2.5f * u * std::sin(9.0f * t);
    j[FAR_HAND].y -= paddle;
    j[NEAR_HAND].y += paddle;
    return j;
}

// The knee or elbow of a two-bone limb from root p to target q with bones a
// and b: a target out of reach stretches the limb toward it. Knees bend
// forward (bend +1), elbows backward (bend −1).
Point two_bone(Point p, Point q, float a, float b, float limit, float bend) {
    const float dx = q.x - p.x;
    const float dy = q.y - p.y;
    const float d = scalars::max(0.001f, std::hypot(dx, dy));
    const float dc = scalars::min(d, limit);
    const float ux = dx / dc;
    const float uy = dy / dc;
    const float x = (dc * dc + a * a - b * b) / (2.0f * dc);
    const float y = std::sqrt(scalars::max(a * a - x * x, 0.0f));
    return {p.x + x * ux + bend * y * uy, p.y + x * uy - bend * y * ux};
}

// Returns 1 when the phase plus t, wrapped by the period, equals 0.08, and falls linearly to 0 at
// 0 and at 0.16. Kinds past the table use phase 0.
float blink_at(std::size_t kind, float t) {
    const float phase = kind < BLINK_PHASE.size() ? BLINK_PHASE[kind] : 0.0f;
    return 1.0f - scalars::min(std::fabs(std::fmod(phase + t, BLINK_PERIOD) / 0.08f - 1.0f), 1.0f);
}

float facing_of(const Fighter& f) { return f.facing_right ? 1.0f : -1.0f; }

// The pose's own joints, angle, squash and flip.
struct Built {
    Joints joints;
    float angle = 0.0f;
    float scale_x = 1.0f;
    float scale_y = 1.0f;
    float flip = 1.0f;
};

// Tilts in proportion to the swing amount, which is negative during windup, so the tilt then leans
// back. Cases 3, 7, 14 and 15 spin with time instead. build_pose passes the pose's side as the
// first argument.
float attack_angle(std::uint8_t kind, float p, float t) {
    switch (kind) {
        case 0: case 2: case 4: case 11: case 12: case 16: return 0.1f * p;
        case 1: case 13: return -0.12f * p;
        case 5: case 9: case 10: return -0.18f * p;
        case 6: return 0.3f * p;
        case 3: case 7: case 14: case 15: return std::fmod(30.0f * t, TAU);  // spinning
        default: return 0.0f;
    }
}

// Starts from the rest pose with a neutral transform, and any code that matches no case keeps it.
// side chooses variants within a pose. For Rise, 1 and 3 spin the tuck in opposite directions. For
// WallSlide and Crash, an odd side keeps the facing and an even side reverses it.
Built build_pose(const Fighter& f, std::uint8_t code, std::uint8_t side, const Snapshot& snap, float t) {
    const float vx = f.mover.vel.x;
    const float vy = f.mover.vel.y;
    const float facing = facing_of(f);
    Built b{KEY_POSES[REST]};
    switch (static_cast<Pose>(code)) {
        case Pose::Idle: b.joints = breathing(t); break;
        case Pose::Run: {
            const float speed = std::fabs(vx);
            b.joints = run_cycle(snap.run_distance, speed, zorv_core::roster::body(f.kind, f.size).stats.rush(speed));
            break;
        }
        case Pose::Crouch:
            b.joints = KEY_POSES[CROUCH];
            b.scale_x = 1.06f + 0.04f * scalars::min(f.mover.crouch, 0.4f) * std::sin(30.0f * t);
            b.scale_y = 0.94f;
            break;
        case Pose::Rise: {
            if (side == 1) {
                b.joints = KEY_POSES[TUCK];
                b.angle = std::fmod(18.0f * t, TAU);
            } else if (side == 3) {
                b.joints = KEY_POSES[TUCK];
                b.angle = std::fmod(-15.0f * t, TAU);
            } else {
                b.joints = air_blend(vy, t);
            }
            // A jump speed of −600 or faster gives the full stretch: 0.88 wide and 1.2 tall.
            const float m = scalars::min(0.2f, scalars::max(0.0f, -vy / 3000.0f));
            b.scale_x = 1.0f - 0.6f * m;
            b.scale_y = 1.0f + m;
            break;
        }
        case Pose::Fall: {
            b.joints = air_blend(vy, t);
            // The fall stretch caps at 8%, reached at a downward speed of 480.
            const float n = scalars::min(scalars::max(vy / 6000.0f, 0.0f), 0.08f);
            b.scale_x = 1.0f - 0.5f * n;
            b.scale_y = 1.0f + n;
            break;
        }
        case Pose::WallRun: {
            // The distance run is measured along the surface's tangent.
            const Point tangent = {-f.mover.normal.y, f.mover.normal.x};
            // The stride follows the fighter's position along the wall, signed by facing, and uses
            // a speed of at least 260.
            const float d = facing * (f.mover.pos.x * tangent.x + f.mover.pos.y * tangent.y);
            b.joints = run_cycle(d, scalars::max(std::hypot(vx, vy), 260.0f), 0.0f);
            b.joints[FAR_FOOT].x += 4.0f;
            b.joints[NEAR_FOOT].x += 4.0f;
            break;
        }
        case Pose::WallSlide:
            b.joints = KEY_POSES[WALL_SLIDE];
            b.joints[NEAR_HAND].y += 1.5f * std::sin(24.0f * t);
            b.flip = side % 2 == 1 ? facing : -facing;
            break;
        case Pose::Dash:
            b.joints = KEY_POSES[DASH];
            // Tilts to 0.6 of the angle of travel. The max keeps a near-zero horizontal speed from
            // dividing by zero.
            b.angle = 0.6f * scalars::signum(vx) * std::atan(vy / scalars::max(std::fabs(vx), 1.0f));
            b.scale_x = 1.2f;
            b.scale_y = 0.85f;
            break;
        case Pose::Pursue:
            b.joints = KEY_POSES[PURSUE];
            b.angle = scalars::signum(vx) * std::atan(vy / scalars::max(std::fabs(vx), 1.0f));
            b.scale_x = 1.24f;
            b.scale_y = 0.83f;
            break;
        case Pose::Teleport: {
            b.joints = KEY_POSES[TELEPORT];
            const float k = unit_clamp(f.teleport / 0.18f);
            b.scale_x = 1.0f - 0.6f * k;
            b.scale_y = 1.0f + 0.4f * k;
            break;
        }
        case Pose::Attack: {
            const std::optional<Swing> s = swing(f);
            const float p = s ? s->amount : 0.0f;
            if (s) b.joints = s->joints;
            b.angle = attack_angle(side, p, t);
            // Only a positive amount (strike or recovery) widens and flattens the body; a windup
            // keeps the base scale.
            b.scale_x = 1.0f + 0.06f * scalars::max(p, 0.0f);
            b.scale_y = 1.0f - 0.036f * scalars::max(p, 0.0f);
            break;
        }
        case Pose::Holding:
            b.joints = KEY_POSES[HOLDING];
            b.scale_x = 1.04f + 0.03f * std::sin(14.0f * t);
            b.scale_y = 0.97f - 0.03f * std::sin(14.0f * t);
            break;
        case Pose::Flutter: {
            // Kicking feet.
            b.joints = KEY_POSES[FLUTTER];
            const float s = 6.0f * std::sin(38.0f * t);
            b.joints[FAR_FOOT].x = -10.0f - s;
            b.joints[NEAR_FOOT].x = 9.0f + s;
            // Each knee lifts by 0.6 of its foot's inward swing.
            b.joints[FAR_KNEE].y = 23.0f - 0.6f * scalars::max(-s, 0.0f);
            b.joints[NEAR_KNEE].y = 21.0f - 0.6f * scalars::max(s, 0.0f);
            break;
        }
        case Pose::Charge: {
            b.joints = CHARGE_POSE;
            const float tremble = 0.6f * std::sin(60.0f * t);
            for (Point& j : b.joints) j.x += tremble;
            break;
        }
        case Pose::Block:
            b.joints = KEY_POSES[BLOCK];
            b.scale_x = 1.04f;
            b.scale_y = 0.97f;
            break;
        case Pose::Hurt:
            if (f.mover.state == MoveState::Ground) {
                b.joints = KEY_POSES[HURT_GROUND];
            } else {
                b.joints = KEY_POSES[TUMBLE];
                b.angle = 0.25f * std::sin(14.0f * t) - 0.4f;
            }
            break;
        case Pose::Bounce:
            b.joints = KEY_POSES[TUMBLE];
            b.scale_x = 1.3f;
            b.scale_y = 0.7f;
            break;
        case Pose::Crash:
            b.joints = KEY_POSES[CRASH];
            b.scale_x = 0.62f;
            b.scale_y = 1.08f;
            b.flip = side % 2 == 1 ? facing : -facing;
            break;
    }
    return b;
}

// Sinking into the landing crouch, the wobble after it and the squeeze of a
// turn.
void land_and_turn(Built& b, const Snapshot& snap) {
    const float since_landing = snap.since_landing;
    const float amplitude = snap.landing;
    const float crouch = 0.8f * amplitude * (1.0f - smoothstep(unit_clamp(since_landing / 0.22f)));
    b.joints = lerp(b.joints, LANDING_POSE, crouch);
    const float wobble = amplitude * std::exp(-8.0f * since_landing) * std::cos(24.0f * since_landing);
    const float squeeze = 1.0f - 0.3f * (1.0f - smoothstep(unit_clamp(snap.since_turn / 0.14f)));
    b.scale_x *= (1.0f + 0.22f * wobble) * squeeze;
    b.scale_y *= 1.0f - 0.22f * wobble;
}

// Being hit or stunned overrides everything else. Otherwise the pose code range decides, and the
// remaining codes are fierce only while heat is full or super time is left.
std::uint8_t expression_of(const Fighter& f, std::uint8_t code) {
    if (f.hit_flash > 0.0f || f.hit_stun > 0.0f) return HURT;
    if (code >= 7 && code <= 11) return FIERCE;
    if (code >= 12 && code <= 14) return STRAINED;
    if (code >= 15) return HURT;
    return f.heat >= 1.0f || f.super_time > 0.0f ? FIERCE : CALM;
}

}  // namespace

Rig rig(const Fighter& fighter, float time) {
    const Snapshot snapshot = motion::track(fighter, time);
    return pose_rig(fighter, snapshot, time);
}

Rig pose_rig(const Fighter& fighter, const Snapshot& snapshot, float t) {
    const auto [code, side] = fighter.pose();
    Built b = build_pose(fighter, code, side, snapshot, t);
    // Only codes up to Crouch get the landing crouch, wobble and turn squeeze.
    if (code <= static_cast<std::uint8_t>(Pose::Crouch)) land_and_turn(b, snapshot);

    Rig r;
    r.joints = b.joints;
    r.angle = b.angle;
    r.scale_x = b.scale_x;
    r.scale_y = b.scale_y;
    r.flip = b.flip;
    // mirror puts the gaze and the drape into the fighter's own facing, so a positive gaze.x means
    // the other fighter is in front.
    const float mirror = facing_of(fighter) * b.flip;

    // Gaze toward the other fighter, nodding the head toward it in the calm
    // poses.
    if (snapshot.other) {
        const float dx = (snapshot.other->x - fighter.mover.pos.x) * mirror;
        const float dy = snapshot.other->y - fighter.mover.pos.y;
        const float l = scalars::max(std::hypot(dx, dy), 1.0f);
        r.gaze = {dx / l, scalars::clamp(dy / l, -0.6f, 0.6f)};
    }
    const bool nods = code == 0 || code == 1 || code == 13 || code == 14;
    // The head nods only in codes 0, 1, 13 and 14, and only when the fighter faces the other.
    if (r.gaze.x > 0.0f && nods) r.joints[HEAD].y += 2.5f * r.gaze.y;

    // Shake is at full strength while hit_flash is at least 0.16 and fades linearly below that.
    const float s = unit_clamp(fighter.hit_flash / 0.16f);
    r.shake = {3.5f * std::sin(95.0f * t) * s, 1.5f * std::cos(71.0f * t) * s};
    r.blink = blink_at(static_cast<std::size_t>(fighter.kind), t);
    r.expression = expression_of(fighter, code);
    for (std::size_t i = 0; i < r.drape.size(); ++i) {
        r.drape[i] = {snapshot.drape[i].x * mirror, snapshot.drape[i].y};
    }
    return r;
}

// Returns nothing without an attack or for a kind past the tables. The swing starts from the
// ground or air rest row. Each phase length is floored at 0.001, which avoids dividing by zero for
// an empty phase.
std::optional<Swing> swing(const Fighter& fighter) {
    if (!fighter.attack) return std::nullopt;
    const auto& attack = *fighter.attack;
    const std::size_t kind = static_cast<std::size_t>(attack.kind);
    if (kind >= WINDUP_ROWS.size()) return std::nullopt;
    const auto timing = zorv_core::fight::attack::data(attack.kind, fighter.size);
    const float a = attack.time;
    const float w = timing.windup;
    const float c = timing.active;
    const Joints& rest = KEY_POSES[fighter.mover.state == MoveState::Ground ? REST : AIR_REST];
    Swing s;
    s.windup = KEY_POSES[WINDUP_ROWS[kind]];
    const Joints& strike = KEY_POSES[STRIKE_ROWS[kind]];
    switch (attack.phase()) {
        case zorv_core::fight::attack::PHASE_WINDUP: {
            const float u = unit_clamp(a / scalars::max(w, 0.001f));
            // An ease-out. With a windup of 0.2 and an attack time of 0.1, u = 0.5, g = 0.75 and
            // the amount is −0.3.
            const float g = 1.0f - (1.0f - u) * (1.0f - u);
            s.joints = lerp(rest, s.windup, g);
            s.amount = -0.4f * g;
            s.strike = 0.0f;
            break;
        }
        case zorv_core::fight::attack::PHASE_ACTIVE: {
            // Overshoots to 1.14 in the first 35 % of the strike, then settles.
            const float v = (a - w) / scalars::max(c, 0.001f);
            float g;
            if (v < 0.35f) {
                const float k = 1.0f - unit_clamp(v / 0.35f);
                g = 1.14f * (1.0f - k * k);
            } else {
                g = 1.0f + 0.14f * (1.0f - smoothstep(unit_clamp((v - 0.35f) / 0.65f)));
            }
            s.joints = lerp(s.windup, strike, g);
            s.amount = g;
            s.strike = 1.0f;
            break;
        }
        default: {
            // The strike is held for the first quarter of recovery, then eased to rest. The strike
            // flag falls to 0 by a third of the way through.
            const float v = unit_clamp((a - w - c) / scalars::max(timing.recovery, 0.001f));
            const float e = smoothstep(unit_clamp((v - 0.25f) / 0.75f));
            s.joints = lerp(strike, rest, e);
            s.amount = 1.0f - e;
            s.strike = scalars::max(1.0f - 3.0f * v, 0.0f);
            break;
        }
    }
    return s;
}

// One stride covers 64 units of distance, and the feet are half a stride apart. Each hand swings
// opposite to the foot on its own side, and a foot lifts only during the half of the stride where
// the sine is positive. The bob peaks four times per stride. At speed 480 and rush 0.35, s = 1, k
// = 0 and the lean is 9. Knees and elbows are solved with two_bone, using limits just under each
// pair of bones' total length.
Joints run_cycle(float distance, float speed, float rush) {
    const float f = distance / 64.0f * TAU;
    const float s = scalars::clamp(speed / 480.0f, 0.35f, 1.25f);
    const float k = unit_clamp((rush - 0.35f) / 0.65f);
    const float bob = 2.5f * s * std::fabs(std::cos(2.0f * f));
    const float lean = 5.0f * s + 4.0f + 9.0f * k;

    Joints j;
    j[HEAD] = {lean + 2.0f, -27.0f + 4.0f * k + 0.7f * bob};
    j[NECK] = {0.55f * lean, -6.0f + bob + 2.0f * k};
    j[HIP] = {0.0f, 13.0f + bob + 2.0f * k};
    const auto foot = [&](float q) {
        return Point{2.0f - 15.0f * s * std::cos(q), 37.0f - (6.0f * s + 8.0f) * scalars::max(std::sin(q), 0.0f)};
    };
    j[FAR_FOOT] = foot(f + PI);
    j[NEAR_FOOT] = foot(f);
    const Point shoulder = {j[NECK].x - 1.0f, j[NECK].y - 2.0f};
    const auto hand = [&](float q) {
        const float c = std::cos(q);
        return Point{shoulder.x + 2.0f - 11.0f * s * c,
                     shoulder.y + 13.0f - 6.0f * scalars::max(-c, 0.0f) - 3.0f * std::fabs(c)};
    };
    j[FAR_HAND] = hand(f);
    j[NEAR_HAND] = hand(f + PI);
    j[FAR_KNEE] = two_bone(j[HIP], j[FAR_FOOT], 12.5f, 11.5f, 23.999f, 1.0f);
    j[NEAR_KNEE] = two_bone(j[HIP], j[NEAR_FOOT], 12.5f, 11.5f, 23.999f, 1.0f);
    j[FAR_ELBOW] = two_bone(shoulder, j[FAR_HAND], 10.0f, 9.5f, 19.499f, -1.0f);
    j[NEAR_ELBOW] = two_bone(shoulder, j[NEAR_HAND], 10.0f, 9.5f, 19.499f, -1.0f);
    return j;
}

// A breathing rest pose with the blink of kind 0 and a fixed drape. Every other field keeps its
// default.
Rig portrait(float time) {
    Rig r;
    r.joints = breathing(time);
    r.blink = blink_at(0, time);
    r.drape = PORTRAIT_DRAPE;
    return r;
}

}  // namespace zorv_vector::render::rig
