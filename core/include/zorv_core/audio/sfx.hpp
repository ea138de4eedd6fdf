#pragma once

#include <cstdint>
#include <expected>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "melodrix/synth.hpp"
#include "melodrix/track/multisong/sections.hpp"
#include "quillsheet/error.hpp"

// The game's sound effects as recipes: each id is a short list of parts,
// each part one sound of the embedded effects document "sfx.track" with a
// pitch, a length, a delay and a volume.
namespace zorv_core::audio::sfx {

// One layer of an effect.
struct Part {
  std::string_view sound;  // a sound of the effects document
  float pitch = 0.0f;      // steps from A4 (440 Hz)
  float length = 0.0f;     // seconds held before the sound's release
  float delay = 0.0f;      // seconds after the emission; 0 = at once
  float volume = 1.0f;     // linear gain

  friend bool operator==(const Part&, const Part&) = default;
};

// A sound-effect id, 0 to 48, known by number only.
struct Sfx {
  static constexpr std::uint8_t COUNT = 49;

  std::uint8_t id = 0;

  // The id's parts in order; none for an id beyond the table.
  std::vector<Part> parts() const;
};

}  // namespace zorv_core::audio::sfx

namespace zorv_core::audio::library {

// The text of the embedded effects document.
std::string_view effects_text();

// The effects document parsed block by block, without resolving imports and
// without the strict preamble checks.
std::expected<melodrix::track::multisong::TrackDocument, quillsheet::ParseError> effects_document();
std::expected<melodrix::track::multisong::TrackDocument, quillsheet::ParseError> effects_document_from(
    std::string_view text);

}  // namespace zorv_core::audio::library

namespace zorv_core::audio {

using EffectsDocument = std::shared_ptr<const melodrix::track::multisong::TrackDocument>;

// An effects document parsed once, at its first use; callers arriving during
// the parse wait for it. A failure prints "Error: cannot parse sfx.track:
// {}\n" to `errors` once and leaves no document for the rest of the run.
class EffectsCell {
 public:
  EffectsCell(std::string text, std::ostream& errors) : text_(std::move(text)), errors_(&errors) {}
  EffectsCell(const EffectsCell&) = delete;
  EffectsCell& operator=(const EffectsCell&) = delete;

  EffectsDocument get();

 private:
  std::string text_;
  std::ostream* errors_;
  std::once_flag once_;
  EffectsDocument document_;
};

// The process's effects document (the embedded text, errors to standard
// error), or none when it did not parse.
EffectsDocument effects();

// The one-shot voice of a part (its pitch already spread by the caller)
// from the process's effects document; none when the document or the sound
// is missing.
std::optional<melodrix::synth::Voice> render_part(const sfx::Part& part, std::uint32_t seed);

// render_part over a given effects document.
std::optional<melodrix::synth::Voice> render_part_in(const melodrix::track::multisong::TrackDocument* document,
                                                     const sfx::Part& part, std::uint32_t seed);

}  // namespace zorv_core::audio
