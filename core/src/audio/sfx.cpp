/*
 * Lists each sound effect as one or more parts keyed by an effect id, and renders a single part
 * into a synth voice from the embedded effects document. The document is parsed lazily, once per
 * cell, and shared through a shared pointer. A parse failure is reported once and makes every
 * later render return nothing. render_part uses one process-wide cell, while render_part_in takes
 * a document directly. Effects with several parts are layered by their delays.
 */
#include "zorv_core/audio/sfx.hpp"

#include <array>
#include <iostream>
#include <ostream>

#include "embedded/audio_sfx_track.hpp"
#include "melodrix/duration.hpp"
#include "melodrix/track/player/bank.hpp"
#include "melodrix/track/player/voices.hpp"

namespace zorv_core::audio::sfx {

namespace {

// One part of an effect. An effect with several parts has one row per part, and the rows of an id
// are kept together in order.
struct Row {
  std::uint8_t id;
  Part part;
};

// Every id's parts in order: sound, pitch, length, delay, volume.
constexpr std::array<Row, 110> RECIPES{{
    {0, {"whoosh", 7, 0.09f, 0, 1}},
    {1, {"whoosh", 2, 0.13f, 0, 1}},
    {2, {"whoosh", 0, 0.16f, 0, 1}},
    {2, {"zap", -10, 0.14f, 0, 0.5f}},
    {3, {"whoosh_heavy", 3, 0.16f, 0, 1}},
    {3, {"zap", 2, 0.12f, 0, 0.4f}},
    {4, {"whoosh_heavy", -4, 0.28f, 0, 1}},
    {5, {"clang", -5, 0.45f, 0, 1}},
    {5, {"thud", -31, 0.18f, 0, 1}},
    {5, {"crack", 0, 0.08f, 0, 0.6f}},
    {6, {"skitter", 5, 0.32f, 0, 1}},
    {6, {"boing", -2, 0.12f, 0, 0.6f}},
    {7, {"whoosh_heavy", -2, 0.24f, 0, 1}},
    {7, {"zap", -14, 0.2f, 0, 0.6f}},
    {8, {"crack", 0, 0.07f, 0, 1}},
    {8, {"thud", -26, 0.12f, 0, 1}},
    {9, {"crack", -3, 0.1f, 0, 1}},
    {9, {"thud", -33, 0.2f, 0, 1}},
    {9, {"rumble", -36, 0.3f, 0, 0.5f}},
    {10, {"zap", 10, 0.16f, 0, 1}},
    {10, {"whoosh", 4, 0.12f, 0, 0.5f}},
    {11, {"charge", -9, 0.5f, 0, 1}},
    {12, {"beam", -5, 0.65f, 0, 1}},
    {12, {"rumble", -33, 0.4f, 0, 1}},
    {13, {"beam", -12, 0.6f, 0, 1}},
    {13, {"rumble", -36, 0.7f, 0, 1}},
    {13, {"crack", -5, 0.12f, 0, 0.7f}},
    {14, {"rumble", -38, 0.8f, 0, 1}},
    {14, {"crack", -8, 0.14f, 0, 1}},
    {14, {"shine", 12, 0.4f, 0, 0.7f}},
    {15, {"whoosh_heavy", 5, 0.22f, 0, 1}},
    {15, {"zap", 0, 0.2f, 0, 0.5f}},
    {16, {"zap", 15, 0.08f, 0, 1}},
    {16, {"zap", 22, 0.1f, 0.06f, 1}},
    {16, {"shine", 19, 0.2f, 0, 0.5f}},
    {17, {"skitter", -2, 0.22f, 0, 1}},
    {18, {"boing", 2, 0.12f, 0, 1}},
    {18, {"whoosh", 5, 0.09f, 0, 0.6f}},
    {19, {"boing", 0, 0.11f, 0, 1}},
    {20, {"boing", 7, 0.12f, 0, 1}},
    {20, {"whoosh", 7, 0.08f, 0, 0.5f}},
    {21, {"boing", -5, 0.18f, 0, 1}},
    {21, {"whoosh", 0, 0.14f, 0, 0.6f}},
    {22, {"boing", 12, 0.1f, 0, 1}},
    {22, {"thud", -24, 0.12f, 0, 1}},
    {23, {"thud", -33, 0.12f, 0, 1}},
    {24, {"clang", 7, 0.22f, 0, 1}},
    {24, {"crack", 7, 0.05f, 0, 0.4f}},
    {25, {"whoosh", 5, 0.12f, 0, 1}},
    {26, {"whoosh_heavy", 0, 0.2f, 0, 1}},
    {26, {"boing", 0, 0.12f, 0, 0.6f}},
    {27, {"charge", 3, 0.16f, 0, 1}},
    {27, {"shine", 24, 0.3f, 0, 0.8f}},
    {27, {"rumble", -36, 0.5f, 0, 0.6f}},
    {28, {"whoosh_heavy", 10, 0.14f, 0, 1}},
    {28, {"shine", 27, 0.18f, 0, 1}},
    {29, {"rumble", -40, 0.9f, 0, 1}},
    {29, {"crack", -10, 0.16f, 0, 1}},
    {29, {"thud", -36, 0.3f, 0, 1}},
    {29, {"shine", 20, 0.5f, 0, 0.6f}},
    {30, {"rumble", -37, 0.55f, 0, 1}},
    {30, {"thud", -36, 0.22f, 0, 1}},
    {30, {"rattle", 0, 0.3f, 0, 0.6f}},
    {31, {"splat", -28, 0.22f, 0, 1}},
    {31, {"thud", -31, 0.18f, 0, 1}},
    {31, {"rattle", 3, 0.25f, 0, 0.5f}},
    {32, {"crack", 0, 0.1f, 0, 1}},
    {32, {"rumble", -33, 0.4f, 0, 1}},
    {32, {"clang", -12, 0.4f, 0, 0.6f}},
    {33, {"crack", -5, 0.14f, 0, 1}},
    {33, {"rumble", -38, 0.7f, 0, 1}},
    {33, {"thud", -36, 0.3f, 0, 1}},
    {34, {"rumble", -40, 1, 0, 1}},
    {34, {"crack", -8, 0.16f, 0, 1}},
    {34, {"fanfare", -2, 0.22f, 0.3f, 1}},
    {34, {"fanfare", -7, 0.22f, 0.52f, 1}},
    {34, {"fanfare", -14, 0.6f, 0.74f, 1}},
    {35, {"coin", 19, 0.08f, 0, 1}},
    {35, {"coin", 24, 0.2f, 0.07f, 1}},
    {36, {"coin", 12, 0.07f, 0, 1}},
    {36, {"coin", 16, 0.07f, 0.07f, 1}},
    {36, {"coin", 19, 0.07f, 0.14f, 1}},
    {36, {"coin", 24, 0.25f, 0.21f, 1}},
    {37, {"shine", 10, 0.12f, 0, 1}},
    {37, {"shine", 15, 0.12f, 0.1f, 1}},
    {37, {"shine", 19, 0.12f, 0.2f, 1}},
    {37, {"shine", 22, 0.12f, 0.3f, 1}},
    {37, {"shine", 27, 0.5f, 0.4f, 1}},
    {37, {"rumble", -36, 0.8f, 0, 0.6f}},
    {38, {"blip", 14, 0.05f, 0, 1}},
    {39, {"blip", 14, 0.05f, 0, 1}},
    {39, {"blip", 21, 0.08f, 0.05f, 1}},
    {40, {"blip", 12, 0.05f, 0, 1}},
    {40, {"blip", 5, 0.08f, 0.05f, 1}},
    {41, {"blip", 10, 0.045f, 0, 1}},
    {42, {"snap", 5, 0.06f, 0, 1}},
    {43, {"tick", 26, 0.025f, 0, 1}},
    {44, {"rattle", -5, 0.5f, 0, 1}},
    {44, {"rumble", -33, 0.8f, 0, 0.6f}},
    {45, {"snap", -10, 0.1f, 0, 1}},
    {45, {"thud", -28, 0.14f, 0, 1}},
    {46, {"chime", 3, 0.6f, 0, 1}},
    {46, {"chime", 10, 0.6f, 0.1f, 1}},
    {46, {"chime", 15, 0.9f, 0.2f, 1}},
    {47, {"chime", 3, 0.4f, 0, 1}},
    {47, {"fanfare", -9, 0.3f, 0, 0.6f}},
    {48, {"fanfare", 3, 0.1f, 0, 1}},
    {48, {"fanfare", 10, 0.45f, 0.1f, 1}},
    {48, {"crack", 0, 0.1f, 0, 0.7f}},
    {48, {"rumble", -33, 0.4f, 0, 0.6f}},
}};

}  // namespace

// Scans all 110 rows and keeps this id's parts in table order. Id 2 gives whoosh followed by zap,
// and an id with no rows gives an empty list.
std::vector<Part> Sfx::parts() const {
  std::vector<Part> parts;
  for (const Row& row : RECIPES) {
    if (row.id == id) parts.push_back(row.part);
  }
  return parts;
}

}  // namespace zorv_core::audio::sfx

namespace zorv_core::audio::library {

// Returns the same embedded sfx.track text that documents() also lists for songs.
std::string_view effects_text() { return embedded::audio_sfx_track(); }

std::expected<melodrix::track::multisong::TrackDocument, quillsheet::ParseError> effects_document() {
  return effects_document_from(effects_text());
}

std::expected<melodrix::track::multisong::TrackDocument, quillsheet::ParseError> effects_document_from(
    std::string_view text) {
  // Meta to the meta reader, Imports checked and kept unclaimed (nothing is
  // loaded), every other block offered to the section lists.
  return melodrix::track::multisong::TrackDocument::parse_with(text, false);
}

}  // namespace zorv_core::audio::library

namespace zorv_core::audio {

// call_once lets the first caller parse while concurrent callers wait. Every later call returns
// the same pointer, or null if parsing failed, and the error is printed only once.
EffectsDocument EffectsCell::get() {
  std::call_once(once_, [this] {
    auto parsed = library::effects_document_from(text_);
    if (parsed) {
      document_ = std::make_shared<const melodrix::track::multisong::TrackDocument>(std::move(*parsed));
    } else {
      *errors_ << "Error: cannot parse sfx.track: " << parsed.error().message() << "\n";
    }
  });
  return document_;
}

EffectsDocument effects() {
  // A function-local static, so the cell is constructed once, on the first call, even when several
  // threads call at the same time.
  static EffectsCell cell(std::string(library::effects_text()), std::cerr);
  return cell.get();
}

std::optional<melodrix::synth::Voice> render_part(const sfx::Part& part, std::uint32_t seed) {
  // Holding the shared pointer keeps the document alive for the whole render.
  const EffectsDocument document = effects();
  return render_part_in(document.get(), part, seed);
}

std::optional<melodrix::synth::Voice> render_part_in(const melodrix::track::multisong::TrackDocument* document,
                                                     const sfx::Part& part, std::uint32_t seed) {
  // A null document, as after a failed parse, gives no voice.
  if (document == nullptr) return std::nullopt;
  const std::optional<melodrix::Duration> length = melodrix::Duration::from_secs_f32(part.length);
  // A length that Duration cannot represent also gives no voice.
  if (!length) return std::nullopt;
  // A bank is built around the document on each call, and the part's sound is looked up through
  // it.
  const melodrix::track::player::DocumentBank bank(*document);
  auto voice = melodrix::track::player::voices::sound_oneshot(bank, part.sound, part.pitch, *length, seed);
  if (!voice) return std::nullopt;
  return std::move(*voice);
}

}  // namespace zorv_core::audio
