/*
 * Holds the constant table of per-attack hit geometry, knockback, timing and flags, plus each
 * character's forward special and launcher, behind bounds-checked lookups. Lengths and speeds are
 * entered as drawn at size 48 and divided by 48 at compile time, so callers multiply them by a
 * fighter's size, as data() does. Timings and damage are stored unscaled. make precomputes
 * active_end and total, which strike timing and ActiveAttack::phase compare against.
 */
#include "zorv_core/fight/attack.hpp"

#include <string>

#include "scalars/stop.hpp"

namespace zorv_core::fight::attack {

namespace {

using roster::CharacterKind;

// Lengths and speeds as drawn at size 48; stored divided by 48.
constexpr AttackRow make(float box_w, float box_h, float offset_x, float offset_y, float knock_x,
                         float knock_y, float lunge, float windup, float active, float recovery,
                         float damage, bool launcher, bool unblockable) {
  // Derives the two phase boundaries. For the Jab, active_end = 0.04 + 0.06 = 0.1 and total = 0.1
  // + 0.1 = 0.2, while box_w becomes 32 / 48 ≈ 0.667.
  AttackRow r;
  r.box_w = box_w / 48.0f;
  r.box_h = box_h / 48.0f;
  r.offset_x = offset_x / 48.0f;
  r.offset_y = offset_y / 48.0f;
  r.knock_x = knock_x / 48.0f;
  r.knock_y = knock_y / 48.0f;
  r.lunge = lunge / 48.0f;
  r.windup = windup;
  r.active = active;
  r.recovery = recovery;
  r.damage = damage;
  r.launcher = launcher;
  r.unblockable = unblockable;
  r.active_end = windup + active;
  r.total = r.active_end + recovery;
  return r;
}

// L and U are both true. Only their position in make's argument list decides whether a row is a
// launcher or unblockable.
constexpr bool L = true;   // launcher
constexpr bool U = true;   // unblockable
constexpr bool N = false;

// Rows are indexed by the AttackKind value, so their order must follow the enum. RisingSpin and
// Tollspur have zero windup and strike from their first moment.
constexpr AttackRow ROWS[ATTACK_KIND_COUNT] = {
    make(32, 28, 44, -6, 520, -260, 0, 0.04f, 0.06f, 0.1f, 1.0f, N, N),         // Jab
    make(32, 46, 30, -24, 140, -1050, 0, 0.08f, 0.08f, 0.24f, 2.0f, L, N),      // Uppercut
    make(44, 46, 46, -8, 1250, -380, 0, 0.3f, 0.09f, 0.55f, 4.0f, N, U),        // Hammer
    make(30, 30, 24, 10, 1150, -420, 1250, 0.22f, 0.2f, 0.4f, 3.5f, N, U),      // CoilDash
    make(30, 26, 46, -8, 1350, -320, 520, 0.28f, 0.1f, 0.5f, 4.0f, N, U),       // MechPunch
    make(36, 32, 40, 4, 560, -320, 0, 0.05f, 0.1f, 0.14f, 1.5f, N, N),          // AirKick
    make(34, 34, 22, 30, 160, 1500, 0, 0.1f, 0.08f, 0.22f, 2.5f, N, N),         // Spike
    make(32, 36, 4, -8, 220, -950, 0, 0.0f, 0.32f, 0.08f, 1.5f, L, N),          // RisingSpin
    make(30, 26, 26, 0, 900, -380, 0, 0.0f, 0.26f, 0.2f, 2.5f, N, U),           // Tollspur
    make(26, 34, 22, -18, 240, -1000, 320, 0.05f, 0.12f, 0.2f, 1.5f, L, N),     // FlashKick
    make(34, 28, 40, 2, 1300, -340, 420, 0.22f, 0.1f, 0.42f, 4.0f, N, U),       // SkarnKick
    make(30, 28, 30, 0, 800, -300, 0, 0.18f, 0.14f, 0.2f, 2.5f, N, U),          // SkarnControl
    make(64, 9, 92, -14, 0, 0, 0, 0.12f, 0.14f, 0.36f, 0.0f, N, U),             // Tongue
    make(34, 46, 32, -26, 220, -1150, 0, 0.14f, 0.1f, 0.34f, 3.5f, L, N),       // HeavyUppercut
    make(36, 36, 18, 4, 1300, -440, 720, 0.26f, 0.3f, 0.5f, 5.0f, N, U),        // SpinCharge
    make(58, 34, 0, -4, 420, -300, 0, 0.06f, 0.2f, 0.16f, 2.0f, N, N),          // CapeSpin
    make(34, 34, 26, 0, 1250, -420, 1000, 0.2f, 0.24f, 0.44f, 4.0f, N, U),      // Shoulder
    make(66, 50, 0, 0, 700, -420, 0, 0.06f, 0.3f, 0.14f, 3.0f, N, N),           // SpinHammer
};

// The second field of each Choice is the sound id that choose_attack plays.
struct KindChoices {
  Choice forward;
  Choice launcher;
};

// Indexed by the CharacterKind value in the same order as the roster.
constexpr KindChoices CHOICES[roster::KIND_COUNT] = {
    {{AttackKind::Hammer, 4}, {AttackKind::Uppercut, 2}},        // Dusko
    {{AttackKind::Hammer, 4}, {AttackKind::Uppercut, 2}},        // Pelton
    {{AttackKind::CoilDash, 6}, {AttackKind::FlashKick, 1}},     // Kestri
    {{AttackKind::SkarnKick, 7}, {AttackKind::Uppercut, 2}},     // Umbrak
    {{AttackKind::Tongue, 15}, {AttackKind::Uppercut, 2}},       // Tamble
    {{AttackKind::MechPunch, 7}, {AttackKind::Uppercut, 2}},     // Turbo Mecha Kestri
    {{AttackKind::SpinCharge, 6}, {AttackKind::HeavyUppercut, 2}},  // Gravok
    {{AttackKind::Shoulder, 7}, {AttackKind::Uppercut, 2}},      // Vorsk
};

const KindChoices& choices(CharacterKind kind) {
  const auto i = static_cast<std::size_t>(kind);
  // An index past the table is handed to scalars::stop with a message instead of being read.
  if (i >= roster::KIND_COUNT) scalars::stop("fighter kind out of range: " + std::to_string(i));
  return CHOICES[i];
}

}  // namespace

// Same guard as choices, for attack kinds.
const AttackRow& row(AttackKind kind) {
  const auto i = static_cast<std::size_t>(kind);
  if (i >= ATTACK_KIND_COUNT) scalars::stop("attack kind out of range: " + std::to_string(i));
  return ROWS[i];
}

// Scales lengths and speeds by size and leaves timings, damage and flags as stored. At size 48 the
// Jab's box_w is 32 again.
AttackData data(AttackKind kind, float size) {
  const AttackRow& r = row(kind);
  AttackData d;
  d.knock_x = r.knock_x * size;
  d.knock_y = r.knock_y * size;
  d.box_w = r.box_w * size;
  d.box_h = r.box_h * size;
  d.windup = r.windup;
  d.active = r.active;
  d.recovery = r.recovery;
  d.damage = r.damage;
  d.offset_x = r.offset_x * size;
  d.offset_y = r.offset_y * size;
  d.lunge = r.lunge * size;
  d.launcher = r.launcher;
  d.unblockable = r.unblockable;
  return d;
}

// The boundaries are half-open. A Jab at time 0.05 is active, at 0.15 is recovering, and at 0.2 is
// over.
std::uint8_t ActiveAttack::phase() const {
  const AttackRow& r = row(kind);
  if (time < r.windup) return PHASE_WINDUP;
  if (time < r.active_end) return PHASE_ACTIVE;
  if (time < r.total) return PHASE_RECOVERY;
  return PHASE_OVER;
}

Choice forward_special(CharacterKind kind) { return choices(kind).forward; }

Choice launcher(CharacterKind kind) { return choices(kind).launcher; }

}  // namespace zorv_core::fight::attack
