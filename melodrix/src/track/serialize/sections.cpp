/*
 * Writes the song header, tuning, subtitle and reverb sections as text lines, and the type
 * serialize methods at the end forward to these writers. write_song emits directives in a fixed
 * order and leaves out those at default values: tempo, signature, seed, params, length, layers,
 * markers, then jumps and jump-ats. Jumps and jump-ats share append_jump_clauses for their
 * trailing options. write_tuning uses the short "equal" form only when the tuning allows it.
 */
#include "melodrix/track/serialize/sections.hpp"

#include <cstdint>

#include "melodrix/track/multisong/tuning.hpp"
#include "melodrix/track/serialize/numbers.hpp"
#include "scalars/convert.hpp"

namespace melodrix::track::serialize {

namespace {

using multisong::ConditionSource;
using multisong::Jump;
using multisong::JumpTempo;

// The "×" that marks a tempo factor, as its two UTF-8 bytes.
constexpr std::string_view MULTIPLICATION_SIGN = "\xC3\x97";

// A parameter-bound song at this tempo with no ramp needs no plain @tempo line.
constexpr float DEFAULT_BPM = 120.0f;

void line(std::string& out, std::string_view text) {
  out += text;
  out += '\n';
}

void append_tempo(std::string& out, const multisong::Song& song) {
  // A ratio that differs from 1 by more than EPS is a tempo ramp, written as a second number bpm *
  // ratio: bpm 100 with ratio 1.5 writes 100, then 150.
  const bool ramp = differs_from(song.ratio, 1.0f);
  // A song bound to a tempo parameter still has its own tempo, which the
  // "@tempo param" line alone would lose: it goes first, since a plain
  // "@tempo" line clears the binding.
  if (!song.tempo_param || !(song.bpm == DEFAULT_BPM) || ramp) {
    out += "@tempo ";
    out += plain_float(song.bpm);
    if (ramp) {
      out += ' ';
      out += plain_float(song.bpm * song.ratio);
    }
    out += '\n';
  }
  if (song.tempo_param) {
    out += "@tempo param ";
    out += song.tempo_param->param;
    // The scale follows only when it differs from 1 by more than EPS.
    if (differs_from(song.tempo_param->scale, 1.0f)) {
      out += ' ';
      out += plain_float(song.tempo_param->scale);
    }
    out += '\n';
  }
}

}  // namespace

void write_song(std::string& out, const multisong::Song& song) {
  append_tempo(out, song);
  // 4/4 is the default and is not written; if either number differs, both are written.
  if (song.beats_per_bar != 4 || song.beat_unit != 4) {
    line(out, "@signature " + std::to_string(song.beats_per_bar) + " " + std::to_string(song.beat_unit));
  }
  if (song.seed) line(out, "@seed " + std::to_string(*song.seed));
  for (const auto& [name, value] : song.params) line(out, "@param " + name + " " + plain_float(value));
  if (song.length) line(out, "@length " + plain_float(*song.length));
  for (const std::string& layer : song.layers) line(out, "@layer " + layer);
  for (const multisong::Marker& marker : song.markers) {
    line(out, "@marker " + plain_float(marker.beat) + " " + marker.name);
  }
  for (const Jump& jump : song.jumps) {
    std::string text = "@jump " + jump.target;
    multisong::append_jump_clauses(text, jump);
    line(out, text);
  }
  for (const multisong::JumpAt& jump_at : song.jump_ats) {
    // A jump-at writes its position, through at.to_string, before the target, then the same
    // clauses as a plain jump.
    std::string text = "@jump-at " + jump_at.at.to_string() + " " + jump_at.jump.target;
    multisong::append_jump_clauses(text, jump_at.jump);
    line(out, text);
  }
}

void write_tuning(std::string& out, const song::Tuning& tuning) {
  // A period within EPS of 2 writes no period line and may use the equal shorthand. Any other
  // period writes its period line and then the ratio list, because the equal form is tried only
  // for period 2.
  const bool period = differs_from(tuning.period, 2.0f);
  if (period) line(out, "period " + trim_float(tuning.period));
  if (!period) {
    // An "equal" line asking for more steps than the reader allows would
    // not read back; such a tuning keeps its ratio line.
    if (const auto steps = multisong::tuning::equal_steps(tuning);
        steps && *steps <= song::Tuning::MAX_EQUAL_STEPS) {
      line(out, "equal " + std::to_string(*steps));
      return;
    }
  }
  std::string ratios;
  // Ratios share one line separated by spaces, and a whole ratio is written as an integer by
  // trim_float.
  for (const float ratio : tuning.ratios) {
    if (!ratios.empty()) ratios += ' ';
    ratios += trim_float(ratio);
  }
  line(out, ratios);
}

void write_subtitle_line(std::string& out, const song::Subtitle& subtitle) {
  out += trim_float(subtitle.beat);
  // A line with empty text writes only its beat; that is the kind of entry active_subtitle treats
  // as no subtitle.
  if (!subtitle.text.empty()) {
    out += ' ';
    out += subtitle.text;
  }
  out += '\n';
}

void write_subtitles(std::string& out, const multisong::subtitle::SubtitleTrack& track) {
  for (const song::Subtitle& subtitle : track.lines) write_subtitle_line(out, subtitle);
}

void write_reverb(std::string& out, const multisong::ReverbPreset& preset) {
  // All four reverb values are always written, with no defaults left out.
  line(out, "room_size " + plain_float(preset.room_size));
  line(out, "decay " + plain_float(preset.decay));
  line(out, "mix " + plain_float(preset.mix));
  line(out, "predelay " + plain_float(preset.predelay));
}

}  // namespace melodrix::track::serialize

namespace melodrix::track::multisong {

void append_jump_clauses(std::string& text, const Jump& jump) {
  using serialize::plain_float;
  // Clauses come in a fixed order (skip, tempo, via, condition), and each is left out when unset
  // or zero.
  if (jump.skip != 0.0f) {
    text += ' ';
    text += plain_float(jump.skip);
  }
  // A factor tempo writes the multiplication sign before its number, which sets it apart from an
  // absolute bpm. Any other tempo kind writes no tempo clause.
  if (const auto* factor = std::get_if<JumpTempo::Factor>(&jump.tempo.kind)) {
    text += " tempo ";
    text += serialize::MULTIPLICATION_SIGN;
    text += plain_float(factor->factor);
  } else if (const auto* absolute = std::get_if<JumpTempo::Absolute>(&jump.tempo.kind)) {
    text += " tempo ";
    text += plain_float(absolute->bpm);
  }
  if (jump.transition) {
    text += " via ";
    text += jump.transition->motif;
    text += " sound ";
    text += jump.transition->sound;
  }
  if (jump.condition) {
    const JumpCondition& condition = *jump.condition;
    text += " if ";
    // A play-count condition writes its value as an unsigned whole number through saturate, while
    // param and random conditions keep the float value.
    if (std::holds_alternative<ConditionSource::Plays>(condition.source.kind)) {
      text += "plays ";
      text += comparison_text(condition.comparison);
      text += ' ';
      text += std::to_string(scalars::saturate<std::uint32_t>(condition.value));
    } else {
      if (const auto* param = std::get_if<ConditionSource::Param>(&condition.source.kind)) {
        text += param->name;
      } else {
        text += "random";
      }
      text += ' ';
      text += comparison_text(condition.comparison);
      text += ' ';
      text += plain_float(condition.value);
    }
  }
}

void Song::serialize(std::string& out) const { serialize::write_song(out, *this); }

void subtitle::SubtitleTrack::serialize(std::string& out) const { serialize::write_subtitles(out, *this); }

void ReverbPreset::serialize(std::string& out) const { serialize::write_reverb(out, *this); }

}  // namespace melodrix::track::multisong

namespace melodrix::song {

void Tuning::serialize(std::string& out) const { track::serialize::write_tuning(out, *this); }

}  // namespace melodrix::song
