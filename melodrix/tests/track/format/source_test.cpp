/*
 * Checks where track text comes from. Built-in 'std:' documents are looked up by their exact name.
 * read_source serves those, refuses web addresses while the 'online' feature is off, and reads
 * files from disk, keeping the path and the system error code in its errors.
 */
#include "melodrix/track/format/source.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "melodrix/track.hpp"
#include "quillsheet/split.hpp"
#include "zorv_testing/temp_folder.hpp"

namespace {

namespace source = melodrix::track::format::source;
using melodrix::track::format::ParseError;
using Path = std::filesystem::path;

TEST(TrackSources, StandardNamesMatchExactly) {
  // Every name in STD_NAMES must yield text that splits as a document, and std_import on that name
  // as a path must give the same text.
  for (const std::string_view name : source::STD_NAMES) {
    const auto text = source::std_source(name);
    ASSERT_TRUE(text) << name;
    EXPECT_TRUE(quillsheet::split_document(*text)) << name;
    EXPECT_EQ(source::std_import(Path(std::string(name))), std::string(*text));
  }
  // Lookup is exact: a different case, an added suffix, a missing 'std:' prefix or a leading space
  // all miss.
  for (const char* name : {"std:", "std:Drums", "std:drums.track", "drums", " std:drums"}) {
    EXPECT_FALSE(source::std_source(name)) << name;
    EXPECT_FALSE(source::std_import(Path(name))) << name;
  }
  // is_std_path accepts 'std:' followed by an unknown or empty name, but not 'std' without the
  // colon.
  EXPECT_TRUE(source::is_std_path(Path("std:")));
  EXPECT_TRUE(source::is_std_path(Path("std:anything")));
  EXPECT_FALSE(source::is_std_path(Path("std")));
  EXPECT_FALSE(source::is_std_path(Path("std:\xff")));
}

TEST(TrackSources, ReadSourceRefusesWhatItCannotRead) {
  auto text = source::read_source(Path("std:drums"));
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, *source::std_source("std:drums"));

  auto failed = source::read_source(Path("std:nope"));
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error().message(),
            "import 'std:nope': read error: unknown std import (enable the 'std-instruments' feature)");
  // An unknown std name is reported as an ImportRead carrying no_such_file_or_directory.
  const auto& unknown = std::get<ParseError::ImportRead>(failed.error().kind);
  EXPECT_EQ(unknown.error, std::errc::no_such_file_or_directory);
  // The header-document form carries the same text, nothing added.
  EXPECT_EQ(melodrix::track::read_source(Path("std:nope")).error().message(), failed.error().message());

  // A URL is refused as a download error without being read.
  failed = source::read_source(Path("https://example.com/songs/x.track"));
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error().message(),
            "import download 'https://example.com/songs/x.track': the 'online' feature is disabled");

  const zorv_testing::TempFolder temp("source");
  const Path& folder = temp.path;
  std::ofstream(folder / "good.track") << "# Sounds\n";
  // read_source refuses this file's bytes as text and reports them as illegal_byte_sequence rather
  // than returning them.
  std::ofstream(folder / "bad.track") << "# Sounds\n\xc3\x28\n";
  EXPECT_EQ(source::read_source(folder / "good.track"), "# Sounds\n");
  failed = source::read_source(folder / "bad.track");
  ASSERT_FALSE(failed);
  EXPECT_EQ(std::get<ParseError::ImportRead>(failed.error().kind).error, std::errc::illegal_byte_sequence);
  failed = source::read_source(folder / "missing.track");
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error().message(),
            "import '" + (folder / "missing.track").string() + "': read error: No such file or directory");
}

}  // namespace
