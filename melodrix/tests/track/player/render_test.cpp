/*
 * Tests rendering layers to interleaved stereo float buffers. render_layer renders each note
 * through its sound and sums them with the layer's pan gains. A sound can be waves, sample files
 * from a temporary folder, or both. LayerRender does the same work in budgeted steps. Also tests
 * soft clipping, envelope building and per-note variation seeds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "document_support.hpp"
#include "melodrix/system/audio_file.hpp"
#include "melodrix/track/player/render.hpp"
#include "zorv_testing/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
namespace player = melodrix::track::player;
using melodrix::song::Tempo;
using melodrix::track::player::DocumentBank;
using melodrix::track::player::PlayerError;

// One beat is 22050 frames at the 44100 Hz rate the sample files are written at.
constexpr Tempo TEMPO{120.0f, 1.0f, 64.0f};  // half a second per beat

// flatwave is a single vertex at 1, a constant table, so flat notes give steady levels that the
// pan tests compare exactly. kick plays ramp.wav. zones picks low.wav or high.wav by pitch range.
constexpr std::string_view TEXT = R"(# Layers

## nothing

## loop
@loop 2

## cut
@loop 2
flat 1 0 4
flat 2 0 1

## left
@pan -1
flat 0 0 0.1

## centre
flat 0 0 0.1

## wide
@pan 5
flat 0 0 0.1

## undefined_pan
@pan nan
flat 0 0 0.1

## kick_up
kick 0 12 1

## zoned
zones 0 17.5 1

## zoned_high
zones 0 20 1

## speech
flat 0 0 0.1
choir 1 0 0.1
flat 2 0 0.1

## unknown
sine 0 0 0.1
mystery 1 0 0.1

## pulsing
flat 0 0 1 vol-ramp 0 linear repeat 3

## varied_a
lead 0 0 0.5

## varied_b
lead 0 0 0.5
lead 1 0 0.5

## both
hybrid 0 0 0.1

## broken_wave
flat 0 0 0.1
badwave 1 0 0.1
badwave 2 0 0.1

## backwards
flat 0 0 -1
flat 1 0 0.1

## no_length
flat 0 0 nan
flat 1 0 0.1

## no_rate
kick 0 nan 1
flat 1 0 0.1

## far
flat 1e12 0 1

## crawl
@loop 1
kick 0 -2000 1

## echoing
@effect reverb hall
flat 0 0 0.1

## two_notes
flat 0 0 0.05
flat 1 0 0.05

# Sounds

## flat
flatwave 1

## kick
@sample "ramp.wav"

## zones
@sample "low.wav" @0..11
@sample "high.wav" @24..35

## choir
@voice alto

## lead
sine 1
@detune 0.5

## hybrid
flatwave 1
@sample "ramp.wav"

## badwave
nowave 1

# Waves

## flatwave
0 1

# Reverb

## hall
room_size 0.5
)";

// Fixture: SetUp writes mono float WAV files into a temporary folder. ramp.wav holds 1000 values
// rising from 0 in steps of 0.001. low.wav holds 100 values of 0.25, and high.wav 300 values of
// 0.5. render looks up a layer and renders it with that folder as the sample base.
class LayerRenderTest : public testing::Test {
 protected:
  void SetUp() override {
    std::vector<float> ramp(1000);
    for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 1000.0f;
    write("ramp.wav", ramp);
    write("low.wav", std::vector<float>(100, 0.25f));
    write("high.wav", std::vector<float>(300, 0.5f));
  }

  void write(const std::string& name, const std::vector<float>& samples) {
    // Each file is mono at 44100 Hz, so sample counts map straight to frames at pitch 0.
    ASSERT_TRUE(melodrix::system::encode_file(folder_ / name, samples, 1, 44100, melodrix::system::AudioFormat::WavFloat));
  }

  std::expected<std::vector<float>, PlayerError> render(std::string_view name) {
    const auto* layer = bank_.layer(name);
    EXPECT_NE(layer, nullptr) << name;
    return player::render_layer(*layer, bank_, folder_, TEMPO);
  }

  // Members are initialised in declaration order. folder_ refers into temp_, and bank_ refers to
  // doc_, so this order must be kept.
  const zorv_testing::TempFolder temp_{"render"};
  const fs::path& folder_ = temp_.path;
  melodrix::track::multisong::TrackDocument doc_ = player_test::document(TEXT);
  DocumentBank bank_{doc_};
};

TEST_F(LayerRenderTest, EmptyAndLoopingLengths) {
  // @loop 2 sets the length even with no notes: 2 beats × 22050 frames × 2 channels = 88200 silent
  // values.
  EXPECT_TRUE(render("nothing")->empty());
  const auto loop = render("loop");
  ASSERT_TRUE(loop);
  EXPECT_EQ(*loop, std::vector<float>(88200, 0.0f));
  // A note crossing the loop's end is cut there; one starting at it adds
  // nothing.
  const auto cut = render("cut");
  ASSERT_EQ(cut->size(), 88200u);
  EXPECT_NE((*cut)[88198], 0.0f);
  // Notes beyond the longest layer add nothing, however far they lie.
  EXPECT_TRUE(render("far")->empty());
  // A loop fixes the length even for a sample at pitch -2000: one beat, 22050 frames in two
  // channels.
  EXPECT_EQ(render("crawl")->size(), 44100u);
}

TEST_F(LayerRenderTest, PanGains) {
  const std::vector<float> left = *render("left");
  // Pan -1 puts all of the note in the first channel. Centre uses 0.70710677 on both channels. Pan
  // 5 puts it all in the second channel, like pan 1. A NaN pan renders as centre.
  ASSERT_EQ(left.size(), 2u * 2205u);  // a tenth of a beat
  const std::vector<float> centre = *render("centre");
  const std::vector<float> wide = *render("wide");
  const std::vector<float> undefined = *render("undefined_pan");
  for (std::size_t f = 0; f < 2205; f += 97) {
    EXPECT_EQ(left[2 * f + 1], 0.0f);
    EXPECT_EQ(centre[2 * f], left[2 * f] * 0.70710677f);
    EXPECT_EQ(centre[2 * f + 1], left[2 * f] * 0.70710677f);
    EXPECT_EQ(wide[2 * f + 1], left[2 * f]);
    EXPECT_EQ(undefined[2 * f], centre[2 * f]);
  }
  EXPECT_EQ(player::layer_pan_gains(-1.0f), (std::pair{1.0f, 0.0f}));
  EXPECT_EQ(player::layer_pan_gains(0.0f), (std::pair{0.70710677f, 0.70710677f}));
}

TEST_F(LayerRenderTest, SampleNotes) {
  // Pitch 12 plays the file twice as fast: half its frames.
  const auto up = render("kick_up");
  // ramp.wav has 1000 samples, and twice the rate gives 500 frames.
  ASSERT_TRUE(up) << up.error().message();
  EXPECT_EQ(up->size(), 2u * 500u);
  // Frame 100 reads sample 200, which is 0.2, scaled by the centre gain.
  EXPECT_FLOAT_EQ((*up)[2 * 100], 0.2f * 0.70710677f);
  // A tie goes to the earlier zone: 100 samples at 2^(17.5/12) give 36
  // frames; the higher zone's 300 samples at 2^(20/12) give 94.
  EXPECT_EQ(render("zoned")->size(), 2u * 36u);
  EXPECT_EQ(render("zoned_high")->size(), 2u * 94u);
  // Both parts of a hybrid sound land in the same frames: the ramp's 0.5
  // at frame 500 over the flat wave's 0.5.
  const std::vector<float> both = *render("both");
  EXPECT_EQ(both.size(), 2u * 2205u);
  EXPECT_NEAR(both[2 * 500], 1.0f * 0.70710677f, 1e-6f);
  EXPECT_NEAR(both[2 * 1500], 0.5f * 0.70710677f, 1e-6f);
}

TEST_F(LayerRenderTest, NoteFailures) {
  // A voice sound fails without speech support. An unknown sound or wave fails even though an
  // earlier note in the layer was valid.
  EXPECT_EQ(render("speech").error(), (PlayerError{PlayerError::SpeechDisabled{"choir"}}));
  EXPECT_EQ(render("unknown").error().message(), "unknown sound 'mystery'");
  EXPECT_EQ(render("broken_wave").error().message(), "unknown wave 'nowave'");
  // A note that ends before it starts, a note whose length is not a number
  // and a sample played at a rate that is not a number are left out; the
  // note after each sounds alone.
  for (const char* name : {"backwards", "no_length", "no_rate"}) {
    const auto rendered = render(name);
    ASSERT_TRUE(rendered) << name << ": " << rendered.error().message();
    EXPECT_EQ(rendered->size(), 2u * (22050u + 2205u)) << name;
    EXPECT_EQ((*rendered)[0], 0.0f) << name;
  }
}

TEST_F(LayerRenderTest, CurvesRepeatAcrossTheNote) {
  // The volume ramp repeats three times across the 22050-frame note, 7350 frames each.
  const std::vector<float> out = *render("pulsing");
  ASSERT_EQ(out.size(), 2u * 22050u);
  const float full = 0.5f * 0.70710677f;
  EXPECT_NEAR(out[0], full, 1e-6f);
  // Frame 7349 ends the first ramp near 0, and frame 7350 starts the next one at full level.
  EXPECT_NEAR(out[2 * 7349], 0.0f, 1e-3f);
  EXPECT_NEAR(out[2 * 7350], full, 1e-3f);
  // Frame 11025 lies 3675 frames, halfway, into the second ramp, so the level is half.
  EXPECT_NEAR(out[2 * 11025], full / 2.0f, 1e-3f);
}

TEST_F(LayerRenderTest, VariationFollowsTheNote) {
  const std::vector<float> a = *render("varied_a");
  const std::vector<float> b = *render("varied_b");
  // The first note renders the same whether or not another note follows. So its variation depends
  // on the note itself, not on its place in the layer.
  for (std::size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i], b[i]) << i;
  melodrix::song::note::Note first;
  first.sound = "lead";
  melodrix::song::note::Note moved = first;
  moved.start = 1.0f;
  // Changing only the start changes the seed and with it the drawn detune.
  EXPECT_NE(player::note_seed(first), player::note_seed(moved));
  EXPECT_NE(player::variation(player::note_seed(first)).detune, player::variation(player::note_seed(moved)).detune);
}

TEST_F(LayerRenderTest, StepsWithinABudgetAndEffects) {
  // Each step with budget 1 advances the render, and step returns true once the layer is complete.
  player::LayerRender render(*bank_.layer("two_notes"), bank_, folder_, TEMPO);
  EXPECT_EQ(render.step(1), false);
  // The first step leaves just the first note: 0.05 beat, which is 1102.5 frames, kept as 1102.
  EXPECT_EQ(render.buffer.size(), 2u * 1102u);
  // The buffer's storage is sized for the whole layer at the first step and
  // never moves while it grows.
  const float* storage = render.buffer.data();
  EXPECT_GE(render.buffer.capacity(), 2u * (22050u + 1102u));
  EXPECT_EQ(render.step(1), false);
  EXPECT_EQ(render.step(1), true);
  EXPECT_EQ(render.buffer.size(), 2u * (22050u + 1102u));
  EXPECT_EQ(render.buffer.data(), storage);

  // render_layer leaves out the layer's @effect, and render_layer_buffer applies it, so the two
  // results differ.
  const auto dry = render_layer(*bank_.layer("echoing"), bank_, folder_, TEMPO);
  const auto wet = render_layer_buffer(*bank_.layer("echoing"), bank_, folder_, TEMPO, {});
  ASSERT_TRUE(dry && wet);
  EXPECT_NE(*dry, *wet);
  // The reverb name is only looked up when effects are applied, so a missing preset fails there.
  melodrix::track::multisong::TrackDocument bare = player_test::document("# Layers\n\n## x\n@effect reverb hall\n");
  const DocumentBank lonely(bare);
  EXPECT_EQ(render_layer_buffer(*lonely.layer("x"), lonely, std::nullopt, TEMPO, {}).error().message(),
            "unknown reverb 'hall'");
}

// Values up to ±0.8 pass unchanged. Above that the curve bends smoothly toward ±1, symmetric in
// sign. A huge value gives 1, and NaN stays NaN.
TEST(SoftClip, KneeAboveEightTenths) {
  EXPECT_EQ(player::soft_clip(0.8f), 0.8f);
  EXPECT_EQ(player::soft_clip(-0.8f), -0.8f);
  EXPECT_EQ(player::soft_clip(0.3f), 0.3f);
  EXPECT_EQ(player::soft_clip(1.0f), 0.95231885f);
  EXPECT_EQ(player::soft_clip(-1.0f), -0.95231885f);
  EXPECT_EQ(player::soft_clip(2.0f), 0.99999756f);
  EXPECT_EQ(player::soft_clip(1e30f), 1.0f);
  EXPECT_TRUE(std::isnan(player::soft_clip(NAN)));
}

TEST(Envelopes, RepeatFrequencyAndVolume) {
  using melodrix::song::CurveKind;
  using melodrix::song::WavePoint;
  const std::vector<WavePoint> ramp{{0.0f, 1.0f, CurveKind::ease()}, {1.0f, 0.0f, CurveKind::linear()}};
  // Three repeats of a two-point ramp give six points, with x squeezed into thirds. Each copy
  // keeps its curves, so point 4 starts a copy with ease.
  const auto tripled = player::repeat_envelope(ramp, 3);
  ASSERT_EQ(tripled.size(), 6u);
  EXPECT_FLOAT_EQ(tripled[2].x, 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(tripled[5].x, 1.0f);
  EXPECT_EQ(tripled[4].curve, CurveKind::ease());
  // A repeat count of 1 or 0 returns the envelope unchanged.
  EXPECT_EQ(player::repeat_envelope(ramp, 1), ramp);
  EXPECT_EQ(player::repeat_envelope(ramp, 0), ramp);
  // A huge count is capped at MAX_CURVE_REPEAT copies.
  EXPECT_EQ(player::repeat_envelope(ramp, 4'000'000'000u).size(), 2u * player::MAX_CURVE_REPEAT);

  melodrix::song::note::Note note;
  note.pitch = 12.0f;
  note.volume = 0.5f;
  // Pitch 12 on twelve-tone tuning with root 220 is one octave up, 440 Hz, as a single linear
  // point.
  EXPECT_EQ(player::frequency_envelope(note, melodrix::song::twelve_tone(), 220.0f, 0.0f),
            (std::vector<WavePoint>{{0.0f, 440.0f, CurveKind::linear()}}));
  // Volume 0.5 times the factor 0.5 gives 0.25.
  EXPECT_EQ(player::volume_envelope(note, 0.5f), (std::vector<WavePoint>{{0.0f, 0.25f, CurveKind::linear()}}));
  note.volume_curve = ramp;
  // With a curve, its y of 1 at the start is scaled by 0.5 × 2, giving 1.
  EXPECT_EQ(player::volume_envelope(note, 2.0f)[0].y, 1.0f);
  note.last_step.beats = 1.0f;
  // The glide adds the curve's 12 semitones to pitch 12, two octaves over 220, so it ends at 880
  // Hz.
  note.set_pitch_curve({{0.0f, 0.0f, CurveKind::linear()}, {1.0f, 12.0f, CurveKind::linear()}});
  const auto glide = player::frequency_envelope(note, melodrix::song::twelve_tone(), 220.0f, 0.0f);
  ASSERT_EQ(glide.size(), 2u);
  EXPECT_FLOAT_EQ(glide.back().y, 880.0f);
}

}  // namespace
