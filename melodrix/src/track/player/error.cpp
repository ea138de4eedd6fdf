/*
 * Builds the human-readable text for each PlayerError kind by visiting its variant with the
 * Message overload set, which has one operator per kind. Names are spliced between fixed text.
 * File paths are turned into valid UTF-8 before being shown. Errors that carry their own detail
 * append it after a colon, and document errors use the wrapped error's own message.
 */
#include "melodrix/track/player/error.hpp"

#include "scalars/text.hpp"

namespace melodrix::track::player {

namespace {

// Adds no quote marks itself; callers put them in before and after. For example, ("unknown song
// '", "intro", "'") gives unknown song 'intro'.
std::string quoted(std::string_view before, std::string_view name, std::string_view after) {
  std::string text(before);
  text += name;
  text += after;
  return text;
}

// A path's string form need not be valid UTF-8, so it is made valid before it goes into a message.
std::string shown(const std::filesystem::path& path) { return scalars::text::to_valid_utf8(path.string()); }

struct Message {
  std::string operator()(const PlayerError::CouldNotCreateSink&) const { return "could not create sink"; }
  std::string operator()(const PlayerError::UnknownSound& e) const { return quoted("unknown sound '", e.name, "'"); }
  std::string operator()(const PlayerError::UnknownSong& e) const { return quoted("unknown song '", e.name, "'"); }
  std::string operator()(const PlayerError::UnknownLayer& e) const { return quoted("unknown layer '", e.name, "'"); }
  std::string operator()(const PlayerError::NoJump& e) const { return "no jump at index " + std::to_string(e.index); }
  std::string operator()(const PlayerError::UnknownMotif& e) const { return quoted("unknown motif '", e.name, "'"); }
  std::string operator()(const PlayerError::CyclicSubtrack& e) const {
    return quoted("cyclic subtrack '", e.name, "'");
  }
  std::string operator()(const PlayerError::UnknownReverb& e) const {
    return quoted("unknown reverb '", e.name, "'");
  }
  std::string operator()(const PlayerError::UnknownWave& e) const { return quoted("unknown wave '", e.name, "'"); }
  std::string operator()(const PlayerError::UnknownVoice& e) const { return quoted("unknown voice '", e.name, "'"); }
  std::string operator()(const PlayerError::InvalidNoteText& e) const { return "invalid note text: " + e.text; }
  std::string operator()(const PlayerError::MissingNoteText& e) const {
    return quoted("note on voice sound '", e.sound, "' has no text");
  }
  std::string operator()(const PlayerError::SpeechDisabled& e) const {
    return quoted("sound '", e.sound, "' is a voice sound; enable the 'speech' feature");
  }
  std::string operator()(const PlayerError::OpenAudioFile& e) const {
    // The path sits inside the quotes, and the underlying error follows the colon outside them.
    return quoted("could not open audio file '", shown(e.path), "': ") + e.error;
  }
  std::string operator()(const PlayerError::DecodeAudioFile& e) const {
    return quoted("could not decode audio file '", shown(e.path), "': ") + e.error;
  }
  std::string operator()(const PlayerError::Read& e) const { return "read error: " + e.error; }
  std::string operator()(const PlayerError::Document& e) const { return "document error: " + e.error.message(); }
  std::string operator()(const PlayerError::RenderThread& e) const {
    using Failure = PlayerError::RenderThread::Failure;
    // Stopped describes a thread that was already running. Any other failure value is reported as
    // a failed start.
    return (e.failure == Failure::Stopped ? "a render thread stopped: " : "could not start a render thread: ") +
           e.detail;
  }
};

}  // namespace

// std::visit needs a Message operator for every alternative in kind, or this does not compile.
std::string PlayerError::message() const { return std::visit(Message{}, kind); }

}  // namespace melodrix::track::player
