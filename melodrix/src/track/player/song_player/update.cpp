// The player's control turn: live parameters, positioned jumps, and the
// gapless hand-over to the next song.
#include <exception>
#include <thread>
#include <utility>

#include "melodrix/track/multisong/checks.hpp"
#include "melodrix/track/player/bank.hpp"
#include "melodrix/track/player/flatten.hpp"
#include "melodrix/track/player/song_player.hpp"
#include "melodrix/track/player/song_render.hpp"
#include "scalars/math.hpp"

#include "tempo.hpp"

namespace melodrix::track::player::song_player {

namespace {

// How long before a song's end its follower is chosen and rendered.
constexpr Duration LOOKAHEAD = Duration::from_millis(500);

// Uses the same lookup order as eval_volume_binding: values, then defaults, then 0.
float param_value(std::string_view name, const Params& values, const Params& defaults) {
  if (auto found = values.find(std::string(name)); found != values.end()) return found->second;
  if (auto fallback = defaults.find(std::string(name)); fallback != defaults.end()) return fallback->second;
  return 0.0f;
}

// Must match the loop test in enter_song, so that a follower loops exactly as an entered song
// does.
bool loops_by_itself(const multisong::Song& song, std::string_view name, float length) {
  if (song.jumps.size() != 1) return false;
  const multisong::Jump& jump = song.jumps.front();
  return !jump.condition && std::holds_alternative<multisong::JumpTempo::Keep>(jump.tempo.kind) &&
         jump.skip < length && jump.target == name;
}

Duration add(Duration a, Duration b) {
  // Carries nanosecond overflow into the seconds: 1.7 s plus 0.5 s gives 2 s and 1.2e9 ns, which
  // becomes 2.2 s. Both inputs are expected to hold nanos below 1e9.
  Duration sum{a.seconds + b.seconds, a.nanos + b.nanos};
  if (sum.nanos >= 1'000'000'000u) {
    sum.nanos -= 1'000'000'000u;
    sum.seconds += 1;
  }
  return sum;
}

// Renders the target's layers for the preparation thread.
NextSong::RenderResult render_next_song(const std::string& target, std::optional<float> tempo_override,
                                        const Params& values, const std::optional<std::filesystem::path>& base_dir,
                                        const multisong::TrackDocument& document, bool honour_mute_solo) {
  // Resolves the target from scratch on the thread, using only its own arguments and the shared
  // document.
  const multisong::Song* song = multisong::resolve_song(document.sections, target);
  if (song == nullptr) return std::unexpected(PlayerError{PlayerError::UnknownSong{target}});
  const DocumentBank bank(document);
  auto resolved = resolve_song_layers(bank, target);
  if (!resolved) return std::unexpected(std::move(resolved.error()));
  const float length = song_length(bank, *song, resolved->layers);
  const song::Tempo tempo = tempo::effective(*song, tempo_override, length);
  const Params effective = effective_params(song->params, values);
  return render_layers_threaded(resolved->layers, bank, base_dir, tempo, effective, honour_mute_solo);
}

// The body of the preparation thread: renders the target's layers and sends
// the one result; nothing it throws escapes the thread.
void prepare_next_song(scalars::channel::Sender<NextSong::RenderResult> result, std::string target,
                       std::optional<float> tempo_override, Params values,
                       std::optional<std::filesystem::path> base_dir,
                       std::shared_ptr<const multisong::TrackDocument> document, bool honour_mute_solo) {
  // All arguments are taken by value, so the thread owns its copies, and the shared pointer keeps
  // the document alive after the player moves on.
  try {
    result.send(guarded_render(
        [&] { return render_next_song(target, tempo_override, values, base_dir, *document, honour_mute_solo); }));
  } catch (...) {
    // The result could not be sent: the player sees the thread gone
    // without one and lets the song end.
  }
}

}  // namespace

std::expected<void, PlayerError> SongPlayer::update(system::SoundSystem& system) {
  // Each turn recomputes every bound layer's volume from params, overriding set_layer_volume for
  // those layers.
  for (std::size_t i = 0; i < volume_bindings_.size(); ++i) {
    const auto& binding = volume_bindings_[i];
    if (!binding || i >= layer_slots_.size() || !layer_slots_[i] || !shared_) continue;
    const std::size_t slot = *layer_slots_[i];
    if (slot < shared_->layer_count()) {
      shared_->set_layer_volume(slot, eval_volume_binding(*binding, params, song_defaults_));
    }
  }
  // The tempo parameter drives the sink's speed, and a negative product becomes 0.
  if (tempo_param_) {
    const float value = param_value(tempo_param_->param, params, song_defaults_);
    set_speed(scalars::max(tempo_param_->scale * value, 0.0f));
  }
  if (!playback_) return {};

  const std::shared_ptr<const multisong::TrackDocument> document = playback_->document;
  const multisong::Song* song = multisong::resolve_song(document->sections, playback_->song);
  if (song != nullptr) {
    bool any_due = false;
    // This loop only checks whether any positioned jump is still unfired, so the clock is not read
    // when none is.
    for (std::size_t k = 0; k < song->jump_ats.size() && k < playback_->jump_at_fired.size(); ++k) {
      any_due = any_due || !playback_->jump_at_fired[k];
    }
    if (any_due) {
      // The beat comes from the mix's frame clock, without the latency that position subtracts.
      const float seconds = static_cast<float>(static_cast<double>(shared_ ? shared_->position_frames() : 0) / 44100.0);
      const float beat = tempo_.beat_at(seconds);
      const Params values = params;
      const Params defaults = song->params;
      const auto found = playback_->plays.find(playback_->song);
      const std::uint32_t plays = found == playback_->plays.end() ? 0 : found->second;
      for (std::size_t k = 0; k < song->jump_ats.size() && k < playback_->jump_at_fired.size(); ++k) {
        if (playback_->jump_at_fired[k]) continue;
        const multisong::JumpAt& jump_at = song->jump_ats[k];
        // A jump whose marker resolves to no beat, or whose beat is still ahead, waits.
        const std::optional<float> at = jump_at.at.beat_in(song->markers);
        if (!at || *at > beat) continue;
        // The jump is marked fired before its condition is tested, so one whose condition fails is
        // not tried again until the song is entered again.
        playback_->jump_at_fired[k] = true;
        const multisong::Jump& jump = jump_at.jump;
        if (jump.condition && !playback_->test_condition(*jump.condition, plays, values, defaults)) continue;
        // A jump to an unknown target is skipped rather than failing the turn.
        if (multisong::resolve_song(document->sections, jump.target) == nullptr) continue;
        const multisong::Jump taken = jump;
        if (taken.transition) {
          if (auto fired = fire_transition(*taken.transition); !fired) return fired;
        }
        // The first due jump that passes is taken, and it ends this turn.
        return enter_song(system, taken.target, taken.skip, tempo::override_of(taken.tempo, tempo_));
      }
    }
  }

  // A looping song, or a program that has already ended, has no end to watch.
  if (!playback_->end_time) return {};
  const Duration end_time = *playback_->end_time;
  const Duration now = shared_ ? shared_->position() : Duration{};

  // The follower is chosen once, when the end is within the lookahead: with an end at 30 s, a
  // clock at 29.6 s qualifies. The play count rises once per pass, before the conditions see it.
  if (!next_song_ && add(now, LOOKAHEAD) >= end_time) {
    const std::uint32_t count = ++playback_->plays[playback_->song];
    const multisong::Jump* chosen = nullptr;
    if (song != nullptr) {
      const Params values = params;
      const Params defaults = song->params;
      for (const multisong::Jump& jump : song->jumps) {
        // The first jump that is unconditional, or whose condition passes, is taken.
        if (!jump.condition || playback_->test_condition(*jump.condition, count, values, defaults)) {
          chosen = &jump;
          break;
        }
      }
    }
    // No matching jump, or an unknown target, means the program ends with this song.
    if (chosen == nullptr || multisong::resolve_song(document->sections, chosen->target) == nullptr) {
      next_song_ = NextSong{NextSong::End{}};
    } else {
      const std::optional<float> tempo_override = tempo::override_of(chosen->tempo, tempo_);
      // Without a swap channel there is no mix to hand over to, so the target is entered in full
      // at the end.
      if (!swap_sender_) {
        next_song_ = NextSong{NextSong::Deferred{chosen->target, chosen->transition, tempo_override, chosen->skip}};
      } else {
        auto [sender, receiver] = scalars::channel::unbounded<NextSong::RenderResult>();
        try {
          // The render runs on a detached thread, whose only link back to the player is the
          // channel.
          std::thread(prepare_next_song, std::move(sender), chosen->target, tempo_override, params,
                      playback_->base_dir, document, honour_mute_solo)
              .detach();
          next_song_ = NextSong{NextSong::Preparing{std::move(receiver), chosen->target, chosen->transition,
                                                    tempo_override, chosen->skip}};
        } catch (const std::exception& e) {
          // Without a thread to prepare it nothing follows: the song ends
          // as when no jump applies, and the caller hears why.
          next_song_ = NextSong{NextSong::End{}};
          return std::unexpected(thread_not_started(e));
        }
      }
    }
  }

  const bool at_end = now >= end_time;
  if (next_song_) {
    if (auto* preparing = std::get_if<NextSong::Preparing>(&next_song_->state)) {
      std::optional<NextSong::RenderResult> result;
      bool gone = false;
      // At the end, the call blocks until the thread sends a result or goes away; before the end,
      // it only polls.
      if (at_end) {
        result = preparing->result.recv();
        gone = !result.has_value();
      } else if (auto polled = preparing->result.try_recv()) {
        result = std::move(*polled);
      } else {
        gone = polled.error() == scalars::channel::RecvError::Disconnected;
      }
      // A vanished thread or a failed render drops the follower and clears the end time. The
      // current song then finishes alone and no later turn waits for an end. A render error is
      // passed to the caller.
      if (gone || (result && !*result)) {
        next_song_.reset();
        playback_->end_time.reset();
        if (shared_) shared_->set_expects_follower(false);
        if (result && !*result) return std::unexpected(std::move(result->error()));
        return {};
      }
      // A result builds the follower as soon as it arrives, which also sends the new mix to the
      // playing one.
      if (result) {
        NextSong::Preparing taken = std::move(*preparing);
        next_song_ = build_follower(std::move(taken), std::move(**result));
      }
    }
  }

  // Nothing is switched before the end is reached.
  if (!at_end || !next_song_) return {};
  NextSong next = std::move(*next_song_);
  next_song_.reset();
  // A prepared follower has already been sent to the mix, so only the player's state moves over to
  // it.
  if (auto* ready = std::get_if<NextSong::Ready>(&next.state)) return finish_jump(std::move(*ready));
  if (auto* deferred = std::get_if<NextSong::Deferred>(&next.state)) {
    if (deferred->transition) {
      if (auto fired = fire_transition(*deferred->transition); !fired) return fired;
    }
    // A deferred target is entered from scratch, as trigger_jump does.
    return enter_song(system, deferred->target, deferred->skip, deferred->tempo_override);
  }
  // Ending drops the program, while the sink is left in place.
  if (std::holds_alternative<NextSong::End>(next.state)) {
    if (shared_) shared_->set_expects_follower(false);
    playback_.reset();
    return {};
  }
  next_song_ = std::move(next);  // still preparing: keep it
  return {};
}

// Any step that cannot be completed falls back to the Deferred form, which update enters from
// scratch at the end.
NextSong SongPlayer::build_follower(NextSong::Preparing preparing, NextSong::RenderResult::value_type rendered) {
  NextSong deferred{NextSong::Deferred{preparing.target, preparing.transition, preparing.tempo_override,
                                       preparing.skip}};
  if (!playback_) return deferred;
  const multisong::TrackDocument& document = *playback_->document;
  const multisong::Song* song = multisong::resolve_song(document.sections, preparing.target);
  if (song == nullptr) return deferred;
  const DocumentBank bank(document);
  auto resolved = resolve_song_layers(bank, preparing.target);
  if (!resolved) return deferred;
  const float length = song_length(bank, *song, resolved->layers);
  const song::Tempo tempo = tempo::effective(*song, preparing.tempo_override, length);
  const std::uint64_t start = frame_of(tempo, preparing.skip);
  // The follower's start frame is skip beats into the target, at the target's own tempo.
  MixParts parts = build_mixer_from(resolved->layers, song->params, std::move(rendered), tempo, start, params);
  if (parts.layers.empty() || !swap_sender_) return deferred;

  // A self-looping target gets a loop region and no end time; any other target gets a handoff at
  // its end frame and an end time to watch.
  const bool self_loop = loops_by_itself(*song, preparing.target, length);
  const std::uint64_t end = song_end_frame(tempo, length);
  std::optional<mixer::LoopRegion> loop;
  std::optional<std::uint64_t> handoff;
  std::optional<Duration> end_time;
  if (self_loop) {
    loop = mixer::LoopRegion{frame_of(tempo, scalars::max(song->jumps.front().skip, 0.0f)), end};
  } else {
    handoff = end;
    end_time = mixer::frames_to_duration(end);
  }
  // The new shared mix starts at the player's master volume and expects a follower unless it
  // loops.
  auto shared = mixer::SharedMix::create(parts.volumes, master_volume_);
  shared->set_expects_follower(!self_loop);
  auto [stingers, stinger_rx] = scalars::channel::unbounded<mixer::PendingStinger>();
  auto [swaps, swap_rx] = scalars::channel::unbounded<mixer::BoxedMix>();
  auto mix = std::make_unique<mixer::MasterMix>(std::move(parts.layers), shared, start, loop, handoff,
                                                std::move(stinger_rx), std::move(swap_rx));
  // The new mix goes to the playing mix through its swap channel; if that mix is gone, the
  // follower is deferred.
  if (!swap_sender_->send(std::move(mix))) return deferred;
  // The Ready state holds the new mix's senders and shared state until finish_jump installs them.
  return NextSong{NextSong::Ready{std::move(stingers), std::move(swaps), preparing.target, std::move(parts.slots),
                                  preparing.transition, preparing.tempo_override, end_time, std::move(shared)}};
}

std::expected<void, PlayerError> SongPlayer::finish_jump(NextSong::Ready ready) {
  // The transition is rendered first, so that a failure leaves the follower
  // uninstalled; it plays in the follower's mix, the one sounding by now.
  std::vector<float> transition;
  if (ready.transition) {
    auto rendered = render_transition(*ready.transition);
    if (!rendered) return std::unexpected(std::move(rendered.error()));
    transition = std::move(*rendered);
  }
  // The master volume is set again in case it changed after the follower was built.
  ready.shared->set_master_volume(master_volume_);
  shared_ = std::move(ready.shared);
  layer_slots_ = std::move(ready.layer_slots);
  stinger_sender_ = std::move(ready.stinger_sender);
  swap_sender_ = std::move(ready.swap_sender);
  tempo_override_ = ready.tempo_override;
  playback_->song = ready.target;
  playback_->end_time = ready.end_time;
  // The transition is queued on the newly installed sender, at the new mix's position.
  queue_transition(std::move(transition));

  const multisong::TrackDocument& document = *playback_->document;
  const multisong::Song* song = multisong::resolve_song(document.sections, ready.target);
  // An unknown target leaves the previous song's controls in place.
  if (song == nullptr) return {};
  // The follower's positioned jumps and random state start as entering the
  // song starts them.
  playback_->jump_at_fired.assign(song->jump_ats.size(), false);
  if (song->seed) playback_->rng = *song->seed;
  song_defaults_ = song->params;
  tempo_param_ = song->tempo_param;
  subtitles_.clear();
  if (const auto* lines = multisong::resolve_subtitles(document.sections, ready.target)) subtitles_ = *lines;
  beats_per_bar_ = static_cast<float>(scalars::max(song->beats_per_bar, std::uint32_t{1}));
  const DocumentBank bank(document);
  // The layers' bindings and the tempo are refreshed only if the layers resolve; otherwise the
  // previous bindings and tempo stay.
  if (auto resolved = resolve_song_layers(bank, ready.target)) {
    volume_bindings_.clear();
    for (const song::note::Layer* layer : resolved->layers) volume_bindings_.push_back(layer->volume_binding);
    tempo_ = tempo::effective(*song, ready.tempo_override, song_length(bank, *song, resolved->layers));
  }
  return {};
}

}  // namespace melodrix::track::player::song_player
