#include "detail/files.hpp"

#include "scalars/file.hpp"
#include "scalars/text.hpp"

namespace zorv_pixel::detail {

namespace {

// Frame maps and state lists are a few kilobytes.
constexpr scalars::file::Limit TEXT_LIMIT{1};

}  // namespace

std::expected<std::string, std::string> read_text(const std::filesystem::path& path) {
  auto text = scalars::file::read(path, TEXT_LIMIT);
  if (!text) return std::unexpected(text.error().reason());
  if (!scalars::text::is_valid_utf8(*text)) return std::unexpected(std::string("stream did not contain valid UTF-8"));
  return std::move(*text);
}

}  // namespace zorv_pixel::detail
