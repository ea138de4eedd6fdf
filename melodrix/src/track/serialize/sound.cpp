#include "melodrix/track/serialize/sound.hpp"

#include "melodrix/track/serialize/curves.hpp"
#include "melodrix/track/serialize/numbers.hpp"

namespace melodrix::track::serialize {

namespace {

using song::sound::Harmonic;
using song::sound::Sound;
using song::sound::VoiceParameter;

// Names the standard harmonic form would read back as another wave or not
// at all: the short names "tri" and "square" always stand for other waves;
// "wave" starts the custom-wave form; an '@' would be read as the start of a
// multiplier (and a line starting with one is a directive). The custom-wave
// form keeps any such name as written; only that form gives such names, so
// none of them has a duty to lose.
bool needs_wave_form(std::string_view name) {
  return name.empty() || name == "tri" || name == "square" || name == "wave" ||
         name.find('@') != std::string_view::npos;
}

// Names that stand for another wave and multiplier only when the line gives
// no multiplier of its own.
bool is_multiplier_alias(std::string_view name) { return name == "sub" || name == "fifth" || name == "octave"; }

std::string_view voice_parameter_word(VoiceParameter parameter) {
  switch (parameter) {
    case VoiceParameter::FormantShift: return "formant-shift";
    case VoiceParameter::Tilt: return "tilt";
    case VoiceParameter::Breathiness: return "breathiness";
    case VoiceParameter::Vibrato: return "vibrato";
  }
  return "tilt";
}

void directive(std::string& out, std::string_view keyword, float value) {
  out += '@';
  out += keyword;
  out += ' ';
  out += trim_float(value);
  out += '\n';
}

void append_samples(std::string& out, const Sound& sound) {
  for (const song::sound::SampleZone& zone : sound.samples) {
    out += "@sample \"";
    out += zone.file;
    out += '"';
    if (!zone.covers_all()) {
      out += " @ ";
      out += trim_float(zone.low);
      out += "..";
      out += trim_float(zone.high);
    }
    out += '\n';
  }
}

void append_voice(std::string& out, const Sound& sound) {
  if (sound.voice.empty()) return;
  out += "@voice ";
  out += sound.voice;
  for (const song::sound::VoiceOverride& change : sound.voice_overrides) {
    out += ' ';
    out += voice_parameter_word(change.parameter);
    out += ' ';
    out += trim_float(change.value);
  }
  if (sound.ensemble > 1) {
    out += " ensemble ";
    out += std::to_string(sound.ensemble);
  }
  out += '\n';
}

void append_arpeggio(std::string& out, const Sound& sound) {
  if (sound.arpeggio.offsets.empty()) return;
  out += "@arpeggio";
  for (const float offset : sound.arpeggio.offsets) {
    out += ' ';
    out += trim_float(offset);
  }
  out += " rate ";
  out += trim_float(sound.arpeggio.rate);
  out += '\n';
}

void append_filter(std::string& out, const Sound& sound) {
  if (!(sound.filter_cutoff > 0.0f)) return;
  out += "@filter ";
  out += trim_float(sound.filter_cutoff);
  // The envelope time is read only after an amount, so it goes with one.
  if (sound.filter_env_amount != 0.0f) {
    out += ' ';
    out += trim_float(sound.filter_env_amount);
    if (sound.filter_env.duration > 0.0f) {
      out += ' ';
      out += trim_float(sound.filter_env.duration);
      out += curve_word(sound.filter_env.curve);
    }
  }
  out += '\n';
}

}  // namespace

std::string format_harmonic(const Harmonic& harmonic) {
  const bool multiplier = !within_eps(harmonic.multiplier, 1.0f);
  std::string line;
  if (needs_wave_form(harmonic.wave)) {
    // This form has no duty; no line of it ever gives one.
    line += "wave";
    if (multiplier) {
      line += '@';
      line += trim_float(harmonic.multiplier);
    }
    line += ' ';
    line += harmonic.wave;
    line += ' ';
    line += trim_float(harmonic.weight);
    return line;
  }
  // A line starting with '#' would be a header in a document; the reader
  // trims the blank.
  if (harmonic.wave.front() == '#') line += ' ';
  line += harmonic.wave;
  // "sub@1" keeps the name "sub"; a bare "sub" would become a triangle an
  // octave down.
  if (multiplier || is_multiplier_alias(harmonic.wave)) {
    line += '@';
    line += trim_float(harmonic.multiplier);
  }
  line += ' ';
  line += trim_float(harmonic.weight);
  if (harmonic.duty > 0.0f) {
    line += " duty ";
    line += trim_float(harmonic.duty);
  }
  return line;
}

std::string format_envelope(std::string_view stage, float time, song::CurveKind curve) {
  std::string text(stage);
  text += ' ';
  text += trim_float(time);
  text += curve_word(curve);
  return text;
}

std::string format_modulation(std::string_view name, const song::sound::Lfo& lfo) {
  std::string text(name);
  text += ' ';
  text += trim_float(lfo.rate);
  text += ' ';
  text += trim_float(lfo.depth);
  if (!lfo.shape.empty() && lfo.shape != "sine") {
    text += ' ';
    text += lfo.shape;
  }
  return text;
}

std::string format_sound(const Sound& sound) {
  std::string out;
  for (const Harmonic& harmonic : sound.harmonics) {
    out += format_harmonic(harmonic);
    out += '\n';
  }
  append_samples(out, sound);
  append_voice(out, sound);
  append_arpeggio(out, sound);
  if (sound.distortion != 0.0f) directive(out, "distortion", sound.distortion);
  if (sound.detune != 0.0f) directive(out, "detune", sound.detune);
  if (sound.vol_jitter != 0.0f) directive(out, "vol-jitter", sound.vol_jitter);
  if (sound.steps != 0) {
    out += "@steps ";
    out += std::to_string(sound.steps);
    out += '\n';
  }
  const std::pair<std::string_view, const song::sound::EnvelopeStage*> stages[] = {
      {"attack", &sound.attack}, {"decay", &sound.decay}, {"release", &sound.release}};
  for (const auto& [name, stage] : stages) {
    if (!(stage->duration > 0.0f)) continue;
    out += '@';
    out += format_envelope(name, stage->duration, stage->curve);
    out += '\n';
  }
  if (differs_from(sound.sustain, 1.0f)) directive(out, "sustain", sound.sustain);
  if (sound.noise != 0.0f) directive(out, "noise", sound.noise);
  const std::pair<std::string_view, const song::sound::Lfo*> lfos[] = {{"vibrato", &sound.vibrato},
                                                                        {"tremolo", &sound.tremolo}};
  for (const auto& [name, lfo] : lfos) {
    if (!(lfo->depth > 0.0f)) continue;
    out += '@';
    out += format_modulation(name, *lfo);
    out += '\n';
  }
  if (sound.slide_time > 0.0f) {
    out += "@slide ";
    out += trim_float(sound.slide_amount);
    out += ' ';
    out += trim_float(sound.slide_time);
    out += '\n';
  }
  append_filter(out, sound);
  if (sound.duty_sweep != 0.0f) directive(out, "duty_sweep", sound.duty_sweep);
  if (differs_from(sound.volume, 1.0f)) directive(out, "volume", sound.volume);
  return out;
}

}  // namespace melodrix::track::serialize

namespace melodrix::song::sound {

void Sound::serialize(std::string& out) const { out += track::serialize::format_sound(*this); }

}  // namespace melodrix::song::sound
