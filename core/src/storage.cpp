#include "zorv_core/storage.hpp"

#include <cstdlib>

#include "scalars/text.hpp"

namespace zorv_core::storage {

namespace fs = std::filesystem;

namespace {

// A settings file is a few hundred bytes; anything near this is not one.
constexpr scalars::file::Limit SETTINGS_LIMIT{1};

std::optional<std::string> variable(std::string_view name) {
  const char* value = std::getenv(std::string(name).c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

}  // namespace

std::optional<Location> Location::platform() { return platform(variable); }

std::optional<Location> Location::platform(const Environment& env) {
  fs::path base;
  if (auto xdg = env("XDG_CONFIG_HOME"); xdg && fs::path(*xdg).is_absolute()) {
    base = *xdg;
  } else if (auto home = env("HOME")) {
    base = fs::path(*home) / ".config";
  } else if (auto appdata = env("APPDATA")) {
    base = *appdata;
  } else {
    return std::nullopt;
  }
  return Location{base / "zorv" / "save.txt"};
}

Location Location::file(const fs::path& folder) { return Location{folder / "save.txt"}; }

std::expected<std::optional<std::string>, ReadError> Location::read() const {
  auto text = scalars::file::read(path, SETTINGS_LIMIT);
  if (!text) {
    if (text.error().missing()) return std::nullopt;
    return std::unexpected(std::move(text.error()));
  }
  // A stray byte that is not UTF-8 (a hand edit in another encoding) spoils
  // only its own line: dropping the whole file would let the next save
  // write the defaults over the player's progress.
  if (!scalars::text::is_valid_utf8(*text)) return scalars::text::to_valid_utf8(*text);
  return std::move(*text);
}

std::expected<void, std::string> Location::write(std::string_view text) const {
  const fs::path folder = path.parent_path();
  if (!folder.empty()) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return std::unexpected("Cannot create " + folder.string() + ": " + ec.message());
  }
  // The old file is replaced only once the new text is safely on the disk.
  auto written = scalars::file::replace(path, text, scalars::file::Durability::Synced);
  if (!written) return std::unexpected("Cannot write " + path.string() + ": " + written.error().reason());
  return {};
}

}  // namespace zorv_core::storage
