// Whole track documents of any bytes, parsed lenient and strict, then
// checked: every failure has a text; every entry of a parsed document is
// found by its name. The imports of one of the two documents are resolved
// against the standard documents and against the input itself under the file
// name "self.track" (so that self-imports through folders reach the nesting
// limit): the strict one when the input reads strictly, else the lenient one.
//
// Bounded work per input: most inputs import standard documents, and each
// resolution parses them all again, so resolving once instead of once per
// strictness halves the cost. A self-import parses the input once per level
// of nesting, so only short inputs are offered as "self.track": they reach
// the limit just the same, while a long input costs a single parse.
#include <cstdint>
#include <cstdlib>
#include <expected>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "melodrix/track/format/source.hpp"
#include "melodrix/track/multisong/checks.hpp"
#include "melodrix/track/multisong/sections.hpp"

namespace {

namespace multisong = melodrix::track::multisong;

constexpr std::size_t MAX_SELF_IMPORT_SIZE = 256;

void check_lookups(const multisong::TrackSections& sections) {
  sections.for_each_list([](std::string_view, const auto& list) {
    for (const auto& entry : list.entries) {
      if (list.get(entry.name) == nullptr) std::abort();
    }
  });
}

using Parsed = std::expected<multisong::TrackDocument, quillsheet::ParseError>;

Parsed parse(const std::string& text, bool strict) {
  auto document = multisong::TrackDocument::parse_with(text, strict);
  if (!document && document.error().message().empty()) std::abort();
  return document;
}

void resolve_and_check(multisong::TrackDocument& document, const std::string& text, bool strict) {
  std::vector<std::pair<std::string, std::string>> sources;
  if (text.size() <= MAX_SELF_IMPORT_SIZE) sources.emplace_back("self.track", text);
  const auto loader = melodrix::track::format::source::file_name_loader(std::move(sources));
  if (auto resolved = document.resolve_imports_with_strictness(std::nullopt, loader, strict); !resolved) {
    if (resolved.error().message().empty()) std::abort();
  }
  check_lookups(document.sections);
  if (auto checked = multisong::check_meta_directives(document); !checked && checked.error().message().empty()) {
    std::abort();
  }
  if (auto checked = multisong::check_section_preambles(document); !checked && checked.error().message().empty()) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Parsed lenient = parse(text, false);
  Parsed strict = parse(text, true);
  // Strict parsing only adds a check.
  if (strict && !lenient) std::abort();
  if (strict) {
    resolve_and_check(*strict, text, true);
  } else if (lenient) {
    resolve_and_check(*lenient, text, false);
  }
  return 0;
}
