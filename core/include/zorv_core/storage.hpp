#pragma once

#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "scalars/file.hpp"

// Where the settings file lives, and reading and writing it whole.
namespace zorv_core::storage {

// The value of an environment variable, or nothing when it is not set.
using Environment = std::function<std::optional<std::string>(std::string_view name)>;

// Why the file is there but could not be read: its path and the system's
// reason.
using ReadError = scalars::file::ReadError;

// The path of the settings file.
struct Location {
  std::filesystem::path path;

  // The platform's settings path: under XDG_CONFIG_HOME when it is set and
  // absolute, else HOME/.config, else APPDATA; then zorv/save.txt. Nothing
  // when none of them is set.
  static std::optional<Location> platform();
  // The same, with the variables taken from `env`.
  static std::optional<Location> platform(const Environment& env);

  // "save.txt" in the folder.
  static Location file(const std::filesystem::path& folder);

  // The whole file as text, each byte that does not start a well-formed
  // UTF-8 sequence replaced by U+FFFD; nothing when there is no file yet.
  // A file that is there but cannot be read (no permission, an I/O error, a
  // folder, a FIFO or a device in its place, more than a megabyte) is an
  // error, never "nothing": the caller must not take it for a fresh start and
  // write over it. A link is read through.
  std::expected<std::optional<std::string>, ReadError> read() const;

  // Creates the missing folders, then replaces the file with the text. The
  // text goes to a temporary file in the same folder first, which is flushed
  // to the disk and then renamed over the file, so a crash or a full disk
  // leaves the old file whole. A link is written through: the file it names
  // is replaced beside itself (and made when missing, in a folder that must
  // exist), and the link stays. The error is the line to show.
  std::expected<void, std::string> write(std::string_view text) const;

  friend bool operator==(const Location&, const Location&) = default;
};

}  // namespace zorv_core::storage
