#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "melodrix/duration.hpp"
#include "melodrix/song/jump_transition.hpp"
#include "melodrix/song/note/layer.hpp"
#include "melodrix/song/subtitle.hpp"
#include "melodrix/song/tempo.hpp"
#include "melodrix/system/mixer.hpp"
#include "melodrix/system/sound_system.hpp"
#include "melodrix/track/graph.hpp"
#include "melodrix/track/mixer.hpp"
#include "melodrix/track/multisong/sections.hpp"
#include "melodrix/track/player/error.hpp"
#include "scalars/channel.hpp"

// Live playback of a song program: each entered song is rendered ahead and
// played as one live mix. A parameter's value is the caller's when set, else
// the song's default, else 0.
namespace melodrix::track::player::song_player {

using Params = std::map<std::string, float>;

// The defaults with every caller's value written over them.
Params effective_params(const Params& defaults, const Params& values);

// max(scale x value, 0), a NaN product giving 0; the value looked up in the
// caller's values first, then in the defaults.
float eval_volume_binding(const song::note::VolumeBinding& binding, const Params& values, const Params& defaults);

// The rng state every program starts from: 626,390,161.
inline constexpr std::uint32_t RNG_SEED = 0x2555F491u;

// The song being played.
struct Playback {
  std::string song;
  std::vector<bool> jump_at_fired;  // one per positioned jump of the song
  std::optional<std::filesystem::path> base_dir;
  // Mix time at which the song's end is reached; none while it loops by
  // itself.
  std::optional<Duration> end_time;
  std::shared_ptr<const multisong::TrackDocument> document;
  std::map<std::string, std::uint32_t> plays;  // ends reached, per song
  std::uint32_t rng = RNG_SEED;

  // One xorshift draw: the new state x 2^-32, from 0 to 1.
  float next_random();
  // Compares the condition's source (the play count, a random draw or a
  // parameter, the caller's value first) with its threshold; NaN makes
  // every comparison but "!=" false.
  bool test_condition(const multisong::JumpCondition& condition, std::uint32_t play_count, const Params& values,
                      const Params& defaults);
};

// The song that follows the playing one.
struct NextSong {
  using RenderResult = std::expected<std::vector<std::optional<std::vector<float>>>, PlayerError>;
  // Its layers render on the preparation thread.
  struct Preparing {
    scalars::channel::Receiver<RenderResult> result;
    std::string target;
    std::optional<song::JumpTransition> transition;
    std::optional<float> tempo_override;
    float skip = 0.0f;
  };
  // Its mix has been handed to the live mix.
  struct Ready {
    scalars::channel::Sender<mixer::PendingStinger> stinger_sender;
    scalars::channel::Sender<mixer::BoxedMix> swap_sender;
    std::string target;
    std::vector<std::optional<std::size_t>> layer_slots;
    std::optional<song::JumpTransition> transition;
    std::optional<float> tempo_override;
    std::optional<Duration> end_time;
    std::shared_ptr<mixer::SharedMix> shared;
  };
  // Entered directly once the playing song ends.
  struct Deferred {
    std::string target;
    std::optional<song::JumpTransition> transition;
    std::optional<float> tempo_override;
    float skip = 0.0f;
  };
  // Nothing follows.
  struct End {};

  std::variant<Preparing, Ready, Deferred, End> state;
};

// The song-specific controls a started song installs.
struct SongControls {
  Params defaults;
  std::vector<std::optional<song::note::VolumeBinding>> volume_bindings;
  std::optional<multisong::TempoParam> tempo_param;
  std::vector<song::Subtitle> subtitles;
  float beats_per_bar = 4.0f;
};

// Where a stinger fired by the caller starts: at the current mix position,
// at the next whole beat, or at the next bar line.
enum class StingerStart : std::uint8_t { Now = 0, NextBeat = 1, NextBar = 2 };

// The mix frame a stinger fired at mix frame `position` starts at.
std::uint64_t stinger_start_frame(const song::Tempo& tempo, float beats_per_bar, std::uint64_t position,
                                  StingerStart start);

class SongPlayer {
 public:
  // The caller's parameter values; the owner may write them between calls.
  Params params;
  // When set, the layers' mute and solo flags decide what renders.
  bool honour_mute_solo = false;

  // play_at from beat 0.
  std::expected<void, PlayerError> play(system::SoundSystem& system, graph::SongProgram program);
  // Stops what plays and starts the program's entry song at the beat, with
  // master volume 1, a fresh random state and no play counts.
  std::expected<void, PlayerError> play_at(system::SoundSystem& system, graph::SongProgram program, float beat);
  // Enters a song of the playing program `skip` beats in; does nothing
  // without a program. Blocks while the song's layers render; on a render
  // failure the previous song keeps playing.
  std::expected<void, PlayerError> enter_song(system::SoundSystem& system, std::string_view name, float skip,
                                              std::optional<float> tempo_override);

  // Stops the output and forgets the song.
  void stop();
  // Moves the output to a time of the song's time line.
  void seek(Duration time);
  void pause();
  void resume();
  // A sink exists and still holds the mix.
  bool is_playing() const;
  bool is_paused() const;
  // The mix position less the output latency, never below zero.
  Duration position() const;
  // Plays the mix at 44,100 x factor frames per second.
  void set_speed(float factor);

  // Writes the snapshot's values into `params`; false when there is no
  // program or no snapshot of that name. Bound volumes and the tempo follow
  // at the next update.
  bool apply_snapshot(std::string_view name);
  // play_stinger_transposed by 0 steps.
  std::expected<void, PlayerError> play_stinger(const multisong::TrackDocument& document, std::string_view motif,
                                                std::string_view sound, StingerStart start,
                                                const std::optional<std::string>& folder);
  // Renders the motif played with the sound and queues it over the live mix
  // from the chosen start; nothing happens without a live mix.
  std::expected<void, PlayerError> play_stinger_transposed(const multisong::TrackDocument& document,
                                                           std::string_view motif, std::string_view sound,
                                                           StingerStart start, const std::optional<std::string>& folder,
                                                           float semitones);
  // The live volume of the song's layer `index` (counting the song's
  // layers), not below 0; nothing for a layer outside the mix.
  void set_layer_volume(std::size_t index, float volume);
  // Not below 0; kept for the songs that follow.
  void set_master_volume(float volume);
  // One per song layer; empty without a live mix.
  std::vector<mixer::Levels> layer_levels() const;
  mixer::Levels master_levels() const;
  // The beat at `position`; none without a program.
  std::optional<float> current_song_beat() const;
  // The active subtitle line at the current beat.
  std::optional<std::string_view> current_subtitle() const;

  // The regular control turn: re-applies bound volumes and the tempo
  // parameter, fires due positioned jumps, and half a second before the
  // song's end prepares the follower, which the live mix switches to at the
  // exact end frame.
  std::expected<void, PlayerError> update(system::SoundSystem& system);
  // Takes jump `index` of the playing song now, condition untested, its
  // transition fired first.
  std::expected<void, PlayerError> trigger_jump(system::SoundSystem& system, std::size_t index);
  // Queues the transition's motif, played with its sound, at the current
  // mix position; nothing happens without a program and a live mix.
  std::expected<void, PlayerError> fire_transition(const song::JumpTransition& transition);

  // Read access for the owner and for tests.
  const std::optional<Playback>& playback() const { return playback_; }
  const std::shared_ptr<mixer::SharedMix>& shared() const { return shared_; }
  const std::vector<std::optional<std::size_t>>& layer_slots() const { return layer_slots_; }
  const song::Tempo& tempo() const { return tempo_; }
  float beats_per_bar() const { return beats_per_bar_; }
  float master_volume() const { return master_volume_; }
  const Params& song_defaults() const { return song_defaults_; }
  const std::vector<song::Subtitle>& subtitles() const { return subtitles_; }

 private:
  std::expected<void, PlayerError> start_song(system::SoundSystem& system, std::string_view name, float skip,
                                              std::optional<float> tempo_override, std::optional<float> loop_beat,
                                              const Params& values);

  // Builds the follower mix from its rendered layers and hands it to the
  // live mix; Ready on success, else Deferred.
  NextSong build_follower(NextSong::Preparing preparing, NextSong::RenderResult::value_type rendered);
  std::expected<void, PlayerError> finish_jump(NextSong::Ready ready);
  // A transition's motif played with its sound, at the current tempo.
  std::expected<std::vector<float>, PlayerError> render_transition(const song::JumpTransition& transition) const;
  // Plays a rendered transition over the live mix from its current frame.
  void queue_transition(std::vector<float> buffer);

  std::optional<scalars::channel::Sender<mixer::PendingStinger>> stinger_sender_;
  std::optional<scalars::channel::Sender<mixer::BoxedMix>> swap_sender_;
  std::optional<NextSong> next_song_;
  std::vector<std::optional<std::size_t>> layer_slots_;
  std::vector<std::optional<song::note::VolumeBinding>> volume_bindings_;
  std::vector<song::Subtitle> subtitles_;
  std::optional<multisong::TempoParam> tempo_param_;
  std::optional<Playback> playback_;
  std::optional<float> tempo_override_;
  Duration latency_;
  std::optional<system::Sink> sink_;
  std::shared_ptr<mixer::SharedMix> shared_;
  Params song_defaults_;
  float master_volume_ = 1.0f;
  song::Tempo tempo_{120.0f, 1.0f, 1.1920929e-7f};
  float beats_per_bar_ = 4.0f;
};

}  // namespace melodrix::track::player::song_player
