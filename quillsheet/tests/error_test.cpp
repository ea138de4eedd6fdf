/*
 * Checks ParseError: the message of each kind, that shifted changes only a top-level SectionAt,
 * what source returns for each kind, and that an error can be moved into another thread and read
 * there. Inner is a minimal ErrorObject with a fixed message and an optional cause.
 */
#include "quillsheet/error.hpp"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

using quillsheet::ParseError;

// A section parser's own error, with a cause of its own.
class Inner final : public quillsheet::ErrorObject {
 public:
  // The cause is not owned, so the caller must keep it alive, as SourceQuery does with its local
  // `cause`.
  explicit Inner(std::string text, const quillsheet::ErrorObject* cause = nullptr) : text_(std::move(text)), cause_(cause) {}
  std::string message() const override { return text_; }
  const quillsheet::ErrorObject* source() const override { return cause_; }

 private:
  std::string text_;
  const quillsheet::ErrorObject* cause_;
};

TEST(ParseError, DisplayTexts) {
  EXPECT_EQ(ParseError::subheader_without_header().message(), "subheader without an enclosing header");
  EXPECT_EQ(ParseError::stray_line("hello").message(), "line outside any section: hello");
  EXPECT_EQ(ParseError::section(Inner("bad value")).message(), "bad value");
  // SectionAt adds its own line prefix even when the inner text already mentions a line.
  EXPECT_EQ(ParseError::section_at(3, Inner("line 2: bad")).message(), "line 3: line 2: bad");
  EXPECT_EQ(ParseError::import("std:drums", ParseError::section_at(4, Inner("x"))).message(),
            "in import std:drums: line 4: x");
  EXPECT_EQ(ParseError::from_section_maybe_at(7, Inner("x")).message(), "line 7: x");
  EXPECT_EQ(ParseError::from_section_maybe_at(std::nullopt, Inner("x")).message(), "x");
}

TEST(ParseError, ShiftedMovesOnlySectionAtToDocumentLines) {
  EXPECT_EQ(ParseError::section_at(3, Inner("m")).shifted(10).message(), "line 12: m");
  EXPECT_EQ(ParseError::section(Inner("m")).shifted(10).message(), "m");
  EXPECT_EQ(ParseError::stray_line("s").shifted(10).message(), "line outside any section: s");
  const ParseError nested = ParseError::import("a", ParseError::section_at(3, Inner("m")));
  EXPECT_EQ(nested.shifted(10).message(), "in import a: line 3: m");
}

TEST(ParseError, SourceQuery) {
  const Inner cause("cause");
  EXPECT_EQ(ParseError::subheader_without_header().source(), nullptr);
  EXPECT_EQ(ParseError::stray_line("x").source(), nullptr);
  // Section is transparent: it answers what the inner error answers.
  EXPECT_EQ(ParseError::section(Inner("outer", &cause)).source(), &cause);
  EXPECT_EQ(ParseError::section(Inner("outer")).source(), nullptr);
  // For SectionAt, source is the wrapped error itself, which the type lookup then finds as an
  // Inner.
  const ParseError at = ParseError::section_at(2, Inner("inner"));
  ASSERT_NE(at.source(), nullptr);
  EXPECT_EQ(at.source()->message(), "inner");
  EXPECT_NE(at.inner<Inner>(), nullptr);
  const ParseError import = ParseError::import("p", ParseError::stray_line("s"));
  ASSERT_NE(import.source(), nullptr);
  EXPECT_EQ(import.source()->message(), "line outside any section: s");
}

TEST(ParseError, MovesToAnotherThread) {
  ParseError error = ParseError::import("p", ParseError::section_at(1, Inner("m")));
  std::string seen;
  // The error is moved into the lambda's capture, and join finishes before `seen` is read.
  std::thread([&seen, e = std::move(error)] { seen = e.message(); }).join();
  EXPECT_EQ(seen, "in import p: line 1: m");
}

}  // namespace
