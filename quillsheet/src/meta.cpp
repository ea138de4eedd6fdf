/*
 * Parses and writes the "# Meta" block. from_block reads the block's own lines into title and
 * author, then reads the Description and Tags instances. serialize writes title, author,
 * description and tags back in that fixed order. Every parse failure is a MetaError wrapped by
 * `fail` as ParseError::section, with no line number.
 */
#include "quillsheet/meta.hpp"

#include <string_view>
#include <utility>

#include "scalars/text.hpp"

namespace quillsheet::meta {

namespace {

// Splits at the first white-space character: the key before it, the rest
// after it with leading white space removed.
std::pair<std::string_view, std::string_view> split_key(std::string_view text) {
  // Decoding one code point at a time lets multi-byte white space end the key. Example: "title  My
  // Song" gives ("title", "My Song"); text with no white space is all key and an empty value.
  for (std::size_t at = 0; at < text.size();) {
    const scalars::text::Decoded d = scalars::text::decode(text, at);
    if (scalars::text::is_white_space(d.value)) {
      return {text.substr(0, at), scalars::text::trim_start(text.substr(at + d.length))};
    }
    at += d.length;
  }
  return {text, {}};
}

ParseError fail(MetaError::Kind kind, std::string_view text) {
  return ParseError::section(MetaError(kind, std::string(text)));
}

}  // namespace

std::string MetaError::message() const {
  switch (kind) {
    case Kind::EmptyValue: return "meta '@" + text + "' needs a value";
    case Kind::EmptyBareValue: return "meta '" + text + "' needs a value";
    case Kind::UnknownDirective: return "unknown meta directive '@" + text + "'";
    case Kind::NotADirective: return "expected a '@directive value' line, got '" + text + "'";
    case Kind::UnknownSubsection: return "unknown meta subsection '## " + text + "'";
  }
  return {};
}

// Lines are trimmed and blank ones skipped, and a later title or author overwrites an earlier one.
// The empty-value check comes before the key check, so "@foo" alone reports EmptyValue "foo" while
// "@foo x" reports UnknownDirective. A bare "tags x" fails with NotADirective.
std::expected<Meta, ParseError> Meta::from_block(const std::vector<std::string>& lines,
                                                 const std::vector<Instance>& instances) {
  Meta meta;
  for (const std::string& raw : lines) {
    const std::string_view line = scalars::text::trim(raw);
    if (line.empty()) continue;
    const bool directive = line.front() == '@';
    const auto [key, value] = split_key(directive ? line.substr(1) : line);
    const bool title = key == "title";
    const bool author = key == "author";
    if (!directive && !title && !author) return std::unexpected(fail(MetaError::Kind::NotADirective, line));
    if (value.empty()) {
      return std::unexpected(
          fail(directive ? MetaError::Kind::EmptyValue : MetaError::Kind::EmptyBareValue, key));
    }
    if (title) {
      meta.title = std::string(value);
    } else if (author) {
      meta.author = std::string(value);
    } else {
      return std::unexpected(fail(MetaError::Kind::UnknownDirective, key));
    }
  }
  for (const Instance& instance : instances) {
    // A second Tags instance replaces the first list. Each tag is trimmed, and blank lines are
    // dropped.
    if (instance.name == "Tags") {
      meta.tags.clear();
      for (const std::string& tag : instance.lines) {
        const std::string_view trimmed = scalars::text::trim(tag);
        if (!trimmed.empty()) meta.tags.emplace_back(trimmed);
      }
    } else if (instance.name == "Description") {
      // Description lines are kept verbatim and joined by '\n', and a later Description replaces
      // an earlier one. An instance with no lines still sets an empty description.
      std::string description;
      for (std::size_t i = 0; i < instance.lines.size(); ++i) {
        if (i > 0) description += '\n';
        description += instance.lines[i];
      }
      meta.description = std::move(description);
    } else {
      return std::unexpected(fail(MetaError::Kind::UnknownSubsection, instance.name));
    }
  }
  return meta;
}

void Meta::serialize(std::string& out) const {
  if (empty()) return;
  separate(out);
  out += "# Meta\n";
  // The blank line after the header is written only when there are directive lines to follow it.
  if (title || author) {
    out += '\n';
    if (title) out += "@title " + *title + "\n";
    if (author) out += "@author " + *author + "\n";
  }
  if (description) {
    separate(out);
    out += "## Description\n\n";
    std::string_view rest = *description;
    // Each '\n'-separated piece goes on its own line: "a\nb" writes "a\n" then "b\n".
    while (true) {
      const std::size_t end = rest.find('\n');
      out += rest.substr(0, end);
      out += '\n';
      if (end == std::string_view::npos) break;
      rest.remove_prefix(end + 1);
    }
  }
  if (!tags.empty()) {
    separate(out);
    out += "## Tags\n\n";
    for (const std::string& tag : tags) {
      // A tag read from an indented "#..." line would come back as a header:
      // the blank in front keeps it a content line, and reading trims it.
      if (tag.starts_with('#')) out += ' ';
      out += tag + "\n";
    }
  }
}

}  // namespace quillsheet::meta
