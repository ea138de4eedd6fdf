/*
 * Tests the tutorial lesson runner and what feeds it. Observation::of turns a Fighter and the
 * Outcome of its update into an Observation, with motion_of picking one Motion by a fixed order of
 * checks. Tutorial::update then takes one Observation per step and may return a LessonEvent. Held
 * lessons 0, 1 and 7 first need a step that breaks their rule, and then the rule held for a time;
 * lesson 8 needs the break and one holding step. Other lessons complete on the first step their
 * rule holds. A completion starts a 0.9 s celebration, after which the next lesson starts. Skip,
 * confirm, progress, lesson texts and hints, key names and the display view are checked too, and
 * two tests drive a real Fighter with scripted intents.
 */
#include "zorv_core/tutorial.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/fighter_fixture.hpp"
#include "support/level_fixture.hpp"
#include "zorv_core/tutorial/bindings.hpp"
#include "zorv_core/tutorial/lesson.hpp"
#include "zorv_core/tutorial/observe.hpp"

namespace {

using fixture::DT;
using zorv_core::fight::attack::ActiveAttack;
using zorv_core::fight::attack::AttackKind;
using zorv_core::fight::fighter::Fighter;
using zorv_core::fight::fighter::FoeView;
using zorv_core::fight::fighter::Held;
using zorv_core::fight::fighter::Outcome;
using zorv_core::input::KeyAction;
using zorv_core::intent::Intent;
using zorv_core::movement::MoveEvent;
using zorv_core::movement::MoveState;
using zorv_core::roster::CharacterKind;
using zorv_core::tutorial::LessonEvent;
using zorv_core::tutorial::Tutorial;
using zorv_core::tutorial::lesson::Lesson;
using zorv_core::tutorial::observe::Motion;
using zorv_core::tutorial::observe::Observation;
namespace bindings = zorv_core::tutorial::bindings;
namespace lesson = zorv_core::tutorial::lesson;

// A step length that float sums hit exactly: 4 steps make 0.25 s.
constexpr float SIXTEENTH = 0.0625f;

// Sets only motion and speed; speed is a share of the run speed, as Observation::of reports it.
Observation with_motion(Motion m, float speed = 0.0f) {
  Observation o;
  o.motion = m;
  o.speed = speed;
  return o;
}

// Stores the event's code, the same form Observation::of copies from Outcome.
Observation with_event(MoveEvent e) {
  Observation o;
  o.move_event = zorv_core::movement::code(e);
  return o;
}

// ---- Motion and observation ----

Fighter standing_dusko() { return Fighter(CharacterKind::Dusko, 0, 100.0f, 200.0f, true, 48.0f); }

// motion_of returns the first check that matches, not the lowest Motion value. The cases show the
// order: stun, then guard, attack, dash, wall-run, cling, wall slide, rising and falling, crouch,
// and running from half the run speed up.
TEST(TutorialMotion, FirstMatchingCheckWinsNotTheLowestValue) {
  struct Case {
    const char* what;
    void (*set)(Fighter&);
    float speed;
    Motion expected;
  };
  const Case cases[] = {
      {"standing", [](Fighter&) {}, 0.0f, Motion::Standing},
      {"running at half the run speed", [](Fighter&) {}, 0.5f, Motion::Running},
      {"just below half", [](Fighter&) {}, 0.49f, Motion::Standing},
      {"crouching beats running", [](Fighter& f) { f.mover.crouch = 0.1f; }, 1.0f, Motion::Crouching},
      {"rising", [](Fighter& f) { f.mover.state = MoveState::Air; f.mover.vel.y = -1.0f; }, 0.0f, Motion::Rising},
      {"still in the air is falling", [](Fighter& f) { f.mover.state = MoveState::Air; }, 0.0f, Motion::Falling},
      {"wall slide beats rising",
       [](Fighter& f) {
         f.mover.state = MoveState::Air;
         f.mover.vel.y = -1.0f;
         f.mover.wall_slide = zorv_core::movement::SIDE_LEFT;
       },
       0.0f, Motion::WallSliding},
      {"clinging beats a wall slide",
       [](Fighter& f) {
         // On a surface with a wall side set and not running, the fighter reads as clinging.
         f.mover.state = MoveState::Surface;
         f.mover.wall_slide = zorv_core::movement::SIDE_LEFT;
       },
       0.0f, Motion::Clinging},
      {"wall-running", [](Fighter& f) { f.mover.state = MoveState::Surface; f.mover.running = true; }, 0.0f,
       Motion::WallRunning},
      {"dashing beats a wall-run (5 before 8)",
       [](Fighter& f) {
         f.mover.state = MoveState::Surface;
         f.mover.running = true;
         f.mover.dash_time = 0.1f;
       },
       0.0f, Motion::Dashing},
      {"attacking beats dashing",
       [](Fighter& f) {
         f.mover.dash_time = 0.1f;
         f.attack = ActiveAttack{};
       },
       1.0f, Motion::Attacking},
      {"guarding beats attacking",
       [](Fighter& f) {
         f.attack = ActiveAttack{};
         f.guarding = true;
       },
       0.0f, Motion::Guarding},
      {"hit stun beats guarding",
       [](Fighter& f) {
         f.guarding = true;
         f.hit_stun = 0.1f;
       },
       0.0f, Motion::Stunned},
      {"a crash stuns", [](Fighter& f) { f.crash = 0.1f; }, 0.0f, Motion::Stunned},
      {"being held stuns", [](Fighter& f) { f.held = Held{}; }, 0.0f, Motion::Stunned},
  };
  // Each case starts from a fresh standing fighter, so only that case's changes count.
  for (const Case& c : cases) {
    Fighter f = standing_dusko();
    c.set(f);
    EXPECT_EQ(zorv_core::tutorial::observe::motion_of(f, c.speed), c.expected) << c.what;
  }
}

TEST(TutorialObservation, OfTakesTheSurfaceSpeedAndTheStepOutcome) {
  Fighter f = standing_dusko();
  const float run = f.movement().run;
  // A quarter less than the run speed, to the left, reads as speed 0.75, a size relative to the
  // run speed.
  f.mover.vel = {-0.75f * run, 0.0f};
  Outcome out;
  out.move_event = 6;
  out.pursued = true;
  out.warped = true;
  Observation o = Observation::of(f, out);
  EXPECT_FLOAT_EQ(o.speed, 0.75f);
  EXPECT_EQ(o.motion, Motion::Running);
  EXPECT_EQ(o.move_event, 6);
  EXPECT_TRUE(o.pursued);
  EXPECT_TRUE(o.warped);
  // The practice's part stays empty.
  EXPECT_EQ(o.hit_kind, 255);
  EXPECT_EQ(o.combo_hits, 0u);
  EXPECT_FALSE(o.launched || o.fired || o.super_started || o.guarded);

  // Up a wall on the right: the speed runs along the wall.
  f.mover.state = MoveState::Surface;
  f.mover.running = true;
  // A normal pointing left means the wall is on the right; the speed is taken along the wall, here
  // 1.5 from the upward velocity.
  f.mover.normal = {-1.0f, 0.0f};
  f.mover.vel = {0.0f, -1.5f * run};
  o = Observation::of(f, Outcome{});
  EXPECT_FLOAT_EQ(o.speed, 1.5f);
  EXPECT_EQ(o.motion, Motion::WallRunning);
  // A default Outcome has no move event, reported as 255, the same empty value hit_kind has.
  EXPECT_EQ(o.move_event, 255);

  // In the air the speed is 0, whatever the velocity.
  f.mover.state = MoveState::Air;
  f.mover.running = false;
  f.mover.vel = {2.0f * run, 0.0f};
  EXPECT_EQ(Observation::of(f, Outcome{}).speed, 0.0f);

  // A salto counts while it turns; the spin hammer is the spinning attack.
  f.mover.spin = zorv_core::movement::Spin{0.0f, 1.0f, 0.0f, 0.3f, 0.29f};
  f.attack = ActiveAttack{0.0f, AttackKind::SpinHammer, false};
  o = Observation::of(f, Outcome{});
  EXPECT_TRUE(o.salto);
  EXPECT_TRUE(o.spinning);
  // Once elapsed reaches 0.3 the spin no longer counts as a salto, and a plain Hammer is not the
  // spinning attack.
  f.mover.spin->elapsed = 0.3f;
  f.attack->kind = AttackKind::Hammer;
  o = Observation::of(f, Outcome{});
  EXPECT_FALSE(o.salto);
  EXPECT_FALSE(o.spinning);
}

// ---- The lesson runner ----

// Runs `steps` updates with one observation; the events they report.
std::vector<LessonEvent> feed(Tutorial& t, const Observation& o, int steps, float dt = SIXTEENTH) {
  std::vector<LessonEvent> events;
  for (int i = 0; i < steps; ++i) {
    if (auto e = t.update(o, dt)) events.push_back(*e);
  }
  return events;
}

TEST(TutorialRunner, ArmedLessonsNeedABreakThenTheirHold) {
  struct Case {
    std::size_t position;
    Observation holds;
    Observation breaks;
    int hold_steps;  // steps of 1/16 s until the hold is reached
  };
  const Case cases[] = {
      {0, with_motion(Motion::Running, 0.5f), with_motion(Motion::Standing), 4},    // 0.25 s
      {1, with_motion(Motion::Running, 1.2f), with_motion(Motion::Running, 1.1f), 7},  // 0.4 s: 6/16 < 0.4 <= 7/16
      {7, with_motion(Motion::Clinging), with_motion(Motion::WallRunning), 4},     // 0.25 s
      {8, with_motion(Motion::WallRunning), with_motion(Motion::Clinging), 1},     // no hold
  };
  for (const Case& c : cases) {
    Tutorial t = Tutorial::at(c.position);
    // The rule holds from the start: nothing, however long.
    EXPECT_TRUE(feed(t, c.holds, 40).empty()) << c.position;
    EXPECT_EQ(t.hold_time, 0.0f);
    // One break arms it; then the hold counts from the next step.
    EXPECT_TRUE(feed(t, c.breaks, 1).empty());
    EXPECT_TRUE(feed(t, c.holds, c.hold_steps - 1).empty()) << c.position;
    const auto done = t.update(c.holds, SIXTEENTH);
    ASSERT_TRUE(done) << c.position;
    EXPECT_EQ(*done, LessonEvent::completed(Lesson{static_cast<std::uint8_t>(c.position)}));
    // stage() reads 1 while the celebration after a completion runs.
    EXPECT_EQ(t.stage(), 1);
  }
}

TEST(TutorialRunner, OneBrokenStepRestartsTheHold) {
  Tutorial t = Tutorial::at(1);
  const Observation fast = with_motion(Motion::Running, 1.3f);
  feed(t, with_motion(Motion::Standing), 1);
  EXPECT_TRUE(feed(t, fast, 6).empty());
  // Six steps hold 0.375 s of the 0.4 s Run needs, so progress is 0.9375.
  EXPECT_FLOAT_EQ(t.progress(), 0.375f / 0.4f);
  // The falling step resets hold_time. It also counts as a break, so the lesson stays armed, and
  // seven fast steps finish it with no further break.
  feed(t, with_motion(Motion::Falling), 1);
  EXPECT_EQ(t.hold_time, 0.0f);
  EXPECT_EQ(t.progress(), 0.0f);
  EXPECT_TRUE(feed(t, fast, 6).empty());
  EXPECT_EQ(feed(t, fast, 1).size(), 1u);
}

TEST(TutorialRunner, OtherLessonsCompleteOnTheFirstStepTheirRuleHolds) {
  struct Case {
    std::size_t position;
    Observation done;
  };
  // Builds an observation with one bool member set, chosen by a pointer to member.
  auto flag = [](bool Observation::*field) {
    Observation o;
    o.*field = true;
    return o;
  };
  Observation hit;
  hit.hit_kind = static_cast<std::uint8_t>(AttackKind::Jab);
  Observation combo;
  combo.combo_hits = 3;
  const Case cases[] = {
      {2, with_event(MoveEvent::Jump)},       {3, with_event(MoveEvent::HighJump)},
      {4, with_event(MoveEvent::DoubleJump)}, {5, with_event(MoveEvent::Dash)},
      {6, flag(&Observation::salto)},         {9, with_event(MoveEvent::WallJump)},
      {10, with_event(MoveEvent::DropThrough)}, {11, hit},
      {12, combo},                            {13, flag(&Observation::launched)},
      {14, flag(&Observation::spinning)},     {15, flag(&Observation::pursued)},
      {16, flag(&Observation::fired)},        {17, flag(&Observation::super_started)},
      {18, flag(&Observation::guarded)},      {19, flag(&Observation::warped)},
  };
  for (const Case& c : cases) {
    Tutorial t = Tutorial::at(c.position);
    const auto e = t.update(c.done, DT);
    ASSERT_TRUE(e) << c.position;
    EXPECT_EQ(e->kind, LessonEvent::Kind::Completed);
    EXPECT_EQ(e->lesson.id, c.position);
    // No other lesson's rule passes it.
    for (const Case& other : cases) {
      if (other.position == c.position) continue;
      Tutorial u = Tutorial::at(c.position);
      EXPECT_FALSE(u.update(other.done, DT)) << c.position << " by the rule of " << other.position;
    }
  }
  // Near misses.
  combo.combo_hits = 2;
  EXPECT_FALSE(lesson::COMBO.done_by(combo));
  for (const auto l : {lesson::JUMP, lesson::HIGH_JUMP, lesson::DOUBLE_JUMP, lesson::WALL_JUMP}) {
    // A back jump passes none of the jump lessons.
    EXPECT_FALSE(l.done_by(with_event(MoveEvent::BackJump))) << int(l.id);
  }
  Observation everything = hit;
  everything.combo_hits = 99;
  everything.motion = Motion::Running;
  everything.speed = 9.0f;
  for (bool Observation::*f : {&Observation::launched, &Observation::pursued, &Observation::fired,
                               &Observation::super_started, &Observation::guarded, &Observation::warped,
                               &Observation::salto, &Observation::spinning}) {
    everything.*f = true;
  }
  // No observation completes LOCAL_PARTY, even one with every flag set and a fast run.
  EXPECT_FALSE(lesson::LOCAL_PARTY.done_by(everything));
}

TEST(TutorialRunner, CelebrationThenTheNextLessonStartsUnarmed) {
  Tutorial t = Tutorial::at(2);
  const Observation jump = with_event(MoveEvent::Jump);
  // The completing step starts the celebration, and index stays at 2 until it ends.
  ASSERT_TRUE(t.update(jump, SIXTEENTH));
  // 0.9 s: 14 steps of 1/16 leave 0.025 s, the 15th ends it.
  EXPECT_TRUE(feed(t, jump, 14).empty());
  EXPECT_EQ(t.index, 2u);
  EXPECT_EQ(t.stage(), 1);
  EXPECT_EQ(t.update(jump, SIXTEENTH), LessonEvent::started(lesson::HIGH_JUMP));
  // After the celebration the runner equals a fresh Tutorial::at(3), so the new lesson starts
  // unarmed with no hold time.
  EXPECT_EQ(t, Tutorial::at(3));
}

TEST(TutorialRunner, SkipAndConfirmOnlyWhereTheyApply) {
  Tutorial t = Tutorial::at(4);
  // Confirm does nothing in an ordinary lesson.
  EXPECT_FALSE(t.confirm());
  EXPECT_EQ(t.skip(), LessonEvent::completed(lesson::DOUBLE_JUMP));
  // Skipping counts as a completion and starts the same 0.9 s celebration.
  EXPECT_FLOAT_EQ(t.cheer_time, 0.9f);
  EXPECT_FALSE(t.skip());  // during the celebration

  t = Tutorial::at(19);
  ASSERT_TRUE(t.skip());
  // Twenty steps of 1/16 s, 1.25 s, outlast the celebration; the only event is the start of
  // LOCAL_PARTY, at stage 2.
  const auto events = feed(t, Observation{}, 20);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], LessonEvent::started(lesson::LOCAL_PARTY));
  EXPECT_EQ(t.stage(), 2);
  EXPECT_FALSE(t.skip());
  EXPECT_TRUE(feed(t, with_motion(Motion::Running, 5.0f), 100).empty());
  // In LOCAL_PARTY only confirm ends the tutorial. It returns ended, and index stays at 20, the
  // last lesson.
  EXPECT_EQ(t.confirm(), LessonEvent::ended());
  EXPECT_EQ(t.index, 20u);
}

TEST(TutorialRunner, ProgressOnlyForTheHeldLessons) {
  for (std::size_t p = 0; p < lesson::LESSON_COUNT; ++p) {
    Tutorial t = Tutorial::at(p);
    t.hold_time = 0.1f;
    // Lessons 0 and 7 hold for 0.25 s, so 0.1 s is 0.4 of it; lesson 1 holds for 0.4 s, so 0.25.
    // Lesson 8 and the rest report 0, and progress is clamped at 1.
    const float expected = p == 0 || p == 7 ? 0.4f : p == 1 ? 0.25f : 0.0f;
    EXPECT_FLOAT_EQ(t.progress(), expected) << p;
    t.hold_time = 5.0f;
    EXPECT_EQ(t.progress(), expected > 0.0f ? 1.0f : 0.0f) << p;
  }
}

// ---- Driving a real fighter with scripted intents ----

// A floor on row 11 and, from column 40 on, a wall up to the top.
zorv_core::level::Level run_and_wall() {
  std::vector<std::string> rows;
  // Eleven rows of 40 open cells and 4 wall cells, then a solid row 44 wide; rows are joined
  // without a trailing newline.
  for (int r = 0; r < 11; ++r) rows.push_back(std::string(40, '.') + "####");
  rows.push_back(std::string(44, '#'));
  std::string text;
  for (const auto& row : rows) text += (text.empty() ? "" : "\n") + row;
  return zorv_core::level::Level::parse(text, fixture::TILE);
}

// A Dusko on its own level with its own event sink and projectiles, stepped by DT against a foe
// far away.
struct Player {
  zorv_core::level::Level level = run_and_wall();
  zorv_core::fight::event::Sink events;
  std::vector<zorv_core::fight::projectile::Projectile> projectiles;
  Fighter fighter;
  // No rival anywhere near.
  FoeView foe{{-10000.0f, -10000.0f}, 10.0f, 10.0f, false};

  // Starts 3.5 tiles from the left, 11 tiles down, the top of the floor row.
  Player() : fighter(CharacterKind::Dusko, 0, 3.5f * fixture::TILE, 11.0f * fixture::TILE, true, fixture::TILE) {}

  Observation step(const Intent& intent) {
    // The sink is cleared so it holds only this step's events.
    events.clear();
    zorv_core::fight::fighter::Context context{level, events, projectiles};
    const Outcome out = fighter.update(DT, intent, foe, context);
    return Observation::of(fighter, out);
  }
};

Intent hold_right(bool slide = false) {
  Intent i;
  i.axis = 1.0f;
  i.slide = slide;
  return i;
}

TEST(TutorialWithFighter, RunningFromTheStartOfMovePassesOnlyAfterAStop) {
  Player p;
  // The fighter already moves at 700, so it reads as Running from the first step.
  p.fighter.mover.vel.x = 700.0f;  // already running when the lesson begins
  Tutorial t = Tutorial::at(0);
  for (int i = 0; i < 40; ++i) {
    const Observation o = p.step(hold_right());
    ASSERT_EQ(o.motion, Motion::Running) << i;
    // Forty running steps never complete lesson 0, because nothing has broken the run yet.
    ASSERT_FALSE(t.update(o, DT)) << i;
  }
  // Let go until the fighter slows below half its run speed.
  int stop_steps = 0;
  for (; stop_steps < 60; ++stop_steps) {
    const Observation o = p.step(Intent{});
    EXPECT_FALSE(t.update(o, DT));
    // The first step that is not Running is the break that arms the lesson.
    if (o.motion != Motion::Running) break;
  }
  ASSERT_TRUE(t.armed);
  // Hold again: done after 0.25 s of running without a break.
  int running = 0;
  std::optional<LessonEvent> done;
  for (int i = 0; i < 120 && !done; ++i) {
    const Observation o = p.step(hold_right());
    // Counts consecutive running steps, restarting at 0 on any other motion.
    running = o.motion == Motion::Running ? running + 1 : 0;
    done = t.update(o, DT);
  }
  ASSERT_TRUE(done);
  EXPECT_EQ(done->lesson, lesson::MOVE);
  // The lesson completes on the step that reaches 0.25 s: 15 steps of a sixtieth, while 14 fall
  // short.
  EXPECT_GE(static_cast<float>(running) * DT, 0.25f - 1e-5f);
  EXPECT_LT(static_cast<float>(running - 1) * DT, 0.25f);
}

TEST(TutorialWithFighter, WallRunAndClingOnlyCountWhenTheyStartWithinTheLesson) {
  Player p;
  // A fast start carries the fighter to the wall at column 40 soon.
  p.fighter.mover.vel.x = 900.0f;
  // Begun on the ground: armed at once.
  Tutorial wall_run = Tutorial::at(8);
  Tutorial cling = Tutorial::at(7);
  std::optional<Tutorial> cling_late;  // begun while already clinging
  std::optional<LessonEvent> wall_run_done;
  std::optional<LessonEvent> cling_done;
  int clinging = 0;
  for (int i = 0; i < 200 && !cling_done; ++i) {
    // Holding right with slide takes the fighter up the wall and then onto it.
    const Observation o = p.step(hold_right(true));
    if (!wall_run_done) {
      wall_run_done = wall_run.update(o, DT);
      // Completed in the very first step of the wall-run.
      EXPECT_EQ(wall_run_done.has_value(), o.motion == Motion::WallRunning) << i;
    }
    if (o.motion == Motion::Clinging) {
      ++clinging;
      // The late runner is created on the first clinging step, when the rule already holds, so no
      // break ever arms it.
      if (!cling_late) cling_late = Tutorial::at(7);
    }
    // The late runner sees the same clinging steps as the armed one, which
    // completes on the last of them; unarmed, it stays silent.
    if (cling_late) {
      EXPECT_FALSE(cling_late->update(o, DT)) << i;
    }
    cling_done = cling.update(o, DT);
  }
  ASSERT_TRUE(wall_run_done);
  EXPECT_EQ(wall_run_done->lesson, lesson::WALL_RUN);
  ASSERT_TRUE(cling_done);
  EXPECT_EQ(cling_done->lesson, lesson::SLIDE_ONTO_WALL);
  // Cling completes after 0.25 s of clinging steps, 15 at a sixtieth each.
  EXPECT_GE(static_cast<float>(clinging) * DT, 0.25f - 1e-5f);
  EXPECT_LT(static_cast<float>(clinging - 1) * DT, 0.25f);
}

// ---- Texts, hints and key names ----

TEST(TutorialLessons, TitlesHintsAndTheDummy) {
  const char* titles[] = {"Move", "Run", "Jump", "High jump", "Double jump", "Dash", "Salto",
                          "Slide onto a wall", "Wall-run", "Wall jump", "Drop through", "Attack", "Combo",
                          "Launcher", "Spin hammer", "Pursue", "Special", "Super", "Guard", "Teleport",
                          "Local party"};
  for (std::size_t p = 0; p < lesson::LESSON_COUNT; ++p) {
    EXPECT_EQ(lesson::at(p).title(), titles[p]);
    EXPECT_EQ(lesson::at(p).id, p);
    // The dummy stands in the lessons from Attack to Teleport, except Spin
    // hammer; only in Guard does it fight back.
    const bool dummy = p >= 11 && p <= 19 && p != 14;
    EXPECT_EQ(lesson::at(p).has_dummy(), dummy) << p;
    EXPECT_EQ(lesson::at(p).sparring(), p == 18) << p;
  }
  // An index past the end gives the last lesson.
  EXPECT_EQ(lesson::at(99), lesson::LOCAL_PARTY);
  EXPECT_EQ(lesson::WALL_RUN.text(),
            "Run at a wall, holding toward it: your speed carries you up. In the air, Flip toward it first.");
  EXPECT_EQ(lesson::LOCAL_PARTY.text(),
            "Pick Local Party, then press any key or pad button to join. Confirm readies up, Special adds a "
            "CPU, Defend removes one, Dash hands your seat to a CPU. With only CPUs left you watch them fight: "
            "Left/Right sets the speed, Up the camera.");
  EXPECT_TRUE(lesson::LOCAL_PARTY.hints().empty());
  const auto spin = lesson::SPIN_HAMMER.hints();
  // Spin hammer lists its keys in the order Jump, Down, Attack.
  ASSERT_EQ(spin.size(), 3u);
  EXPECT_EQ(spin[0], KeyAction::Jump);
  EXPECT_EQ(spin[1], KeyAction::Down);
  EXPECT_EQ(spin[2], KeyAction::Attack);
}

TEST(TutorialBindings, KeyTextsOfEveryAction) {
  struct Case {
    KeyAction action;
    const char* keyboard;
    const char* pad;
  };
  const Case cases[] = {
      {KeyAction::Left, "A / Left", "Stick Left / D-pad Left"},
      {KeyAction::Right, "D / Right", "Stick Right / D-pad Right"},
      {KeyAction::Up, "W / Up", "Stick Up / D-pad Up"},
      {KeyAction::Down, "S / Down", "Stick Down / D-pad Down"},
      {KeyAction::Jump, "Space", "South"},
      {KeyAction::Attack, "J", "West"},
      {KeyAction::Special, "K / Z", "North"},
      {KeyAction::Defend, "Shift / I", "Right Shoulder"},
      {KeyAction::Dash, "L", "East"},
      {KeyAction::Slide, "Ctrl / C", "Right Trigger"},
      {KeyAction::Pursue, "U", "Left Shoulder"},
      {KeyAction::Flip, "T", "Left Trigger"},
      {KeyAction::Confirm, "Enter", ""},
      {KeyAction::Back, "Esc", "Start"},
      {KeyAction::Mute, "M", ""},
      {KeyAction::Map, "Tab", "Select"},
  };
  for (const Case& c : cases) {
    // false asks for the keyboard text and true for the pad; an empty pad text means the action
    // has none.
    EXPECT_EQ(bindings::binding(c.action, false), c.keyboard) << int(c.action);
    EXPECT_EQ(bindings::binding(c.action, true), c.pad) << int(c.action);
  }
  EXPECT_EQ(bindings::skip_binding(false), "Tab");
  EXPECT_EQ(bindings::back_binding(true), "Start");

  using control_scheme::key::Key;
  struct Name {
    Key key;
    const char* name;
  };
  // Letter keys drop their prefix, digits keep theirs, NumpadEnter and ControlRight share the
  // names Enter and Ctrl, and arrows and Escape use short names.
  const Name names[] = {
      {Key::KeyZ, "Z"},        {Key::Digit1, "Digit1"},     {Key::Space, "Space"},
      {Key::NumpadEnter, "Enter"}, {Key::ControlRight, "Ctrl"}, {Key::ArrowUp, "Up"},
      {Key::Escape, "Esc"},    {Key::KeyA, "A"},            {Key::F1, "F1"},
  };
  for (const Name& n : names) EXPECT_EQ(bindings::key_name(n.key), n.name);
}

TEST(TutorialView, ShowsTheCurrentLessonItsKeysAndThePassedOnes) {
  Tutorial t = Tutorial::at(5);
  // A cheer_time of 0.45 s is half of the 0.9 s celebration, shown as cheer 0.5.
  t.cheer_time = 0.45f;
  const auto v = t.view(false);
  EXPECT_EQ(v.title, "Dash");
  EXPECT_EQ(v.text, "Press Dash. Hold a direction to aim it; you get two dashes in the air.");
  ASSERT_EQ(v.hints.size(), 3u);
  EXPECT_EQ(v.hints[0].action, KeyAction::Dash);
  EXPECT_EQ(v.hints[0].label, "Dash");
  EXPECT_EQ(v.hints[0].keys, "L");
  EXPECT_EQ(v.hints[1].keys, "A / Left");
  EXPECT_EQ(v.skip_keys, "Tab");
  EXPECT_EQ(v.back_keys, "Esc");
  // passed lists the lessons before the current index in order: 5 at index 5, ending with Double
  // jump.
  ASSERT_EQ(v.passed.size(), 5u);
  EXPECT_EQ(v.passed[4], lesson::DOUBLE_JUMP);
  EXPECT_EQ(v.index, 5u);
  EXPECT_EQ(v.total, 21u);
  EXPECT_FLOAT_EQ(v.cheer, 0.5f);
  EXPECT_EQ(v.stage, 1);

  // The pad view swaps in pad names for the hints, skip and back.
  const auto pad = t.view(true);
  EXPECT_EQ(pad.hints[0].keys, "East");
  EXPECT_EQ(pad.skip_keys, "Select");
  EXPECT_EQ(pad.back_keys, "Start");

  EXPECT_TRUE(Tutorial::at(0).view(false).passed.empty());
  const auto last = Tutorial::at(20).view(false);
  // At the last lesson all 20 earlier ones are passed, stage is 2, and there are no hints.
  ASSERT_EQ(last.passed.size(), 20u);
  EXPECT_EQ(last.passed.back(), lesson::TELEPORT);
  EXPECT_EQ(last.stage, 2);
  EXPECT_TRUE(last.hints.empty());
}

}  // namespace
