/*
 * Tests turning layers into mix input. render_layers_threaded renders each layer on its own
 * thread, skips muted or unsoloed layers only when asked, and reports the earliest failing layer,
 * a thrown exception or a thread that cannot start as errors. build_mixer_from turns rendered
 * buffers into mix slots, loop starts and volumes. The file also covers param merging, volume
 * bindings and choosing the active subtitle. Fixture keeps the parsed document and a bank built on
 * it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "document_support.hpp"
#include "no_threads.hpp"
#include "melodrix/track/player/bank.hpp"
#include "melodrix/track/player/song_player.hpp"
#include "melodrix/track/player/song_render.hpp"

namespace {

namespace player = melodrix::track::player;
using melodrix::song::Subtitle;
using melodrix::song::Tempo;
using melodrix::song::note::Layer;
using melodrix::song::note::VolumeBinding;
using player::PlayerError;

constexpr std::string_view TEXT = R"(# Layers

## lead
sine 0 0 0.5

## muted
@mute true
bogus_late 0 0 1

## soloed
@solo true
sine 0 0 0.25

## both
@mute true
@solo true
sine 0 0 1

## fails_first
bogus_early 0 0 1

## fails_later
bogus_late 0 0 1

## silent

## looped
@loop 4 skip 2
@volume param intensity 2
sine 0 0 4

## back
@loop 4 skip -1
@volume 0.75
sine 0 0 4
)";

struct Fixture {
  melodrix::track::multisong::TrackDocument document = player_test::document(TEXT);
  // Built from document, so it must stay declared after it.
  player::DocumentBank bank{document};

  std::vector<const Layer*> layers(std::initializer_list<const char*> names) const {
    std::vector<const Layer*> out;
    for (const char* name : names) out.push_back(bank.layer(name));
    return out;
  }

  // Renders with no sample folder, the default tempo and no params. honour selects whether mute
  // and solo flags apply.
  std::expected<player::RenderedLayers, PlayerError> render(std::initializer_list<const char*> names,
                                                             bool honour) const {
    return player::render_layers_threaded(layers(names), bank, std::nullopt, Tempo{}, {}, honour);
  }
};

// One flag per requested layer: true where it rendered, false where it was skipped.
std::vector<bool> rendered_mask(const player::RenderedLayers& rendered) {
  std::vector<bool> mask;
  for (const auto& entry : rendered) mask.push_back(entry.has_value());
  return mask;
}

// The muted layer is skipped in both lead slots' company. Once any layer is soloed, only soloed
// layers render, and a layer both muted and soloed is still skipped.
TEST(RenderLayersThreaded, HonoursMuteAndSoloOnlyWhenAsked) {
  const Fixture f;
  auto honoured = f.render({"lead", "muted", "lead"}, true);
  ASSERT_TRUE(honoured) << honoured.error().message();
  EXPECT_EQ(rendered_mask(*honoured), (std::vector<bool>{true, false, true}));
  // The same layers rendered alone give the same buffers.
  auto alone = player::render_layer_buffer(*f.bank.layer("lead"), f.bank, std::nullopt, Tempo{}, {});
  ASSERT_TRUE(alone);
  EXPECT_EQ((*honoured)[0], *alone);
  EXPECT_EQ((*honoured)[2], *alone);

  auto solo = f.render({"lead", "soloed", "both"}, true);
  ASSERT_TRUE(solo) << solo.error().message();
  EXPECT_EQ(rendered_mask(*solo), (std::vector<bool>{false, true, false}));

  // With the flags ignored the muted layer renders, and fails.
  EXPECT_EQ(f.render({"lead", "muted"}, false).error(), PlayerError{PlayerError::UnknownSound{"bogus_late"}});
}

// Both failing layers are requested, and the error is always that of the one listed first.
TEST(RenderLayersThreaded, TheEarliestFailingLayerDecides) {
  const Fixture f;
  auto failed = f.render({"lead", "fails_first", "fails_later"}, true);
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error(), PlayerError{PlayerError::UnknownSound{"bogus_early"}});
}

// The document's bank, except that looking up the sound "explodes" throws.
struct ThrowingBank {
  player::DocumentBank inner;

  const melodrix::track::multisong::ReverbPreset* reverb_preset(std::string_view n) const {
    return inner.reverb_preset(n);
  }
  const std::vector<melodrix::song::WavePoint>* wave(std::string_view n) const { return inner.wave(n); }
  const Layer* layer(std::string_view n) const { return inner.layer(n); }
  const std::vector<melodrix::song::note::Note>* motif(std::string_view n) const { return inner.motif(n); }
  // Throws instead of returning, so the render's worker thread ends with an exception.
  const melodrix::song::sound::Sound* sound(std::string_view n) const {
    if (n == "explodes") throw std::runtime_error("the bank broke");
    return inner.sound(n);
  }
  const melodrix::song::Tuning* tuning(std::string_view n) const { return inner.tuning(n); }
};

// The exception's text is reported after "a render thread stopped: ".
TEST(RenderLayersThreaded, AWorkerThatStopsFailsTheRender) {
  const auto document = player_test::document(R"(# Layers

## lead
sine 0 0 0.5

## broken
explodes 0 0 1
)");
  const ThrowingBank bank{player::DocumentBank(document)};
  const std::vector<const Layer*> layers{bank.layer("lead"), bank.layer("broken")};
  const auto failed = player::render_layers_threaded(layers, bank, std::nullopt, Tempo{}, {}, false);
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error().message(), "a render thread stopped: the bank broke");
}

// EXPECT_EXIT runs the block in a child process, so the thread limits end with it. The child exits
// 0 only if the render was refused with the thread-start error.
TEST(RenderLayersThreadedDeathTest, AWorkerThatCannotStartFailsTheRender) {
  player_test::fresh_children_without_stack_cache();
  const Fixture f;
  const auto layers = f.layers({"lead", "soloed"});
  EXPECT_EXIT(
      {
        player_test::leave_no_room_for_threads();
        const auto rendered = player::render_layers_threaded(layers, f.bank, std::nullopt, Tempo{}, {}, false);
        const bool refused = !rendered && rendered.error().message().starts_with("could not start a render thread: ");
        std::_Exit(refused ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

// The empty buffer of silent gets no slot, and the others take slots 0, 1 and 2. Looped binds its
// volume to intensity × 2, and the caller's 0.25 gives 0.5. Skip 2 in its loop starts the loop 2
// beats, or 2 * 44100 frames, in at the default tempo. Back's skip -1 gives loop start 0, and lead
// has no loop.
TEST(BuildMixerFrom, SlotsLoopStartsAndVolumes) {
  const Fixture f;
  const auto layers = f.layers({"lead", "silent", "looped", "back"});
  player::RenderedLayers rendered = {std::vector<float>{0.1f, 0.1f}, std::vector<float>{},
                                     std::vector<float>(4 * 44100, 0.0f), std::vector<float>(2, 0.0f)};
  const player::ParamValues defaults = {{"intensity", 1.0f}};
  const player::ParamValues values = {{"intensity", 0.25f}};
  player::MixParts parts = player::build_mixer_from(layers, defaults, rendered, Tempo{}, 0, values);
  EXPECT_EQ(parts.slots, (std::vector<std::optional<std::size_t>>{0, std::nullopt, 1, 2}));
  EXPECT_EQ(parts.volumes, (std::vector<float>{1.0f, 0.5f, 0.75f}));
  ASSERT_EQ(parts.layers.size(), 3u);
  EXPECT_EQ(parts.layers[0].loop_start(), std::nullopt);
  EXPECT_EQ(parts.layers[1].loop_start(), 2u * 44100u);
  EXPECT_EQ(parts.layers[2].loop_start(), 0u);

  // A start beyond the buffer wraps into the loop.
  parts = player::build_mixer_from(layers, defaults, rendered, Tempo{}, 2 * 44100 + 5, values);
  EXPECT_EQ(parts.layers[1].read_position(), 2u * 44100u + 10u);
}

// Caller values override defaults key by key. A binding multiplies its scale by the param (b: 5 *
// 0.5 = 2.5). A missing param, negative product or NaN all give 0.
TEST(SongParams, CallerValuesWinOverDefaultsAndVolumesStayNonNegative) {
  const player::ParamValues defaults = {{"a", 1.0f}, {"b", 2.0f}};
  const player::ParamValues values = {{"b", 5.0f}, {"c", 7.0f}};
  EXPECT_EQ(player::song_player::effective_params(defaults, values),
            (player::ParamValues{{"a", 1.0f}, {"b", 5.0f}, {"c", 7.0f}}));
  struct Case {
    VolumeBinding binding;
    float volume;
  };
  const Case cases[] = {
      {{"a", 2.0f}, 2.0f},  {{"b", 0.5f}, 2.5f}, {{"none", 3.0f}, 0.0f},
      {{"b", -1.0f}, 0.0f}, {{"c", NAN}, 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(player::song_player::eval_volume_binding(c.binding, values, defaults), c.volume) << c.binding.param;
  }
  EXPECT_EQ(player::song_player::eval_volume_binding({"neg", 1.0f}, {{"neg", -4.0f}}, {}), 0.0f);
}

TEST(ActiveSubtitle, LastStartedLineDecidesAndEmptyLinesClear) {
  const std::vector<Subtitle> lines = {{"A", 0.0f, 1.0f}, {"", 4.0f, 1.0f}, {"B", 8.0f, 1.0f}};
  struct Case {
    float beat;
    std::optional<std::string_view> text;
  };
  const Case cases[] = {{-0.5f, std::nullopt}, {0.0f, "A"}, {3.9f, "A"}, {4.0f, std::nullopt},
                        {7.9f, std::nullopt},  {8.0f, "B"}, {100.0f, "B"}};
  for (const Case& c : cases) EXPECT_EQ(player::active_subtitle(lines, c.beat), c.text) << c.beat;
}

}  // namespace
