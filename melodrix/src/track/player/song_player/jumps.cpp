// Moving between songs: starting a program and entering one of its songs.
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

// The song's layers, skipping names no layer has, and its length in beats.
struct Measured {
  // Points to the song's entry in the document, which owns it.
  const multisong::Song* song = nullptr;
  std::vector<const song::note::Layer*> layers;
  float length = 0.0f;
};

// Fails with UnknownSong first if the name is missing, and then with whatever error resolving the
// layers reports.
std::expected<Measured, PlayerError> measure(const multisong::TrackDocument& document, std::string_view name) {
  Measured measured;
  measured.song = multisong::resolve_song(document.sections, name);
  if (measured.song == nullptr) return std::unexpected(PlayerError{PlayerError::UnknownSong{std::string(name)}});
  const DocumentBank bank(document);
  auto resolved = resolve_song_layers(bank, name);
  if (!resolved) return std::unexpected(std::move(resolved.error()));
  measured.layers = std::move(resolved->layers);
  measured.length = song_length(bank, *measured.song, measured.layers);
  return measured;
}

}  // namespace

std::expected<void, PlayerError> SongPlayer::play(system::SoundSystem& system, graph::SongProgram program) {
  return play_at(system, std::move(program), 0.0f);
}

std::expected<void, PlayerError> SongPlayer::play_at(system::SoundSystem& system, graph::SongProgram program,
                                                     float beat) {
  // stop clears any previous song first. The master volume goes back to 1, and the latency is read
  // once per program.
  stop();
  master_volume_ = 1.0f;
  latency_ = system.output_latency();
  Playback playback;
  playback.song = program.entry;
  playback.base_dir = std::move(program.base);
  // The document is held in a shared pointer, so entering songs and preparation threads keep it
  // alive.
  playback.document = std::make_shared<const multisong::TrackDocument>(std::move(program.document));
  playback_ = std::move(playback);
  // The name is copied because enter_song overwrites playback_->song while still reading the name
  // it is given.
  const std::string entry = playback_->song;
  return enter_song(system, entry, beat, std::nullopt);
}

std::expected<void, PlayerError> SongPlayer::enter_song(system::SoundSystem& system, std::string_view name,
                                                        float skip, std::optional<float> tempo_override) {
  // Without a program there is nothing to enter.
  if (!playback_) return {};
  // The document stays alive through this call even if the playback goes.
  const std::shared_ptr<const multisong::TrackDocument> document = playback_->document;
  const multisong::Song* song = multisong::resolve_song(document->sections, name);
  if (song == nullptr) return std::unexpected(PlayerError{PlayerError::UnknownSong{std::string(name)}});
  playback_->song = std::string(name);
  // Every positioned jump becomes able to fire again, and a seeded song restarts its random
  // sequence.
  playback_->jump_at_fired.assign(song->jump_ats.size(), false);
  if (song->seed) playback_->rng = *song->seed;

  auto measured = measure(*document, name);
  if (!measured) return std::unexpected(std::move(measured.error()));
  const float length = measured->length;

  // A song whose only jump returns to itself unconditionally, at the same
  // tempo and to a beat inside it, loops by itself.
  std::optional<float> loop_beat;
  // Uses the same test as loops_by_itself in update: a single unconditional jump with Keep tempo,
  // targeting this song, with a skip below the length. Such a song gets a mix loop region instead
  // of a follower.
  if (song->jumps.size() == 1) {
    const multisong::Jump& jump = song->jumps.front();
    if (!jump.condition && std::holds_alternative<multisong::JumpTempo::Keep>(jump.tempo.kind) &&
        jump.skip < length && jump.target == name) {
      loop_beat = jump.skip;
    }
  }

  // params is copied so the render sees one fixed set of values.
  const Params values = params;
  if (auto started = start_song(system, name, skip, tempo_override, loop_beat, values); !started) return started;

  const song::Tempo first = tempo::effective(*song, tempo_override, length);
  const std::uint64_t total = frame_of(first, length);
  // A looping song has no end time. A song with a sink ends at its length in frames and tells the
  // mix a follower is expected. With no sink, which happens for a song with no layers, the end
  // time is zero, so the next update moves on at once.
  if (loop_beat) {
    playback_->end_time.reset();
  } else if (sink_) {
    playback_->end_time = mixer::frames_to_duration(total);
    shared_->set_expects_follower(true);
  } else {
    playback_->end_time = Duration{};
  }
  return {};
}

std::expected<void, PlayerError> SongPlayer::start_song(system::SoundSystem& system, std::string_view name, float skip,
                                                        std::optional<float> tempo_override,
                                                        std::optional<float> loop_beat, const Params& values) {
  const std::shared_ptr<const multisong::TrackDocument> document = playback_->document;
  auto measured = measure(*document, name);
  if (!measured) return std::unexpected(std::move(measured.error()));
  const multisong::Song& song = *measured->song;
  const float length = measured->length;
  const song::Tempo tempo = tempo::effective(song, tempo_override, length);
  // Playback starts skip beats into the song.
  const std::uint64_t start = frame_of(tempo, skip);
  const Params effective = effective_params(song.params, values);

  const DocumentBank bank(*document);
  // All layers are rendered before the old sink is touched. The old song therefore keeps sounding
  // during the render, and a render failure leaves it playing.
  auto rendered = render_layers_threaded(measured->layers, bank, playback_->base_dir, tempo, effective,
                                         honour_mute_solo);
  if (!rendered) return std::unexpected(std::move(rendered.error()));
  MixParts parts = build_mixer_from(measured->layers, song.params, std::move(*rendered), tempo, start, values);

  SongControls controls;
  controls.defaults = song.params;
  for (const song::note::Layer* layer : measured->layers) controls.volume_bindings.push_back(layer->volume_binding);
  controls.tempo_param = song.tempo_param;
  if (const auto* lines = multisong::resolve_subtitles(document->sections, name)) controls.subtitles = *lines;
  // A beats_per_bar of zero counts as one.
  controls.beats_per_bar = static_cast<float>(scalars::max(song.beats_per_bar, std::uint32_t{1}));
  const std::uint64_t end = song_end_frame(tempo, length);

  // From here the old mix is torn down, and its channels and any pending follower are dropped.
  if (sink_) sink_->stop();
  sink_.reset();
  stinger_sender_.reset();
  swap_sender_.reset();
  next_song_.reset();
  shared_.reset();

  layer_slots_ = std::move(parts.slots);
  song_defaults_ = std::move(controls.defaults);
  volume_bindings_ = std::move(controls.volume_bindings);
  tempo_param_ = std::move(controls.tempo_param);
  tempo_override_ = tempo_override;
  subtitles_ = std::move(controls.subtitles);
  tempo_ = tempo;
  beats_per_bar_ = controls.beats_per_bar;

  // A song with no mixer layers stays silent without a sink, and its controls are already
  // installed.
  if (parts.layers.empty()) return {};

  std::optional<mixer::LoopRegion> loop;
  std::optional<std::uint64_t> handoff;
  // A self-looping song repeats from the loop beat to the end frame; otherwise the mix hands over
  // at the end frame.
  if (loop_beat) {
    loop = mixer::LoopRegion{frame_of(tempo, scalars::max(*loop_beat, 0.0f)), end};
  } else {
    handoff = end;
  }
  std::optional<system::Sink> sink = system.create_sink();
  // On failure the old sink is already gone, so the player is left silent.
  if (!sink) return std::unexpected(PlayerError{PlayerError::CouldNotCreateSink{}});
  shared_ = mixer::SharedMix::create(parts.volumes, master_volume_);
  auto [stingers, stinger_rx] = scalars::channel::unbounded<mixer::PendingStinger>();
  auto [swaps, swap_rx] = scalars::channel::unbounded<mixer::BoxedMix>();
  // The sink starts at neutral speed and volume; the master volume is applied through the shared
  // mix instead.
  sink->set_speed(1.0f);
  sink->set_volume(1.0f);
  // The mix owns the layers and both receivers, while the player keeps the senders to queue
  // stingers and followers.
  sink->append(std::make_unique<mixer::MasterMix>(std::move(parts.layers), shared_, start, loop, handoff,
                                                  std::move(stinger_rx), std::move(swap_rx)));
  sink->play();
  sink_ = std::move(sink);
  stinger_sender_ = std::move(stingers);
  swap_sender_ = std::move(swaps);
  return {};
}

}  // namespace melodrix::track::player::song_player

namespace melodrix::track::player::song_player {

namespace {

}  // namespace

float Playback::next_random() {
  // Applies three shift-xor steps to the stored state and then scales it to a float. Each call
  // advances the state, so every Random condition that is tested takes a new value.
  rng ^= rng << 13;
  rng ^= rng >> 17;
  rng ^= rng << 5;
  return static_cast<float>(rng) * 2.3283064e-10f;
}

bool Playback::test_condition(const multisong::JumpCondition& condition, std::uint32_t play_count,
                              const Params& values, const Params& defaults) {
  float value = 0.0f;
  // A Plays source compares the play count, a Random source compares a new random value, and any
  // other source compares a parameter looked up in values, then in defaults, then defaulting to 0.
  if (std::holds_alternative<multisong::ConditionSource::Plays>(condition.source.kind)) {
    value = static_cast<float>(play_count);
  } else if (std::holds_alternative<multisong::ConditionSource::Random>(condition.source.kind)) {
    value = next_random();
  } else {
    const std::string& name = std::get<multisong::ConditionSource::Param>(condition.source.kind).name;
    if (auto found = values.find(name); found != values.end()) {
      value = found->second;
    } else if (auto fallback = defaults.find(name); fallback != defaults.end()) {
      value = fallback->second;
    }
  }
  const float threshold = condition.value;
  switch (condition.comparison) {
    case multisong::Comparison::Less: return value < threshold;
    case multisong::Comparison::LessEqual: return value <= threshold;
    case multisong::Comparison::Greater: return value > threshold;
    case multisong::Comparison::GreaterEqual: return value >= threshold;
    case multisong::Comparison::Equal: return value == threshold;
    // Written as a negated equality so that a NaN value counts as unequal, while every ordered
    // comparison with NaN is false.
    case multisong::Comparison::NotEqual: return !(value == threshold);
  }
  return false;
}

std::expected<void, PlayerError> SongPlayer::trigger_jump(system::SoundSystem& system, std::size_t index) {
  if (!playback_) return {};
  const std::shared_ptr<const multisong::TrackDocument> document = playback_->document;
  const multisong::Song* song = multisong::resolve_song(document->sections, playback_->song);
  if (song == nullptr) return std::unexpected(PlayerError{PlayerError::UnknownSong{playback_->song}});
  if (index >= song->jumps.size()) return std::unexpected(PlayerError{PlayerError::NoJump{index}});
  const multisong::Jump jump = song->jumps[index];
  // The override is taken from the current tempo before entering the target replaces it.
  const std::optional<float> tempo_override = tempo::override_of(jump.tempo, tempo_);
  if (jump.transition) {
    // A transition that fails to render stops the jump before the target is entered.
    if (auto fired = fire_transition(*jump.transition); !fired) return fired;
  }
  return enter_song(system, jump.target, jump.skip, tempo_override);
}

std::expected<void, PlayerError> SongPlayer::fire_transition(const song::JumpTransition& transition) {
  // Without a playing mix there is nowhere to queue the transition, so this succeeds silently.
  if (!playback_ || !stinger_sender_ || !shared_) return {};
  auto buffer = render_transition(transition);
  if (!buffer) return std::unexpected(std::move(buffer.error()));
  queue_transition(std::move(*buffer));
  return {};
}

std::expected<std::vector<float>, PlayerError> SongPlayer::render_transition(
    const song::JumpTransition& transition) const {
  // Requires a loaded program; the transition motif is rendered like a stinger, at the current
  // tempo.
  song::note::Layer layer{std::string()};
  song::note::MotifInstance instance;
  instance.motif = transition.motif;
  instance.sound = transition.sound;
  layer.motifs.push_back(std::move(instance));
  return render_layer(layer, DocumentBank(*playback_->document), playback_->base_dir, tempo_);
}

void SongPlayer::queue_transition(std::vector<float> buffer) {
  // Empty buffers are not sent; anything else plays from the mix's current frame.
  if (buffer.empty() || !stinger_sender_ || !shared_) return;
  // A mix that is gone drops the stinger with the channel.
  stinger_sender_->send(mixer::PendingStinger{std::move(buffer), shared_->position_frames()});
}

}  // namespace melodrix::track::player::song_player
