// zorv-pixel command lines and key scripts from outside: the arguments are
// the input split at zero bytes, and the whole input is also read as a key
// script on its own.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>
#include <vector>

#include "scalars/stop.hpp"
#include "zorv_pixel/cli.hpp"

namespace {

using namespace zorv_pixel::cli;

// A script that reads is held exactly where its spans say.
void check_script(std::string_view text) {
  const auto spans = parse_script(text);
  if (!spans) {
    if (spans.error().kind != CliError::Kind::BadScript || spans.error().value != text) {
      scalars::stop("cli fuzz: a script error does not carry the whole script");
    }
    return;
  }
  if (spans->empty()) scalars::stop("cli fuzz: a script read as no spans");
  for (const KeySpan& s : *spans) {
    const auto held = script_keys(*spans, s.from);
    if (s.from < s.until && !held[static_cast<std::size_t>(s.key)]) scalars::stop("cli fuzz: a span's key is not held");
  }
}

void check_command(const Command& command) {
  if (const auto* shot = std::get_if<Screenshot>(&command)) {
    if (shot->ticks == 0) scalars::stop("cli fuzz: a screenshot of no ticks was accepted");
    const auto& s = shot->size;
    if (s.width < MIN_SIDE || s.width > MAX_SIDE || s.height < MIN_SIDE || s.height > MAX_SIDE) {
      scalars::stop("cli fuzz: a frame size past the bounds was accepted");
    }
    if (shot->zoom && (*shot->zoom < MIN_ZOOM || *shot->zoom > MAX_ZOOM)) {
      scalars::stop("cli fuzz: a zoom past the bounds was accepted");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  check_script(input);
  std::vector<std::string_view> args;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= input.size(); ++i) {
    if (i == input.size() || input[i] == '\0') {
      args.push_back(input.substr(start, i - start));
      start = i + 1;
    }
  }
  const auto parsed = parse(args);
  if (!parsed) {
    if (!parsed.error().message().ends_with(USAGE)) scalars::stop("cli fuzz: an error without the usage text");
    return 0;
  }
  check_command(*parsed);
  return 0;
}
