/*
 * Tests the licensed-recording side of the music. TrackMap maps themes to recording files and loop
 * starts. It starts from the built-in entries, is overridden line by line from text, and is loaded
 * from a folder's tracks.map with a fallback on any error. The music folder is found from a named
 * folder or by searching up from start paths. Pcm decodes a recording and places its loop start.
 * LoopingSource plays a Pcm with ramped gain and loops it. Loader decodes requested themes on its
 * own thread, holds one recording and reports each failure once.
 */
#include "zorv_core/audio/licensed.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "melodrix/system/audio_file.hpp"
#include "melodrix/system/sound_system.hpp"
#include "zorv_core/audio/tracks.hpp"
#include "zorv_testing/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using namespace zorv_core::audio::licensed;
using zorv_core::audio::library::MusicTheme;

using zorv_testing::TempFolder;

// Creates the parent folders first, so a test can drop a file anywhere under its temp folder. The
// text is written byte for byte.
void write(const fs::path& path, std::string_view text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// A short stereo recording of two tones, written as Ogg Vorbis.
fs::path write_ogg(const fs::path& path, std::uint16_t channels, std::uint32_t rate, std::size_t frames) {
  // Interleaved frames. Each channel is a half-amplitude sine with its own step (0.05 and 0.08
  // radians per frame), so the channels differ and looped data is never silence.
  std::vector<float> samples;
  for (std::size_t f = 0; f < frames; ++f) {
    for (std::uint16_t c = 0; c < channels; ++c) {
      samples.push_back(0.5f * std::sin(static_cast<float>(f) * (0.05f + 0.03f * c)));
    }
  }
  // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that returns
  // a value.
  EXPECT_TRUE(melodrix::system::encode_file(path, samples, channels, rate, melodrix::system::AudioFormat::OggVorbis));
  return path;
}

TEST(TrackMap, TheBuiltInMapNamesTheGamesRecordings) {
  const TrackMap map = TrackMap::builtin();
  for (const MusicTheme theme : zorv_core::audio::library::ALL_THEMES) {
    const auto file = zorv_core::audio::tracks::file(theme);
    // The built-in map has an entry exactly for the themes that tracks::file names, and each entry
    // keeps that file name.
    ASSERT_EQ(map.entry(theme).has_value(), file.has_value()) << int(theme);
    if (file) {
      EXPECT_EQ(map.entry(theme)->file, fs::path(*file));
    }
  }
  EXPECT_EQ(map.entry(MusicTheme::Forge), map.entry(MusicTheme::Dunes));
  // Title's loop start is stored as 1132544 frames. tracks::loop_start reports it in seconds:
  // 1132544 / 44100 ≈ 25.681.
  EXPECT_EQ(map.entry(MusicTheme::Title)->loop_start, LoopStart{Frames{1132544}});
  EXPECT_NEAR(*zorv_core::audio::tracks::loop_start(MusicTheme::Title), 25.681, 0.001);
  EXPECT_FALSE(zorv_core::audio::tracks::loop_start(MusicTheme::Credits));
}

TEST(TrackMap, LinesSetAndClearEntriesOnTopOfTheMapGiven) {
  const auto map = TrackMap::builtin().with_lines(
      "# my own recordings\r\n"
      "\n"
      "Title: my title.ogg 25.5\n"  // the file is one word: "my" fails
      "");
  ASSERT_FALSE(map);
  EXPECT_EQ(map.error().message(), "line 3: text after the loop start");

  // Shows the accepted forms: case-insensitive theme names, spaces around the colon, trailing #
  // comments, a tab separator, "none" clearing an entry, +12f and 7F frame counts, and -0 seconds.
  // A later line for the same theme replaces the earlier one, so tower ends at 7 frames.
  const auto good = TrackMap::builtin().with_lines(
      "# my own recordings\r\n"
      "\n"
      "TITLE : title.ogg 25.5   # seconds\r\n"
      "boss: NONE\n"
      "tower:\ttower.ogg +12f\n"
      "menu: menu.ogg -0\n"
      "tower: tower2.ogg 7F\n");
  ASSERT_TRUE(good) << good.error().message();
  EXPECT_EQ(good->entry(MusicTheme::Title), (TrackSpec{"title.ogg", Seconds{25.5}}));
  EXPECT_FALSE(good->entry(MusicTheme::Boss));
  EXPECT_EQ(good->entry(MusicTheme::Tower), (TrackSpec{"tower2.ogg", Frames{7}}));
  EXPECT_EQ(good->entry(MusicTheme::Menu), (TrackSpec{"menu.ogg", Seconds{0.0}}));
  // Themes the text does not mention keep their built-in entries.
  EXPECT_EQ(good->entry(MusicTheme::Forest), TrackMap::builtin().entry(MusicTheme::Forest));
  EXPECT_FALSE(good->entry(MusicTheme::Win));
}

TEST(TrackMap, TheFirstBadLineFailsTheText) {
  struct Case {
    std::string_view text;
    std::string_view message;
  };
  // Each rejected loop start gets the same message, which shows both valid forms. The rejected
  // cases are a letter suffix, a negative or infinite value, a bare f, and a frame count one past
  // the largest 64-bit value.
  const Case cases[] = {
      {"forest: forest.ogg", "line 1: missing loop start"},
      {"forest: a.ogg 1 2", "line 1: text after the loop start"},
      {"forest:  # nothing", "line 1: missing file name"},
      {"forest a.ogg 3", "line 1: expected '<theme>: <file> <loop start>'"},
      {"# one\n\nsky: sky.ogg 1", "line 3: unknown music theme 'sky'"},
      {"forest: a.ogg 12k", "line 1: loop start '12k' is neither seconds (25.681) nor frames (1132544f)"},
      {"forest: a.ogg -3", "line 1: loop start '-3' is neither seconds (25.681) nor frames (1132544f)"},
      {"forest: a.ogg inf", "line 1: loop start 'inf' is neither seconds (25.681) nor frames (1132544f)"},
      {"forest: a.ogg f", "line 1: loop start 'f' is neither seconds (25.681) nor frames (1132544f)"},
      {"forest: a.ogg 18446744073709551616f",
       "line 1: loop start '18446744073709551616f' is neither seconds (25.681) nor frames (1132544f)"},
      {"title: t.ogg 1\nwin: w.ogg\nboss: none", "line 2: missing loop start"},
  };
  for (const Case& c : cases) {
    const auto map = TrackMap::builtin().with_lines(c.text);
    ASSERT_FALSE(map) << c.text;
    EXPECT_EQ(map.error().message(), c.message) << c.text;
  }
}

TEST(TrackMap, LoadRootsTheMapInItsFolderAndFallsBackOnABadFile) {
  TempFolder folder("load");
  std::ostringstream errors;
  // With no tracks.map, the built-in map is rooted in the folder, so its relative file names are
  // joined to the folder path.
  const TrackMap builtin = TrackMap::load(folder.path, errors);
  EXPECT_EQ(builtin.entry(MusicTheme::Menu)->file, folder.path / "ZORV_SteelResolve.ogg");
  EXPECT_EQ(errors.str(), "");

  // Relative names in the file are joined to the folder, absolute ones are kept as written, and
  // unlisted themes keep their rooted built-in files.
  write(folder.path / "tracks.map", "win: won.ogg 2\nlose: /elsewhere/lost.ogg 1f\n");
  const TrackMap mapped = TrackMap::load(folder.path, errors);
  EXPECT_EQ(mapped.entry(MusicTheme::Win)->file, folder.path / "won.ogg");
  EXPECT_EQ(mapped.entry(MusicTheme::Lose)->file, fs::path("/elsewhere/lost.ogg"));
  EXPECT_EQ(mapped.entry(MusicTheme::Title)->file, folder.path / "ZORV_Overture.ogg");
  EXPECT_EQ(errors.str(), "");

  write(folder.path / "tracks.map", "win: won.ogg 2\nsky: sky.ogg 1\n");
  const TrackMap fallen = TrackMap::load(folder.path, errors);
  // A bad file produces exactly one error line and the whole built-in map. Earlier loads wrote
  // nothing to errors, so the full stream can be compared.
  EXPECT_EQ(errors.str(), "Error: ignoring " + (folder.path / "tracks.map").string() +
                              ": line 2: unknown music theme 'sky'; using the built-in music mapping\n");
  EXPECT_EQ(fallen, builtin);  // no line of a bad file applies

  fs::remove(folder.path / "tracks.map");
  // A folder named tracks.map cannot be read as a file. Its system error text goes into the same
  // fallback message.
  fs::create_directory(folder.path / "tracks.map");
  std::ostringstream folder_errors;
  EXPECT_EQ(TrackMap::load(folder.path, folder_errors), builtin);
  EXPECT_EQ(folder_errors.str(), "Error: ignoring " + (folder.path / "tracks.map").string() +
                                     ": Is a directory; using the built-in music mapping\n");
}

TEST(MusicFolder, TheNamedFolderDecidesAloneElseTheFirstMusicFolderUpTheTree) {
  TempFolder root("search");
  const fs::path deep = root.path / "game" / "bin" / "deep";
  fs::create_directories(deep);
  // A known recording or a tracks.map (even an empty one) is what makes a folder count as a music
  // folder in these checks.
  write(root.path / "game" / "music" / "ZORV_EmberDash.ogg", "");
  write(root.path / "mapped" / "tracks.map", "");
  fs::create_directories(root.path / "empty");

  // Starting from game/bin/deep, the search finds the music folder under the game ancestor. Start
  // paths are tried in order until one succeeds.
  EXPECT_EQ(find_music_directory(std::nullopt, {deep}), root.path / "game" / "music");
  EXPECT_EQ(find_music_directory(std::nullopt, {root.path / "empty", deep}), root.path / "game" / "music");
  EXPECT_EQ(find_music_directory(std::nullopt, {root.path / "empty"}), std::nullopt);
  // A named folder without music means no folder, whatever lies elsewhere.
  EXPECT_EQ(find_music_directory(root.path / "empty", {deep}), std::nullopt);
  EXPECT_EQ(find_music_directory(root.path / "mapped", {deep}), root.path / "mapped");
  EXPECT_TRUE(is_music_directory(root.path / "game" / "music"));
  EXPECT_FALSE(is_music_directory(root.path / "nowhere"));

  // ZORV_MUSIC_DIR acts as the named folder for music_directory(). It is unset at the end so later
  // tests do not see it.
  setenv("ZORV_MUSIC_DIR", (root.path / "mapped").c_str(), 1);
  EXPECT_EQ(music_directory(), root.path / "mapped");
  setenv("ZORV_MUSIC_DIR", (root.path / "empty").c_str(), 1);
  EXPECT_EQ(music_directory(), std::nullopt);
  unsetenv("ZORV_MUSIC_DIR");
}

TEST(Pcm, ChecksItsFramesAndPlacesTheLoopStartInside) {
  const TrackSpec at_zero{"x.ogg", Frames{0}};
  // The sample count must be non-zero and divisible by the channel count.
  EXPECT_EQ(Pcm::create({1, 2, 3}, 44100, 2, at_zero).error(), "3 samples do not form frames of 2 channels");
  EXPECT_EQ(Pcm::create({}, 44100, 1, at_zero).error(), "0 samples do not form frames of 1 channels");
  // The loop start must be below the frame count, so frame 4 of 4 frames is rejected.
  EXPECT_EQ(Pcm::create({1, 2, 3, 4}, 44100, 1, TrackSpec{"x.ogg", Frames{4}}).error(),
            "loop start frame 4 is not inside the 4 decoded frames");
  // 1e30 seconds saturates to the largest 64-bit frame number, which is then rejected as outside
  // the recording.
  EXPECT_EQ(Pcm::create({1, 2}, 44100, 1, TrackSpec{"x.ogg", Seconds{1e30}}).error(),
            "loop start frame 18446744073709551615 is not inside the 2 decoded frames");

  // The seconds form of the title's loop start lands 12 frames earlier.
  std::vector<std::int16_t> long_pcm(1132600, 0);
  // 1132600 frames is long enough to hold both loop starts. 25.681 × 44100 = 1132532.1, which
  // rounds to 1132532.
  EXPECT_EQ(Pcm::create(long_pcm, 44100, 1, TrackSpec{"t", Frames{1132544}})->loop_start, 1132544u);
  EXPECT_EQ(Pcm::create(long_pcm, 44100, 1, TrackSpec{"t", Seconds{25.681}})->loop_start, 1132532u);
  // 0.75 s at 2 frames per second is 1.5 frames, and a half rounds up to frame 2.
  EXPECT_EQ(Pcm::create({1, 2, 3}, 2, 1, TrackSpec{"t", Seconds{0.75}})->loop_start, 2u);  // 1.5 rounds up
}

TEST(LoopingSource, RampsItsGainAndFadesOutOnceStopped) {
  // At 1000 frames per second a full gain change takes 20 frames.
  auto pcm = std::make_shared<const Pcm>(Pcm{std::vector<std::int16_t>(50, 16384), 10, 1000, 1});
  auto controls = Controls::create(1.0f);
  LoopingSource source(pcm, controls);
  EXPECT_EQ(source.channels(), 1);
  EXPECT_EQ(source.sample_rate(), 1000u);
  // A looping source has no total duration.
  EXPECT_FALSE(source.total_duration());
  // The gain ramps up by 0.05 per frame from 0. Frame n plays 0.5 × min(0.05·(n + 1), 1), so it
  // reaches full gain at frame 19.
  for (int n = 0; n < 30; ++n) EXPECT_NEAR(*source.next(), 0.5f * std::min(0.05f * (n + 1), 1.0f), 1e-6f) << n;
  controls->set_gain(0.5f);
  for (int n = 0; n < 10; ++n) source.next();
  // Ten frames ramp the gain from 1 down to 0.5, and the eleventh plays 0.5 × 0.5.
  EXPECT_NEAR(*source.next(), 0.25f, 1e-6f);
  controls->stop();
  int sounding = 0;
  while (source.next()) ++sounding;
  EXPECT_EQ(sounding, 10);  // from 0.5 down by 0.05 a frame
  EXPECT_FALSE(source.next());

  // Stopped with the gain already at 0, it ends at the next frame.
  auto silent = Controls::create(0.0f);
  silent->stop();
  // Built with controls that are already stopped and at gain 0, so it never yields a sample.
  LoopingSource quiet(pcm, silent);
  EXPECT_FALSE(quiet.next());
}

TEST(LicensedMusic, AnOggRecordingDecodesAndLoopsFromItsLoopStart) {
  TempFolder folder("ogg");
  // 11025 stereo frames at 22050 Hz is half a second, so 0.25 s lands at 5512.5 frames.
  const fs::path file = write_ogg(folder.path / "song.ogg", 2, 22050, 11025);
  const auto pcm = Pcm::load(TrackSpec{file, Seconds{0.25}});
  ASSERT_TRUE(pcm) << pcm.error();
  EXPECT_EQ(pcm->channels, 2);
  EXPECT_EQ(pcm->sample_rate, 22050u);
  EXPECT_EQ(pcm->frames(), 11025u);
  EXPECT_EQ(pcm->loop_start, 5513u);  // 5512.5 rounds up

  const auto shared = std::make_shared<const Pcm>(*pcm);
  LoopingSource source(shared, Controls::create(1.0f));
  std::vector<float> played;
  // Plays 3000 frames past the end. Samples are interleaved, so frame f starts at index 2f.
  for (std::size_t i = 0; i < 2 * (11025 + 3000); ++i) played.push_back(*source.next());
  // Past the last frame the recording goes on at the loop start.
  for (std::size_t k = 0; k < 2 * 3000; k += 7) {
    // Every seventh sample past the end must match the sample at the same offset after the loop
    // start.
    ASSERT_EQ(played[2 * 11025 + k], played[2 * 5513 + k]) << k;
  }
  // Rules out the match passing only because both sides are silent.
  EXPECT_NE(played[2 * 11025 + 100], 0.0f);

  // A mono recording plays on both channels of a stereo output.
  const fs::path mono = write_ogg(folder.path / "mono.ogg", 1, 44100, 4410);
  auto mono_pcm = Pcm::load(TrackSpec{mono, Frames{0}});
  ASSERT_TRUE(mono_pcm);
  auto output = melodrix::system::SoundSystem::manual(2, 44100);
  output.play(std::make_unique<LoopingSource>(std::make_shared<const Pcm>(*mono_pcm), Controls::create(1.0f)));
  std::vector<float> out(2 * 2000);
  output.pull(out);
  // The mono source's single channel must appear identically on the left and right of the stereo
  // output.
  for (std::size_t f = 0; f < 2000; ++f) ASSERT_EQ(out[2 * f], out[2 * f + 1]) << f;
  EXPECT_NE(out[2 * 1500], 0.0f);
}

// Polls until the loader is no longer decoding the theme.
void settle(Loader& loader, MusicTheme theme) {
  // The ten-second deadline keeps a stuck decode from hanging the test. poll() is called each
  // round so the loader can pick up finished work.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (loader.is_loading(theme) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    loader.poll();
  }
}

TEST(Loader, DecodesOnItsOwnThreadAndHoldsOneRecording) {
  TempFolder folder("loader");
  write_ogg(folder.path / "menu.ogg", 2, 44100, 4410);
  // Menu's 0.01 s at 44100 Hz is 441 frames. Title reuses the same file with a 1-frame loop start.
  write(folder.path / "tracks.map", "menu: menu.ogg 0.01\ntitle: menu.ogg 1f\n");
  std::ostringstream errors;
  Loader loader(TrackMap::load(folder.path, errors), errors);
  EXPECT_FALSE(loader.wants_licensed(MusicTheme::Win));
  // Win has no entry in this map, so the request starts nothing.
  loader.request(MusicTheme::Win);  // not mapped: nothing
  EXPECT_FALSE(loader.is_loading(MusicTheme::Win));

  loader.request(MusicTheme::Menu);
  // Loading starts as soon as request() is called; it does not wait for poll().
  EXPECT_TRUE(loader.is_loading(MusicTheme::Menu));
  settle(loader, MusicTheme::Menu);
  const auto pcm = loader.ready(MusicTheme::Menu);
  ASSERT_NE(pcm, nullptr);
  EXPECT_EQ(pcm->loop_start, 441u);
  loader.request(MusicTheme::Menu);  // held already
  // Re-requesting a theme that is already held returns the same shared recording.
  EXPECT_EQ(loader.ready(MusicTheme::Menu), pcm);

  loader.request(MusicTheme::Title);  // another theme drops the first
  // Only one recording is held, so requesting Title drops Menu at once.
  EXPECT_EQ(loader.ready(MusicTheme::Menu), nullptr);
  settle(loader, MusicTheme::Title);
  EXPECT_NE(loader.ready(MusicTheme::Title), nullptr);
  EXPECT_EQ(errors.str(), "");
}

TEST(Loader, AFailedRecordingIsReportedOnceAndNeverTriedAgain) {
  TempFolder folder("broken");
  // Forest's built-in file, filled with bytes that are not a valid stream.
  write(folder.path / "ZORV_GrandMelee.ogg", "OggS but not really an Ogg Vorbis stream at all");
  std::ostringstream errors;
  Loader loader(TrackMap::load(folder.path, errors), errors);
  for (int attempt = 0; attempt < 3; ++attempt) {
    loader.request(MusicTheme::Forest);
    settle(loader, MusicTheme::Forest);
  }
  const std::string prefix = "Error: cannot play licensed music for 'forest': " +
                             (folder.path / "ZORV_GrandMelee.ogg").string() + ": ";
  const std::string printed = errors.str();
  // The message is the fixed prefix, the decoder's own error and the fixed suffix. The newline
  // count shows that three requests printed it only once.
  EXPECT_EQ(printed.rfind(prefix, 0), 0u) << printed;
  EXPECT_TRUE(printed.ends_with("; using the generated theme\n")) << printed;
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1);
  EXPECT_TRUE(loader.has_failed(MusicTheme::Forest));
  // Once a theme has failed, wants_licensed is false for it, so the generated theme plays instead.
  EXPECT_FALSE(loader.wants_licensed(MusicTheme::Forest));

  // A missing file is found out only when it is decoded.
  std::ostringstream missing;
  // rooted() joins the built-in names to the folder without reading any tracks.map. Tower's file
  // does not exist, so the system error appears only after the decode is attempted.
  Loader absent(TrackMap::builtin().rooted(folder.path), missing);
  absent.request(MusicTheme::Tower);
  settle(absent, MusicTheme::Tower);
  EXPECT_EQ(missing.str(), "Error: cannot play licensed music for 'tower': " +
                               (folder.path / "ZORV_RisingFury.ogg").string() +
                               ": No such file or directory; using the generated theme\n");
}

}  // namespace
