/*
 * Parses a picture program's command line into Args in one left-to-right pass. Help stops at once
 * with exit code 0, a dashed argument must match one of the known flags, and any other argument
 * names the output folder, of which only one may be given. On help or error, the exit code comes
 * back through std::unexpected.
 */
#include "scalars_dev/picture_args.hpp"

#include <algorithm>
#include <ostream>

namespace scalars_dev::picture_args {

// A linear search comparing flags by content.
bool Args::has(std::string_view flag) const { return std::find(flags.begin(), flags.end(), flag) != flags.end(); }

std::expected<Args, int> read(int argc, const char* const* argv, std::string_view usage,
                              std::initializer_list<std::string_view> known_flags, std::ostream& out,
                              std::ostream& err) {
  Args args;
  bool folder_given = false;
  // Index 0 is the program's name. Arguments are checked in order, so an error before "--help"
  // wins over it.
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      out << usage;
      return std::unexpected(0);
    }
    // A lone "-" also counts as a flag here, and so it is refused unless it is listed.
    if (arg.starts_with("-")) {
      const auto known = std::find(known_flags.begin(), known_flags.end(), arg);
      if (known == known_flags.end()) {
        err << "error: unknown option '" << arg << "' (--help shows the usage)\n";
        return std::unexpected(1);
      }
      // Stores the element of known_flags rather than arg, so the view outlives argv as long as
      // known_flags does.
      args.flags.push_back(*known);
    } else if (folder_given) {
      err << "error: one folder only, '" << arg << "' comes after '" << args.folder.string() << "'\n";
      return std::unexpected(1);
    } else {
      // Replaces the default "pictures" folder.
      args.folder = arg;
      folder_given = true;
    }
  }
  return args;
}

}  // namespace scalars_dev::picture_args
