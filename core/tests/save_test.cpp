/*
 * Tests the save text format, the platform lookup of the save location, and the Store that loads
 * and saves a file on disk. Save::to_text always writes the same 22 key=value lines, and from_text
 * reads any text leniently line by line, starting from the defaults. Store::at(folder) fixes the
 * file path. load() either reads the file or, when a file exists but cannot be read, sets
 * read_only; after that, save() prints one message and writes nothing. The disk tests use POSIX
 * calls (mkfifo, geteuid, rlimit, signals), so they assume a POSIX system.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "zorv_core/save.hpp"
#include "zorv_core/storage.hpp"
#include "zorv_testing/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using zorv_testing::names_in;
using zorv_core::save::Save;
using zorv_core::save::Settings;
using zorv_core::save::Store;
using zorv_core::storage::Location;
namespace options = zorv_core::options;
using zorv_core::style::Style;
using zorv_core::volume::Volume;

// The defaults written out: 22 lines in a fixed key order, each ending in a newline. Reading these
// lines back must give Save{} again.
constexpr std::string_view DEFAULT_TEXT =
    "master_step=31\nmusic_step=28\neffects_step=28\nfullscreen=false\ndifficulty=3\n"
    "bindings=default\nshow_intro=false\nlandscape=auto\ntile_pack=sheets\ntime_of_day=auto\n"
    "weather=auto\nhazards=all\npickups=normal\ngraphics=vector\nbest_step=0\nwins=0\nclears=0\n"
    "booted=false\nstars.forest=0\nstars.sky=0\nstars.dunes=0\nstars.ember=0\n";

TEST(SaveText, DefaultWritesTheFixedLinesAndEmptyReadsDefault) {
  EXPECT_EQ(Save{}.to_text(), DEFAULT_TEXT);
  EXPECT_EQ(Save::from_text(""), Save{});
  EXPECT_EQ(Save::from_text(DEFAULT_TEXT), Save{});
  // The master step default of 31 gives a gain of exactly 1.
  EXPECT_FLOAT_EQ(Settings{}.master_gain(), 1.0f);
  EXPECT_FLOAT_EQ(Settings{}.music_gain(), Volume{28}.gain());
}

// Each line is read on its own. A later valid line overrides an earlier one, and a bad value is
// dropped while the earlier value is kept. For example, 99 clamps to 31 but 256 and a lone + are
// dropped, and difficulty clamps into 1..5. Booleans accept only lowercase true and false, numbers
// accept a leading + but no trailing characters, and 4294967295 fits while 4294967296 is dropped.
// A music_step line beats music_volume in either order. Keys are case-sensitive, and both keys and
// values are trimmed of white space, including Unicode spaces. Only the first = splits a line.
TEST(SaveText, ReadsLenientlyLineByLine) {
  struct Case {
    std::string_view text;
    std::function<void(Save&)> expect;  // what changes from the defaults
  };
  const Case cases[] = {
      {"master_step=99", [](Save& s) { s.settings.master_step = Volume{31}; }},
      {"master_step=20\nmaster_step=-1", [](Save& s) { s.settings.master_step = Volume{20}; }},
      {"master_step=+", [](Save&) {}},
      {"master_step=256", [](Save&) {}},
      {"master_step=+7", [](Save& s) { s.settings.master_step = Volume{7}; }},
      {"effects_step=0", [](Save& s) { s.settings.effects_step = Volume{0}; }},
      // Old volumes in tenths never touch the master step.
      {"music_volume=5", [](Save& s) { s.settings.music_step = Volume{28}; }},
      {"effects_volume=1", [](Save& s) { s.settings.effects_step = Volume{21}; }},
      {"volume=0", [](Save& s) { s.settings.music_step = s.settings.effects_step = Volume{0}; }},
      {"volume=25", [](Save& s) { s.settings.music_step = s.settings.effects_step = Volume{31}; }},
      {"volume=x\nmusic_volume=-3", [](Save&) {}},
      {"volume=0\nmusic_volume=7", [](Save& s) {
         s.settings.music_step = Volume{29};
         s.settings.effects_step = Volume{0};
       }},
      {"music_step=10\nmusic_volume=3", [](Save& s) { s.settings.music_step = Volume{10}; }},
      {"music_volume=3\nmusic_step=10", [](Save& s) { s.settings.music_step = Volume{10}; }},
      {"difficulty=0", [](Save& s) { s.settings.difficulty = 1; }},
      {"difficulty=9", [](Save& s) { s.settings.difficulty = 5; }},
      {"difficulty=4\ndifficulty=a", [](Save& s) { s.settings.difficulty = 4; }},
      {"fullscreen=true\nfullscreen=yes", [](Save& s) { s.settings.fullscreen = true; }},
      {"fullscreen=true\nfullscreen=false", [](Save&) {}},
      {"booted=TRUE", [](Save&) {}},
      {"booted=true\nshow_intro=true", [](Save& s) { s.booted = s.settings.show_intro = true; }},
      {"show_intro=true\nshow_intro=1", [](Save&) {}},
      {"weather=rain\nweather=hail", [](Save&) {}},
      {"pickups=few\npickups=lots", [](Save&) {}},
      {"graphics=pixel\ngraphics=", [](Save&) {}},
      {"hazards=Harmless", [](Save&) {}},
      {"tile_pack=drawn\ntime_of_day=dusk", [](Save& s) {
         s.settings.tile_pack = options::TilePack::Drawn;
         s.settings.time_of_day = options::TimeOfDay::Dusk;
       }},
      {"wins=5\nwins=12abc", [](Save&) {}},
      {"clears=+4294967295\nbest_step=4294967296", [](Save& s) { s.clears = 4294967295u; }},
      {"stars.sky=4", [](Save& s) { s.stars[1] = 4; }},
      {"stars.ember=2\nstars.ember=x", [](Save&) {}},
      {"stars.moon=4\nstars.=1\nstars.Forest=3", [](Save&) {}},
      {"  landscape \t=  night-peaks  ", [](Save& s) { s.settings.landscape = Style::NightPeaks; }},
      {"Landscape=grass\nlandscape grass", [](Save&) {}},
      {"\u3000weather\u00a0=\u2003snow\u3000", [](Save& s) { s.settings.weather = options::Weather::Snow; }},
      {"hazards=off\r\npickups=many\r\n", [](Save& s) {
         s.settings.hazards = options::Hazards::Off;
         s.settings.pickups = options::PickupRate::Many;
       }},
      {"bindings=a=b c", [](Save& s) { s.settings.bindings = "a=b c"; }},
      {"bindings=   ", [](Save& s) { s.settings.bindings = ""; }},
      {"=\n==\nwins\n\n", [](Save&) {}},
  };
  // Each case starts from the defaults and applies its changes to build the Save that from_text
  // must produce.
  for (const auto& c : cases) {
    Save expected;
    c.expect(expected);
    EXPECT_EQ(Save::from_text(c.text), expected) << c.text;
  }
}

// Every valid value of every field, one field at a time, written and read
// back; the bindings text has no line break and no white space at its ends.
TEST(SaveText, RoundTripIsExactForEveryValidValue) {
  // Collects Saves that each differ from the defaults in one field, so a field that is written or
  // read wrongly shows up on its own.
  std::vector<Save> saves;
  const auto with = [&](auto change) {
    Save s;
    change(s);
    saves.push_back(s);
  };
  // Volume steps are valid from 0 to 31.
  for (std::uint8_t step = 0; step <= 31; ++step) {
    with([&](Save& s) { s.settings.master_step = Volume{step}; });
    with([&](Save& s) { s.settings.music_step = Volume{step}; });
    with([&](Save& s) { s.settings.effects_step = Volume{step}; });
  }
  for (std::uint8_t d = 1; d <= 5; ++d) with([&](Save& s) { s.settings.difficulty = d; });
  for (bool b : {false, true}) {
    with([&](Save& s) { s.settings.fullscreen = b; });
    with([&](Save& s) { s.settings.show_intro = b; });
    with([&](Save& s) { s.booted = b; });
  }
  // Walks every value of an enum by index up to value_count, passing a default-constructed value
  // only to name the type.
  const auto each = [&](auto type_tag, auto set) {
    using T = decltype(type_tag);
    for (std::size_t i = 0; i < options::value_count<T>(); ++i) {
      with([&](Save& s) { set(s.settings, static_cast<T>(i)); });
    }
  };
  each(Style{}, [](Settings& s, Style v) { s.landscape = v; });
  each(options::TilePack{}, [](Settings& s, options::TilePack v) { s.tile_pack = v; });
  each(options::TimeOfDay{}, [](Settings& s, options::TimeOfDay v) { s.time_of_day = v; });
  each(options::Weather{}, [](Settings& s, options::Weather v) { s.weather = v; });
  each(options::Hazards{}, [](Settings& s, options::Hazards v) { s.hazards = v; });
  each(options::PickupRate{}, [](Settings& s, options::PickupRate v) { s.pickups = v; });
  each(options::Graphics{}, [](Settings& s, options::Graphics v) { s.graphics = v; });
  // Bindings texts that could confuse a line reader: an embedded = sign, a value that looks like a
  // stars line, a carriage return inside, and non-ASCII text.
  for (std::string_view text : {"", "default", "x", "pad=2", "my layout \t two", "Ä → ✓", "a\rb",
                                "=", "stars.sky=9"}) {
    with([&](Save& s) { s.settings.bindings = std::string(text); });
  }
  // The extremes of the 32-bit counters, including the largest value.
  for (std::uint32_t n : {0u, 1u, 12u, 4294967295u}) {
    with([&](Save& s) { s.best_step = n; });
    with([&](Save& s) { s.wins = n; });
    with([&](Save& s) { s.clears = n; });
    for (std::size_t w = 0; w < 4; ++w) with([&](Save& s) { s.stars[w] = n; });
  }
  // And everything away from its default at once.
  with([](Save& s) {
    // Settings is filled in field order: the three volume steps, fullscreen, difficulty, bindings,
    // show_intro, and then the seven option fields.
    s.settings = Settings{Volume{0}, Volume{1}, Volume{2}, true, 5, "custom", true, Style::Space,
                          options::TilePack::Drawn, options::TimeOfDay::Night, options::Weather::Storm,
                          options::Hazards::Harmless, options::PickupRate::Off, options::Graphics::Pixel};
    s.best_step = 12;
    s.wins = 30;
    s.clears = 2;
    s.stars = {1, 2, 3, 4};
    s.booted = true;
  });

  for (const Save& s : saves) {
    const std::string text = s.to_text();
    // Every save writes exactly 22 lines, whatever its values, so no value can add a line break.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 22) << text;
    EXPECT_EQ(Save::from_text(text), s) << text;
  }
}

// platform() takes a lookup function in place of the real environment. An absolute XDG_CONFIG_HOME
// is used; a relative or empty one falls back to HOME/.config, even when HOME itself is relative;
// without HOME it uses APPDATA; with neither there is no location.
TEST(StorageLocation, PlatformBaseFolders) {
  struct Case {
    std::map<std::string, std::string, std::less<>> env;
    std::optional<fs::path> path;
  };
  const Case cases[] = {
      {{{"XDG_CONFIG_HOME", "/cfg"}, {"HOME", "/home/p"}}, fs::path("/cfg/zorv/save.txt")},
      {{{"XDG_CONFIG_HOME", "relative/cfg"}, {"HOME", "/home/p"}}, fs::path("/home/p/.config/zorv/save.txt")},
      {{{"XDG_CONFIG_HOME", ""}, {"HOME", "/home/p"}}, fs::path("/home/p/.config/zorv/save.txt")},
      {{{"HOME", "h"}, {"APPDATA", "/app"}}, fs::path("h/.config/zorv/save.txt")},
      {{{"XDG_CONFIG_HOME", "rel"}, {"APPDATA", "/app"}}, fs::path("/app/zorv/save.txt")},
      {{{"XDG_CONFIG_HOME", "rel"}}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const auto& c : cases) {
    // The map uses std::less<> so it can be searched by string_view without building a string.
    const auto got = Location::platform([&](std::string_view name) -> std::optional<std::string> {
      const auto it = c.env.find(name);
      if (it == c.env.end()) return std::nullopt;
      return it->second;
    });
    ASSERT_EQ(got.has_value(), c.path.has_value());
    if (got) {
      EXPECT_EQ(got->path, *c.path);
    }
  }
  // file() places save.txt directly in the given folder.
  EXPECT_EQ(Location::file("/x/y").path, fs::path("/x/y/save.txt"));
}

using zorv_testing::TempFolder;

// Reads the whole file as raw bytes, without any newline translation.
std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The nested folders do not exist yet: load gives the defaults, and save must create the folders,
// print nothing, and leave only save.txt behind.
TEST(SaveStore, WritesCreatesFoldersAndReadsBack) {
  const TempFolder temp("save");
  Store store = Store::at(temp.path / "deep" / "zorv");
  EXPECT_EQ(store.load(), Save{});  // no file yet

  Save s;
  s.settings.bindings = "pads";
  s.wins = 3;
  testing::internal::CaptureStderr();
  store.save(s);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(read_file(temp.path / "deep" / "zorv" / "save.txt"), s.to_text());
  EXPECT_EQ(names_in(temp.path / "deep" / "zorv"), std::vector<std::string>{"save.txt"});
  EXPECT_EQ(store.load(), s);

  // A byte that is not UTF-8 spoils its own line only, so the progress
  // survives the next save.
  std::ofstream(temp.path / "deep" / "zorv" / "save.txt", std::ios::binary)
      << "wins=4\nbindings=caf\xe9\nstars.dunes=2\xff\nclears=1\n";
  // The invalid byte in bindings becomes U+FFFD, and the stars.dunes line is dropped because its
  // value is not a number.
  Save damaged;
  damaged.wins = 4;
  damaged.settings.bindings = "caf\uFFFD";
  damaged.clears = 1;
  EXPECT_EQ(store.load(), damaged);

  // Without a location nothing is read or written.
  Store none;
  EXPECT_EQ(none.load(), Save{});
  testing::internal::CaptureStderr();
  none.save(s);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// What stands at a path: a link's target, a FIFO, a file's bytes, or a
// folder's entries.
std::string what_is_at(const fs::path& p) {
  // The link is checked first because the later checks follow links; the endless case links to
  // /dev/zero, which is neither a FIFO nor a folder, so reading it would never end.
  if (fs::is_symlink(p)) return "link to " + fs::read_symlink(p).string();
  if (fs::is_fifo(p)) return "fifo";
  if (!fs::is_directory(p)) return read_file(p);
  std::string listing = "folder:";
  for (const auto& entry : fs::directory_iterator(p)) listing += " " + entry.path().filename().string();
  return listing;
}

// Only a missing file is a fresh start. A file that is there but cannot be
// read holds the player's progress: the store plays with the defaults, says
// so in one line, and never writes there in this run.
TEST(SaveStore, WritesNothingOverAFileItCannotRead) {
  struct Case {
    std::string_view name;
    std::function<void(const fs::path&)> make;  // puts something at the file's path
    std::string_view reason;                    // empty: no file, a fresh start
    bool locked = false;                        // then taken every permission
  };
  // One case per kind of unreadable file (a folder, a FIFO, a link to an endless device, a file
  // over 1 MB, and, for non-root users, a file with no permissions), plus a missing file as the
  // control.
  std::vector<Case> cases{
      {"missing", [](const fs::path&) {}, ""},
      {"folder", [](const fs::path& file) { fs::create_directories(file / "kept"); }, "Is a directory"},
      {"fifo", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, "not a regular file"},
      {"endless", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); }, "not a regular file"},
      {"huge",
       [](const fs::path& file) {
         std::ofstream(file, std::ios::binary) << "wins=12\n";
         // Grows the file to 3 MiB (3145728 bytes), which is over the 1 MB limit.
         fs::resize_file(file, std::uint64_t{3} << 20);
       },
       "larger than 1 MB"},
  };
  // Root reads a file whatever its permissions say.
  if (::geteuid() != 0) {
    cases.push_back({"locked",
                     [](const fs::path& file) { std::ofstream(file, std::ios::binary) << "wins=12\nclears=2\n"; },
                     "Permission denied", true});
  }
  Save changed;
  changed.wins = 1;
  changed.settings.difficulty = 5;

  for (const Case& c : cases) {
    zorv_testing::TempFolder temp(c.name);
    const fs::path file = temp / "save.txt";
    c.make(file);
    // The snapshot is taken before the permissions are removed, since the locked file could not be
    // read afterwards.
    const std::string before = c.reason.empty() ? "" : what_is_at(file);
    if (c.locked) fs::permissions(file, fs::perms::none);

    Store store = Store::at(temp.path);
    testing::internal::CaptureStderr();
    EXPECT_EQ(store.load(), Save{}) << c.name;
    EXPECT_EQ(store.read_only, !c.reason.empty()) << c.name;
    // Saving twice checks that the message is printed only once.
    store.save(changed);
    store.save(changed);
    const std::string said = testing::internal::GetCapturedStderr();
    // Permissions are restored so the file can be compared and read again.
    if (c.locked) fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);

    if (c.reason.empty()) {
      EXPECT_EQ(said, "");
      EXPECT_EQ(read_file(file), changed.to_text());
    } else {
      EXPECT_EQ(said, "Error: cannot read the settings file " + file.string() + ": " + std::string(c.reason) +
                          "; playing with the default settings, and changes are kept in memory only for this run\n");
      // The unreadable thing is left exactly as it was.
      EXPECT_EQ(what_is_at(file), before) << c.name;
    }
    // No temporary file may remain next to save.txt.
    EXPECT_EQ(names_in(temp.path), std::vector<std::string>{"save.txt"}) << c.name;
  }
}

// A settings file kept elsewhere (a dotfiles folder) and linked into place:
// saves reach the linked file, and the link stays a link.
TEST(SaveStore, SavesThroughALinkAndKeepsIt) {
  const TempFolder temp("save-link");
  const fs::path kept = temp / "dotfiles" / "zorv-save.txt";
  fs::create_directories(kept.parent_path());
  fs::create_directories(temp / "config" / "zorv");
  const fs::path link = temp / "config" / "zorv" / "save.txt";
  // The link target is relative, so it resolves from the link's own folder.
  fs::create_symlink("../../dotfiles/zorv-save.txt", link);

  Store store = Store::at(link.parent_path());
  // A link whose target does not exist yet counts as a missing file, not an unreadable one, so
  // saving stays allowed.
  EXPECT_EQ(store.load(), Save{});  // the linked file is not made yet
  EXPECT_FALSE(store.read_only);
  Save first;
  first.wins = 2;
  Save second = first;
  second.clears = 1;
  // Saving twice shows that the first save did not replace the link with a plain file.
  for (const Save& s : {first, second}) {
    testing::internal::CaptureStderr();
    store.save(s);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(read_file(kept), s.to_text());
    EXPECT_EQ(Store::at(link.parent_path()).load(), s);
  }
  EXPECT_EQ(names_in(kept.parent_path()), std::vector<std::string>{"zorv-save.txt"});
  EXPECT_EQ(names_in(link.parent_path()), std::vector<std::string>{"save.txt"});
}

TEST(SaveStore, FailedWriteKeepsTheOldFileWhole) {
  const TempFolder temp("save");
  Store store = Store::at(temp.path);
  Save old;
  old.wins = 7;
  old.stars = {1, 0, 2, 0};
  store.save(old);
  const fs::path file = temp.path / "save.txt";
  const std::string before = read_file(file);

  // The disk fills up half-way through the new text: here a limit on the
  // size of files this process writes, which holds for root too.
  Save fresh;  // what a lenient read of a damaged file would give
  fresh.settings.bindings = std::string(8000, 'b');
  // Lowers RLIMIT_FSIZE to 4096 bytes so that the 8000-byte bindings cannot be written. SIGXFSZ is
  // ignored so the oversized write fails with an error instead of ending the process.
  struct rlimit was {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &was), 0);
  struct rlimit small = was;
  small.rlim_cur = 4096;  // room for the captured message, not for the text
  const auto old_action = ::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  testing::internal::CaptureStderr();
  store.save(fresh);
  ::setrlimit(RLIMIT_FSIZE, &was);
  ::signal(SIGXFSZ, old_action);
  const std::string message = testing::internal::GetCapturedStderr();
  EXPECT_EQ(message, "Cannot write " + file.string() + ": File too large\n");
  EXPECT_EQ(read_file(file), before);
  EXPECT_EQ(store.load(), old);
  // The failed write leaves no temporary file, and the old file still loads.
  EXPECT_EQ(names_in(temp.path), std::vector<std::string>{"save.txt"});

  // The next save tries again and succeeds once there is room.
  store.save(fresh);
  EXPECT_EQ(store.load(), fresh);
}

TEST(SaveStore, FailuresToCreateOrReplace) {
  const TempFolder temp("save");
  fs::create_directories(temp.path);
  std::ofstream(temp.path / "plain") << "a file, not a folder";

  // The folder cannot be created under a plain file, and write() reports this as Cannot create
  // followed by that folder.
  const auto created = Location::file(temp.path / "plain" / "zorv").write("x");
  ASSERT_FALSE(created);
  EXPECT_TRUE(created.error().starts_with("Cannot create " + (temp.path / "plain" / "zorv").string() + ": "))
      << created.error();

  // The settings file's place is taken by a folder: the rename fails and the
  // temporary file does not stay behind.
  fs::create_directories(temp.path / "taken" / "save.txt" / "inside");
  const auto replaced = Location::file(temp.path / "taken").write("x");
  ASSERT_FALSE(replaced);
  EXPECT_TRUE(replaced.error().starts_with("Cannot write " + (temp.path / "taken" / "save.txt").string() + ": "))
      << replaced.error();
  EXPECT_EQ(names_in(temp.path / "taken"), std::vector<std::string>{"save.txt"});
  EXPECT_TRUE(fs::is_directory(temp.path / "taken" / "save.txt" / "inside"));
}

}  // namespace
