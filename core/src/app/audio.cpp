#include <algorithm>

#include "scalars/math.hpp"
#include "scalars/text.hpp"
#include "zorv_core/app.hpp"
#include "zorv_core/arcade.hpp"
#include "zorv_core/audio/screens.hpp"

// The music and the timed screen sounds that follow each step.
namespace zorv_core::app {

namespace {

// The gag card's beats: the first lands at 0.1 s, then three more.
constexpr float GAG_FIRST = 0.1f;
constexpr std::array<float, 3> GAG_BEATS{1.15f, 3.02f, 4.02f};
// The intro's "go" after its "ready".
constexpr float INTRO_GO = 0.6f;

// True in the step whose time first reaches `at`.
bool crossed(float previous, float now, float at) { return previous < at && at <= now; }

}  // namespace

std::optional<world::AreaRef> App::arcade_area() const {
  if (!arcade_kind) return std::nullopt;
  return arcade::LADDER[std::min(arcade_stage, arcade::STAGE_COUNT - 1)].area_ref();
}

audio::library::MusicTheme App::music_theme(std::uint8_t look) const {
  const bool lost = !spectating() && winner != 0;
  return audio::screens::theme_for(phase, *this, look, lost);
}

void App::drive_audio(const SoundView& view) {
  audio.theme(music_theme(view.look));
  const bool climax = phase == Phase::Rush || phase == Phase::Knockout;
  audio.intensity(climax ? 1.0f : scalars::clamp(view.intensity, 0.0f, 1.0f));
  audio.listener_x = view.listener_x;

  if (phase == Phase::Gag) {
    const float p = heard.phase == Phase::Gag ? heard.phase_time : -1.0f;
    if (crossed(p, phase_time, GAG_FIRST)) sound(SOUND_GAG_FIRST);
    for (const float beat : GAG_BEATS) {
      if (crossed(p, phase_time, beat)) sound(SOUND_GAG_BEAT);
    }
  }

  if (phase == Phase::Intro) {
    const float e = COUNTDOWN - countdown;
    const float p = heard.phase == Phase::Intro ? COUNTDOWN - heard.countdown : -1.0f;
    if (crossed(p, e, 0.0f)) sound(SOUND_INTRO_READY);
    if (crossed(p, e, INTRO_GO)) sound(SOUND_INTRO_GO);
  }

  const std::size_t revealed = talk ? talk->reveal() : 0;
  if (phase == Phase::Talk && revealed > heard.revealed) {
    // The newest character blips on every second character, never on white
    // space.
    const auto chars = scalars::text::chars(talk->line.text);
    const char32_t newest = revealed - 1 < chars.size() ? chars[revealed - 1] : U' ';
    if (!scalars::text::is_white_space(newest) && revealed % 2 == 0) sound(SOUND_TALK_BLIP);
  }

  if (view.clashes > heard.clashes) sound(SOUND_CLASH_START);
  if (view.clashes < heard.clashes) sound(SOUND_CLASH_END);

  heard = Heard{revealed, view.clashes, phase_time, countdown, phase};
}

}  // namespace zorv_core::app
