/*
 * Decodes UTF-8 one scalar value at a time through decode, which every other function except
 * split_lines and the ASCII case helpers walks with. A malformed byte decodes as U+FFFD with
 * length 1, so a loop always advances and can tell a bad byte from a genuine U+FFFD, which is
 * three bytes long. On top of this sit conversion to UTF-32, counting, validation, repair, and
 * trimming and splitting on Unicode white space. Line splitting and ASCII case changes work byte
 * by byte.
 */
#include "scalars/text.hpp"

namespace scalars::text {

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

// Callers must pass at < text.size(), because the first byte is read before any length check. The
// result's length is the number of bytes to advance.
Decoded decode(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  const std::size_t left = text.size() - at;
  const unsigned char b0 = byte(0);
  if (b0 < 0x80) return {b0, 1};

  std::size_t length = 0;
  char32_t value = 0;
  char32_t lowest = 0;
  // The lead byte's high bits give the sequence length, and its low bits start the value. For
  // example 0xC3 gives length 2 and value 3. lowest is the smallest value that needs this length,
  // and it is kept for the overlong check.
  if ((b0 & 0xE0) == 0xC0) {
    length = 2, value = b0 & 0x1F, lowest = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    length = 3, value = b0 & 0x0F, lowest = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    length = 4, value = b0 & 0x07, lowest = 0x10000;
  } else {
    // A lone continuation byte (0x80–0xBF) or a byte from 0xF8 up starts no sequence.
    return {REPLACEMENT, 1};
  }
  // A sequence cut off by the end of the text, such as a final "\xC3", fails here before any byte
  // past the end is read.
  if (left < length) return {REPLACEMENT, 1};
  for (std::size_t i = 1; i < length; ++i) {
    if (!is_continuation(byte(i))) return {REPLACEMENT, 1};
    // Each continuation byte adds six bits. For C3 97 this gives (3 << 6) | 0x17 = 0xD7.
    value = (value << 6) | (byte(i) & 0x3F);
  }
  // A value that fits a shorter form is overlong. C0 80 decodes to 0, which is below 0x80, and ED
  // A0 80 decodes to the surrogate 0xD800.
  const bool overlong = value < lowest;
  const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
  // Every failure reports length 1, so the following byte is examined again as a possible start of
  // a sequence.
  if (overlong || surrogate || value > 0x10FFFF) return {REPLACEMENT, 1};
  return {value, length};
}

std::u32string chars(std::string_view text) {
  std::u32string out;
  for (std::size_t at = 0; at < text.size();) {
    const Decoded d = decode(text, at);
    out.push_back(d.value);
    at += d.length;
  }
  return out;
}

std::size_t char_count(std::string_view text) {
  std::size_t count = 0;
  // Each decode step counts once, so each malformed byte counts as one character.
  for (std::size_t at = 0; at < text.size(); ++count) at += decode(text, at).length;
  return count;
}

// Expects c to be at most 0x10FFFF. For example 0xFFFD takes the three-byte branch and becomes EF
// BF BD.
void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

bool is_valid_utf8(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size();) {
    const Decoded d = decode(bytes, at);
    // A genuine U+FFFD in the text is three bytes long.
    if (d.value == REPLACEMENT && d.length == 1) return false;
    at += d.length;
  }
  return true;
}

std::string to_valid_utf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t at = 0; at < bytes.size();) {
    const Decoded d = decode(bytes, at);
    // Only a replacement of length 1 marks a bad byte. A genuine encoded U+FFFD takes the other
    // branch and is copied.
    if (d.value == REPLACEMENT && d.length == 1) {
      append_utf8(out, REPLACEMENT);
    } else {
      // Valid sequences are copied byte for byte rather than re-encoded.
      out.append(bytes.substr(at, d.length));
    }
    at += d.length;
  }
  return out;
}

bool is_white_space(char32_t c) {
  switch (c) {
    // The listed code points are exactly Unicode's White_Space property, so zero width space
    // (U+200B) is excluded.
    case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x20:
    case 0x85: case 0xA0: case 0x1680:
    case 0x2000: case 0x2001: case 0x2002: case 0x2003: case 0x2004: case 0x2005:
    case 0x2006: case 0x2007: case 0x2008: case 0x2009: case 0x200A:
    case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000:
      return true;
    default:
      return false;
  }
}

std::string_view trim_start(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    const Decoded d = decode(text, at);
    // A bad byte decodes to U+FFFD, which is not white space, so trimming stops at it.
    if (!is_white_space(d.value)) break;
    at += d.length;
  }
  return text.substr(at);
}

std::string_view trim_end(std::string_view text) {
  // Walk forward, remembering where the last non-white character ended, so
  // multi-byte characters are never split.
  std::size_t end = 0;
  for (std::size_t at = 0; at < text.size();) {
    const Decoded d = decode(text, at);
    at += d.length;
    if (!is_white_space(d.value)) end = at;
  }
  return text.substr(0, end);
}

// trim_start runs first, so trim_end only walks the remainder.
std::string_view trim(std::string_view text) { return trim_end(trim_start(text)); }

std::vector<std::string_view> split_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  // Empty text gives no lines, and a final newline adds no empty line, because the loop ends once
  // start reaches the size.
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    // Only one '\r' directly before '\n' is dropped. A '\r' ending the text with no newline after
    // it is kept.
    if (next != end && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = next;
  }
  return lines;
}

std::vector<std::string_view> split_white_space(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t word_start = 0;
  bool in_word = false;
  for (std::size_t at = 0; at < text.size();) {
    const Decoded d = decode(text, at);
    const bool white = is_white_space(d.value);
    if (white && in_word) {
      // A word ends at the first byte of the white character that follows it.
      words.push_back(text.substr(word_start, at - word_start));
      in_word = false;
    } else if (!white && !in_word) {
      word_start = at;
      in_word = true;
    }
    at += d.length;
  }
  // Closes a word that runs to the end of the text.
  if (in_word) words.push_back(text.substr(word_start));
  return words;
}

std::string to_ascii_upper(std::string_view text) {
  std::string out(text);
  // Works on single bytes. Bytes of multi-byte characters lie outside 'a'–'z', so they are left
  // unchanged.
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

std::string to_ascii_lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

}  // namespace scalars::text
