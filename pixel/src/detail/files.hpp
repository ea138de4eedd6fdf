#pragma once

#include <expected>
#include <filesystem>
#include <optional>
#include <string>

// File reading shared by the loaders of this library.
namespace zorv_pixel::detail {

// The system's text for an error number ("No such file or directory").
std::string system_text(int code);
// The whole file as UTF-8 text; the system's error text on failure (a
// folder fails as "Is a directory").
std::expected<std::string, std::string> read_text(const std::filesystem::path& path);
// The system's error text when the path cannot be opened as a file.
std::optional<std::string> cannot_open(const std::filesystem::path& path);

}  // namespace zorv_pixel::detail
