#pragma once

#include <cstdint>
#include <cstdio>
#include <expected>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

// Reading and writing whole files, with every failure as a value: the path
// and the reason.
//
// Reading takes only regular files, and only up to the caller's limit: a
// folder fails as "Is a directory", a FIFO, a device or a socket as "not a
// regular file" (refused without waiting for a writer), a file bigger than
// the limit as "larger than N MB", all before a byte is read. A link is
// followed to what it names.
//
// Writing replaces a file whole: the bytes go to a temporary file beside it,
// which is renamed over the file once complete, so a reader (or a crash, or a
// stop signal) sees the old file or the new one, never a part.
namespace scalars::file {

struct ReadError {
  std::filesystem::path path;
  std::error_code code;  // the system's reason, or one of the two below

  // No such file: the one failure a caller may take as "not made yet".
  bool missing() const;
  // The text of the reason ("Is a directory", "larger than 1 MB").
  std::string reason() const;
  // "PATH: REASON".
  std::string message() const;
};

// The reasons the system has no code for. "not a regular file" (a FIFO, a
// device, a socket), and "larger than N MB", whose value is N.
std::error_code not_a_regular_file();
std::error_code larger_than(std::uint32_t megabytes);

// The most a read takes in, in whole megabytes (2^20 bytes), as each caller
// knows its files: a settings file is a few hundred bytes, a sprite sheet a
// few megabytes.
struct Limit {
  std::uint32_t megabytes;
  std::uint64_t bytes() const { return std::uint64_t{megabytes} << 20; }
};

struct Closer {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, Closer>;

// The file opened for reading bytes from its start.
std::expected<File, ReadError> open(const std::filesystem::path& path, Limit limit);

// The whole file as bytes, unchanged. A file that grows past the limit while
// it is read is refused too.
std::expected<std::string, ReadError> read(const std::filesystem::path& path, Limit limit);

struct WriteError {
  std::filesystem::path path;
  std::error_code code;

  std::string reason() const;
  // "PATH: REASON".
  std::string message() const;
};

// How far a replacement goes before it returns. Settings and progress are
// pushed to the disk, so a power cut keeps the old file or the new one;
// pictures only need to be whole for other programs to read.
enum class Durability : std::uint8_t { Written, Synced };

// Replaces the file at `path` with `bytes` (creates it when missing). The
// bytes go to a hidden temporary file in the same folder (".NAME.PID-N.tmp",
// made exclusively, so two programs never share one), which is renamed over
// the file once whole; on any failure it is removed and the file is left as
// it was. A link at `path` is written through: the file it names is
// replaced, and the link stays. The replaced file keeps its permissions. The
// folder must exist.
std::expected<void, WriteError> replace(const std::filesystem::path& path, std::string_view bytes,
                                        Durability durability);

// Removes every temporary file a replacement is still writing, on any
// thread, and makes every later replacement fail: for a program about to end
// at once, so that it leaves nothing half written behind.
void abandon_unfinished();

}  // namespace scalars::file
