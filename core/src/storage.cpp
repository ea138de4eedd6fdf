#include "zorv_core/storage.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#if defined(_WIN32)
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

#include "scalars/text.hpp"

namespace zorv_core::storage {

namespace fs = std::filesystem;

namespace {

std::optional<std::string> variable(std::string_view name) {
  const char* value = std::getenv(std::string(name).c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

std::string os_error_text(int error) { return std::error_code(error, std::system_category()).message(); }

// Pushes the file's bytes to the disk before it replaces the old file.
bool sync_to_disk(std::FILE* file) {
#if defined(_WIN32)
  return _commit(_fileno(file)) == 0;
#else
  return ::fsync(::fileno(file)) == 0;
#endif
}

// Makes the rename itself durable; a failure here loses nothing, so it is
// not reported.
void sync_folder([[maybe_unused]] const fs::path& folder) {
#if !defined(_WIN32)
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
#endif
}

// Writes the text to `temp` and flushes it to the disk; the error text of
// the first step that fails. A temporary file that could not be completed
// is removed again.
std::optional<std::string> write_temp(const fs::path& temp, std::string_view text) {
  std::FILE* file = std::fopen(temp.string().c_str(), "wb");
  if (file == nullptr) return os_error_text(errno);
  std::optional<std::string> error;
  if (!text.empty() && std::fwrite(text.data(), 1, text.size(), file) != text.size()) {
    error = os_error_text(errno);
  } else if (std::fflush(file) != 0) {
    error = os_error_text(errno);
  } else if (!sync_to_disk(file)) {
    error = os_error_text(errno);
  }
  if (std::fclose(file) != 0 && !error) error = os_error_text(errno);
  if (error) {
    std::error_code ignored;
    fs::remove(temp, ignored);
  }
  return error;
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
  auto text = scalars::file::read(path);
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
  fs::path temp = path;
  temp += ".tmp";
  if (auto error = write_temp(temp, text)) {
    return std::unexpected("Cannot write " + path.string() + ": " + *error);
  }
  std::error_code ec;
  fs::rename(temp, path, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(temp, ignored);
    return std::unexpected("Cannot write " + path.string() + ": " + ec.message());
  }
  sync_folder(folder);
  return {};
}

}  // namespace zorv_core::storage
