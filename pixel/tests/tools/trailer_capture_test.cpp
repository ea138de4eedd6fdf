/*
 * Tests the trailer capture tool. Its shots must line up with the pixel trailer plan, and capture
 * renders a range of frames into a caller's sink and returns the music theme of each frame.
 * soundtrack turns that list of themes into float samples.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "pixel_tool/trailer.hpp"
#include "zorv_pixel/cli.hpp"
#include "zorv_pixel/trailer.hpp"
#include "zorv_pixel_dev/png.hpp"

namespace {

namespace capture = pixel_tool::trailer;
using zorv_core::audio::library::MusicTheme;

// spans turns the shot lengths into consecutive start/count spans, which must equal the plan
// exactly. scripts has one entry per shot; an empty entry means that shot has no script, and every
// other entry must parse.
TEST(PixelTrailerCapture, TheShotsFillThePlanAndTheirScriptsRead) {
  const auto spans = zorv_core::trailer::spans(capture::shots());
  const auto plan = zorv_pixel::trailer::plan();
  EXPECT_TRUE(std::equal(spans.begin(), spans.end(), plan.begin(), plan.end()));
  ASSERT_EQ(capture::scripts().size(), capture::shots().size());
  for (const std::string_view script : capture::scripts()) {
    if (!script.empty()) {
      EXPECT_TRUE(zorv_pixel::cli::parse_script(script)) << script;
    }
  }
}

// A short slice across the cut from the character select to the first
// fight: every wanted frame in order at its size, with its music.
TEST(PixelTrailerCapture, CapturesASliceOfTheTrailerFrameByFrame) {
  std::vector<std::size_t> numbers;
  const auto view = zorv_pixel::trailer::code_art_view();
  // The range {778, 4} is a start and a count, so the sink sees frames 778 to 781 in order, each
  // 480x270. The plan's span starting at 780 is where the cut falls: 778 and 779 share a theme,
  // and 780 plays Forest.
  const auto themes = capture::capture(view, true, {778, 4}, 480, 270,
                                       [&](std::size_t frame, const capture::Canvas& picture)
                                           -> std::expected<void, std::string> {
                                         EXPECT_EQ(picture.width(), 480u);
                                         EXPECT_EQ(picture.height(), 270u);
                                         numbers.push_back(frame);
                                         zorv_pixel_dev::save_canvas("tools/capture-" + std::to_string(frame), picture);
                                         return {};
                                       });
  ASSERT_TRUE(themes) << themes.error();
  EXPECT_EQ(numbers, (std::vector<std::size_t>{778, 779, 780, 781}));
  ASSERT_EQ(themes->size(), 4u);
  EXPECT_EQ((*themes)[0], (*themes)[1]);
  EXPECT_EQ((*themes)[2], MusicTheme::Forest);

  // A failing sink ends the capture with its error.
  const auto stopped = capture::capture(view, true, {0, 3}, 64, 36,
                                        [](std::size_t, const capture::Canvas&) -> std::expected<void, std::string> {
                                          return std::unexpected("disk full");
                                        });
  ASSERT_FALSE(stopped);
  EXPECT_EQ(stopped.error(), "disk full");
}

TEST(PixelTrailerCapture, TheSoundtrackLaysEachRunOfMusicEndToEnd) {
  const std::vector<MusicTheme> themes{MusicTheme::Title, MusicTheme::Title, MusicTheme::Forest};
  std::ostringstream errors;
  // Each picture gives SAMPLES_PER_PICTURE sample frames of two floats. The second run of music
  // starts after the two Title pictures, at index 2*2*SAMPLES_PER_PICTURE, and must start silent.
  const auto samples = capture::soundtrack(themes, errors);
  ASSERT_EQ(samples.size(), 3 * capture::SAMPLES_PER_PICTURE * 2);
  float peak = 0.0f;
  for (const float s : samples) {
    ASSERT_TRUE(std::isfinite(s));
    peak = std::max(peak, std::fabs(s));
  }
  // Each run fades in from silence.
  EXPECT_EQ(samples[0], 0.0f);
  EXPECT_EQ(samples[2 * 2 * capture::SAMPLES_PER_PICTURE], 0.0f);
  EXPECT_LE(peak, 1.0f);
  // A non-silent peak is required only when nothing was written to errors.
  if (errors.str().empty()) {
    EXPECT_GT(peak, 0.0f);
  }
}

}  // namespace
