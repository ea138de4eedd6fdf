/*
 * Keeps a per-thread table of motion records, one per fighter seat, that drive secondary
 * animation: a short position trail, a warp effect for long jumps, landing and turn timers, a
 * running stride distance and a spring-driven drape. track finds or creates the seat's record,
 * advances it to the given clock and returns a Snapshot that also carries the position of the
 * first other record in the table. trail reads the trail and any warp without advancing the
 * record. When the clock runs backwards or jumps by more than MAX_STEP, the record is rebuilt from
 * the fighter's current state. forget empties the table.
 */
#include "zorv_vector/render/rig/motion.hpp"

#include <cmath>

#include "scalars/consts.hpp"
#include "scalars/math.hpp"
#include "zorv_core/roster.hpp"

namespace zorv_vector::render::rig::motion {

namespace {

using scalars::consts::f32::PI;
using zorv_core::movement::MoveState;

// The table of the drawing thread.
thread_local std::vector<Motion> MOTIONS;

// The drape is integrated in fixed steps of this size, however far the clock moves.
constexpr float DRAPE_STEP = 1.0f / 120.0f;
// A new record runs this many drape steps, about 1.07 of clock time, so its drape starts already
// settled.
constexpr int PRE_ROLL_STEPS = 128;
// A clock step outside 0..MAX_STEP starts the record over.
constexpr float MAX_STEP = 0.25f;
// The trail takes one new point per step of this size, so 90 points per unit of clock time.
constexpr float TRAIL_STEP = 1.0f / 90.0f;
// A move longer than this in one advance is shown as a warp, not a run.
constexpr float WARP_DISTANCE = 60.0f;
constexpr float WARP_LIFE = 0.55f;
// This is 64 strides of 64 units each in run_cycle, so wrapping causes no visible jump in the
// stride.
constexpr float RUN_WRAP = 4096.0f;
constexpr float FLUTTER_RATE = 7.0f;
// This is 64 full turns, so the sine of flutter is unchanged when the value wraps.
constexpr float FLUTTER_WRAP = 128.0f * PI;

Point position_of(const Fighter& f) { return {f.mover.pos.x, f.mover.pos.y}; }
Point velocity_of(const Fighter& f) { return {f.mover.vel.x, f.mover.vel.y}; }
float facing_of(const Fighter& f) { return f.facing_right ? 1.0f : -1.0f; }
bool on_ground(const Fighter& f) { return f.mover.state == MoveState::Ground; }
// Records are keyed by seat, so fighters that report the same seat share one record.
std::uint64_t key_of(const Fighter& f) { return static_cast<std::uint64_t>(f.seat); }

Motion* find(std::uint64_t key) {
    for (Motion& m : MOTIONS) {
        if (m.key == key) return &m;
    }
    return nullptr;
}

}  // namespace

Motion::Motion(const Fighter& fighter, float t)
    : key(key_of(fighter)),
      velocity(velocity_of(fighter)),
      position(position_of(fighter)),
      time(t),
      facing(facing_of(fighter)),
      flutter(FLUTTER_RATE * t),
      grounded(on_ground(fighter)) {
    // Filling the trail with the current position means a new record draws no streak.
    trail.fill(position);
    for (int i = 0; i < PRE_ROLL_STEPS; ++i) step_drape(DRAPE_STEP);
}

void Motion::advance(const Fighter& fighter, float t) {
    float dt = t - time;
    // The negated test also treats a NaN step as out of range.
    if (!(dt >= 0.0f && dt <= MAX_STEP)) {
        *this = Motion(fighter, t);
        return;
    }
    time = t;
    const Point previous = position;
    position = position_of(fighter);

    // An existing warp ages before a new jump is checked. A new long jump therefore replaces the
    // old warp with age 0.
    if (warp) {
        warp->age += dt;
        if (warp->age >= WARP_LIFE) warp.reset();
    }
    if (std::hypot(position.x - previous.x, position.y - previous.y) > WARP_DISTANCE) {
        warp = Warp{previous, position, 0.0f};
        // After a jump the trail is filled with the new position, so no streak is drawn across the
        // jump.
        trail.fill(position);
        trail_clock = 0.0f;
    } else {
        trail_clock += dt;
        // A large step can shift in several points in one call. Each shift drops the oldest point
        // and appends the current position.
        while (trail_clock >= TRAIL_STEP) {
            trail_clock -= TRAIL_STEP;
            for (std::size_t i = 1; i < TRAIL_POINTS; ++i) trail[i - 1] = trail[i];
            trail[TRAIL_POINTS - 1] = position;
        }
    }

    // velocity still holds the previous call's value here. The peak fall is the largest downward
    // (positive y) speed seen across the jump, counting the previous velocity, the current one
    // and, on take-off, 0.
    const float vy = fighter.mover.vel.y;
    const bool ground_now = on_ground(fighter);
    if (grounded && !ground_now) {
        peak_fall = scalars::max(scalars::max(0.0f, vy), velocity.y);
    } else if (!grounded && !ground_now) {
        peak_fall = scalars::max(scalars::max(peak_fall, vy), velocity.y);
    } else if (!grounded && ground_now) {
        since_landing = 0.0f;
        // A peak fall of 550 gives a landing strength of 0.5. Falls below 275 still give 0.25.
        landing = scalars::clamp(peak_fall / 1100.0f, 0.25f, 1.0f);
    }
    grounded = ground_now;

    const float f = facing_of(fighter);
    if (f != facing) {
        facing = f;
        since_turn = 0.0f;
    }
    since_landing += dt;
    since_turn += dt;

    // The stride keeps its rhythm even while standing; only the run poses
    // read it.
    const float k = 1.5f * zorv_core::roster::move_row(fighter.kind).run;
    // k is 1.5 times the kind's run speed, from the roster. With a run speed of 200, k = 300, and
    // standing still still advances the stride at 0.7 · 300 = 210 per unit of time.
    const float pace = scalars::clamp(std::fabs(fighter.mover.vel.x) / k, 0.7f, 2.5f);
    run_distance = std::fmod(run_distance + pace * k * dt, RUN_WRAP);

    velocity = velocity_of(fighter);
    // The step is split into full drape steps plus one shorter remainder. For example, 0.02
    // becomes 1/120 twice and then 0.0033.
    while (dt > 0.0f) {
        const float h = scalars::min(dt, DRAPE_STEP);
        step_drape(h);
        dt -= h;
    }
}

// Each drape point is a damped spring pulled toward a target set by the current velocity, plus a
// flutter wave. Stiffness is 340/(i + 2), so points further out are softer, and damping is 11. The
// velocity is updated before the position. At speed 320 the wave amplitude is 1.9, and it is
// capped at 2.6 from speed 480 upward.
void Motion::step_drape(float h) {
    flutter = std::fmod(flutter + FLUTTER_RATE * h, FLUTTER_WRAP);
    const float vx = velocity.x;
    const float vy = velocity.y;
    const float amp = 1.4f * scalars::min(std::hypot(vx, vy) / 320.0f, 1.5f) + 0.5f;
    for (std::size_t i = 0; i < DRAPE_POINTS; ++i) {
        const float fi = static_cast<float>(i);
        const float w = (fi + 1.0f) / 4.0f;
        const float wave = amp * std::sin(flutter - 0.9f * fi);
        const float k = 340.0f / (fi + 2.0f);
        // Hangs back against the motion and lifts with speed.
        const float tx = scalars::clamp(-0.011f * vx * w, -12.0f * w, 12.0f * w) + 0.4f * w * wave;
        const float ty = scalars::clamp(-0.011f * vy * w, -7.8f * w, 3.6f * w) -
                         scalars::min(0.004f * std::fabs(vx) * w, 12.0f * w) + w * wave;
        Point& p = drape_position[i];
        Point& v = drape_velocity[i];
        v.x += ((tx - p.x) * k - 11.0f * v.x) * h;
        v.y += ((ty - p.y) * k - 11.0f * v.y) * h;
        p.x += v.x * h;
        p.y += v.y * h;
    }
}

Snapshot Motion::snapshot(std::optional<Point> other) const {
    return Snapshot{other, drape_position, since_landing, landing, since_turn, run_distance};
}

// The record's trail comes first, oldest point first, and the current position is appended last,
// so points.back() is the newest point.
Trail trail(const Motion& record) {
    Trail out;
    out.points.reserve(TRAIL_POINTS + 1);
    out.points.assign(record.trail.begin(), record.trail.end());
    out.points.push_back(record.position);
    out.warp = record.warp;
    return out;
}

Snapshot track(const Fighter& fighter, float time) {
    const std::uint64_t key = key_of(fighter);
    Motion* record = find(key);
    if (record) {
        record->advance(fighter, time);
    } else {
        // emplace_back can reallocate the table, so record is taken from the table only after the
        // insertion.
        MOTIONS.emplace_back(fighter, time);
        record = &MOTIONS.back();
    }
    std::optional<Point> other;
    // With more than two records, the other position comes from whichever record with a different
    // key is earliest in the table.
    for (const Motion& m : MOTIONS) {
        if (m.key != key) {
            other = m.position;
            break;
        }
    }
    return record->snapshot(other);
}

Trail trail(const Fighter& fighter) {
    const Motion* record = find(key_of(fighter));
    // A fighter with no record gets an empty Trail with no points and no warp.
    return record ? trail(*record) : Trail{};
}

void forget() { MOTIONS.clear(); }

const std::vector<Motion>& motions() { return MOTIONS; }

}  // namespace zorv_vector::render::rig::motion
