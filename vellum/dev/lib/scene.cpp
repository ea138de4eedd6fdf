/*
 * Draws the fixed test scene, placing each feature so that chosen pixels must show a known colour,
 * and returns those pixels as probes; check_probes later reads them from a screenshot of the
 * flushed frame. Each block draws one feature and then pushes probes naming a pixel, a Kind and a
 * colour with its tolerance. Colours are compared as 0–255 values after rounding, red, green and
 * blue only.
 */
#include "vellum_dev/scene.hpp"

#include <array>
#include <cmath>
#include <cstdlib>

#include "scalars/consts.hpp"
#include "vellum/paint.hpp"
#include "vellum/path.hpp"

namespace vellum_dev {

using scalars::consts::f32::FRAC_PI_2;

namespace {

using vellum::StrokeSettings;
using vellum::color::Color;
using vellum::image::ImageFlags;
using vellum::image::ImageFormat;
using vellum::image::ImageSource;
using vellum::paint::Paint;
using vellum::paint::Point2;
using vellum::path::Path;
using vellum::renderer::FillRule;
using Kind = Probe::Kind;

constexpr Color RED = Color::rgb(220, 40, 40);
constexpr Color BLUE = Color::rgb(40, 80, 220);
constexpr Color GOLD = Color::rgb(230, 170, 20);
constexpr Color GREEN = Color::rgb(30, 120, 60);
constexpr Color PURPLE = Color::rgb(130, 40, 160);
constexpr Color TEAL = Color::rgb(20, 140, 140);
constexpr Color ORANGE = Color::rgb(240, 120, 20);
constexpr Color INK = Color::rgb(40, 40, 50);

Path rect(float x, float y, float w, float h) {
    Path p;
    p.rect(x, y, w, h);
    return p;
}

// A five-pointed star starting straight up; each step of 2.5132742 (4π/5, 144°) skips a vertex of
// the pentagon, so the outline crosses itself and winds twice round the centre.
Path star(float cx, float cy, float r) {
    Path p;
    for (int k = 0; k < 5; ++k) {
        const float a = -FRAC_PI_2 + static_cast<float>(k) * 2.5132742f;
        const float x = cx + r * std::cos(a);
        const float y = cy + r * std::sin(a);
        if (k == 0) {
            p.move_to(x, y);
        } else {
            p.line_to(x, y);
        }
    }
    p.close();
    return p;
}

// Rounds a 0–1 channel to 0–255: 0.5 gives 127.5 and lround makes it 128.
int channel(float v) { return static_cast<int>(std::lround(v * 255.0f)); }

}  // namespace

std::expected<std::vector<Probe>, std::string> record_scene(vellum::GlCanvas& canvas) {
    std::vector<Probe> probes;
    canvas.clear_rect(0, 0, static_cast<float>(SCENE_WIDTH), static_cast<float>(SCENE_HEIGHT), SCENE_BACKGROUND);
    // The top-right corner, which nothing in the scene reaches.
    probes.push_back({"background", 630, 10, Kind::Background, {}, 1});

    // Filled rectangle: its left edge runs through the middle of pixel column 20.
    canvas.fill_path(rect(20.5f, 20.0f, 80.0f, 60.0f), Paint::color(RED));
    probes.push_back({"rectangle interior", 60, 50, Kind::Exact, RED, 1});
    // The edge at x 20.5 halves pixel 20's coverage, so it must sit between both colours; pixel 18
    // is clear of any antialiasing.
    probes.push_back({"rectangle left edge", 20, 50, Kind::Edge, RED, 1});
    probes.push_back({"left of the rectangle", 18, 50, Kind::Background, {}, 1});

    // Filled circle whose rightmost point lies in the middle of pixel 200.
    {
        Path p;
        p.circle(160.0f, 50.0f, 40.5f);
        canvas.fill_path(p, Paint::color(BLUE));
        probes.push_back({"circle interior", 160, 50, Kind::Exact, BLUE, 1});
        // Radius 40.5 around x 160 puts the right edge at 200.5, mid-pixel 200, and leaves 203
        // untouched.
        probes.push_back({"circle right edge", 200, 50, Kind::Edge, BLUE, 1});
        probes.push_back({"right of the circle", 203, 50, Kind::Background, {}, 1});
    }

    // A self-overlapping star: non-zero fills the centre, even-odd leaves it.
    canvas.fill_path(star(270.0f, 55.0f, 48.0f), Paint::color(GOLD), FillRule::NonZero);
    canvas.fill_path(star(380.0f, 55.0f, 48.0f), Paint::color(GOLD), FillRule::EvenOdd);
    probes.push_back({"non-zero star centre", 270, 55, Kind::Exact, GOLD, 1});
    // The top tip is at y 7, and y 18 lies inside its arm. The centre is wound twice, so non-zero
    // fills it and even-odd leaves it empty.
    probes.push_back({"non-zero star tip", 270, 18, Kind::Exact, GOLD, 1});
    probes.push_back({"even-odd star centre", 380, 55, Kind::Background, {}, 1});
    probes.push_back({"even-odd star tip", 380, 18, Kind::Exact, GOLD, 1});

    // Caps: butt, round and square lines of width 12 from x 40 to x 160.
    const std::array<vellum::LineCap, 3> caps = {vellum::LineCap::Butt, vellum::LineCap::Round, vellum::LineCap::Square};
    for (int i = 0; i < 3; ++i) {
        const float y = 130.0f + 25.0f * static_cast<float>(i);
        Path p;
        p.move_to(40.0f, y);
        p.line_to(160.0f, y);
        StrokeSettings s = StrokeSettings::width(12.0f);
        s.line_cap_start = s.line_cap_end = caps[static_cast<std::size_t>(i)];
        canvas.stroke_path(p, Paint::color(GREEN), s);
        // The lines run at y 130, 155 and 180; x 100 is the middle of each, whatever its cap.
        const int iy = static_cast<int>(y);
        probes.push_back({"stroke core " + std::to_string(i), 100, iy, Kind::Exact, GREEN, 1});
    }
    // Half-width 6: a butt cap stops at x 160 while round and square caps reach x 166. Pixel (165,
    // 150) has its centre 7.1 from the round cap's centre (160, 155), outside its radius 6; pixel
    // (164, 176) lies inside the square cap's corner, which spans y 174 to 186.
    probes.push_back({"butt cap ends at the end point", 163, 130, Kind::Background, {}, 1});
    probes.push_back({"round cap reaches past the end", 163, 155, Kind::Exact, GREEN, 1});
    probes.push_back({"round cap leaves its corner", 165, 150, Kind::Background, {}, 1});
    probes.push_back({"square cap fills its corner", 164, 176, Kind::Exact, GREEN, 1});

    // Joins: miter, round and bevel at the apex of a V of width 14.
    const std::array<vellum::LineJoin, 3> joins = {vellum::LineJoin::Miter, vellum::LineJoin::Round,
                                                   vellum::LineJoin::Bevel};
    for (int i = 0; i < 3; ++i) {
        const float x = 230.0f + 70.0f * static_cast<float>(i);
        Path p;
        p.move_to(x - 25.0f, 190.0f);
        p.line_to(x, 140.0f);
        p.line_to(x + 25.0f, 190.0f);
        StrokeSettings s = StrokeSettings::width(14.0f);
        s.line_join = joins[static_cast<std::size_t>(i)];
        canvas.stroke_path(p, Paint::color(INK), s);
    }
    // Each leg meets the apex about 26.6° from vertical (tan = 25 / 50), so a miter reaches 7 /
    // sin 26.6° ≈ 15.7 above the apex, to y 124.3, past y 128. A round join tops out at y 133,
    // covering y 134 but not 128; a bevel's corners sit near y 137.
    probes.push_back({"miter join reaches its tip", 230, 128, Kind::Exact, INK, 1});
    probes.push_back({"round join stops short of the tip", 300, 128, Kind::Background, {}, 1});
    probes.push_back({"bevel join stops short of the tip", 370, 128, Kind::Background, {}, 1});
    probes.push_back({"round join covers its arc", 300, 134, Kind::Exact, INK, 1});

    // A translucent stroke crossing itself: the stencil covers each pixel once.
    {
        Path p;
        p.move_to(440.0f, 130.0f);
        p.line_to(520.0f, 190.0f);
        p.line_to(520.0f, 130.0f);
        p.line_to(440.0f, 190.0f);
        canvas.stroke_path(p, Paint::color(Color{0.0f, 0.0f, 1.0f, 0.5f}), StrokeSettings::width(10.0f));
        // A 50 % blue over the background, blended just once: red becomes 0.5 × 250 = 125. (480,
        // 160) is where the two diagonals cross.
        const Color once{0.5f * 0.0f + 0.5f * SCENE_BACKGROUND.r, 0.5f * 0.0f + 0.5f * SCENE_BACKGROUND.g,
                         0.5f * 1.0f + 0.5f * SCENE_BACKGROUND.b, 1.0f};
        probes.push_back({"self-crossing stroke blends once", 480, 160, Kind::Near, once, 2});
    }

    // Gradients.
    canvas.fill_path(rect(20.0f, 215.0f, 120.0f, 50.0f),
                     Paint::linear_gradient({20.0f, 0.0f}, {140.0f, 0.0f}, RED, BLUE));
    probes.push_back({"linear gradient start", 20, 240, Kind::Near, RED, 3});
    probes.push_back({"linear gradient end", 139, 240, Kind::Near, BLUE, 3});
    // x 80 is halfway from 20 to 140, so the expected colour averages the two ends: rgb(130, 60,
    // 130).
    probes.push_back({"linear gradient middle", 80, 240,
                      Kind::Near, Color{(RED.r + BLUE.r) * 0.5f, (RED.g + BLUE.g) * 0.5f, (RED.b + BLUE.b) * 0.5f, 1.0f},
                      4});
    canvas.fill_path(rect(160.0f, 215.0f, 120.0f, 50.0f),
                     Paint::radial_gradient({220.0f, 240.0f}, 5.0f, 40.0f, Color::white(), INK));
    probes.push_back({"radial gradient centre", 220, 240, Kind::Exact, Color::white(), 1});
    // (162, 217) lies about 62 from the centre, beyond the outer radius 40.
    probes.push_back({"radial gradient outside", 162, 217, Kind::Exact, INK, 1});
    canvas.fill_path(rect(300.0f, 215.0f, 120.0f, 50.0f),
                     Paint::box_gradient(320.0f, 225.0f, 80.0f, 30.0f, 6.0f, 10.0f, ORANGE, INK));
    probes.push_back({"box gradient inside", 360, 240, Kind::Exact, ORANGE, 1});
    probes.push_back({"box gradient outside", 302, 217, Kind::Exact, INK, 1});
    {
        const std::array<std::pair<float, Color>, 3> stops = {
            std::pair{0.0f, RED}, std::pair{0.5f, GREEN}, std::pair{1.0f, BLUE}};
        canvas.fill_path(rect(440.0f, 215.0f, 180.0f, 50.0f),
                         Paint::linear_gradient_stops({440.0f, 0.0f}, {620.0f, 0.0f}, stops));
        probes.push_back({"multi-stop first stop", 440, 240, Kind::Near, RED, 3});
        // x 530 is halfway along 440 to 620, where the green stop sits; the last stop is tested at
        // the final pixel, 619.
        probes.push_back({"multi-stop middle stop", 530, 240, Kind::Near, GREEN, 4});
        probes.push_back({"multi-stop last stop", 619, 240, Kind::Near, BLUE, 6});
    }

    // Images: a 2 × 2 picture (red, green / blue, white) sampled nearest.
    const std::array<std::uint8_t, 16> quad = {220, 40, 40, 255, 30, 120, 60, 255,   //
                                               40, 80, 220, 255, 255, 255, 255, 255};
    auto plain = canvas.create_image(ImageSource::packed(ImageFormat::Rgba8, 2, 2, quad), ImageFlags::NEAREST);
    if (!plain) return std::unexpected("image: " + plain.error().diagnostic());
    auto flipped = canvas.create_image(ImageSource::packed(ImageFormat::Rgba8, 2, 2, quad),
                                       ImageFlags::NEAREST | ImageFlags::FLIP_Y);
    if (!flipped) return std::unexpected("flipped image: " + flipped.error().diagnostic());
    // Grey rows with one byte of padding: a stride of 3 pixels for 2.
    const std::array<std::uint8_t, 6> grey = {0, 255, 99, 255, 0, 99};
    auto grey_image = canvas.create_image(ImageSource{ImageFormat::Gray8, 2, 2, 3, grey}, ImageFlags::NEAREST);
    if (!grey_image) return std::unexpected("grey image: " + grey_image.error().diagnostic());

    // Each texel of the 2 × 2 picture covers a 32 × 32 block of the 64 × 64 rectangle, so probes
    // 10 pixels in from a corner hit one texel.
    canvas.fill_path(rect(20.0f, 285.0f, 64.0f, 64.0f), Paint::image(*plain, {20.0f, 285.0f}, {64.0f, 64.0f}, 0.0f, 1.0f));
    probes.push_back({"image top left", 30, 295, Kind::Exact, RED, 1});
    probes.push_back({"image top right", 74, 295, Kind::Exact, GREEN, 1});
    probes.push_back({"image bottom left", 30, 339, Kind::Exact, BLUE, 1});
    canvas.fill_path(rect(100.0f, 285.0f, 64.0f, 64.0f),
                     Paint::image(*flipped, {100.0f, 285.0f}, {64.0f, 64.0f}, 0.0f, 1.0f));
    // Flipping swaps the rows: blue now shows top left and green bottom right.
    probes.push_back({"flipped image top left", 110, 295, Kind::Exact, BLUE, 1});
    probes.push_back({"flipped image bottom right", 154, 339, Kind::Exact, GREEN, 1});
    canvas.fill_path(rect(180.0f, 285.0f, 64.0f, 64.0f),
                     Paint::image(*grey_image, {180.0f, 285.0f}, {64.0f, 64.0f}, 0.0f, 1.0f));
    probes.push_back({"grey image transparent texel", 190, 295, Kind::Background, {}, 1});
    probes.push_back({"grey image white texel", 234, 295, Kind::Exact, Color::white(), 1});
    probes.push_back({"grey image second row after the stride", 190, 339, Kind::Exact, Color::white(), 1});

    // A scissored circle: only the scissor's square shows.
    canvas.save();
    // The scissor spans x 260 to 300 and y 295 to 335; the circle alone would cover (305, 320).
    // save and restore keep the scissor from reaching later draws.
    canvas.scissor(260.0f, 295.0f, 40.0f, 40.0f);
    {
        Path p;
        p.circle(290.0f, 320.0f, 50.0f);
        canvas.fill_path(p, Paint::color(PURPLE));
    }
    canvas.restore();
    probes.push_back({"inside the scissor", 275, 310, Kind::Exact, PURPLE, 1});
    probes.push_back({"circle outside the scissor", 305, 320, Kind::Background, {}, 1});
    probes.push_back({"above the scissor", 275, 290, Kind::Background, {}, 1});

    // Drawing into an image, then painting with it. The image's rows run
    // opposite to the screen's, so it is painted flipped.
    auto target = canvas.create_image_empty(64, 64, ImageFormat::Rgba8, ImageFlags::PREMULTIPLIED | ImageFlags::FLIP_Y);
    if (!target) return std::unexpected("target image: " + target.error().diagnostic());
    // Draws between the two set_render_target calls land in the 64 × 64 image, not on the screen.
    canvas.set_render_target(vellum::renderer::RenderTarget::of_image(*target));
    canvas.clear_rect(0.0f, 0.0f, 64.0f, 64.0f, TEAL);
    canvas.fill_path(rect(0.0f, 0.0f, 32.0f, 32.0f), Paint::color(ORANGE));
    canvas.set_render_target(vellum::renderer::RenderTarget::screen());
    canvas.fill_path(rect(320.0f, 285.0f, 64.0f, 64.0f),
                     Paint::image(*target, {320.0f, 285.0f}, {64.0f, 64.0f}, 0.0f, 1.0f));
    probes.push_back({"drawn image top left", 330, 295, Kind::Exact, ORANGE, 1});
    probes.push_back({"drawn image bottom right", 374, 339, Kind::Exact, TEAL, 1});

    // A conic gradient: red straight up, blue straight down.
    canvas.fill_path(rect(400.0f, 285.0f, 64.0f, 64.0f),
                     Paint::conic_gradient({432.0f, 317.0f}, vellum::paint::GradientColors::two_stop(RED, BLUE)));
    // (440, 290) is 8 right of and 27 above the centre, about 16° past straight up, so the colour
    // may have drifted a little from pure red; hence the wide tolerance 12.
    probes.push_back({"conic gradient just right of up", 440, 290, Kind::Near, RED, 12});

    // Global alpha halves a solid paint.
    canvas.save();
    canvas.set_global_alpha(0.5f);
    canvas.fill_path(rect(480.0f, 285.0f, 64.0f, 64.0f), Paint::color(Color::black()));
    canvas.restore();
    // Black at half alpha halves the background: red 250 gives 125.
    probes.push_back({"global alpha", 512, 317, Kind::Near,
                      Color{SCENE_BACKGROUND.r * 0.5f, SCENE_BACKGROUND.g * 0.5f, SCENE_BACKGROUND.b * 0.5f, 1.0f}, 2});
    return probes;
}

std::vector<std::string> check_probes(const vellum::image::Rgba8Image& shot, const std::vector<Probe>& probes) {
    std::vector<std::string> failures;
    // The background is rounded once; Background and Edge probes test against it.
    const int bg[3] = {channel(SCENE_BACKGROUND.r), channel(SCENE_BACKGROUND.g), channel(SCENE_BACKGROUND.b)};
    for (const Probe& p : probes) {
        // A probe off the picture is reported and skipped rather than read out of bounds.
        if (p.x < 0 || p.y < 0 || static_cast<std::size_t>(p.x) >= shot.width ||
            static_cast<std::size_t>(p.y) >= shot.height) {
            failures.push_back(p.name + ": outside the picture");
            continue;
        }
        // Pixels are tightly packed RGBA, top row first: (x, y) starts at byte (y × width + x) ×
        // 4; alpha is not compared.
        const std::uint8_t* px = shot.pixels.data() + (static_cast<std::size_t>(p.y) * shot.width + static_cast<std::size_t>(p.x)) * 4;
        const int got[3] = {px[0], px[1], px[2]};
        const int want[3] = {channel(p.color.r), channel(p.color.g), channel(p.color.b)};
        bool ok = true;
        switch (p.kind) {
            case Kind::Exact:
            // Exact and Near differ only in the tolerance their probes carry.
            case Kind::Near:
                for (int c = 0; c < 3; ++c) ok = ok && std::abs(got[c] - want[c]) <= p.tolerance;
                break;
            case Kind::Background:
                for (int c = 0; c < 3; ++c) ok = ok && std::abs(got[c] - bg[c]) <= 1;
                break;
            case Kind::Edge: {
                // Strictly between background and colour on every channel that differs.
                for (int c = 0; c < 3; ++c) {
                    const int lo = std::min(bg[c], want[c]);
                    const int hi = std::max(bg[c], want[c]);
                    // Channels that differ by less than 8 cannot show a clear in-between value and
                    // are skipped. For red on the background, red must fall in 222 to 248 and blue
                    // in 42 to 238.
                    if (hi - lo < 8) continue;
                    ok = ok && got[c] > lo + 1 && got[c] < hi - 1;
                }
                break;
            }
        }
        if (!ok) {
            failures.push_back(p.name + " at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + "): got rgb(" +
                               std::to_string(got[0]) + ", " + std::to_string(got[1]) + ", " + std::to_string(got[2]) +
                               "), want rgb(" + std::to_string(want[0]) + ", " + std::to_string(want[1]) + ", " +
                               std::to_string(want[2]) + ")");
        }
    }
    return failures;
}

}  // namespace vellum_dev
