/*
 * Round-trips whole track documents through write_document: text is parsed, written and parsed
 * again, and the second model must equal what writing promises for the first, while writing it
 * once more must give the same text. The tests cover the standard documents, the fixed section
 * order and canonical form, and documents with unusual content.
 */
#include "melodrix/track/serialize/document.hpp"

#include <gtest/gtest.h>

#include <string>

#include "melodrix/track/format/source.hpp"
#include "round_trip.hpp"

namespace {

using melodrix::track::multisong::TrackDocument;
using melodrix::track::serialize::write_document;

// On a parse failure the test is marked failed and an empty document comes back, so the remaining
// checks still run.
TrackDocument parse(std::string_view text, bool strict = false) {
  auto document = TrackDocument::parse_with(text, strict);
  EXPECT_TRUE(document) << text << "\n" << (document ? "" : document.error().message());
  return document ? std::move(*document) : TrackDocument{};
}

// Parse, write, parse: the model comes back as writing promises, and the
// re-read model writes the same text.
std::string expect_round_trip(std::string_view text) {
  const TrackDocument first = parse(text);
  const std::string written = write_document(first);
  const TrackDocument second = parse(written);
  // The comparison is against expected_after_writing(first), not first itself, because writing
  // does not keep every detail of the model; the reverb in the test below, for one, gains its
  // default fields.
  EXPECT_TRUE(round_trip::same(round_trip::expected_after_writing(first), second)) << text << "\n--\n" << written;
  // A second write must be a fixed point: text already in canonical form writes back unchanged.
  EXPECT_EQ(write_document(second), written) << text;
  return written;
}

TEST(DocumentWriter, StandardDocumentsRoundTrip) {
  for (const std::string_view name : melodrix::track::format::source::STD_NAMES) {
    const auto text = melodrix::track::format::source::std_source(name);
    ASSERT_TRUE(text) << name;
    // They are written in the canonical form already.
    EXPECT_EQ(expect_round_trip(*text), *text) << name;
    // The canonical text must also pass strict parsing.
    const auto strict = TrackDocument::parse_with(write_document(parse(*text)), true);
    EXPECT_TRUE(strict) << name;
  }
}

TEST(DocumentWriter, SectionsInTheirFixedOrderAroundMetaAndOtherBlocks) {
  const std::string written = expect_round_trip(
      "@import std:drums as d\n"
      "\n\n"
      "# Notes\n"
      "free text\n"
      "## kept\n"
      "as written\n"
      "### deeper\n"
      "too\n"
      "# Reverb\n"
      "## hall\n"
      "room_size 0.9\n"
      "# Meta\n"
      "title Forest\n"
      "## Tags\n"
      " calm \n"
      "# Songs\n"
      "## intro\n"
      "@tempo 90\n"
      "@layer melody\n"
      "# Imports\n"
      "other.track as o\n"
      "# Layers\n"
      "## melody\n"
      "@volume 0.8\n"
      "lead 4 7 1\n"
      "lead 0 0 2 glide 3\n"
      "# Sounds\n"
      "## lead\n"
      "sine 1\n"
      "sub 0.5\n");
  EXPECT_EQ(written,
            "@import std:drums as d\n"
            "\n"
            "# Meta\n"
            "\n"
            "@title Forest\n"
            "\n"
            "## Tags\n"
            "\n"
            "calm\n"
            "\n"
            "# Songs\n"
            "\n"
            "## intro\n"
            "@tempo 90\n"
            "@layer melody\n"
            "\n"
            "# Layers\n"
            "\n"
            "## melody\n"
            "@volume 0.8\n"
            "lead 0 0 2 glide 3\n"
            "lead 4 7 1\n"
            "\n"
            "# Sounds\n"
            "\n"
            "## lead\n"
            "sine 1\n"
            "triangle@0.5 0.5\n"
            "\n"
            "# Reverb\n"
            "\n"
            "## hall\n"
            "room_size 0.9\n"
            "decay 0.7\n"
            "mix 0.4\n"
            "predelay 0.01\n"
            "\n"
            "# Notes\n"
            "\n"
            "free text\n"
            "\n"
            "## kept\n"
            "as written\n"
            "\n"
            "### deeper\n"
            "too\n"
            "\n"
            "# Imports\n"
            "\n"
            "other.track as o\n");
}

// Edge cases include the empty document, a non-ASCII multiplication sign in a jump, negative zero,
// duplicate sound names, an empty layer and indented note details.
TEST(DocumentWriter, TestDocumentsRoundTrip) {
  for (const std::string_view text : {
           "",
           "# Songs\n## a\n## b\n@tempo 100 50\n@tempo param speed\n@jump a 4 tempo \xC3\x97" "2 if plays < 3\n",
           "# Tunings\n## just\n1 9/8 5/4\n## et19\nequal 19\n## tri\nperiod 3\n1 1.5\n",
           "# Waves\n## saw\n0 0\n0.5 1 linear\n1 -0.25 ease-out\n# Snapshots\n## calm\nintensity 0.2\nmood -0\n",
           // A parameter named like a header stays a parameter.
           "# Snapshots\n## calm\n  #lead 0.5\n",
           "# Subtitles\n## intro\n8.5 hello world\n0 first\n12\n# Motifs\n## bounce\n2 0 1\n0 4 1 glide 3\n",
           "# Sounds\npreamble line kept\n## a\nwave sub 1\n\n## a\nsine 1\n# Layers\n## empty\n",
           "# Layers\n## l\nmotif bounce 0 bass transpose -21\n  note 1 skip\n  trim 0 2\nsubtrack x 4 kit\n"
           "a 1 0 1\n  pitch 0 0, 0.25 3, 1 0 ease-in\n  volume 0 0 linear, 1 1\n",
       }) {
    expect_round_trip(text);
  }
}

}  // namespace
