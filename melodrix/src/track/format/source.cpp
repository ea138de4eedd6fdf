/*
 * Finds the text of an imported track document. Names that start with "std:" come from the
 * built-in embedded documents, and names that contain "://" are refused as downloads. Any other
 * name is read from disk, with a size limit and a UTF-8 check. read_source reports failures as
 * format ParseErrors, and the melodrix::track wrapper at the end turns them into quillsheet
 * section errors. std_import and file_name_loader are loader building blocks that answer nullopt
 * instead of an error, so callers can chain them.
 */
#include "melodrix/track/format/source.hpp"

#include <system_error>

#include "embedded/std_chiptune.hpp"
#include "embedded/std_drums.hpp"
#include "embedded/std_electronic.hpp"
#include "embedded/std_instruments.hpp"
#include "embedded/std_japanese.hpp"
#include "embedded/std_orchestral.hpp"
#include "melodrix/track.hpp"
#include "scalars/file.hpp"
#include "scalars/text.hpp"

namespace melodrix::track::format::source {

namespace {

// The error of a "std:" name that no standard document has: a not-found
// error with its own text.
class UnknownStdCategory final : public std::error_category {
 public:
  const char* name() const noexcept override { return "std-import"; }
  std::string message(int) const override { return "unknown std import (enable the 'std-instruments' feature)"; }
  // Mapping to no_such_file_or_directory lets callers test this error against
  // std::errc::no_such_file_or_directory, like a missing file.
  std::error_condition default_error_condition(int) const noexcept override {
    return std::make_error_condition(std::errc::no_such_file_or_directory);
  }
};

// A single function-local instance is needed because std::error_code compares categories by
// address.
const std::error_category& unknown_std_category() {
  static const UnknownStdCategory category;
  return category;
}

// Text that starts with "std:" but is not valid UTF-8 is not a std name, so read_source treats it
// as an ordinary disk path.
bool is_std_text(std::string_view text) {
  return text.size() >= 4 && text.starts_with("std:") && scalars::text::is_valid_utf8(text);
}

ParseError read_error(const std::filesystem::path& path, std::error_code error) {
  return ParseError(ParseError::ImportRead{path, error});
}

// Track documents are tens of kilobytes; one far beyond that is no document.
constexpr scalars::file::Limit DOCUMENT_LIMIT{4};

// Read failures keep the code from scalars::file::read. Text that is not UTF-8 becomes
// illegal_byte_sequence, reported as the same ImportRead error kind.
Result<std::string> read_file(const std::filesystem::path& path) {
  auto text = scalars::file::read(path, DOCUMENT_LIMIT);
  if (!text) return std::unexpected(read_error(path, text.error().code));
  if (!scalars::text::is_valid_utf8(*text)) {
    return std::unexpected(read_error(path, std::make_error_code(std::errc::illegal_byte_sequence)));
  }
  return std::move(*text);
}

}  // namespace

bool is_std_path(const std::filesystem::path& path) { return is_std_text(path.native()); }

// Matches whole names exactly, so "std:Drums" or "std:drums " gives nullopt. The returned views
// point into the embedded data.
std::optional<std::string_view> std_source(std::string_view name) {
  if (name == "std:instruments") return embedded::std_instruments();
  if (name == "std:orchestral") return embedded::std_orchestral();
  if (name == "std:chiptune") return embedded::std_chiptune();
  if (name == "std:drums") return embedded::std_drums();
  if (name == "std:electronic") return embedded::std_electronic();
  if (name == "std:japanese") return embedded::std_japanese();
  return std::nullopt;
}

// Gives nullopt both for non-std paths and for unknown std names, so a loader can fall through to
// other sources; read_source instead reports an unknown std name as an error.
std::optional<std::string> std_import(const std::filesystem::path& path) {
  if (!is_std_path(path)) return std::nullopt;
  const auto text = std_source(path.native());
  if (!text) return std::nullopt;
  return std::string(*text);
}

Result<std::string> read_source(const std::filesystem::path& path) {
  if (is_std_path(path)) {
    if (const auto text = std_source(path.native())) return std::string(*text);
    return std::unexpected(read_error(path, std::error_code(1, unknown_std_category())));
  }
  // The "://" may appear anywhere in the name. The converted text also becomes the download
  // error's name.
  const std::string text = scalars::text::to_valid_utf8(path.native());
  if (text.find("://") != std::string::npos) {
    return std::unexpected(ParseError(ParseError::ImportDownload{text, "the 'online' feature is disabled"}));
  }
  return read_file(path);
}

// Each lookup keeps only the final component of the path, so "dir/a.track" and "a.track" both
// match a source named "a.track". The first pair in vector order wins. A path with an empty file
// name, or one that is not UTF-8, finds nothing.
quillsheet::imports::Loader file_name_loader(std::vector<std::pair<std::string, std::string>> sources) {
  return [sources = std::move(sources)](const std::filesystem::path& path) -> std::optional<std::string> {
    const std::string name = path.filename().native();
    if (name.empty() || !scalars::text::is_valid_utf8(name)) return std::nullopt;
    for (const auto& [source_name, text] : sources) {
      if (source_name == name) return text;
    }
    return std::nullopt;
  };
}

}  // namespace melodrix::track::format::source

namespace melodrix::track {

// Wraps the format-level error as a quillsheet section error so that callers see one error type.
std::expected<std::string, quillsheet::ParseError> read_source(const std::filesystem::path& path) {
  auto text = format::source::read_source(path);
  if (!text) return std::unexpected(quillsheet::ParseError::section(std::move(text.error())));
  return std::move(*text);
}

}  // namespace melodrix::track
