// The talk before an arcade match and the dialogue box it speaks through.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "detail.hpp"
#include "overlay_kit.hpp"
#include "scalars/convert.hpp"
#include "scalars/math.hpp"
#include "scalars/stop.hpp"
#include "scalars/text.hpp"
#include "zorv_core/arcade.hpp"
#include "zorv_core/world.hpp"
#include "zorv_pixel/menu/overlays.hpp"
#include "zorv_pixel/menu/portrait.hpp"

namespace zorv_pixel::menu::overlays {

namespace {

using kit::BLACK;
using kit::ShortText;
using paint::Canvas;
using paint::Rgba;

// The box colour and the name colour of a speaker.
struct Voice {
  Rgba box;
  Rgba name;
};

// voice_of gives this look to every speaker value at or past KIND_COUNT.
constexpr Voice ANNOUNCER_VOICE{{240, 192, 32, 255}, kit::WHITE};
// By fighter kind.
constexpr std::array<Voice, zorv_core::roster::KIND_COUNT> VOICES{{
    {{224, 40, 32, 255}, {255, 226, 120, 255}},
    {{32, 144, 56, 255}, {190, 255, 180, 255}},
    {{40, 64, 192, 255}, {150, 230, 255, 255}},
    {{44, 18, 36, 255}, {255, 120, 110, 255}},
    {{32, 144, 56, 255}, {190, 255, 180, 255}},
    {{240, 192, 32, 255}, kit::WHITE},
    {{88, 28, 16, 255}, {255, 176, 80, 255}},
    {{90, 40, 124, 255}, {255, 232, 100, 255}},
}};

constexpr Rgba STAR_GOLD{255, 214, 40, 255};

// Speaker values below KIND_COUNT are fighter kinds and get a portrait; all others get the
// announcer's colours and a star.
bool is_fighter(std::uint8_t speaker) { return speaker < zorv_core::roster::KIND_COUNT; }

// VOICES is indexed by the speaker value itself, one entry per fighter kind.
Voice voice_of(std::uint8_t speaker) { return is_fighter(speaker) ? VOICES[speaker] : ANNOUNCER_VOICE; }

// A text of n characters is 6n - 1 pixels wide.
std::int32_t width_of(std::size_t characters) {
  // Each character takes five pixels plus a one-pixel gap, and the last gap is dropped: 3
  // characters give 17 pixels. The count is capped at 2^20 so 6n stays within 32 bits.
  return characters == 0 ? 0 : 6 * static_cast<std::int32_t>(std::min<std::size_t>(characters, 1u << 20)) - 1;
}

// The match header and the stage's place under it.
void match_header(Canvas& canvas, const App& app) {
  // ladder_position stops the program when arcade_stage is not below STAGE_COUNT, and this happens
  // before the same stage is looked up on the next line.
  const LadderPosition at = ladder_position(app);
  const auto& stage = zorv_core::arcade::LADDER[app.arcade_stage];
  ShortText header;
  header << "MATCH " << at.number << " / " << at.count << ": ";
  header.upper(stage.name);
  const std::int32_t w = detail::text_w(header.view());
  // The header is doubled only when twice its width, plus four pixels on each side, fits
  // FRAME_WIDTH.
  const std::int32_t scale = 2 * w + 8 <= FRAME_WIDTH ? 2 : 1;
  // The header is centred on x 160 at the chosen scale.
  kit::outlined(canvas, {160 - w * scale / 2, 62}, header.view(), kit::WHITE, scale);

  ShortText info;
  // The world index is taken modulo 4 before WORLDS is indexed.
  info << zorv_core::world::WORLDS[stage.world % 4].name << " - " << zorv_core::world::area(stage.area_ref()).name
       << " - " << stage.blurb;
  // The lines are wrapped to 300 pixels, and each caption sits 11 pixels below the one before it,
  // starting at y 84.
  const auto lines = kit::wrapped(info.view(), 300);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    widgets::caption(canvas, 84 + 11 * static_cast<std::int32_t>(k), lines[k], kit::WHITE);
  }
}

// The arrow that asks for a key once the whole line is out: a white
// downward triangle with a black rim, bobbing with the time.
void continue_arrow(Canvas& canvas, std::int32_t y0, float time) {
  // The bob is sin(6·time)·1.5 rounded, so the arrow moves between −2 and 2 pixels about its rest
  // row, about once a second.
  const auto b = scalars::saturate<std::int32_t>(scalars::round(std::sin(6.0f * time) * 1.5f));
  // The rest row is 39 pixels below the box top, inside the 48-pixel box near its lower edge.
  const std::int32_t y = y0 + 39 + b;
  // Each row is painted black one pixel wider on both sides, then white over its middle; the white
  // widths 5, 3 and 1 form the triangle, with a black row under each.
  paint::fill(canvas, {303, y, 7, 1}, BLACK);
  paint::fill(canvas, {304, y, 5, 1}, kit::WHITE);
  paint::fill(canvas, {304, y + 1, 5, 1}, BLACK);
  paint::fill(canvas, {305, y + 1, 3, 1}, kit::WHITE);
  paint::fill(canvas, {305, y + 2, 3, 1}, BLACK);
  paint::fill(canvas, {306, y + 2, 1, 1}, kit::WHITE);
}

}  // namespace

// Arcade mode alone is not a run; an arcade kind must also be chosen.
bool in_arcade_run(const App& app) { return app.mode == zorv_core::flow::Mode::Arcade && app.arcade_kind.has_value(); }

LadderPosition ladder_position(const App& app) {
  const std::size_t first = app.arcade_start;
  const std::size_t current = app.arcade_stage;
  // A run must stand on a real stage at or after the one it started from; anything else stops the
  // program.
  if (current >= zorv_core::arcade::STAGE_COUNT || first > current) {
    scalars::stop("arcade run from stage " + std::to_string(first) + " stands at stage " + std::to_string(current) +
                  " of " + std::to_string(zorv_core::arcade::STAGE_COUNT));
  }
  const auto s = static_cast<std::int64_t>(current);
  const auto f = static_cast<std::int64_t>(first);
  // Both numbers count from the run's first stage: starting at 2 with the current stage 4 and
  // STAGE_COUNT 8 gives match 3 of 6.
  return {s - f + 1, static_cast<std::int64_t>(zorv_core::arcade::STAGE_COUNT) - f};
}

void talk(renderer::Canvas& canvas, const MenuContext& context) {
  const App& app = context.app;
  // With no line to speak, nothing is drawn, not even the dimming.
  if (!app.talk) return;
  // The scene is dimmed first, so the header and the box are painted over it.
  kit::dim(canvas, 35);
  if (in_arcade_run(app)) match_header(canvas, app);
  const auto& line = *app.talk;
  // A line without a speaker is the announcer's, and speaker == ANNOUNCER then puts its box at the
  // top of the frame.
  const std::uint8_t speaker = line.speaker ? zorv_core::roster::tile(*line.speaker) : ANNOUNCER;
  const std::string_view name = line.speaker ? zorv_core::roster::name(*line.speaker) : "Announcer";
  dialogue(canvas, context.time, speaker, name, line.line.text, line.reveal(), speaker == ANNOUNCER);
}

void dialogue(renderer::Canvas& canvas, float time, std::uint8_t speaker, std::string_view name,
              std::string_view text, std::size_t reveal, bool top) {
  // The box is 48 pixels tall, at y 6 or y 122, with a one-pixel black rule just above and just
  // below it.
  const std::int32_t y0 = top ? 6 : 122;
  const Voice voice = voice_of(speaker);
  const Rgba k = voice.box;

  paint::fill(canvas, {0, y0 - 1, FRAME_WIDTH, 1}, BLACK);
  paint::fill(canvas, {0, y0 + 48, FRAME_WIDTH, 1}, BLACK);
  // The body fades from a lighter to a darker shade of the speaker's colour, and a dithered
  // highlight covers its top two rows.
  paint::gradient(canvas, {0, y0, FRAME_WIDTH, 48}, paint::lighten(k, 0.18f), paint::darken(k, 0.25f), 5);
  paint::dither(canvas, {0, y0, FRAME_WIDTH, 2}, paint::lighten(k, 0.5f), 0);

  // A 38-pixel black frame holds a 36-pixel dark well; both the portrait and the star are centred
  // on x 25.
  paint::fill(canvas, {6, y0 + 5, 38, 38}, BLACK);
  paint::fill(canvas, {7, y0 + 6, 36, 36}, paint::darken(k, 0.35f));
  if (is_fighter(speaker)) {
    portrait::standing(canvas, static_cast<CharacterKind>(speaker), {25, y0 + 40}, 1, false, time);
  } else {
    paint::star(canvas, {25, y0 + 24}, STAR_GOLD);
  }
  kit::outlined(canvas, {52, y0 + 5}, name, voice.name);

  // The revealed characters run through the lines in order; the break
  // between two lines takes one of them.
  const std::size_t total = scalars::text::char_count(text);
  // Clamping the reveal count means a count past the end simply shows everything.
  std::size_t left = std::min(reveal, total);
  const auto lines = kit::wrapped(text, 254);
  // At most three wrapped lines are drawn; text beyond them is never shown, even when fully
  // revealed.
  for (std::size_t i = 0; i < lines.size() && i < 3; ++i) {
    const std::size_t length = scalars::text::char_count(lines[i]);
    const std::size_t shown = std::min(left, length);
    // Trace: reveal 12 with lines of 8 and 10 characters shows 8, leaves 12−8−1 = 3, and shows 3
    // of the second line. A count equal to a line's length leaves 0, because the break has not yet
    // been reached.
    left = left > length ? left - length - 1 : 0;
    if (shown == 0) continue;
    // The shown part stays centred on the full line's centre, so the text grows outward: for 10
    // characters with 3 shown, x = 52 + 29 − 8 = 73.
    const std::int32_t x = 52 + width_of(length) / 2 - width_of(shown) / 2;
    kit::outlined(canvas, {x, y0 + 17 + 10 * static_cast<std::int32_t>(i)}, kit::first_chars(lines[i], shown));
  }
  // The arrow appears only once the reveal count reaches the text's full character count.
  if (reveal >= total) continue_arrow(canvas, y0, time);
}

}  // namespace zorv_pixel::menu::overlays
