// melodrix-check [--strict] FILE...
//
// Parses each track document as the music engine does: the document, then
// its imports (the standard "std:" documents built in, other paths read as
// files relative to the importing document's folder), then the document
// checks. Prints "FILE: ok" on standard output, or "FILE: <error>" on
// standard error; ends with exit code 1 when any file fails.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "melodrix/track/format/source.hpp"
#include "melodrix/track/multisong/checks.hpp"
#include "melodrix/track/multisong/sections.hpp"
#include "quillsheet/imports.hpp"

namespace {

namespace multisong = melodrix::track::multisong;
namespace source = melodrix::track::format::source;

constexpr std::string_view USAGE =
    "usage: melodrix-check [--strict] FILE...\n"
    "Parses track documents with their imports and the standard instrument documents,\n"
    "runs the document checks and prints \"ok\" or the error for each file.\n"
    "  --strict   refuse preamble lines that are neither blank nor '@' directives\n";

// The error text of checking one file, or nothing when it passes.
std::optional<std::string> check(const std::filesystem::path& path, bool strict) {
  auto text = source::read_source(path);
  if (!text) return text.error().message();
  auto document = multisong::TrackDocument::parse_with(*text, strict);
  if (!document) return document.error().message();
  // An import the loader cannot read would otherwise be skipped without a
  // word; here the first such failure is the answer.
  std::optional<std::string> unreadable;
  const quillsheet::imports::Loader loader = [&](const std::filesystem::path& import) -> std::optional<std::string> {
    auto imported = source::read_source(import);
    if (!imported) {
      if (!unreadable) unreadable = imported.error().message();
      return std::nullopt;
    }
    return std::move(*imported);
  };
  const std::filesystem::path folder = path.parent_path();
  const std::optional<std::filesystem::path> base =
      folder.empty() ? std::nullopt : std::optional<std::filesystem::path>(folder);
  if (auto resolved = document->resolve_imports_with_strictness(base, loader, strict); !resolved) {
    return resolved.error().message();
  }
  if (unreadable) return unreadable;
  if (auto checked = multisong::check_meta_directives(*document); !checked) return checked.error().message();
  if (auto checked = multisong::check_section_preambles(*document); !checked) return checked.error().message();
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  bool strict = false;
  std::vector<std::filesystem::path> files;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "-h" || arg == "--help") {
      std::fputs(USAGE.data(), stdout);
      return 0;
    }
    if (arg == "--strict") {
      strict = true;
    } else {
      files.emplace_back(arg);
    }
  }
  if (files.empty()) {
    std::fputs(USAGE.data(), stderr);
    return 1;
  }
  int status = 0;
  for (const std::filesystem::path& file : files) {
    const std::string name = quillsheet::imports::display_path(file);
    if (const auto error = check(file, strict)) {
      std::fprintf(stderr, "%s: %s\n", name.c_str(), error->c_str());
      status = 1;
    } else {
      std::printf("%s: ok\n", name.c_str());
    }
  }
  return status;
}
