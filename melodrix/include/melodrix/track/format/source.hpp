#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "melodrix/track/format/values.hpp"
#include "quillsheet/imports.hpp"

// Where the text of an import comes from: the six standard documents built
// into the program ("std:instruments" and the five instrument palettes it
// imports), files, and addresses, which this build refuses.
namespace melodrix::track::format::source {

// The names of the standard documents, in table order.
inline constexpr std::array<std::string_view, 6> STD_NAMES = {
    "std:instruments", "std:orchestral", "std:chiptune", "std:drums", "std:electronic", "std:japanese",
};

// The path's text is valid UTF-8, at least four bytes and begins with
// "std:", whether or not it names a standard document.
bool is_std_path(const std::filesystem::path& path);

// The text of a standard document by its exact name; nothing otherwise.
std::optional<std::string_view> std_source(std::string_view name);

// A copy of the standard document the path names; nothing for any other
// path, unlisted "std:" names included.
std::optional<std::string> std_import(const std::filesystem::path& path);

// The text of any import source: a standard document (an unlisted "std:"
// name fails as ImportRead, not found), an address (refused with
// ImportDownload: "the 'online' feature is disabled"), or a UTF-8 file
// (ImportRead with the system's error).
Result<std::string> read_source(const std::filesystem::path& path);

// A loader over a table of (file name, text) sources: a resolved path finds
// the first source named exactly like its last component, whatever its
// folders, so "sub/x.track" finds "x.track".
quillsheet::imports::Loader file_name_loader(std::vector<std::pair<std::string, std::string>> sources);

}  // namespace melodrix::track::format::source
