#include "detail/files.hpp"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>

#include "scalars/text.hpp"

namespace zorv_pixel::detail {

std::string system_text(int code) { return std::generic_category().message(code); }

std::optional<std::string> cannot_open(const std::filesystem::path& path) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (ec) return system_text(ec.value());
  if (std::filesystem::is_directory(status)) return system_text(EISDIR);
  return std::nullopt;
}

std::expected<std::string, std::string> read_text(const std::filesystem::path& path) {
  if (auto problem = cannot_open(path)) return std::unexpected(*problem);
  errno = 0;
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::unexpected(system_text(errno != 0 ? errno : EACCES));
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) return std::unexpected(system_text(EIO));
  if (!scalars::text::is_valid_utf8(text)) return std::unexpected(std::string("stream did not contain valid UTF-8"));
  return text;
}

}  // namespace zorv_pixel::detail
