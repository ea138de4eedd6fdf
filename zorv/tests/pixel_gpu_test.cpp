// The pixel presenter on Mesa's software renderer without a display: the
// graphics-card frame against the processor frame, the fall-back after a
// failure, the texture cache and the layer slots, and the host's release of
// retired presenters.
#include "zorv/pixel_gpu.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <tuple>

#include "start_art.hpp"
#include "vellum_dev/headless.hpp"
#include "zorv/frontend.hpp"
#include "zorv/window.hpp"
#include "zorv_pixel/level.hpp"
#include "zorv_pixel/shell.hpp"

namespace {

using zorv::pixel_gpu::Presenter;
using zorv::pixel_gpu::SlotName;
using zorv_core::flow::Phase;
using zorv_core::roster::CharacterKind;
using zorv_pixel::shell::Shell;

constexpr std::uint32_t W = 1280;
constexpr std::uint32_t H = 704;

using zorv_test::player_art;
using zorv_test::training_level;

// A shell in the middle of a fight: two Duskos facing each other, one in
// its cape form, a pickup between them, and a Kestri.
Shell fighting_shell() {
    Shell shell(zorv_core::app::App::silent(), training_level());
    std::vector<std::pair<CharacterKind, zorv_pixel::game::Pilot>> pairs{
        {CharacterKind::Dusko, zorv_pixel::game::pilot::Human{0}},
        {CharacterKind::Dusko, zorv_pixel::game::pilot::Cpu{}},
        {CharacterKind::Kestri, zorv_pixel::game::pilot::Cpu{}}};
    shell.game = zorv_pixel::game::Game::party(training_level(), pairs);
    auto& g = *shell.game;
    g.fighters[0].facing_right = true;
    g.fighters[1].facing_right = false;
    g.fighters[2].power = zorv_core::fight::fighter::Power{zorv_core::fight::fighter::PowerForm::Cape, 70.0f};
    zorv_core::fight::pickups::Pickup star;
    star.kind = zorv_core::fight::pickups::PickupKind::Star;
    star.position = (g.fighters[0].mover.pos + g.fighters[1].mover.pos) * 0.5f;
    g.pickups.items.push_back(star);
    shell.app.phase = Phase::Fighting;
    return shell;
}

vellum::image::Rgba8Image shot(vellum::GlCanvas& canvas, const std::string& name) {
    auto image = vellum_dev::capture(canvas, std::string(ZORV_PICTURES_DIR) + "/" + name + ".png");
    EXPECT_TRUE(image) << image.error();
    return image ? *image : vellum::image::Rgba8Image{};
}

// The share of pixels whose largest channel difference exceeds the limit.
double differing(const vellum::image::Rgba8Image& a, const vellum::image::Rgba8Image& b, int limit) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < a.pixels.size(); i += 4) {
        int most = 0;
        for (std::size_t c = 0; c < 3; ++c) most = std::max(most, std::abs(a.pixels[i + c] - b.pixels[i + c]));
        if (most > limit) ++n;
    }
    return static_cast<double>(n) / static_cast<double>(a.pixels.size() / 4);
}

// The distinct cache keys of the quads a world frame shows.
std::size_t distinct_textures(const Shell& shell, const zorv_pixel::view::View& view) {
    const auto frame = shell.gpu_frame(view, W, H);
    const auto& plan = std::get<zorv_pixel::shell::GpuFrame::World>(frame.value).frame->plan;
    std::vector<std::tuple<zorv_pixel::plan::TextureKey, zorv_pixel::plan::Mirror, std::uint32_t>> keys;
    for (const auto& q : plan.quads) {
        const auto b = q.bounds();
        if (b.left >= static_cast<std::int32_t>(W) || b.top >= static_cast<std::int32_t>(H) || b.right < 1 ||
            b.bottom < 1) {
            continue;
        }
        const auto key = std::tuple{q.key, q.mirror, zorv_pixel::plan::prescale_factor(*q.image)};
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    }
    return keys.size();
}

std::size_t occupied_slots(const Presenter& p) {
    std::size_t n = 0;
    for (const auto s : {SlotName::Full, SlotName::Backdrop, SlotName::Front, SlotName::Interface, SlotName::Hud}) {
        n += p.slot(s).has_value() ? 1 : 0;
    }
    return n;
}

TEST(LayerParts, HoldEveryVisiblePixelInRunsOfCellsPerBand) {
    // A 70 x 20 layer: cells of 32 columns, bands of 8 rows.
    std::vector<std::uint8_t> rgba(70 * 20 * 4, 0);
    auto show = [&](std::size_t x, std::size_t y) { rgba[(y * 70 + x) * 4 + 3] = 1; };
    show(0, 0);    // band 0, cell 0
    show(40, 7);   // band 0, cell 1: one run with cell 0
    show(69, 19);  // band 2, the narrow last cell
    std::vector<zorv::pixel_gpu::Part> parts;
    zorv::pixel_gpu::visible_parts(rgba, 70, 20, parts);
    EXPECT_EQ(parts, (std::vector<zorv::pixel_gpu::Part>{{0, 0, 64, 8}, {64, 16, 70, 20}}));
    show(66, 3);  // band 0's last cell joins the run
    zorv::pixel_gpu::visible_parts(rgba, 70, 20, parts);
    EXPECT_EQ(parts.front(), (zorv::pixel_gpu::Part{0, 0, 70, 8}));
    std::fill(rgba.begin(), rgba.end(), 0);
    zorv::pixel_gpu::visible_parts(rgba, 70, 20, parts);
    EXPECT_TRUE(parts.empty());
}

// A window-sized canvas on the shared context, the player art and a fight.
class PixelPresenter : public testing::Test {
protected:
    void SetUp() override {
        auto gl = vellum_dev::HeadlessGl::shared();
        if (!gl) GTEST_SKIP() << "no OpenGL context without a display: " << gl.error();
        auto made = (*gl)->canvas(W, H);
        ASSERT_TRUE(made) << made.error();
        canvas.emplace(std::move(*made));
    }

    std::optional<vellum::GlCanvas> canvas;
    const zorv_pixel::view::View view = player_art();
    Shell shell = fighting_shell();
};

TEST_F(PixelPresenter, TheGraphicsCardFrameLooksLikeTheProcessorFrame) {
    for (int i = 0; i < 30; ++i) shell.game->step(std::array<zorv_core::intent::Input, 4>{});

    Presenter gpu;
    gpu.render(*canvas, shell, view, false);
    const auto on_gpu = shot(*canvas, "presenter-gpu");
    EXPECT_FALSE(gpu.failed());
    EXPECT_EQ(occupied_slots(gpu), 3u + (gpu.slot(SlotName::Front) ? 1u : 0u));

    Presenter cpu;
    cpu.render(*canvas, shell, view, true);
    const auto on_cpu = shot(*canvas, "presenter-cpu");
    // The processor path makes no texture: one whole-frame slot.
    EXPECT_EQ(cpu.image_count(), 1u);
    ASSERT_TRUE(cpu.slot(SlotName::Full));
    EXPECT_EQ(cpu.slot(SlotName::Full)->width, W);

    // The backdrop is painted at a quarter of the resolution and the
    // textures are filtered smoothly, so edges differ; the picture agrees.
    EXPECT_LT(differing(on_gpu, on_cpu, 48), 0.06);
    EXPECT_LT(differing(on_gpu, on_cpu, 120), 0.02);
    gpu.release(*canvas);
    cpu.release(*canvas);
}

TEST_F(PixelPresenter, AFailureIsReportedOnceAndTheSameFrameComesFromTheProcessor) {
    Presenter presenter;
    presenter.render(*canvas, shell, view, false);
    (void)canvas->flush();
    // The backdrop's image is lost behind the presenter's back.
    canvas->delete_image(presenter.slot(SlotName::Backdrop)->image);

    testing::internal::CaptureStderr();
    presenter.render(*canvas, shell, view, false);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "GPU drawing failed, painting on the CPU from now on: cannot update image: ImageIdNotFound\n");
    EXPECT_TRUE(presenter.failed());
    const auto fallen_back = shot(*canvas, "presenter-fallen-back");

    Presenter cpu;
    cpu.render(*canvas, shell, view, true);
    const auto on_cpu = shot(*canvas, "presenter-cpu-reference");
    EXPECT_EQ(differing(fallen_back, on_cpu, 0), 0.0);

    // Later frames stay on the processor, silently, and make no texture.
    const std::size_t images = presenter.image_count();
    testing::internal::CaptureStderr();
    presenter.render(*canvas, shell, view, false);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(presenter.image_count(), images);
    presenter.release(*canvas);
    cpu.release(*canvas);
}

TEST_F(PixelPresenter, QuadsWithOneKeyShareOneTexture) {
    // The two Duskos stand in the same pose facing each other: one image,
    // two mirrors.
    const auto& g = *shell.game;
    ASSERT_NE(g.fighters[0].facing_right, g.fighters[1].facing_right);

    const std::size_t before = canvas->images().len();
    Presenter presenter;
    presenter.render(*canvas, shell, view, false);
    const std::size_t textures = distinct_textures(shell, view);
    EXPECT_EQ(presenter.image_count(), textures + occupied_slots(presenter));
    EXPECT_EQ(canvas->images().len() - before, presenter.image_count());
    // The next frame finds every texture in the cache.
    (void)canvas->flush();
    presenter.render(*canvas, shell, view, false);
    EXPECT_EQ(presenter.image_count(), textures + occupied_slots(presenter));
    presenter.release(*canvas);
    EXPECT_EQ(presenter.image_count(), 0u);
    EXPECT_EQ(presenter.bytes(), 0u);
    EXPECT_EQ(canvas->images().len(), before);
}

TEST_F(PixelPresenter, AResizeReplacesTheSlotImagesOnce) {
    Presenter presenter;
    // The layers whose size follows the window's; the interface is always
    // 320 x 176.
    auto slots = [&] {
        std::vector<vellum::image::ImageId> ids;
        for (const auto s : {SlotName::Backdrop, SlotName::Hud}) ids.push_back(presenter.slot(s)->image);
        return ids;
    };
    presenter.render(*canvas, shell, view, false);
    (void)canvas->flush();
    const auto first = slots();
    const auto interface = presenter.slot(SlotName::Interface)->image;
    presenter.render(*canvas, shell, view, false);
    (void)canvas->flush();
    EXPECT_EQ(slots(), first);  // rewritten in place
    const std::size_t images = canvas->images().len();

    canvas->set_size(1000, 560, 1.0f);
    presenter.render(*canvas, shell, view, false);
    (void)canvas->flush();
    const auto resized = slots();
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_NE(resized[i], first[i]) << i;
    EXPECT_EQ(presenter.slot(SlotName::Backdrop)->width, 250u);
    EXPECT_EQ(presenter.slot(SlotName::Hud)->width, 500u);
    EXPECT_EQ(presenter.slot(SlotName::Interface)->image, interface);
    presenter.render(*canvas, shell, view, false);
    (void)canvas->flush();
    EXPECT_EQ(slots(), resized);
    // The old images went: a replacement, not an addition (the new size
    // may show other quads, so only the slots are counted).
    EXPECT_LE(canvas->images().len(), images + (presenter.image_count() - occupied_slots(presenter)));
    for (const auto id : first) EXPECT_FALSE(canvas->image_info(id)) << id.index;
    presenter.release(*canvas);
}

// A cache past its bound is emptied on a miss; the textures of quads drawn
// earlier in the same frame live until that frame has been flushed.
TEST_F(PixelPresenter, AnEmptiedCacheKeepsTheTexturesOfTheFrameUntilItIsFlushed) {
    const std::size_t before = canvas->images().len();

    Presenter roomy;
    roomy.render(*canvas, shell, view, false);
    const auto reference = shot(*canvas, "presenter-cache-roomy");
    roomy.release(*canvas);

    // A bound of one byte: every miss after the first empties the cache.
    Presenter tight(1);
    tight.render(*canvas, shell, view, false);
    EXPECT_EQ(tight.image_count(), 1u + occupied_slots(tight));
    std::set<std::pair<std::uint32_t, std::uint32_t>> textures;
    for (const auto& command : canvas->commands()) {
        if (!command.image) continue;
        EXPECT_TRUE(canvas->image_info(*command.image)) << command.image->index;
        textures.insert({command.image->index, command.image->version});
    }
    for (const auto s : {SlotName::Backdrop, SlotName::Front, SlotName::Interface, SlotName::Hud}) {
        if (tight.slot(s)) textures.erase({tight.slot(s)->image.index, tight.slot(s)->image.version});
    }
    ASSERT_GT(textures.size(), 2u);
    auto flushed = canvas->flush();
    EXPECT_TRUE(flushed) << flushed.error().diagnostic();
    const auto drawn = shot(*canvas, "presenter-cache-tight");
    EXPECT_EQ(differing(drawn, reference, 0), 0.0);
    // The next render deletes what the cache let go of; only the one
    // texture still cached may be left.
    tight.render(*canvas, shell, view, false);
    std::size_t left = 0;
    for (const auto& [index, version] : textures) left += canvas->image_info({index, version}) ? 1 : 0;
    EXPECT_LE(left, 1u);
    (void)canvas->flush();
    tight.release(*canvas);
    EXPECT_EQ(canvas->images().len(), before);
}

// Drawing only a layer's visible parts shows the same picture as drawing
// the whole layer over the window.
TEST_F(PixelPresenter, VisiblePartsShowWhatTheWholeLayerShows) {
    zorv_pixel::renderer::Canvas hud(640, 352);
    hud.fill_rect(3, 2, 80, 30, {200, 40, 40, 255});
    hud.blend_rect(500, 300, 100, 40, {40, 40, 200, 128});
    hud.put(639, 351, {255, 255, 255, 255});
    std::optional<zorv::pixel_gpu::Slot> slot;
    const auto image = zorv::pixel_gpu::upload(slot, *canvas, hud);
    ASSERT_TRUE(image) << image.error();
    const zorv_pixel::plan::Bounds window{0, 0, 1280, 704};

    canvas->clear_rect(0, 0, W, H, vellum::color::Color::rgb(30, 90, 60));
    zorv::pixel_gpu::fill_image(*canvas, *image, 0, 0, 1280, 704);
    const auto whole = shot(*canvas, "layer-whole");
    canvas->clear_rect(0, 0, W, H, vellum::color::Color::rgb(30, 90, 60));
    std::vector<zorv::pixel_gpu::Part> parts;
    zorv::pixel_gpu::visible_parts(hud.bytes(), 640, 352, parts);
    EXPECT_LT(parts.size(), 30u);
    for (const auto& p : parts) {
        zorv::pixel_gpu::fill_image_part(*canvas, *image, window,
                                         {static_cast<std::int32_t>(2 * p.left), static_cast<std::int32_t>(2 * p.top),
                                          static_cast<std::int32_t>(2 * p.right), static_cast<std::int32_t>(2 * p.bottom)});
    }
    const auto in_parts = shot(*canvas, "layer-parts");
    EXPECT_EQ(differing(whole, in_parts, 0), 0.0);
    canvas->delete_image(*image);
}

// The host deletes a swapped-out presenter's images at its next redraw,
// before drawing the new style.
TEST_F(PixelPresenter, TheHostReleasesRetiredPresentersAtTheNextRedraw) {
    zorv::window::Host host(
        zorv::frontend::Frontend::create(zorv_core::options::Graphics::Pixel, zorv_core::app::App::silent(),
                                         training_level()),
        player_art(), training_level(), false);
    host.frontend().app().phase = Phase::Title;
    host.render(*canvas);
    (void)canvas->flush();
    const auto menu = host.frontend().pixel()->presenter.slot(SlotName::Interface);
    ASSERT_TRUE(menu);

    host.frontend().app().graphics_request = zorv_core::options::Graphics::Vector;
    host.update(1.0f / 60.0f);
    ASSERT_EQ(host.retired_count(), 1u);
    EXPECT_TRUE(canvas->image_info(menu->image));
    host.render(*canvas);
    EXPECT_EQ(host.retired_count(), 0u);
    EXPECT_FALSE(canvas->image_info(menu->image));
    (void)canvas->flush();
}

}  // namespace
