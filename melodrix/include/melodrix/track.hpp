#pragma once

#include <expected>
#include <filesystem>
#include <string>

#include "quillsheet/error.hpp"

namespace melodrix::track {

// format::source::read_source with a failure as a quillsheet Section error,
// whose text is the track error's.
std::expected<std::string, quillsheet::ParseError> read_source(const std::filesystem::path& path);

}  // namespace melodrix::track
