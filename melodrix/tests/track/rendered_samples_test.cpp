// The exact samples the synthesiser and the layer renderer produce, pinned by
// digests: the four-layer song of the benchmark, every standard sound, and
// sounds that use each of the voice's features. A change meant to leave the
// sound as it is (a faster renderer) keeps every digest; a change to the
// sound itself takes the new digests from the failure message.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "melodrix/synth.hpp"
#include "melodrix/track/export.hpp"
#include "melodrix/track/player/bank.hpp"
#include "melodrix/track/player/song_render.hpp"
#include "melodrix/track/player/voices.hpp"
#include "support/four_layer_song.hpp"
#include "support/sample_digest.hpp"

namespace {

namespace player = melodrix::track::player;
namespace multisong = melodrix::track::multisong;
using sample_test::sample_digest;
using Digests = std::map<std::string, std::uint64_t>;

// The digests as the lines of the table that expects them.
std::string table(const Digests& digests) {
  std::ostringstream out;
  for (const auto& [name, digest] : digests) out << "{\"" << name << "\", 0x" << std::hex << digest << "u},\n";
  return out.str();
}

std::vector<float> pull(melodrix::synth::Voice& voice) {
  std::vector<float> out;
  while (const auto sample = voice.next()) out.push_back(*sample);
  return out;
}

TEST(RenderedSamples, TheFourLayerSongBitForBit) {
  const Digests expected = {
      {"layer 0", 0x78a2d82e03092e0bu},
      {"layer 1", 0xf8853070a9a61a00u},
      {"layer 2", 0xd01e9e414eae3af3u},
      {"layer 3", 0x38280217f3c3e5adu},
      {"stereo", 0x42be9c1c246c48f8u},
  };
  const multisong::TrackDocument document = sample_test::four_layer_song();
  const player::DocumentBank bank(document);
  const auto song = player::resolve_song_layers(bank, "bench");
  ASSERT_TRUE(song);
  const auto layers = player::render_layers_threaded(song->layers, bank, std::nullopt, song->tempo, song->params, false);
  ASSERT_TRUE(layers);
  Digests digests;
  for (std::size_t i = 0; i < layers->size(); ++i) {
    ASSERT_TRUE((*layers)[i]);
    digests["layer " + std::to_string(i)] = sample_digest(*(*layers)[i]);
  }
  const auto stereo = melodrix::track::export_::render_song_stereo(document, "bench", std::nullopt);
  ASSERT_TRUE(stereo);
  digests["stereo"] = sample_digest(*stereo);
  EXPECT_EQ(digests, expected) << table(digests);
}

// Sounds beside the standard ones, each leaning on features of the voice
// that those leave out.
constexpr std::string_view FEATURES = R"(@import std:instruments

# Waves

## ramp
0 -1
0.5 1 ease
0.75 0.2

# Sounds

## stepped
saw 1
triangle@3 0.4
@steps 6
@attack 0.05 ease-in
@release 0.2 ease

## swept
square 0.6 duty 0.25
triangle@2 0.3 duty 0.1
@duty_sweep 0.5
@decay 0.3 ease-out

## wobbly
wave ramp 0.7
sine@-1.5 0.2
@vibrato 5.5 0.4 triangle
@tremolo 3 0.6
@slide -3 0.2
@filter 900 2500 0.4 ease-in
@distortion 1.2

## shaky
sine 1
@tremolo 4 0.5 saw
@arpeggio 0 4 7 12 rate 12
@noise 0.15
@sustain 0.7
@release 0.3 ease-in

## hissing
@noise 1
@filter 3000
@attack 0.01
@release 0.1
)";

// One note of every sound of the standard documents and of the features
// above, at two pitches and two lengths, each with its own variation.
TEST(RenderedSamples, EverySoundAsNotesBitForBit) {
  const Digests expected = {
      {"arp", 0x60c3030d69596037u},
      {"bass", 0x89417017510f3b5cu},
      {"blip", 0x933fd6d638ae1720u},
      {"boom", 0x54d262fd2269742cu},
      {"clap", 0xe23bc3f06e5c1cc1u},
      {"drone", 0x4cecf53ad3664b14u},
      {"flute", 0xa383b762cc5f7a5eu},
      {"furin", 0xc16816a74f81bcafu},
      {"glock", 0xd1139033e31f58ffu},
      {"grit", 0x8e6e71ffb5243126u},
      {"hihat", 0x6d4451e5c08fc17cu},
      {"hissing", 0xfde8e87ff052b655u},
      {"horn", 0xdf7c7be1118ab73u},
      {"kick", 0x40f3a64aea5b968u},
      {"koto", 0x950eccdcf340288u},
      {"lead", 0x451036248f141303u},
      {"lead_saw", 0x5f6421ec69b5a92u},
      {"marimba", 0x901d05d1230064ccu},
      {"noise_hit", 0xba12c68f36d1cf8bu},
      {"openhat", 0x756d482b09093f90u},
      {"pad", 0x7b377bdf6502caa6u},
      {"panflute", 0xca75aa7f08b696c1u},
      {"piano", 0x410d4f6ce1d73340u},
      {"ping", 0x4608bae3870325a5u},
      {"pluck", 0x3d46ed78402a8aeau},
      {"pulse", 0x57d1e9ad43681124u},
      {"pulse1", 0x3507573d26007eb7u},
      {"pulse2", 0xab2200935ccea2fu},
      {"razor", 0xe3d211f5f7cf3be4u},
      {"reed", 0x6282b45b9bb2fc80u},
      {"rim", 0xa26511476595073fu},
      {"riser", 0x50ce56f9606c882bu},
      {"sax", 0x8af226e7cf53350bu},
      {"shaku", 0x3136bd5c403727c5u},
      {"shaky", 0x92f7ac85f9a50f60u},
      {"shamisen", 0x4c7f02fc60573276u},
      {"snare", 0xd7e71b8c27330734u},
      {"stab", 0x90bae6fbc76f4433u},
      {"stepped", 0x360fdcdd69913975u},
      {"strings", 0x7996b398c71c4d3bu},
      {"swept", 0x46e44e4288aa1c90u},
      {"taiko", 0x80501561f9ad56c3u},
      {"timpani", 0xed6f590565768821u},
      {"tom", 0x72ac55486798fdc6u},
      {"tri_bass", 0xf506740b203fc037u},
      {"wobbly", 0x2325e27ab19e3937u},
  };
  const multisong::TrackDocument document = sample_test::parsed_with_imports(FEATURES);
  const player::DocumentBank bank(document);
  Digests digests;
  std::uint32_t seed = 0;
  for (const auto& entry : document.sections.sounds.entries) {
    sample_test::SampleDigest digest;
    for (const auto& [pitch, seconds] : {std::pair{-5.0f, 0.6f}, std::pair{19.0f, 2.5f}}) {
      auto voice = player::voices::sound_oneshot(bank, entry.name, pitch, *melodrix::Duration::from_secs_f32(seconds),
                                                 seed++);
      ASSERT_TRUE(voice) << entry.name;
      digest.add(pull(*voice));
    }
    digests[entry.name] = digest.value();
  }
  EXPECT_EQ(digests, expected) << table(digests);
}

// A sustained voice steered through its handle: pitch and gain changed while
// it holds, then released.
TEST(RenderedSamples, ASteeredSustainedVoiceBitForBit) {
  const multisong::TrackDocument document = sample_test::parsed_with_imports(FEATURES);
  const player::DocumentBank bank(document);
  sample_test::SampleDigest digest;
  for (const std::string_view name : {"wobbly", "shaky", "stepped"}) {
    auto steered = player::voices::sound_sustained(bank, name, 3.0f);
    ASSERT_TRUE(steered) << name;
    auto& [voice, handle] = *steered;
    std::vector<float> out(30000);
    ASSERT_EQ(voice.fill(out), out.size());
    digest.add(out);
    handle.set_pitch(1.5f);
    handle.set_gain(0.6f);
    ASSERT_EQ(voice.fill(out), out.size());
    digest.add(out);
    handle.release();
    digest.add(pull(voice));
  }
  EXPECT_EQ(digest.value(), 0xd49dceb75720e978u) << std::hex << digest.value();
}

}  // namespace
