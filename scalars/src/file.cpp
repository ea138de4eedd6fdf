#include "scalars/file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <mutex>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "scalars/text.hpp"

namespace scalars::file {

namespace fs = std::filesystem;

namespace {

class NotRegularCategory final : public std::error_category {
 public:
  const char* name() const noexcept override { return "scalars-file-type"; }
  std::string message(int) const override { return "not a regular file"; }
};

// The value is the limit in megabytes.
class LargerThanCategory final : public std::error_category {
 public:
  const char* name() const noexcept override { return "scalars-file-size"; }
  std::string message(int megabytes) const override { return "larger than " + std::to_string(megabytes) + " MB"; }
};

std::error_code last_error() { return {errno != 0 ? errno : EIO, std::generic_category()}; }

ReadError read_failure(const fs::path& path) { return ReadError{path, last_error()}; }

// Opening never waits: a FIFO without a writer would block an ordinary open
// for ever, and a terminal for its carrier. What was opened is asked, not the
// path, so the answer is about the file read.
struct Opened {
  int fd;
  std::uint64_t size;  // as the file says at its opening
};

std::expected<Opened, ReadError> open_regular(const fs::path& path, Limit limit) {
  errno = 0;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return std::unexpected(read_failure(path));
  struct stat info {};
  std::error_code refused;
  if (::fstat(fd, &info) != 0) {
    refused = last_error();
  } else if (S_ISDIR(info.st_mode)) {
    refused = std::make_error_code(std::errc::is_a_directory);
  } else if (!S_ISREG(info.st_mode)) {
    refused = not_a_regular_file();
  } else if (static_cast<std::uint64_t>(info.st_size) > limit.bytes()) {
    refused = larger_than(limit.megabytes);
  } else if (const int flags = ::fcntl(fd, F_GETFL); flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    refused = last_error();
  }
  if (refused) {
    ::close(fd);
    return std::unexpected(ReadError{path, refused});
  }
  return Opened{fd, static_cast<std::uint64_t>(info.st_size)};
}

// Reads to the end, or until more than `most` bytes came: a file whose size
// said less can still grow, and some (those the kernel makes up) say 0.
std::expected<std::string, std::error_code> read_at_most(int fd, std::uint64_t most, std::uint64_t expected) {
  std::string bytes;
  try {
    bytes.reserve(static_cast<std::size_t>(std::min(expected, most) + 1));
    char buffer[16384];
    for (;;) {
      const ssize_t got = ::read(fd, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) return std::unexpected(last_error());
      if (got == 0) return bytes;
      bytes.append(buffer, static_cast<std::size_t>(got));
      if (bytes.size() > most) return std::unexpected(std::error_code());
    }
  } catch (const std::bad_alloc&) {
    return std::unexpected(std::make_error_code(std::errc::not_enough_memory));
  } catch (const std::length_error&) {
    return std::unexpected(std::make_error_code(std::errc::not_enough_memory));
  }
}

// The temporary files being written, so a program that must end at once can
// remove them. The lock is held only around creating and renaming one.
struct Unfinished {
  std::mutex lock;
  std::vector<fs::path> paths;
  bool abandoned = false;
};

Unfinished& unfinished() {
  static Unfinished* table = new Unfinished();  // never destroyed: a watch thread may use it at exit
  return *table;
}

void forget(Unfinished& table, const fs::path& temp) {
  std::erase(table.paths, temp);
}

// Where a link at `path` leads, link after link; the path itself when it is
// no link. A link may name a file that does not exist yet.
std::expected<fs::path, std::error_code> through_links(fs::path path) {
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    if (!fs::is_symlink(status)) return path;
    const fs::path target = fs::read_symlink(path, ec);
    if (ec) return std::unexpected(ec);
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  return std::unexpected(std::make_error_code(std::errc::too_many_symbolic_link_levels));
}

fs::path temporary_beside(const fs::path& file, std::uint64_t n) {
  return file.parent_path() /
         ("." + file.filename().string() + "." + std::to_string(::getpid()) + "-" + std::to_string(n) + ".tmp");
}

// Creates a temporary file of its own beside `file` and notes it as
// unfinished; its descriptor and path.
std::expected<std::pair<int, fs::path>, std::error_code> create_temporary(const fs::path& file) {
  static std::atomic<std::uint64_t> next{0};
  Unfinished& table = unfinished();
  for (;;) {
    const fs::path temp = temporary_beside(file, next.fetch_add(1));
    const std::lock_guard held(table.lock);
    if (table.abandoned) return std::unexpected(std::make_error_code(std::errc::operation_canceled));
    // 0666 and the process's umask, as for any new file.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      table.paths.push_back(temp);
      return std::pair{fd, temp};
    }
    // A file of that name left by an earlier program of the same number.
    if (errno != EEXIST) return std::unexpected(last_error());
  }
}

std::error_code write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return last_error();
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return {};
}

// The bytes into the temporary file, with the old file's permissions, then
// onto the disk when asked; the first failure.
std::error_code fill(int fd, const fs::path& file, std::string_view bytes, Durability durability) {
  if (auto failed = write_all(fd, bytes)) return failed;
  struct stat old {};
  if (::stat(file.c_str(), &old) == 0 && ::fchmod(fd, old.st_mode & 07777) != 0) return last_error();
  if (durability == Durability::Synced && ::fsync(fd) != 0) return last_error();
  return {};
}

// Makes the rename itself durable; a failure here loses nothing, so it is
// not reported.
void sync_folder(const fs::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

// Renames the finished temporary file over `file`, unless the program is
// ending at once; the temporary file is gone either way.
std::error_code finish(const fs::path& temp, const fs::path& file) {
  Unfinished& table = unfinished();
  const std::lock_guard held(table.lock);
  std::error_code failed;
  if (table.abandoned) {
    failed = std::make_error_code(std::errc::operation_canceled);
  } else if (::rename(temp.c_str(), file.c_str()) != 0) {
    failed = last_error();
  }
  if (failed) ::unlink(temp.c_str());
  forget(table, temp);
  return failed;
}

}  // namespace

std::error_code not_a_regular_file() {
  static const NotRegularCategory category;
  return {1, category};
}

std::error_code larger_than(std::uint32_t megabytes) {
  static const LargerThanCategory category;
  return {static_cast<int>(megabytes), category};
}

bool ReadError::missing() const { return code == std::errc::no_such_file_or_directory; }

std::string ReadError::reason() const { return code.message(); }

std::string ReadError::message() const { return text::to_valid_utf8(path.string()) + ": " + reason(); }

std::expected<File, ReadError> open(const fs::path& path, Limit limit) {
  auto opened = open_regular(path, limit);
  if (!opened) return std::unexpected(std::move(opened.error()));
  errno = 0;
  File file(::fdopen(opened->fd, "rb"));
  if (!file) {
    const ReadError failed = read_failure(path);
    ::close(opened->fd);
    return std::unexpected(failed);
  }
  return file;
}

std::expected<std::string, ReadError> read(const fs::path& path, Limit limit) {
  auto opened = open_regular(path, limit);
  if (!opened) return std::unexpected(std::move(opened.error()));
  auto bytes = read_at_most(opened->fd, limit.bytes(), opened->size);
  ::close(opened->fd);
  if (bytes) return std::move(*bytes);
  // No system error: the file grew past the limit.
  const std::error_code code = bytes.error() ? bytes.error() : larger_than(limit.megabytes);
  return std::unexpected(ReadError{path, code});
}

std::string WriteError::reason() const { return code.message(); }

std::string WriteError::message() const { return text::to_valid_utf8(path.string()) + ": " + reason(); }

std::expected<void, WriteError> replace(const fs::path& path, std::string_view bytes, Durability durability) {
  const auto file = through_links(path);
  if (!file) return std::unexpected(WriteError{path, file.error()});
  auto temp = create_temporary(*file);
  if (!temp) return std::unexpected(WriteError{path, temp.error()});
  const auto& [fd, temp_path] = *temp;
  std::error_code failed = fill(fd, *file, bytes, durability);
  if (::close(fd) != 0 && !failed) failed = last_error();
  if (failed) {
    ::unlink(temp_path.c_str());
    Unfinished& table = unfinished();
    const std::lock_guard held(table.lock);
    forget(table, temp_path);
    return std::unexpected(WriteError{path, failed});
  }
  if (auto renamed = finish(temp_path, *file)) return std::unexpected(WriteError{path, renamed});
  if (durability == Durability::Synced) sync_folder(file->parent_path());
  return {};
}

void abandon_unfinished() {
  Unfinished& table = unfinished();
  const std::lock_guard held(table.lock);
  table.abandoned = true;
  for (const fs::path& temp : table.paths) ::unlink(temp.c_str());
  table.paths.clear();
}

}  // namespace scalars::file
