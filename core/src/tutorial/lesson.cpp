/*
 * Holds the lesson table and the rules for finishing each lesson. A lesson id indexes ROWS for its
 * title, text and hint actions. done_by tests one observation field per id, and hold sets how many
 * seconds that test must keep passing. arms marks lessons whose test must fail once before it can
 * count. has_dummy and sparring tell the practice arena whether to provide a dummy and whether it
 * fights back. at and row_of clamp positions and ids to LAST_PAGE.
 */
#include "zorv_core/tutorial/lesson.hpp"

#include "scalars/math.hpp"
#include "zorv_core/movement.hpp"

namespace zorv_core::tutorial::lesson {

namespace {

using input::KeyAction;
using observe::Motion;
using observe::Observation;

constexpr KeyAction L = KeyAction::Left;
constexpr KeyAction R = KeyAction::Right;

constexpr std::array<KeyAction, 2> LEFT_RIGHT = {L, R};
constexpr std::array<KeyAction, 1> JUMP_ONLY = {KeyAction::Jump};
constexpr std::array<KeyAction, 2> DOWN_JUMP = {KeyAction::Down, KeyAction::Jump};
constexpr std::array<KeyAction, 3> DASH_AIM = {KeyAction::Dash, L, R};
constexpr std::array<KeyAction, 3> FLIP_AIM = {KeyAction::Flip, L, R};
constexpr std::array<KeyAction, 2> SLIDE_JUMP = {KeyAction::Slide, KeyAction::Jump};
constexpr std::array<KeyAction, 3> RUN_FLIP = {L, R, KeyAction::Flip};
constexpr std::array<KeyAction, 1> ATTACK_ONLY = {KeyAction::Attack};
constexpr std::array<KeyAction, 2> UP_ATTACK = {KeyAction::Up, KeyAction::Attack};
constexpr std::array<KeyAction, 3> SPIN = {KeyAction::Jump, KeyAction::Down, KeyAction::Attack};
constexpr std::array<KeyAction, 1> PURSUE_ONLY = {KeyAction::Pursue};
constexpr std::array<KeyAction, 2> ATTACK_SPECIAL = {KeyAction::Attack, KeyAction::Special};
constexpr std::array<KeyAction, 1> DEFEND_ONLY = {KeyAction::Defend};
constexpr std::array<KeyAction, 2> DEFEND_DASH = {KeyAction::Defend, KeyAction::Dash};

// The hints spans point at the namespace-level arrays above, which live for the whole program.
struct Row {
  std::string_view title;
  std::string_view text;
  std::span<const KeyAction> hints;
};

// The entry order must match the ids in done_by. The last page has no hints and no case in
// done_by, so it never completes by itself.
const std::array<Row, LESSON_COUNT> ROWS = {{
    {"Move", "Hold a direction to walk along the floor.", LEFT_RIGHT},
    {"Run", "Keep holding a direction: the longer you run, the faster you get.", LEFT_RIGHT},
    {"Jump", "Press Jump. Release it early for a short hop, hold it for a full jump.", JUMP_ONLY},
    {"High jump", "Crouch for half a second, then Jump to leap much higher.", DOWN_JUMP},
    {"Double jump", "Jump, then press Jump again in the air.", JUMP_ONLY},
    {"Dash", "Press Dash. Hold a direction to aim it; you get two dashes in the air.", DASH_AIM},
    {"Salto", "In the air, hold a direction and press Flip: a quarter turn that puts your feet to a wall.",
     FLIP_AIM},
    {"Slide onto a wall", "Jump at a wall and hold Slide while pushing against it.", SLIDE_JUMP},
    {"Wall-run",
     "Run at a wall, holding toward it: your speed carries you up. In the air, Flip toward it first.",
     RUN_FLIP},
    {"Wall jump", "Jump against a wall, or press Jump while clinging, to kick off it.", JUMP_ONLY},
    {"Drop through", "Stand on a thin platform, hold Down and press Jump to drop.", DOWN_JUMP},
    {"Attack", "Walk up to the training dummy and press Attack to strike it.", ATTACK_ONLY},
    {"Combo", "Press Attack three times in a row without a pause. The third hit is a launcher.", ATTACK_ONLY},
    {"Launcher", "Hold Up and press Attack to launch the dummy into the air.", UP_ATTACK},
    {"Spin hammer", "While rising, hold Down and press Attack: a full spin that hits both sides.", SPIN},
    {"Pursue", "Launch the dummy, then press Pursue to fly after it.", PURSUE_ONLY},
    {"Special", "Hold Attack and Special together, then let go to fire. Specials spend energy.", ATTACK_SPECIAL},
    {"Super", "With full energy, press Attack and Special together close to the dummy.", ATTACK_SPECIAL},
    {"Guard", "Hold Defend while the sparring partner swings to block the hit.", DEFEND_ONLY},
    {"Teleport", "Hold Defend and press Dash to warp behind your rival. It costs energy.", DEFEND_DASH},
    {"Local party",
     "Pick Local Party, then press any key or pad button to join. Confirm readies up, Special adds a CPU, "
     "Defend removes one, Dash hands your seat to a CPU. With only CPUs left you watch them fight: "
     "Left/Right sets the speed, Up the camera.",
     {}},
}};

// Ids past LAST_PAGE show the last page's row.
const Row& row_of(Lesson l) { return ROWS[scalars::min<std::size_t>(l.id, LAST_PAGE)]; }

// Observations carry the movement event as a byte code, so the rules compare codes, not enum
// values.
constexpr std::uint8_t event_code(movement::MoveEvent e) { return movement::code(e); }

}  // namespace

std::string_view Lesson::title() const { return row_of(*this).title; }
std::string_view Lesson::text() const { return row_of(*this).text; }
std::span<const KeyAction> Lesson::hints() const { return row_of(*this).hints; }

// Move and Slide onto a wall must hold for 0.25 s and Run for 0.4 s. With a hold of 0, a lesson is
// done on the first step its test passes.
float Lesson::hold() const {
  switch (id) {
    case 0:
    case 7:
      return 0.25f;
    case 1:
      return 0.4f;
    default:
      return 0.0f;
  }
}

// These are Move, Run, Slide onto a wall and Wall-run, whose states the player may already be in
// when the lesson starts.
bool Lesson::arms() const { return id == 0 || id == 1 || id == 7 || id == 8; }

bool Lesson::done_by(const Observation& o) const {
  using movement::MoveEvent;
  switch (id) {
    case 0: return o.motion == Motion::Running;
    // speed is measured in units of the fighter's run speed, so 1.2 means moving 20% faster than a
    // plain run.
    case 1: return o.motion == Motion::Running && o.speed >= 1.2f;
    case 2: return o.move_event == event_code(MoveEvent::Jump);
    case 3: return o.move_event == event_code(MoveEvent::HighJump);
    case 4: return o.move_event == event_code(MoveEvent::DoubleJump);
    case 5: return o.move_event == event_code(MoveEvent::Dash);
    case 6: return o.salto;
    case 7: return o.motion == Motion::Clinging;
    case 8: return o.motion == Motion::WallRunning;
    case 9: return o.move_event == event_code(MoveEvent::WallJump);
    case 10: return o.move_event == event_code(MoveEvent::DropThrough);
    // Any recorded hit kind passes, whatever the attack.
    case 11: return o.hit_kind != observe::NO_HIT;
    // Three hits counted in a row by the arena, each within a second of the last.
    case 12: return o.combo_hits >= 3;
    case 13: return o.launched;
    case 14: return o.spinning;
    case 15: return o.pursued;
    case 16: return o.fired;
    case 17: return o.super_started;
    case 18: return o.guarded;
    case 19: return o.warped;
    default: return false;
  }
}

// Every lesson from ATTACK to TELEPORT has a dummy except Spin hammer.
bool Lesson::has_dummy() const { return id >= ATTACK.id && id <= TELEPORT.id && id != SPIN_HAMMER.id; }

bool Lesson::sparring() const { return id == GUARD.id; }

// Positions past LAST_PAGE give the last page.
Lesson at(std::size_t position) { return ORDER[scalars::min(position, LAST_PAGE)]; }

}  // namespace zorv_core::tutorial::lesson
