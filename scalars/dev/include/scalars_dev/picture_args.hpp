#pragma once

#include <expected>
#include <filesystem>
#include <initializer_list>
#include <iosfwd>
#include <string_view>
#include <vector>

// The command line the developer picture programs share: --help (or -h),
// the program's own flags, and at most one folder to write the pictures into.
namespace scalars_dev::picture_args {

struct Args {
  // Where the pictures go; a relative folder is taken from the current one.
  std::filesystem::path folder = "pictures";
  // The program's own flags that were given, in order.
  std::vector<std::string_view> flags;

  bool has(std::string_view flag) const;
};

// Reads the arguments after the program's name. --help or -h writes `usage`
// on `out` and gives exit code 0 instead of arguments. An argument that
// starts with "-" and is none of `known_flags`, or a second folder, writes
// one line on `err` and gives exit code 1. The flags given point into
// `known_flags`, which must outlive the result.
std::expected<Args, int> read(int argc, const char* const* argv, std::string_view usage,
                              std::initializer_list<std::string_view> known_flags, std::ostream& out,
                              std::ostream& err);

}  // namespace scalars_dev::picture_args
