/*
 * Runs the game's music on a thread of its own. Spawning starts a detached thread that owns the
 * command receiver. run opens sound output, loads the recorded-music map and drives a State
 * through turns. In each turn, the State applies queued theme, intensity and volume commands, then
 * fades the current music out. Once that music is silent, it switches to the wanted theme, playing
 * a decoded recording when one is ready and generated music otherwise, and fades back in. The loop
 * ends when the command channel reports that it is disconnected.
 */
#include "zorv_core/audio/music.hpp"

#include <chrono>
#include <exception>
#include <iostream>
#include <ostream>
#include <system_error>
#include <thread>

#include "scalars/math.hpp"
#include "thread_name.hpp"

namespace zorv_core::audio::music {

namespace {

using Clock = std::chrono::steady_clock;
using library::MusicTheme;

// NaN maps to 0, and every other value is clamped into [0, 1].
float unit(float x) { return std::isnan(x) ? 0.0f : scalars::clamp(x, 0.0f, 1.0f); }

// Runs the body; an exception that escapes it is reported once.
void guarded(const std::function<void(Receiver&)>& body, Receiver& commands, std::ostream& errors) {
  try {
    body(commands);
  } catch (const std::exception& error) {
    errors << "Error: music thread stopped: " << error.what() << "\n";
  } catch (...) {
    errors << "Error: music thread stopped: unknown failure\n";
  }
}

}  // namespace

// One intensity drives two parameters. For example, 0.4 gives intensity 0.4 and calm 1 − 0.75 ×
// 0.4 = 0.7.
melodrix::track::player::song_player::Params intensity_params(float x) {
  const float held = unit(x);
  return {{"intensity", held}, {"calm", 1.0f - 0.75f * held}};
}

std::optional<MusicThread> MusicThread::spawn() { return spawn_with(run, std::cerr); }

// Returns nullopt if the thread cannot be started. release_thread_state runs on the music thread
// after the body, including when the body ended by throwing.
std::optional<MusicThread> MusicThread::spawn_with(std::function<void(Receiver&)> body, std::ostream& errors) {
  auto [sender, receiver] = scalars::channel::unbounded<Command>();
  try {
    // The receiver outlives the body, so senders learn that the thread has
    // ended only after any report of its failure.
    std::thread thread([body = std::move(body), receiver = std::move(receiver), &errors]() mutable {
      name_this_thread("zorv-music");
      guarded(body, receiver, errors);
      melodrix::system::release_thread_state();
    });
    thread.detach();
  } catch (const std::system_error&) {
    return std::nullopt;
  }
  return MusicThread(std::move(sender));
}

bool MusicThread::send(Command command) const { return sender_.send(command); }

State::State(melodrix::system::SoundSystem system, licensed::TrackMap map, std::ostream& errors)
    : system_(std::move(system)), loader_(std::move(map), errors), errors_(&errors) {}

State::~State() = default;

// A theme command only records the wish and starts decoding; the actual switch happens in update.
// Intensity is ignored while a recording plays, because recordings have no parameters. Volume is
// clamped into [0, 1].
void State::handle(const Command& command) {
  if (const auto* theme = std::get_if<Command::Theme>(&command.kind)) {
    wanted_ = theme->theme;
    // The recording starts decoding while the old music fades out.
    loader_.request(theme->theme);
  } else if (const auto* intensity = std::get_if<Command::Intensity>(&command.kind)) {
    if (licensed_) return;
    for (auto& [name, value] : intensity_params(intensity->value)) player_.params.insert_or_assign(name, value);
  } else if (const auto* volume = std::get_if<Command::Volume>(&command.kind)) {
    volume_ = unit(volume->value);
  }
}

void State::update(float dt) {
  // dt is clamped to [0, MAX_TURN_SECONDS], so one stalled turn cannot skip most of a fade, and
  // NaN counts as no time.
  dt = std::isnan(dt) ? 0.0f : scalars::clamp(dt, 0.0f, MAX_TURN_SECONDS);
  loader_.poll();
  if (wanted_ == current_) {
    fade_ = scalars::min(fade_ + dt / FADE_IN_SECONDS, 1.0f);
  } else {
    fade_ = scalars::max(fade_ - dt / FADE_OUT_SECONDS, 0.0f);
    // The switch happens when nothing is playing, or when the fade has reached zero. The negated
    // comparison also treats a NaN fade as silent.
    if (!current_ || !(fade_ > 0.0f)) {
      switch_theme();
      // A recording that just started ends the turn at gain 0.
      if (licensed_ && current_) return;
    }
  }
  apply_gain();
}

// Silences and drops both kinds of music before starting anything. While a recording decodes,
// current_ stays empty, so each update calls this again until the recording is ready or has
// failed.
void State::switch_theme() {
  player_.stop();
  release_licensed();
  fade_ = 0.0f;
  player_.set_master_volume(0.0f);
  current_.reset();
  if (!wanted_) return;
  const MusicTheme theme = *wanted_;
  loader_.request(theme);
  if (!loader_.wants_licensed(theme)) {
    start_synthesised(theme);
  } else if (auto pcm = loader_.ready(theme)) {
    start_licensed(std::move(pcm));
  } else if (loader_.is_loading(theme)) {
    // Nothing plays while the recording decodes; the next turn looks again.
  } else {
    start_synthesised(theme);
  }
}

// New controls start at gain 0, and fade_ is 0 after a switch, so the recording ramps in from
// silence.
void State::start_licensed(std::shared_ptr<const licensed::Pcm> pcm) {
  licensed_ = licensed::Controls::create(0.0f);
  system_.play(std::make_unique<licensed::LoopingSource>(std::move(pcm), licensed_));
  current_ = wanted_;
  licensed_->set_gain(volume_ * fade_);
}

// current_ is set even when the program fails to build or play, so the switch is not retried every
// turn. Master volume starts at 0 so that apply_gain can fade it in.
void State::start_synthesised(MusicTheme theme) {
  current_ = theme;
  auto program = library::program(theme);
  if (!program) {
    *errors_ << "Error: cannot play music '" << library::song(theme) << "': " << program.error().message() << "\n";
  } else if (auto played = player_.play(system_, std::move(*program)); !played) {
    *errors_ << "Error: cannot play music '" << library::song(theme) << "': " << played.error().message() << "\n";
  }
  player_.set_master_volume(0.0f);
}

// A recording only needs its gain set. The generated player is also advanced every turn, and an
// update error stops it.
void State::apply_gain() {
  const float gain = volume_ * fade_;
  if (licensed_) {
    licensed_->set_gain(gain);
    return;
  }
  player_.set_master_volume(gain);
  if (auto updated = player_.update(system_); !updated) {
    *errors_ << "Error: music update failed: " << updated.error().message() << "\n";
    player_.stop();
  }
}

// The source ramps down from its current gain and then ends itself. Dropping the controls here
// lets the next start create fresh ones.
void State::release_licensed() {
  if (!licensed_) return;
  licensed_->set_gain(0.0f);
  licensed_->stop();
  licensed_.reset();
}

// Unlike release_licensed, this keeps the controls and leaves current_ as it is, since the thread
// is about to end.
void State::finish() {
  player_.stop();
  if (licensed_) {
    licensed_->set_gain(0.0f);
    licensed_->stop();
  }
}

// Waiting at most TURN_WAIT_SECONDS for a command means a turn still runs at least that often
// without commands. Each turn's dt is measured on a steady clock.
void run_state(Receiver& commands, State& state) {
  Clock::time_point previous = Clock::now();
  const auto wait = std::chrono::duration<float>(TURN_WAIT_SECONDS);
  while (true) {
    auto command = commands.recv_timeout(wait);
    if (!command && command.error() == scalars::channel::RecvError::Disconnected) break;
    if (command) {
      state.handle(*command);
      // Whatever else is queued is handled in the same turn.
      while (auto more = commands.try_recv()) state.handle(*more);
    }
    const Clock::time_point now = Clock::now();
    state.update(std::chrono::duration<float>(now - previous).count());
    previous = now;
  }
  state.finish();
}

// Without sound output, this returns at once, and the thread ends with the receiver. Without a
// music folder, an empty map makes every theme generated.
void run(Receiver& commands) {
  melodrix::system::SoundSystem system;
  if (!system.has_output()) return;
  const std::optional<licensed::fs::path> folder = licensed::music_directory();
  licensed::TrackMap map = folder ? licensed::TrackMap::load(*folder, std::cerr) : licensed::TrackMap{};
  State state(std::move(system), std::move(map), std::cerr);
  run_state(commands, state);
}

}  // namespace zorv_core::audio::music
