#pragma once

#include <expected>
#include <filesystem>
#include <string>

// File reading shared by the loaders of this library.
namespace zorv_pixel::detail {

// The whole file as UTF-8 text; the system's error text on failure (a
// folder fails as "Is a directory").
std::expected<std::string, std::string> read_text(const std::filesystem::path& path);

}  // namespace zorv_pixel::detail
