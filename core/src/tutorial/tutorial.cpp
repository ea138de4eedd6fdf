/*
 * Tracks progress through the lessons. update tests the current lesson against each observation
 * and builds hold time while the test passes. At the lesson's hold it reports completion and
 * starts a cheer of CHEER seconds. When the cheer runs out, the index advances and a started event
 * is reported. skip goes straight to the cheer, and confirm ends the tutorial only on the last
 * page. view gathers everything the screen shows.
 */
#include "zorv_core/tutorial.hpp"

#include "scalars/math.hpp"
#include "zorv_core/tutorial/bindings.hpp"

namespace zorv_core::tutorial {

Tutorial Tutorial::at(std::size_t position) {
  Tutorial t;
  t.index = position;
  return t;
}

Lesson Tutorial::lesson() const { return lesson::at(index); }

// Stage 1 while cheering, 0 during lessons and 2 on the last page.
std::uint8_t Tutorial::stage() const {
  if (cheer_time > 0.0f) return 1;
  return index < lesson::LAST_PAGE ? 0 : 2;
}

float Tutorial::progress() const {
  const Lesson l = lesson();
  // Only these lessons have a nonzero hold, so the other lessons never divide by zero here.
  if (l != lesson::MOVE && l != lesson::RUN && l != lesson::SLIDE_ONTO_WALL) return 0.0f;
  return scalars::clamp(hold_time / l.hold(), 0.0f, 1.0f);
}

std::optional<LessonEvent> Tutorial::update(const Observation& observation, float dt) {
  if (index >= lesson::LAST_PAGE) return std::nullopt;
  // While cheering, observations are ignored until the timer runs out.
  if (cheer_time > 0.0f) {
    cheer_time -= dt;
    if (cheer_time > 0.0f) return std::nullopt;
    index += 1;
    hold_time = 0.0f;
    cheer_time = 0.0f;
    armed = false;
    return LessonEvent::started(lesson());
  }
  const Lesson current = lesson();
  // A failed test restarts the hold and arms the lesson.
  if (!current.done_by(observation)) {
    hold_time = 0.0f;
    armed = true;
    return std::nullopt;
  }
  // A rule that already held when the lesson began must break once first.
  if (current.arms() && !armed) return std::nullopt;
  hold_time += dt;
  // At 60 steps a second, Run's 0.4 s hold needs about 24 passing steps in a row.
  if (hold_time >= current.hold()) {
    cheer_time = CHEER;
    return LessonEvent::completed(current);
  }
  return std::nullopt;
}

std::optional<LessonEvent> Tutorial::skip() {
  // Skipping during a cheer would restart it, so a skip is refused then.
  if (index >= lesson::LAST_PAGE || cheer_time > 0.0f) return std::nullopt;
  cheer_time = CHEER;
  return LessonEvent::completed(lesson());
}

std::optional<LessonEvent> Tutorial::confirm() {
  if (index < lesson::LAST_PAGE) return std::nullopt;
  return LessonEvent::ended();
}

View Tutorial::view(bool pad) const {
  View v;
  const Lesson current = lesson();
  for (const auto action : current.hints()) {
    v.hints.push_back(KeyHint{action, input::label(action), bindings::binding(action, pad)});
  }
  v.skip_keys = bindings::skip_binding(pad);
  v.back_keys = bindings::back_binding(pad);
  // Lists the lessons before the current one, capped at LESSON_COUNT.
  const std::size_t passed = scalars::min(index, lesson::LESSON_COUNT);
  for (std::size_t p = 0; p < passed; ++p) v.passed.push_back(lesson::at(p));
  v.title = current.title();
  v.text = current.text();
  v.index = index;
  v.total = lesson::LESSON_COUNT;
  v.progress = progress();
  v.cheer = scalars::clamp(cheer_time / CHEER, 0.0f, 1.0f);
  v.stage = stage();
  return v;
}

}  // namespace zorv_core::tutorial
