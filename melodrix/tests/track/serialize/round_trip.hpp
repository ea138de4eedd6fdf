/*
 * Two halves feed each other. For comparison, each record has a `fields` overload returning a
 * tuple of references, and one generic `same` walks two such tuples pairwise, so overload
 * resolution picks the right comparison for every member, container and variant. Notes, instances,
 * section lists and whole documents have hand-written `same` overloads because some of their parts
 * may drift when written and read back. For expectations, `expected_after_writing` overloads take
 * a model by value and return a normalised copy, reaching each section entry from the document
 * down. The copy has signs of zero and not-a-number dropped, near-default values snapped to the
 * default, and fields that mean nothing without a partner cleared. Lists are sorted by the same
 * total order that reading gives, so the copy can be matched with `same` against what is read
 * back.
 */
#pragma once

// What a written entry promises when it is read back, shared by the writer's
// tests and its fuzz target: `expected_after_writing` applies to a parsed
// model exactly the changes that writing and reading it again may make, and
// `same` compares two models field by field with every not-a-number equal
// to every other, and the pitch movements of notes within a small
// tolerance.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "melodrix/song/note/layer.hpp"
#include "melodrix/song/sound.hpp"
#include "melodrix/song/tuning.hpp"
#include "melodrix/track/format/values.hpp"
#include "melodrix/track/multisong/motif.hpp"
#include "melodrix/track/multisong/reverb.hpp"
#include "melodrix/track/multisong/sections.hpp"
#include "melodrix/track/multisong/snapshot.hpp"
#include "melodrix/track/multisong/song.hpp"
#include "melodrix/track/multisong/subtitle.hpp"
#include "melodrix/track/multisong/tuning.hpp"
#include "melodrix/track/multisong/wave.hpp"
#include "melodrix/track/serialize/numbers.hpp"
#include "scalars/convert.hpp"
#include "scalars/text.hpp"

namespace round_trip {

namespace ms = melodrix::track::multisong;
namespace snd = melodrix::song::sound;
namespace nt = melodrix::song::note;
using melodrix::song::CurveKind;
using melodrix::song::Subtitle;
using melodrix::song::Tuning;
using melodrix::song::WavePoint;
using melodrix::track::serialize::differs_from;
using melodrix::track::serialize::within_eps;

// ---- comparison ----------------------------------------------------------

inline bool same(float a, float b) {
  // Any two not-a-numbers match whatever their sign or payload. Otherwise the sign bit must also
  // agree, so 0.0f and -0.0f differ; that is why the expectation side calls `unsign_zero` wherever
  // the writer loses the sign.
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return a == b && std::signbit(a) == std::signbit(b);
}
inline bool same(bool a, bool b) { return a == b; }
inline bool same(std::uint32_t a, std::uint32_t b) { return a == b; }
inline bool same(std::uint64_t a, std::uint64_t b) { return a == b; }
inline bool same(const std::string& a, const std::string& b) { return a == b; }
template <class E>
  requires std::is_enum_v<E>
bool same(E a, E b) {
  return a == b;
}

// These are declared ahead of the generic record comparison, because a call on a std container
// finds overloads in this namespace only by ordinary lookup at the template's definition;
// argument-dependent lookup searches std alone.
template <class T>
bool same(const std::vector<T>& a, const std::vector<T>& b);
template <class T>
bool same(const std::optional<T>& a, const std::optional<T>& b);
template <class K, class V>
bool same(const std::map<K, V>& a, const std::map<K, V>& b);
template <class... T>
bool same(const std::variant<T...>& a, const std::variant<T...>& b);

// The fields of each record, in a tuple of references.
inline auto fields(const CurveKind& c) { return std::tie(c.ease_in, c.ease_out); }
inline auto fields(const WavePoint& p) { return std::tie(p.x, p.y, p.curve); }
inline auto fields(const melodrix::song::Arpeggio& a) { return std::tie(a.offsets, a.rate); }
inline auto fields(const snd::Harmonic& h) { return std::tie(h.wave, h.multiplier, h.weight, h.duty); }
inline auto fields(const snd::SampleZone& z) { return std::tie(z.file, z.low, z.high); }
inline auto fields(const snd::VoiceOverride& v) { return std::tie(v.parameter, v.value); }
inline auto fields(const snd::Lfo& l) { return std::tie(l.shape, l.rate, l.depth); }
inline auto fields(const snd::EnvelopeStage& e) { return std::tie(e.duration, e.curve); }
inline auto fields(const snd::Sound& s) {
  return std::tie(s.harmonics, s.samples, s.voice, s.voice_overrides, s.ensemble, s.arpeggio, s.distortion, s.detune,
                  s.vol_jitter, s.steps, s.attack, s.decay, s.release, s.sustain, s.noise, s.vibrato, s.tremolo,
                  s.slide_amount, s.slide_time, s.filter_cutoff, s.filter_env_amount, s.filter_env, s.duty_sweep,
                  s.volume);
}
inline auto fields(const ms::TempoParam& t) { return std::tie(t.param, t.scale); }
inline auto fields(const ms::Marker& m) { return std::tie(m.name, m.beat); }
inline auto fields(const ms::JumpTempo& t) { return std::tie(t.kind); }
// Empty alternatives give an empty tuple, and the empty `&&` fold in the generic `same` is true,
// so two such alternatives always match once their variant indexes agree.
inline auto fields(const ms::JumpTempo::Keep&) { return std::tuple<>(); }
inline auto fields(const ms::JumpTempo::Factor& f) { return std::tie(f.factor); }
inline auto fields(const ms::JumpTempo::Absolute& a) { return std::tie(a.bpm); }
inline auto fields(const ms::ConditionSource& s) { return std::tie(s.kind); }
inline auto fields(const ms::ConditionSource::Plays&) { return std::tuple<>(); }
inline auto fields(const ms::ConditionSource::Random&) { return std::tuple<>(); }
inline auto fields(const ms::ConditionSource::Param& p) { return std::tie(p.name); }
inline auto fields(const ms::JumpCondition& c) { return std::tie(c.source, c.comparison, c.value); }
inline auto fields(const melodrix::song::JumpTransition& t) { return std::tie(t.motif, t.sound); }
inline auto fields(const ms::Jump& j) { return std::tie(j.target, j.skip, j.tempo, j.transition, j.condition); }
inline auto fields(const ms::SongPosition& p) { return std::tie(p.kind); }
inline auto fields(const ms::SongPosition::Beat& b) { return std::tie(b.beat); }
inline auto fields(const ms::SongPosition::Marker& m) { return std::tie(m.name); }
inline auto fields(const ms::JumpAt& j) { return std::tie(j.jump, j.at); }
inline auto fields(const ms::Song& s) {
  return std::tie(s.layers, s.jumps, s.jump_ats, s.markers, s.bpm, s.ratio, s.tempo_param, s.length, s.seed,
                  s.beats_per_bar, s.beat_unit, s.params);
}
inline auto fields(const Tuning& t) { return std::tie(t.ratios, t.period); }
inline auto fields(const Subtitle& s) { return std::tie(s.text, s.beat, s.length); }
inline auto fields(const ms::subtitle::SubtitleTrack& t) { return std::tie(t.lines); }
inline auto fields(const ms::ReverbPreset& r) { return std::tie(r.room_size, r.decay, r.mix, r.predelay); }
inline auto fields(const ms::wave::Wave& w) { return std::tie(w.points); }
inline auto fields(const ms::snapshot::Snapshot& s) { return std::tie(s.values); }

inline auto fields(const nt::Trim& t) { return std::tie(t.from, t.count); }
inline auto fields(const nt::NoteOverride& o) {
  return std::tie(o.index, o.skip, o.pitch, o.start, o.duration, o.glide, o.volume, o.text, o.pitch_curve);
}
inline auto fields(const nt::MotifInstance& m) {
  return std::tie(m.motif, m.start, m.sound, m.transpose, m.tuning, m.overrides, m.trim);
}
inline auto fields(const nt::SubtrackInstance& s) {
  return std::tie(s.layer, s.start, s.sound, s.transpose, s.tuning, s.overrides, s.trim);
}
inline auto fields(const nt::VolumeBinding& b) { return std::tie(b.param, b.scale); }
inline auto fields(const nt::Effect& e) { return std::tie(e.kind); }
inline auto fields(const nt::Effect::Lowpass& e) { return std::tie(e.cutoff); }
inline auto fields(const nt::Effect::Highpass& e) { return std::tie(e.cutoff); }
inline auto fields(const nt::Effect::LowpassParam& e) { return std::tie(e.max_cutoff, e.min_cutoff, e.param); }
inline auto fields(const nt::Effect::HighpassParam& e) { return std::tie(e.max_cutoff, e.min_cutoff, e.param); }
inline auto fields(const nt::Effect::Echo& e) { return std::tie(e.delay, e.feedback, e.mix); }
inline auto fields(const nt::Effect::Tremolo& e) { return std::tie(e.rate, e.depth); }
inline auto fields(const nt::Effect::Bitcrusher& e) { return std::tie(e.bits); }
inline auto fields(const nt::Effect::Compressor& e) { return std::tie(e.threshold, e.ratio, e.attack, e.release); }
inline auto fields(const nt::Effect::Eq& e) { return std::tie(e.low_db, e.high_db, e.low_freq, e.high_freq); }
inline auto fields(const nt::Effect::DelaySync& e) { return std::tie(e.beats, e.feedback, e.mix); }
inline auto fields(const nt::Effect::Reverb& e) { return std::tie(e.room_size, e.decay, e.mix, e.predelay); }
inline auto fields(const nt::Effect::NamedReverb& e) { return std::tie(e.preset); }
// Gives `uint8_t` fields an exact match. Converting to the bool, float or wider integer overloads
// would rank alike and be ambiguous.
inline bool same(std::uint8_t a, std::uint8_t b) { return a == b; }

// Declared before `Layer`'s fields so that the vector of notes resolves to the tolerant note
// comparison defined further down; `Note` has no `fields` overload.
bool same(const nt::Note& a, const nt::Note& b);
inline auto fields(const nt::Layer& l) {
  return std::tie(l.name, l.notes, l.motifs, l.subtracks, l.effects, l.volume_binding, l.tuning, l.loop_length,
                  l.loop_skip, l.volume, l.pan, l.root, l.mute, l.solo);
}
inline auto fields(const ms::motif::Motif& m) { return std::tie(m.notes); }

// The constraint keeps this template to types that have a `fields` overload, so it does not
// compete with the scalar and container overloads.
template <class T>
  requires requires(const T& value) { fields(value); }
bool same(const T& a, const T& b) {
  // The outer apply unpacks `a`'s references and the inner one unpacks `b`'s, and the fold
  // compares them pairwise. Both tuples come from the same `fields` overload, so the packs have
  // equal length. `&&` stops at the first mismatch.
  return std::apply(
      [&](const auto&... left) {
        return std::apply([&](const auto&... right) { return (same(left, right) && ...); }, fields(b));
      },
      fields(a));
}

template <class T>
bool same(const std::vector<T>& a, const std::vector<T>& b) {
  // Elements are compared in order, so a list that comes back reordered does not match.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!same(a[i], b[i])) return false;
  }
  return true;
}
template <class T>
bool same(const std::optional<T>& a, const std::optional<T>& b) {
  // Two empty optionals match; one empty and one set do not.
  if (a.has_value() != b.has_value()) return false;
  return !a || same(*a, *b);
}
template <class K, class V>
bool same(const std::map<K, V>& a, const std::map<K, V>& b) {
  if (a.size() != b.size()) return false;
  // std::map iterates in key order, so walking both maps in step pairs equal keys when the maps
  // hold the same keys. Keys use plain `!=`, and only the values go through `same`.
  for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
    if (i->first != j->first || !same(i->second, j->second)) return false;
  }
  return true;
}
template <class... T>
bool same(const std::variant<T...>& a, const std::variant<T...>& b) {
  // Checking the index first means `std::get<L>(b)` always names the alternative `b` holds, so it
  // cannot throw.
  if (a.index() != b.index()) return false;
  return std::visit(
      [&](const auto& left) {
        using L = std::decay_t<decltype(left)>;
        return same(left, std::get<L>(b));
      },
      a);
}

// A pitch movement is written as curve points with x a fraction of the
// note's length and read back as steps in beats, so its numbers may come
// back a few units in the last place away, and a hold of nearly no length
// may appear or vanish at the end; the values are compared with a small
// tolerance on the scale of the curve.
inline bool close(float a, float b, float scale) {
  // Exact equality is checked before the difference because equal infinities would subtract to
  // not-a-number and fail the bound. Example: with scale 1 the allowed gap is 0.0001; with a curve
  // reaching y = 12 it is 0.0012. Unlike `same`, the sign of zero is ignored here.
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  if (a == b) return true;
  return std::fabs(a - b) <= 1e-4f * scale;
}

// `scale` is an output: 1, or the largest |y| of the curve if that is bigger.
inline std::vector<WavePoint> movement_of(const nt::Note& note, float& scale) {
  std::vector<WavePoint> points = note.pitch_curve();
  scale = 1.0f;
  for (const WavePoint& p : points) scale = std::fmax(scale, std::fabs(p.y));
  // Points at the place of the one before them start a segment of no length.
  std::vector<WavePoint> kept;
  for (const WavePoint& p : points) {
    // A point at the position of the kept one is merged into it, and the later point's curve wins
    // because it leads the next segment. Example: (0.5, 2, ease) followed by (0.5, 2, linear)
    // leaves one point (0.5, 2, linear).
    if (!kept.empty() && close(p.x, kept.back().x, 1.0f) && close(p.y, kept.back().y, scale)) {
      kept.back().curve = p.curve;
      continue;
    }
    kept.push_back(p);
  }
  // A curve that never leaves 0 is no movement.
  bool flat = true;
  // Exact comparison, so only curves of all zeros (either sign) count as flat.
  for (const WavePoint& p : kept) flat = flat && p.y == 0.0f;
  if (flat) kept.clear();
  return kept;
}

// Whether a note's movement can be written at all: its points need a
// length above zero to lie on.
inline bool movement_writable(const nt::Note& note) {
  const float length = note.duration();
  // A not-a-number length fails `> 0`, so it is rejected along with zero, negative and infinite
  // lengths.
  if (!(length > 0.0f) || !std::isfinite(length)) return false;
  for (const nt::TrajectoryStep& step : note.trajectory) {
    if (!std::isfinite(step.delta) || !std::isfinite(step.beats)) return false;
  }
  return std::isfinite(note.last_step.delta) && std::isfinite(note.last_step.beats);
}

// The fields outside the movement must match exactly; the pitch movement and the length are then
// judged by the rules below.
inline bool same(const nt::Note& a, const nt::Note& b) {
  const auto plain = [](const nt::Note& n) {
    return std::tie(n.sound, n.start, n.pitch, n.volume, n.volume_curve, n.text, n.text_apostrophe, n.arpeggio,
                    n.pitch_repeat, n.volume_repeat);
  };
  const auto left = plain(a);
  const auto right = plain(b);
  const bool rest = std::apply(
      [&](const auto&... l) { return std::apply([&](const auto&... r) { return (same(l, r) && ...); }, right); },
      left);
  if (!rest) return false;
  // A note moves if it has any trajectory step or a non-zero last delta.
  const auto moves = [](const nt::Note& n) { return !n.trajectory.empty() || n.last_step.delta != 0.0f; };
  // Without movement the length must match exactly, sign of zero included.
  if (!moves(a)) return !moves(b) && same(a.duration(), b.duration());
  // A moving note whose length is not above zero comes back with every
  // point at the start: neither its movement nor its length survive.
  if (!movement_writable(a)) return true;
  // Here `a`'s movement could be written, so a reread note without a writable movement has lost
  // it.
  if (!movement_writable(b)) return false;
  // Lengths get the same tolerance, on a scale of at least one beat; e.g. a length of 8 may drift
  // by 0.0008.
  const float length = std::fmax(1.0f, std::fabs(a.duration()));
  if (!close(a.duration(), b.duration(), length)) return false;
  float scale_a = 1.0f;
  float scale_b = 1.0f;
  const std::vector<WavePoint> pa = movement_of(a, scale_a);
  const std::vector<WavePoint> pb = movement_of(b, scale_b);
  if (pa.size() != pb.size()) return false;
  for (std::size_t i = 0; i < pa.size(); ++i) {
    // x is a fraction of the length, so it uses unit scale; y uses the larger scale of the two
    // curves.
    if (!close(pa[i].x, pb[i].x, 1.0f) || !close(pa[i].y, pb[i].y, std::fmax(scale_a, scale_b))) return false;
    // The curve of the last point leads nowhere.
    if (i + 1 < pa.size() && !(pa[i].curve == pb[i].curve)) return false;
  }
  return true;
}

inline bool same(const quillsheet::Instance& a, const quillsheet::Instance& b) {
  // Document lines change with the text around them.
  if (a.name != b.name || a.lines != b.lines || a.children.size() != b.children.size()) return false;
  // Children are compared recursively and in order.
  for (std::size_t i = 0; i < a.children.size(); ++i) {
    if (!same(a.children[i], b.children[i])) return false;
  }
  return true;
}

inline bool same(const quillsheet::UnknownSection& a, const quillsheet::UnknownSection& b) {
  // Unknown sections keep their name, lines and instances in order.
  if (a.name != b.name || a.lines != b.lines || a.instances.size() != b.instances.size()) return false;
  for (std::size_t i = 0; i < a.instances.size(); ++i) {
    if (!same(a.instances[i], b.instances[i])) return false;
  }
  return true;
}

template <class T>
bool same(const quillsheet::SectionList<T>& a, const quillsheet::SectionList<T>& b) {
  // Entries must match in order, by name, origin and value; the value goes through the overload
  // for its section type.
  if (a.preamble != b.preamble || a.entries.size() != b.entries.size()) return false;
  for (std::size_t i = 0; i < a.entries.size(); ++i) {
    const auto& x = a.entries[i];
    const auto& y = b.entries[i];
    if (x.name != y.name || x.origin != y.origin || !same(x.value, y.value)) return false;
  }
  return true;
}

inline bool same(const ms::TrackSections& a, const ms::TrackSections& b) {
  // All nine section lists must match; any one differing fails the document.
  return same(a.songs, b.songs) && same(a.layers, b.layers) && same(a.sounds, b.sounds) &&
         same(a.tunings, b.tunings) && same(a.waves, b.waves) && same(a.subtitles, b.subtitles) &&
         same(a.motifs, b.motifs) && same(a.snapshots, b.snapshots) && same(a.reverb, b.reverb);
}

// Blank lines at the end of the preamble give way to the one blank line the
// writer puts before the first header.
inline std::vector<std::string> without_trailing_blank_lines(std::vector<std::string> lines) {
  while (!lines.empty() && scalars::text::trim(lines.back()).empty()) lines.pop_back();
  // Lines that are empty after trimming count as blank, so whitespace-only lines are dropped too.
  return lines;
}

inline bool same(const ms::TrackDocument& a, const ms::TrackDocument& b) {
  // Only the preamble's tail is relaxed; its other lines must match exactly.
  if (without_trailing_blank_lines(a.preamble) != without_trailing_blank_lines(b.preamble)) return false;
  // `meta` is compared with its own `==`, not the NaN-aware `same`.
  if (!(a.meta == b.meta) || !same(a.sections, b.sections)) return false;
  // Sections no reader claimed must come back in the same count and order.
  if (a.unclaimed.size() != b.unclaimed.size()) return false;
  for (std::size_t i = 0; i < a.unclaimed.size(); ++i) {
    if (!same(a.unclaimed[i], b.unclaimed[i])) return false;
  }
  return true;
}

// ---- what writing changes ------------------------------------------------

// A trimmed number reads back without the sign of zero.
inline void unsign_zero(float& value) {
  // -0.0f == 0.0f, so both zeros become +0. A not-a-number fails the test and keeps its sign,
  // which is why `unsign_nan` is separate.
  if (value == 0.0f) value = 0.0f;
}
// "NaN" is written without a sign.
inline void unsign_nan(float& value) {
  // `same` already treats every not-a-number alike, so this matters only where the value feeds a
  // sort, as for marker beats, subtitle beats and note starts below.
  if (std::isnan(value)) value = std::numeric_limits<float>::quiet_NaN();
}

// Lets the effect visitor apply `unsign_zero` to float fields while doing nothing to `uint8_t` and
// string fields such as `bits` and `preset`.
inline void unsign_any(float& value) { unsign_zero(value); }
inline void unsign_any(std::uint8_t&) {}
inline void unsign_any(std::string&) {}
inline auto fields_mut(nt::Effect::Lowpass& e) { return std::tie(e.cutoff); }
inline auto fields_mut(nt::Effect::Highpass& e) { return std::tie(e.cutoff); }
// The `param` names of the Param variants are left out; only their cutoffs are normalised.
inline auto fields_mut(nt::Effect::LowpassParam& e) { return std::tie(e.max_cutoff, e.min_cutoff); }
inline auto fields_mut(nt::Effect::HighpassParam& e) { return std::tie(e.max_cutoff, e.min_cutoff); }
inline auto fields_mut(nt::Effect::Echo& e) { return std::tie(e.delay, e.feedback, e.mix); }
inline auto fields_mut(nt::Effect::Tremolo& e) { return std::tie(e.rate, e.depth); }
inline auto fields_mut(nt::Effect::Bitcrusher& e) { return std::tie(e.bits); }
inline auto fields_mut(nt::Effect::Compressor& e) { return std::tie(e.threshold, e.ratio, e.attack, e.release); }
inline auto fields_mut(nt::Effect::Eq& e) { return std::tie(e.low_db, e.high_db, e.low_freq, e.high_freq); }
inline auto fields_mut(nt::Effect::DelaySync& e) { return std::tie(e.beats, e.feedback, e.mix); }
inline auto fields_mut(nt::Effect::Reverb& e) { return std::tie(e.room_size, e.decay, e.mix, e.predelay); }
inline auto fields_mut(nt::Effect::NamedReverb& e) { return std::tie(e.preset); }

inline void stage_after_writing(snd::EnvelopeStage& stage) {
  // A stage without a positive duration, not-a-number included, is reset whole, curve included, to
  // its default.
  if (!(stage.duration > 0.0f)) stage = snd::EnvelopeStage{};
}

inline snd::Sound expected_after_writing(snd::Sound sound) {
  for (snd::Harmonic& h : sound.harmonics) {
    // A multiplier within EPS of 1 snaps to exactly 1 before the sign of zero is dropped.
    if (within_eps(h.multiplier, 1.0f)) h.multiplier = 1.0f;
    unsign_zero(h.multiplier);
    unsign_zero(h.weight);
    unsign_zero(h.duty);
  }
  for (snd::SampleZone& zone : sound.samples) {
    unsign_zero(zone.low);
    unsign_zero(zone.high);
  }
  // Overrides are dropped when there is no voice.
  if (sound.voice.empty()) sound.voice_overrides.clear();
  for (snd::VoiceOverride& change : sound.voice_overrides) unsign_zero(change.value);
  // Ensembles of 0 and 1 both come back as 0, and so does any ensemble without a voice.
  if (sound.voice.empty() || sound.ensemble <= 1) sound.ensemble = 0;
  // A rate means nothing without offsets.
  if (sound.arpeggio.offsets.empty()) sound.arpeggio.rate = 0.0f;
  for (float& offset : sound.arpeggio.offsets) unsign_zero(offset);
  unsign_zero(sound.arpeggio.rate);
  for (float* value : {&sound.distortion, &sound.detune, &sound.vol_jitter, &sound.noise, &sound.duty_sweep}) {
    unsign_zero(*value);
  }
  stage_after_writing(sound.attack);
  stage_after_writing(sound.decay);
  stage_after_writing(sound.release);
  // `differs_from` is false up to and including a gap of exactly EPS, so 1 + EPS also snaps to 1.
  if (!differs_from(sound.sustain, 1.0f)) sound.sustain = 1.0f;
  if (!differs_from(sound.volume, 1.0f)) sound.volume = 1.0f;
  for (snd::Lfo* lfo : {&sound.vibrato, &sound.tremolo}) {
    // An LFO without positive depth is reset first. After that, "sine" counts as the default shape
    // and is expected back empty.
    if (!(lfo->depth > 0.0f)) *lfo = snd::Lfo{};
    if (lfo->shape == "sine") lfo->shape.clear();
    unsign_zero(lfo->rate);
  }
  // A slide without positive time loses its amount as well.
  if (!(sound.slide_time > 0.0f)) {
    sound.slide_amount = 0.0f;
    sound.slide_time = 0.0f;
  }
  unsign_zero(sound.slide_amount);
  // This runs before the envelope check below, so a dropped cutoff also clears the filter
  // envelope.
  if (!(sound.filter_cutoff > 0.0f)) {
    sound.filter_cutoff = 0.0f;
    sound.filter_env_amount = 0.0f;
  }
  if (sound.filter_env_amount == 0.0f) {
    // Reassigning turns -0 into +0.
    sound.filter_env_amount = 0.0f;
    sound.filter_env = snd::EnvelopeStage{};
  }
  // An envelope that survives still follows the stage rule.
  stage_after_writing(sound.filter_env);
  return sound;
}

inline ms::Song expected_after_writing(ms::Song song) {
  // The end tempo is written as a product and read back as a quotient.
  if (!differs_from(song.ratio, 1.0f)) {
    song.ratio = 1.0f;
  } else if (song.bpm > 0.0f) {
    const float end = song.bpm * song.ratio;
    song.ratio = end / song.bpm;
  }
  if (song.tempo_param && !differs_from(song.tempo_param->scale, 1.0f)) song.tempo_param->scale = 1.0f;
  // Markers come back in total order of their beats, with not-a-number beats unsigned first so
  // that they sort as read.
  for (ms::Marker& marker : song.markers) unsign_nan(marker.beat);
  melodrix::track::format::sort_by_total_order(song.markers, [](const ms::Marker& m) { return m.beat; });
  auto jump_after_writing = [](ms::Jump& jump) {
    // A skip of -0 becomes +0.
    if (jump.skip == 0.0f) jump.skip = 0.0f;
    // For a play-count condition, the value goes through `scalars::saturate` to a 32-bit unsigned
    // integer and back to float.
    if (jump.condition && std::holds_alternative<ms::ConditionSource::Plays>(jump.condition->source.kind)) {
      jump.condition->value = static_cast<float>(scalars::saturate<std::uint32_t>(jump.condition->value));
    }
  };
  for (ms::Jump& jump : song.jumps) jump_after_writing(jump);
  for (ms::JumpAt& jump_at : song.jump_ats) jump_after_writing(jump_at.jump);
  return song;
}

inline Tuning expected_after_writing(Tuning tuning) {
  // A period within EPS of 2 snaps to 2. If the ratios then form equal steps up to
  // `MAX_EQUAL_STEPS`, the whole tuning is expected back as `Tuning::equal(n)`.
  if (!differs_from(tuning.period, 2.0f)) {
    tuning.period = 2.0f;
    if (const auto n = ms::tuning::equal_steps(tuning); n && *n <= Tuning::MAX_EQUAL_STEPS) {
      return Tuning::equal(*n);
    }
  }
  unsign_zero(tuning.period);
  for (float& ratio : tuning.ratios) unsign_zero(ratio);
  // The reader divides the ratios by a first one that is neither 0 nor 1,
  // so a first ratio that is not a number spreads to the others.
  if (!tuning.ratios.empty() && std::isnan(tuning.ratios.front())) {
    for (float& ratio : tuning.ratios) ratio = std::numeric_limits<float>::quiet_NaN();
  }
  return tuning;
}

inline ms::subtitle::SubtitleTrack expected_after_writing(ms::subtitle::SubtitleTrack track) {
  // Both zero and not-a-number beats lose their sign before the lines are sorted by beat.
  for (Subtitle& line : track.lines) {
    unsign_zero(line.beat);
    unsign_nan(line.beat);
  }
  melodrix::track::format::sort_by_total_order(track.lines, [](const Subtitle& s) { return s.beat; });
  return track;
}

// Reverb presets and snapshots are expected back unchanged.
inline ms::ReverbPreset expected_after_writing(ms::ReverbPreset preset) { return preset; }

inline ms::snapshot::Snapshot expected_after_writing(ms::snapshot::Snapshot snapshot) { return snapshot; }

inline ms::wave::Wave expected_after_writing(ms::wave::Wave wave) {
  // Only the sign of zero is lost in wave points.
  for (WavePoint& point : wave.points) {
    unsign_zero(point.x);
    unsign_zero(point.y);
  }
  return wave;
}

inline void points_after_writing(std::vector<WavePoint>& points) {
  for (WavePoint& p : points) {
    unsign_zero(p.x);
    unsign_zero(p.y);
  }
}

inline nt::Note expected_after_writing(nt::Note note) {
  unsign_zero(note.start);
  unsign_zero(note.pitch);
  // For a note without movement, `same` compares the length exactly, so the sign of a zero
  // last-step length must be dropped. A moving note's steps are compared with tolerance instead.
  if (note.trajectory.empty() && note.last_step.delta == 0.0f) unsign_zero(note.last_step.beats);
  if (!differs_from(note.volume, 1.0f)) note.volume = 1.0f;
  unsign_zero(note.volume);
  std::vector<WavePoint>& curve = note.volume_curve;
  // A two-point ramp from (0, 1) to x within EPS of 1 is either cleared, when it ends at 1, or
  // rebuilt with x exactly 0 and 1. The rebuilt ramp keeps the first curve and makes the last one
  // linear. Example: (0, 1, ease), (0.99999994, 0.5, ease) becomes (0, 1, ease), (1, 0.5, linear).
  if (curve.size() == 2 && curve[0].x == 0.0f && curve[0].y == 1.0f && within_eps(curve[1].x, 1.0f)) {
    // Written as a vol-ramp option, or not at all when it ends at 1.
    if (curve[1].y == 1.0f) {
      curve.clear();
    } else {
      curve = {WavePoint{0.0f, 1.0f, curve[0].curve}, WavePoint{1.0f, curve[1].y, CurveKind::linear()}};
    }
  }
  points_after_writing(curve);
  if (note.arpeggio.offsets.empty()) note.arpeggio.rate = 0.0f;
  for (float& offset : note.arpeggio.offsets) unsign_zero(offset);
  unsign_zero(note.arpeggio.rate);
  // Both repeat counts take the larger of the two, and any count below 2 becomes 0. Example: pitch
  // 3 and volume 0 give 3 and 3; pitch 1 and volume 0 give 0 and 0.
  const std::uint32_t repeat = std::max(note.pitch_repeat, note.volume_repeat);
  note.pitch_repeat = note.volume_repeat = repeat >= 2 ? repeat : 0;
  return note;
}

inline nt::NoteOverride expected_after_writing(nt::NoteOverride change) {
  // Each present optional loses the sign of zero; absent ones stay absent.
  for (std::optional<float>* field : {&change.pitch, &change.start, &change.duration, &change.glide, &change.volume}) {
    if (*field) unsign_zero(**field);
  }
  if (change.pitch_curve) points_after_writing(*change.pitch_curve);
  return change;
}

// Used for both motif and subtrack instances, which share `start`, `transpose` and `overrides`.
template <class Instance>
void instance_after_writing(Instance& instance) {
  unsign_zero(instance.start);
  unsign_zero(instance.transpose);
  for (nt::NoteOverride& change : instance.overrides) change = expected_after_writing(change);
}

// The visitor reaches whichever alternative the effect holds and applies `unsign_any` to each
// field in its mutable tuple.
inline void effect_after_writing(nt::Effect& effect) {
  std::visit(
      [](auto& kind) {
        std::apply([](auto&... values) { (unsign_any(values), ...); }, fields_mut(kind));
      },
      effect.kind);
}

inline nt::Layer expected_after_writing(nt::Layer layer) {
  // With a volume binding, the layer's own volume is expected back as 1, and the binding's scale
  // follows the near-1 snap.
  if (layer.volume_binding) {
    layer.volume = 1.0f;
    if (!differs_from(layer.volume_binding->scale, 1.0f)) layer.volume_binding->scale = 1.0f;
    unsign_zero(layer.volume_binding->scale);
  }
  unsign_zero(layer.volume);
  unsign_zero(layer.pan);
  unsign_zero(layer.root);
  // A loop skip survives only with a loop length.
  if (layer.loop_length) {
    unsign_zero(*layer.loop_length);
    unsign_zero(layer.loop_skip);
  } else {
    layer.loop_skip = 0.0f;
  }
  for (nt::Effect& effect : layer.effects) effect_after_writing(effect);
  for (nt::Note& note : layer.notes) {
    note = expected_after_writing(note);
    // Note starts that are not a number lose their sign after the note itself is normalised and
    // before the sort, so the sort sees what reading produces.
    unsign_nan(note.start);
  }
  melodrix::track::format::sort_by_total_order(layer.notes, [](const nt::Note& n) { return n.start; });
  for (nt::MotifInstance& instance : layer.motifs) instance_after_writing(instance);
  for (nt::SubtrackInstance& instance : layer.subtracks) instance_after_writing(instance);
  return layer;
}

inline ms::motif::Motif expected_after_writing(ms::motif::Motif motif) {
  // Motif notes are normalised but, unlike layer notes, not sorted.
  for (nt::Note& note : motif.notes) note = expected_after_writing(note);
  return motif;
}

template <class T>
void list_after_writing(quillsheet::SectionList<T>& list) {
  // Each entry's value is replaced in place; names and origins are left as they are.
  for (auto& entry : list.entries) entry.value = expected_after_writing(std::move(entry.value));
}

inline ms::TrackDocument expected_after_writing(ms::TrackDocument document) {
  // Every section list is normalised. The preamble, `meta` and unclaimed sections are untouched;
  // `same` relaxes the preamble's trailing blank lines instead.
  ms::TrackSections& s = document.sections;
  list_after_writing(s.songs);
  list_after_writing(s.layers);
  list_after_writing(s.sounds);
  list_after_writing(s.tunings);
  list_after_writing(s.waves);
  list_after_writing(s.subtitles);
  list_after_writing(s.motifs);
  list_after_writing(s.snapshots);
  list_after_writing(s.reverb);
  return document;
}

}  // namespace round_trip
