/*
 * Checks the sound-effect recipes: each id below Sfx::COUNT gives a list of Part values through
 * Sfx::parts(), and each part is rendered by audio::render_part into a voice whose samples are
 * pulled with next() until it returns nothing. The tests cover the sound names in the effects
 * document and the absence of silent parts. They also cover staggered delays and a missing sound
 * or null document, which fails only the affected renders. A document that cannot be parsed is
 * reported once, and a digest of every id's exact samples must stay unchanged.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "sample_digest.hpp"
#include "zorv_core/audio/sfx.hpp"

namespace {

using zorv_core::audio::sfx::Part;
using zorv_core::audio::sfx::Sfx;
namespace audio = zorv_core::audio;

TEST(SfxRecipes, EveryIdPlaysFromTheEffectsDocument) {
  const audio::EffectsDocument document = audio::effects();
  // The later lines dereference the document, so a null one must stop the test here.
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(document->meta.title, "ZORV Sound Effects");
  std::vector<std::string> names;
  for (const auto& entry : document->sections.sounds.entries) names.push_back(entry.name);
  // The order matters as well as the names, so renaming, adding or moving a sound section fails
  // here.
  EXPECT_EQ(names, (std::vector<std::string>{"whoosh", "whoosh_heavy", "thud", "crack", "clang", "zap", "beam",
                                             "charge", "rumble", "splat", "skitter", "boing", "blip", "tick", "coin",
                                             "chime", "fanfare", "snap", "rattle", "drop", "shine"}));
  // Every id must have at least one part, and every part must render to a voice with a nonzero
  // total duration. Its loudest absolute sample must exceed 0.01, so a part that renders only
  // near-silence fails with its id and sound name.
  for (std::uint8_t id = 0; id < Sfx::COUNT; ++id) {
    const std::vector<Part> parts = Sfx{id}.parts();
    ASSERT_FALSE(parts.empty()) << int(id);
    for (const Part& part : parts) {
      auto voice = audio::render_part(part, id);
      ASSERT_TRUE(voice) << int(id) << " " << part.sound;
      EXPECT_TRUE(voice->total_duration()) << part.sound;
      float peak = 0.0f;
      while (const auto sample = voice->next()) peak = std::max(peak, std::fabs(*sample));
      EXPECT_GT(peak, 0.01f) << int(id) << " " << part.sound;  // no silent part
    }
  }
  // The digest test below expects 49 ids, so 49 is one past the last id; an id out of range gives
  // an empty list rather than a failure.
  EXPECT_TRUE(Sfx{49}.parts().empty());
  // Part compares field by field, so any retuned number or reordered part in id 5's recipe fails
  // this line.
  EXPECT_EQ(Sfx{5}.parts(), (std::vector<Part>{{"clang", -5, 0.45f, 0, 1}, {"thud", -31, 0.18f, 0, 1},
                                                {"crack", 0, 0.08f, 0, 0.6f}}));
}

TEST(SfxRecipes, DelayedParts) {
  // Id 37's first five parts start 0.1 apart, and the sixth starts together with the first.
  const std::vector<Part> parts = Sfx{37}.parts();
  ASSERT_EQ(parts.size(), 6u);
  std::vector<float> delays;
  for (const Part& part : parts) delays.push_back(part.delay);
  EXPECT_EQ(delays, (std::vector<float>{0, 0.1f, 0.2f, 0.3f, 0.4f, 0}));
}

TEST(SfxRecipes, MissingSoundsSilenceOnlyTheirParts) {
  std::string text(audio::library::effects_text());
  const std::size_t zap = text.find("## zap\n");
  const std::size_t next = text.find("## beam\n");
  // This removes everything from the zap heading up to, but not including, the beam heading, so
  // the rest of the text still parses.
  text.erase(zap, next - zap);
  const auto document = audio::library::effects_document_from(text);
  ASSERT_TRUE(document);
  // Id 2's first part uses whoosh and its second uses zap, as the comments beside the next two
  // lines note.
  const std::vector<Part> parts = Sfx{2}.parts();
  EXPECT_TRUE(audio::render_part_in(&*document, parts[0], 1));   // whoosh
  EXPECT_FALSE(audio::render_part_in(&*document, parts[1], 1));  // zap
  EXPECT_FALSE(audio::render_part_in(nullptr, parts[0], 1));
}

TEST(SfxRecipes, ABrokenDocumentComplainsOnce) {
  std::ostringstream errors;
  audio::EffectsCell cell("## orphan\n", errors);
  // Each of three calls to get() yields null, while the error stream below holds exactly one line.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(cell.get(), nullptr);
  const auto parsed = audio::library::effects_document_from("## orphan\n");
  ASSERT_FALSE(parsed);
  // The expected text is built from the same parse error, so it tracks whatever message the parser
  // produces.
  EXPECT_EQ(errors.str(), "Error: cannot parse sfx.track: " + parsed.error().message() + "\n");
}

// The exact samples of every id's parts, one digest per id. A change meant
// to leave the sounds as they are keeps every digest; a change to a sound
// takes the new list from the failure message.
TEST(SfxRecipes, EveryIdSoundsTheSameBitForBit) {
  const std::vector<std::uint64_t> expected = {
      0xa0f12bebd77558b3u, 0xf225785e7ea08ec7u, 0x657be0f898aaa87fu,
      0xcc2813f736808a42u, 0x4b662a327285a71cu, 0xf329f666608ffad4u,
      0x7fe3324241b04e36u, 0x1b874781f4403532u, 0xf02e8bd2df0ecf33u,
      0xd1f535c01efe2b43u, 0xf32cdd3889e7cbedu, 0x10eb1ef651c8831au,
      0x3802b77274394068u, 0x48f2ca96c29a2b1eu, 0x1158ae465e240feeu,
      0x3f0cefea56597383u, 0x8d17ade9de764ad1u, 0x6594c76c5709139cu,
      0x3d4bcf6ba55a8247u, 0x13bfa9c0324e5f50u, 0x198e010d1f04237bu,
      0x1047dba06efee775u, 0xee15a0334801bbdfu, 0x68255dda6c5e017du,
      0x7ad2a60dab02b9efu, 0xe712e0a6718cdb2cu, 0x2b6c3762b87d66d8u,
      0xf7f3726da399fe9eu, 0x846c3333f6db8a4u, 0xa5910f96a67625eau,
      0x8e3ce48cd3b92893u, 0xccbb558532fbbb3eu, 0x94e4ee8db8ff59c5u,
      0xe31f61406054592cu, 0x47221a6f358604edu, 0x53090c66f91333a2u,
      0xfd3e4937ab96aec7u, 0x2ff39421ae3106f0u, 0x2cece38ea0947bf6u,
      0x47b05553aca2d50u, 0x8b26936254fdf264u, 0x12dc8602e83df5u,
      0x400f4233a141a3b3u, 0x7a52fec8bdcd0532u, 0x16e73e6dc0edd55bu,
      0x966e25f2d219896bu, 0xa150a955d7589c2u, 0xb65826edcb2c20du,
      0x860884623059178eu,
  };
  std::vector<std::uint64_t> digests;
  std::ostringstream got;
  for (std::uint8_t id = 0; id < Sfx::COUNT; ++id) {
    sample_test::SampleDigest digest;
    for (const Part& part : Sfx{id}.parts()) {
      auto voice = audio::render_part(part, id);
      ASSERT_TRUE(voice) << int(id) << " " << part.sound;
      std::vector<float> samples;
      while (const auto sample = voice->next()) samples.push_back(*sample);
      // Each part's samples are added in recipe order, so swapping two parts changes the id's
      // digest.
      digest.add(samples);
    }
    digests.push_back(digest.value());
    // This prints three values per line in the layout of the expected list, so the output can be
    // pasted in. std::hex drops leading zeros, which matches the shorter literals in that list.
    got << "0x" << std::hex << digest.value() << std::dec << "u," << (id % 3 == 2 ? "\n" : " ");
  }
  EXPECT_EQ(digests, expected) << got.str();
}

}  // namespace
