#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "zorv_core/audio/sfx.hpp"

namespace {

using zorv_core::audio::sfx::Part;
using zorv_core::audio::sfx::Sfx;
namespace audio = zorv_core::audio;

TEST(SfxRecipes, EveryIdPlaysFromTheEffectsDocument) {
  const audio::EffectsDocument document = audio::effects();
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(document->meta.title, "ZORV Sound Effects");
  std::vector<std::string> names;
  for (const auto& entry : document->sections.sounds.entries) names.push_back(entry.name);
  EXPECT_EQ(names, (std::vector<std::string>{"whoosh", "whoosh_heavy", "thud", "crack", "clang", "zap", "beam",
                                             "charge", "rumble", "splat", "skitter", "boing", "blip", "tick", "coin",
                                             "chime", "fanfare", "snap", "rattle", "drop", "shine"}));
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
  EXPECT_TRUE(Sfx{49}.parts().empty());
  EXPECT_EQ(Sfx{5}.parts(), (std::vector<Part>{{"clang", -5, 0.45f, 0, 1}, {"thud", -31, 0.18f, 0, 1},
                                                {"crack", 0, 0.08f, 0, 0.6f}}));
}

TEST(SfxRecipes, DelayedParts) {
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
  text.erase(zap, next - zap);
  const auto document = audio::library::effects_document_from(text);
  ASSERT_TRUE(document);
  const std::vector<Part> parts = Sfx{2}.parts();
  EXPECT_TRUE(audio::render_part_in(&*document, parts[0], 1));   // whoosh
  EXPECT_FALSE(audio::render_part_in(&*document, parts[1], 1));  // zap
  EXPECT_FALSE(audio::render_part_in(nullptr, parts[0], 1));
}

TEST(SfxRecipes, ABrokenDocumentComplainsOnce) {
  std::ostringstream errors;
  audio::EffectsCell cell("## orphan\n", errors);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(cell.get(), nullptr);
  const auto parsed = audio::library::effects_document_from("## orphan\n");
  ASSERT_FALSE(parsed);
  EXPECT_EQ(errors.str(), "Error: cannot parse sfx.track: " + parsed.error().message() + "\n");
}

}  // namespace
