/*
 * Parses a sound section, where '@' lines set directives and every other line adds a harmonic,
 * renames the wave names its harmonics use, checks whether a sample zone's bounds are both
 * infinite, and builds fixed preset sounds from a harmonic list, a distortion and a volume.
 */
#include "melodrix/song/sound.hpp"

#include <cmath>

#include "melodrix/track/format/sounds.hpp"
#include "scalars/text.hpp"

namespace melodrix::song::sound {

SampleZone SampleZone::full_range(std::string file) { return SampleZone{std::move(file)}; }

bool SampleZone::covers_all() const {
  // True only when low is negative infinity and high positive infinity.
  return std::isinf(low) && low < 0.0f && std::isinf(high) && high > 0.0f;
}

std::expected<Sound, quillsheet::ParseError> Sound::parse(quillsheet::Lines lines) {
  namespace format = track::format;
  Sound sound;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::size_t number = i + 1;
    const std::string_view line = scalars::text::trim(lines[i]);
    if (line.empty()) continue;
    format::Result<void> applied;
    if (line.front() == '@') {
      // The '@' is cut off before the keyword is split from the rest.
      const auto [keyword, rest] = format::split_first_word(line.substr(1));
      applied = format::sounds::apply_sound_directive(sound, keyword, rest, number);
    } else {
      applied = format::sounds::apply_harmonic_line(sound, line, number);
    }
    // Parsing stops at the first failing line, reported by its number within the section.
    if (!applied) return std::unexpected(quillsheet::ParseError::section_at(number, std::move(applied.error())));
  }
  return sound;
}

std::expected<Sound, quillsheet::ParseError> Sound::parse_nested(const quillsheet::Instance& instance) {
  return quillsheet::parse_nested<Sound>(instance);
}

void Sound::rename_references(const track::multisong::Renames& renames) {
  for (Harmonic& harmonic : harmonics) track::multisong::rename(harmonic.wave, renames);
}

namespace {

Sound preset(std::vector<Harmonic> harmonics, float distortion, float volume) {
  Sound sound;
  // Fields not set here keep the values of a default Sound.
  sound.harmonics = std::move(harmonics);
  sound.distortion = distortion;
  sound.volume = volume;
  return sound;
}

}  // namespace

Sound Sound::bass_dirty() {
  // Distortion 2 drives the voice's tanh at three times the signal, against none for the plain
  // bass.
  return preset({{"sine", 1.0f, 0.4f}, {"triangle", 1.0f, 0.2f}, {"soft_square", 1.0f, 0.1f}, {"triangle", 0.5f, 0.3f}},
                2.0f, 0.05f);
}

Sound Sound::bass() {
  return preset({{"sine", 1.0f, 0.5f}, {"triangle", 1.0f, 0.3f}, {"triangle", 0.5f, 0.2f}}, 0.0f, 0.06f);
}

Sound Sound::guitar() {
  return preset({{"sine", 1.0f, 0.3f},
                 {"triangle", 1.0f, 0.3f},
                 {"soft_square", 1.0f, 0.2f},
                 {"sine", 2.0f, 0.15f},
                 {"sine", 1.5f, 0.1f}},
                3.0f, 0.05f);
}

Sound Sound::chiptune() {
  return preset({{"triangle", 1.0f, 0.6f}, {"soft_square", 1.0f, 0.2f}, {"sine", 2.0f, 0.1f}, {"triangle", 0.5f, 0.1f}},
                0.0f, 0.05f);
}

}  // namespace melodrix::song::sound
