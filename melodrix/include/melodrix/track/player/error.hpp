#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>

#include "quillsheet/error.hpp"

// The one error of rendering, song resolution and playback.
namespace melodrix::track::player {

struct PlayerError {
  // "could not create sink"
  struct CouldNotCreateSink {
    bool operator==(const CouldNotCreateSink&) const = default;
  };
  // "unknown sound '{}'"
  struct UnknownSound {
    std::string name;
    bool operator==(const UnknownSound&) const = default;
  };
  // "unknown song '{}'"
  struct UnknownSong {
    std::string name;
    bool operator==(const UnknownSong&) const = default;
  };
  // "unknown layer '{}'"
  struct UnknownLayer {
    std::string name;
    bool operator==(const UnknownLayer&) const = default;
  };
  // "no jump at index {}"
  struct NoJump {
    std::size_t index = 0;
    bool operator==(const NoJump&) const = default;
  };
  // "unknown motif '{}'"
  struct UnknownMotif {
    std::string name;
    bool operator==(const UnknownMotif&) const = default;
  };
  // "cyclic subtrack '{}'"
  struct CyclicSubtrack {
    std::string name;
    bool operator==(const CyclicSubtrack&) const = default;
  };
  // "unknown reverb '{}'"
  struct UnknownReverb {
    std::string name;
    bool operator==(const UnknownReverb&) const = default;
  };
  // "unknown wave '{}'"
  struct UnknownWave {
    std::string name;
    bool operator==(const UnknownWave&) const = default;
  };
  // "unknown voice '{}'"
  struct UnknownVoice {
    std::string name;
    bool operator==(const UnknownVoice&) const = default;
  };
  // "invalid note text: {}"
  struct InvalidNoteText {
    std::string text;
    bool operator==(const InvalidNoteText&) const = default;
  };
  // "note on voice sound '{}' has no text"
  struct MissingNoteText {
    std::string sound;
    bool operator==(const MissingNoteText&) const = default;
  };
  // "sound '{}' is a voice sound; enable the 'speech' feature"
  struct SpeechDisabled {
    std::string sound;
    bool operator==(const SpeechDisabled&) const = default;
  };
  // "could not open audio file '{}': {}" with the system's error text
  struct OpenAudioFile {
    std::filesystem::path path;
    std::string error;
    bool operator==(const OpenAudioFile&) const = default;
  };
  // "could not decode audio file '{}': {}" with the decoder's error text
  struct DecodeAudioFile {
    std::filesystem::path path;
    std::string error;
    bool operator==(const DecodeAudioFile&) const = default;
  };
  // "read error: {}"
  struct Read {
    std::string error;
    bool operator==(const Read&) const = default;
  };
  // "document error: {}"
  struct Document {
    quillsheet::ParseError error;
    // Parse errors compare by their text.
    bool operator==(const Document& other) const { return error.message() == other.error.message(); }
  };

  // A thread that renders (a layer worker or the next song's preparation):
  // "could not start a render thread: {}" with the system's text, or "a
  // render thread stopped: {}" with what stopped it.
  struct RenderThread {
    enum class Failure : std::uint8_t { CannotStart, Stopped };
    Failure failure = Failure::CannotStart;
    std::string detail;
    bool operator==(const RenderThread&) const = default;
  };

  using Kind = std::variant<CouldNotCreateSink, UnknownSound, UnknownSong, UnknownLayer, NoJump, UnknownMotif,
                            CyclicSubtrack, UnknownReverb, UnknownWave, UnknownVoice, InvalidNoteText,
                            MissingNoteText, SpeechDisabled, OpenAudioFile, DecodeAudioFile, Read, Document,
                            RenderThread>;
  Kind kind;

  std::string message() const;

  bool operator==(const PlayerError&) const = default;

  template <class K>
  bool is() const {
    return std::holds_alternative<K>(kind);
  }
};

}  // namespace melodrix::track::player
