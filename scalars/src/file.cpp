#include "scalars/file.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

#include "scalars/text.hpp"

namespace scalars::file {

namespace {

// The error of the last failed call; one that failed without setting errno
// still gets a reason.
ReadError failure(const std::filesystem::path& path) {
  const int code = errno != 0 ? errno : EIO;
  return ReadError{path, std::error_code(code, std::generic_category())};
}

std::FILE* open_bytes(const std::filesystem::path& path) {
#if defined(_WIN32)
  return ::_wfopen(path.c_str(), L"rb");
#else
  return std::fopen(path.c_str(), "rb");
#endif
}

// Asked of the open file, so the answer is about what was opened. (Windows
// refuses to open a folder in the first place.)
bool is_folder([[maybe_unused]] std::FILE* file) {
#if defined(_WIN32)
  return false;
#else
  struct stat info {};
  return ::fstat(::fileno(file), &info) == 0 && S_ISDIR(info.st_mode);
#endif
}

}  // namespace

bool ReadError::missing() const { return code == std::errc::no_such_file_or_directory; }

std::string ReadError::reason() const { return code.message(); }

std::string ReadError::message() const { return text::to_valid_utf8(path.string()) + ": " + reason(); }

std::expected<File, ReadError> open(const std::filesystem::path& path) {
  errno = 0;
  File file(open_bytes(path));
  if (!file) return std::unexpected(failure(path));
  if (is_folder(file.get())) return std::unexpected(ReadError{path, std::make_error_code(std::errc::is_a_directory)});
  return file;
}

std::expected<std::string, ReadError> read(const std::filesystem::path& path) {
  auto file = open(path);
  if (!file) return std::unexpected(std::move(file.error()));
  std::string bytes;
  char buffer[16384];
  errno = 0;
  for (;;) {
    const std::size_t got = std::fread(buffer, 1, sizeof buffer, file->get());
    bytes.append(buffer, got);
    if (got < sizeof buffer) break;
  }
  if (std::ferror(file->get())) return std::unexpected(failure(path));
  return bytes;
}

}  // namespace scalars::file
