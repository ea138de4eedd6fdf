#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Text helpers for UTF-8 strings. A "character" is a Unicode scalar value,
// white space is the Unicode White_Space set, and lines split at '\n' with one
// '\r' before it dropped and no empty last line.
namespace scalars::text {

// One decoded scalar value and the number of bytes it took.
struct Decoded {
  char32_t value;
  std::size_t length;
};

// Decodes the scalar value starting at byte `at` of valid UTF-8 text.
// Invalid sequences decode as U+FFFD covering one byte, so a loop always ends.
Decoded decode(std::string_view text, std::size_t at);

// The scalar values of the text, in order.
std::u32string chars(std::string_view text);

// The number of scalar values in the text.
std::size_t char_count(std::string_view text);

// Appends the UTF-8 encoding of a scalar value.
void append_utf8(std::string& out, char32_t value);

// The text with every invalid UTF-8 sequence replaced by U+FFFD.
std::string to_valid_utf8(std::string_view bytes);

// Whether the bytes are well-formed UTF-8.
bool is_valid_utf8(std::string_view bytes);

// Membership in the Unicode White_Space property.
bool is_white_space(char32_t c);

std::string_view trim(std::string_view text);
std::string_view trim_start(std::string_view text);
std::string_view trim_end(std::string_view text);

// Splits at '\n', drops one '\r' before each '\n', and yields no empty last
// line ("a\nb\n" gives two lines, "" gives none).
std::vector<std::string_view> split_lines(std::string_view text);

// Splits at runs of white space, dropping empty pieces.
std::vector<std::string_view> split_white_space(std::string_view text);

// ASCII upper- and lower-casing; other characters are kept.
std::string to_ascii_upper(std::string_view text);
std::string to_ascii_lower(std::string_view text);

}  // namespace scalars::text
