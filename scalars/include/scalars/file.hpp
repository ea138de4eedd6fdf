#pragma once

#include <cstdio>
#include <expected>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

// Reading files from the disk, with every failure as a value: the path and
// the system's reason. A folder where a file is expected fails as "Is a
// directory" (the system would open it and fail only on the first read,
// which a stream reports by throwing).
namespace scalars::file {

struct ReadError {
  std::filesystem::path path;
  std::error_code code;  // the system's reason

  // No such file: the one failure a caller may take as "not made yet".
  bool missing() const;
  // The system's text for the reason ("Is a directory").
  std::string reason() const;
  // "PATH: REASON".
  std::string message() const;
};

struct Closer {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, Closer>;

// The file opened for reading bytes; a folder is refused.
std::expected<File, ReadError> open(const std::filesystem::path& path);

// The whole file as bytes, unchanged.
std::expected<std::string, ReadError> read(const std::filesystem::path& path);

}  // namespace scalars::file
