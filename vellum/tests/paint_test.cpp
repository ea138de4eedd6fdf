// Colours, paints, gradient texels and the shader parameters built from them.
#include <gtest/gtest.h>

#include <cmath>

#include "vellum/color.hpp"
#include "vellum/gradient_store.hpp"
#include "vellum/lru.hpp"
#include "vellum/paint.hpp"
#include "vellum/renderer/params.hpp"
#include "vellum/slot_map.hpp"

namespace {

using vellum::color::Color;
using vellum::paint::GradientColors;
using vellum::paint::MultiStopGradient;
using vellum::paint::Paint;
using vellum::paint::PaintFlavor;
using vellum::renderer::params::Params;

// Each case pairs a hex string with the exact colour it must give. Two hex digits make one
// channel, so "80" is 128 and becomes 128/255. The leading "#" may be missing or doubled. Eight
// digits add an alpha channel. The three-digit "#fff" gives opaque black rather than white. A pair
// that is not valid hex still yields a value: "zz" reads as 0 and "+f" as 15.
TEST(Colors, Hex) {
    struct Case {
        const char* text;
        Color want;
    };
    const Case cases[] = {
        {"#ff8000", {1.0f, 128 / 255.0f, 0.0f, 1.0f}},
        {"ff8000", {1.0f, 128 / 255.0f, 0.0f, 1.0f}},
        {"##ff8000", {1.0f, 128 / 255.0f, 0.0f, 1.0f}},
        {"#ff800080", {1.0f, 128 / 255.0f, 0.0f, 128 / 255.0f}},
        {"#fff", {0, 0, 0, 1}},
        {"#zz8000", {0.0f, 128 / 255.0f, 0.0f, 1.0f}},
        {"#+f8000", {15 / 255.0f, 128 / 255.0f, 0.0f, 1.0f}},
        {"\xc3\xa9\xc3\xa9\xc3\xa9", {0, 0, 0, 1}},  // six bytes that are no digits
    };
    // Streaming the case's text names the input whose colour differs.
    for (const Case& c : cases) EXPECT_EQ(Color::hex(c.text), c.want) << c.text;
}

// Hue 0 at full saturation and half lightness is red. Hues 1 and -1 wrap to that same red, and an
// alpha of 2.0 is kept as given rather than clamped.
TEST(Colors, Hsl) {
    const Color red = Color::hsl(0.0f, 1.0f, 0.5f);
    EXPECT_EQ(red.r, 1.0f);
    EXPECT_EQ(red.g, 0.0f);
    EXPECT_GT(red.b, 0.0f);  // the float thirds do not cancel exactly
    EXPECT_LT(red.b, 1e-6f);
    EXPECT_EQ(Color::hsl(1.0f, 1.0f, 0.5f), red);
    EXPECT_EQ(Color::hsl(-1.0f, 1.0f, 0.5f), red);
    EXPECT_EQ(Color::hsla(0.3f, 0.5f, 0.5f, 2.0f).a, 2.0f);
}

// Builds a multi-stop gradient from `stops` and sets its alpha afterwards, so two gradients can
// differ in alpha alone.
MultiStopGradient gradient(std::initializer_list<std::pair<float, Color>> stops, float alpha = 1.0f) {
    MultiStopGradient g = *GradientColors::from_stops(stops).multi();
    g.alpha = alpha;
    return g;
}

// Gradients compare bit for bit, and alpha is part of the key. A stop at -0.0 is not equal to one
// at 0.0, even though the floats compare equal, and it sorts before it. A stop list that is a
// prefix of another sorts first.
TEST(Paints, MultiStopKeysCompareBitForBit) {
    const auto a = gradient({{0.0f, Color::white()}, {1.0f, Color::black()}});
    EXPECT_EQ(a, gradient({{0.0f, Color::white()}, {1.0f, Color::black()}}));
    EXPECT_NE(a, gradient({{0.0f, Color::white()}, {1.0f, Color::black()}}, 0.5f));
    const auto negative_zero = gradient({{-0.0f, Color::white()}, {1.0f, Color::black()}});
    EXPECT_NE(a, negative_zero);
    EXPECT_LT(negative_zero, a);
    EXPECT_LT(gradient({{0.0f, Color::white()}}), a);  // a prefix sorts first
}

TEST(Paints, GlobalAlphaByFlavor) {
    PaintFlavor color = Paint::color(Color{1, 1, 1, 0.8f}).flavor;
    color.multiply_alpha(0.5f);
    EXPECT_FLOAT_EQ(std::get<PaintFlavor::Color>(color.value).color.a, 0.4f);
    PaintFlavor image = Paint::image({1, 1}, {0, 0}, {1, 1}, 0, 0.5f).flavor;
    image.multiply_alpha(0.5f);
    EXPECT_FLOAT_EQ(std::get<PaintFlavor::Image>(image.value).tint.a, 0.25f);
    PaintFlavor two = Paint::linear_gradient({0, 0}, {1, 1}, Color::white(), Color{0, 0, 0, 0.5f}).flavor;
    two.multiply_alpha(0.5f);
    EXPECT_FLOAT_EQ(two.gradient_colors()->two()->start_color.a, 0.5f);
    EXPECT_FLOAT_EQ(two.gradient_colors()->two()->end_color.a, 0.25f);
    const std::pair<float, Color> stops[] = {{0.0f, Color::white()}, {1.0f, Color::black()}};
    PaintFlavor multi = Paint::linear_gradient_stops({0, 0}, {1, 1}, stops).flavor;
    multi.multiply_alpha(0.5f);
    EXPECT_FLOAT_EQ(multi.multi_stop()->alpha, 0.5f);
    EXPECT_EQ(multi.multi_stop()->stop_list()[0].color.a, 1.0f);
}

// `set_color` swaps an image paint for a colour paint but keeps the `anti_alias` setting. Copying
// a multi-stop paint shares its stop list, which stays readable after the original paint is
// destroyed.
TEST(Paints, SetColorAndSharedStops) {
    Paint p = Paint::image({1, 1}, {0, 0}, {1, 1}, 0, 1);
    p.anti_alias = false;
    p.set_color(Color::black());
    EXPECT_TRUE(std::holds_alternative<PaintFlavor::Color>(p.flavor.value));
    EXPECT_FALSE(p.anti_alias);

    const std::pair<float, Color> stops[] = {{0.0f, Color::white()}, {1.0f, Color::black()}};
    auto first = std::make_unique<Paint>(Paint::linear_gradient_stops({0, 0}, {1, 1}, stops));
    const Paint copy = *first;
    EXPECT_EQ(copy.flavor.multi_stop()->stops.get(), first->flavor.multi_stop()->stops.get());
    first.reset();
    EXPECT_EQ(copy.flavor.multi_stop()->stop_list().size(), 2u);
}

// The ramp holds 256 RGBA8 texels in 1024 bytes, and texel i samples position i/256.
TEST(GradientTexels, StopPlacement) {
    const Color red = Color::rgb(255, 0, 0);
    const Color blue = Color::rgb(0, 0, 255);
    auto texel = [](const std::array<std::uint8_t, 1024>& t, int i) {
        return std::array<int, 4>{t[i * 4], t[i * 4 + 1], t[i * 4 + 2], t[i * 4 + 3]};
    };
    using vellum::gradient_store::linear_gradient_stops;

    // With stops at 0 and 1, the last texel lies 255/256 of the way to blue, so its blue channel
    // is 254 and its red is 0.
    const auto full = linear_gradient_stops(gradient({{0.0f, red}, {1.0f, blue}}));
    EXPECT_EQ(texel(full, 0), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(texel(full, 255), (std::array<int, 4>{0, 0, 254, 255}));  // 255/256 of the way

    // Texels 0 to 63, before the first stop at 0.25, repeat the first colour. Texel 191 is just
    // short of the stop at 0.75, with blue 253. From texel 192 on, past the last stop, every texel
    // is transparent black.
    const auto middle = linear_gradient_stops(gradient({{0.25f, red}, {0.75f, blue}}));
    EXPECT_EQ(texel(middle, 0), texel(middle, 63));
    EXPECT_EQ(texel(middle, 63), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(texel(middle, 64), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(texel(middle, 191)[2], 253);
    EXPECT_EQ(texel(middle, 192), (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(texel(middle, 255), (std::array<int, 4>{0, 0, 0, 0}));

    // Every texel stays the first stop's red when the ramp's second stop lies beyond 1.
    const auto beyond = linear_gradient_stops(gradient({{0.5f, red}, {1.5f, blue}}));
    for (int i = 0; i < 256; ++i) EXPECT_EQ(texel(beyond, i), (std::array<int, 4>{255, 0, 0, 255})) << i;

    // The stop alpha of 0.5 times the gradient alpha of 0.5 gives 0.25. Premultiplied, each
    // channel is 255 × 0.25 = 63.75, and the test expects 63.
    const auto faint = linear_gradient_stops(gradient({{0.0f, Color{1, 1, 1, 0.5f}}, {1.0f, Color{1, 1, 1, 0.5f}}}, 0.5f));
    EXPECT_EQ(texel(faint, 10), (std::array<int, 4>{63, 63, 63, 63}));

    // An empty stop list gives opaque black.
    const auto none = linear_gradient_stops(gradient({}, 1.0f));
    EXPECT_EQ(texel(none, 100), (std::array<int, 4>{0, 0, 0, 255}));
}

// A scissor with a negative width falls back to extent and scale (1, 1) and an all-zero scissor
// matrix.
TEST(ShaderParams, EdgeCasesOfPaintsAndScissors) {
    using vellum::Scissor;
    using vellum::geometry::Transform2D;
    const Transform2D id;
    Scissor odd;
    odd.extent = Scissor::Extent{-1.0f, 10.0f};
    const Params p = Params::make(nullptr, id, Paint::color(Color::white()).flavor,
                                  vellum::renderer::GlyphTextureType::None, odd, 1, 1, -1);
    EXPECT_EQ(p.scissorExt, (std::array<float, 2>{1, 1}));
    EXPECT_EQ(p.scissorScale, (std::array<float, 2>{1, 1}));
    EXPECT_EQ(p.scissorMat, (std::array<float, 12>{}));
    EXPECT_EQ(p.strokeMult, 1.0f);

    // A linear gradient whose two ends coincide gets feather 1 and shader type 0. Its paint matrix
    // uses direction (0, 1), with y shifted by 100000 − 5.
    const Params same_ends = Params::make(nullptr, id, Paint::linear_gradient({5, 5}, {5, 5}, Color::white(), Color::black()).flavor,
                                          vellum::renderer::GlyphTextureType::None, Scissor{}, 1, 1, -1);
    EXPECT_EQ(same_ends.feather, 1.0f);
    EXPECT_EQ(same_ends.shaderType, 0);
    // Direction (0, 1): the matrix (1, 0, 0, 1) shifted back 100000 along y.
    EXPECT_EQ(same_ends.paintMat[0], 1.0f);
    EXPECT_EQ(same_ends.paintMat[9], 100000.0f - 5.0f);

    // The inner radius 10 and outer radius 10.5 give the midpoint radius 10.25. Their gap of 0.5
    // still yields a feather of 1.
    const Params thin = Params::make(nullptr, id, Paint::radial_gradient({0, 0}, 10, 10.5f, Color::white(), Color::black()).flavor,
                                     vellum::renderer::GlyphTextureType::None, Scissor{}, 1, 1, -1);
    EXPECT_EQ(thin.feather, 1.0f);
    EXPECT_EQ(thin.radius, 10.25f);

    // A singular transform, scaled by zero, leaves the paint matrix at the identity.
    const Params singular = Params::make(nullptr, Transform2D::scaling(0, 0), Paint::color(Color::white()).flavor,
                                         vellum::renderer::GlyphTextureType::None, Scissor{}, 1, 1, -1);
    EXPECT_EQ(singular.paintMat, vellum::renderer::params::to_columns(Transform2D::identity()));

    // A Gray8 image gives texture type 2 and shader type 1. With no image info, the shader type
    // falls to 0 and the inner colour is zeroed.
    const vellum::image::ImageInfo grey{2, 2, {}, vellum::image::ImageFormat::Gray8};
    const Params image = Params::make(&grey, id, Paint::image({0, 1}, {0, 0}, {2, 2}, 0, 1).flavor,
                                      vellum::renderer::GlyphTextureType::None, Scissor{}, 1, 1, -1);
    EXPECT_EQ(image.texType, 2.0f);
    EXPECT_EQ(image.shaderType, 1);
    const Params stale = Params::make(nullptr, id, Paint::image({0, 1}, {0, 0}, {2, 2}, 0, 1).flavor,
                                      vellum::renderer::GlyphTextureType::None, Scissor{}, 1, 1, -1);
    EXPECT_EQ(stale.shaderType, 0);
    EXPECT_EQ(stale.innerCol, (std::array<float, 4>{}));
}

// Pins where each field lands in the flat uniform array. `innerCol` starts at 24, `scissorExt` at
// 32, and `scissorScale` ends at 35. `strokeThr` sits at 41, `shaderType` at 43 and
// `glyphTextureType` at 44. The third blur coefficient is at 50, and index 55 stays 0.
TEST(ShaderParams, UniformArrayLayout) {
    Params p;
    p.innerCol = {1, 2, 3, 4};
    p.scissorExt = {5, 6};
    p.scissorScale = {7, 8};
    p.strokeThr = 9;
    p.shaderType = 5;
    p.glyphTextureType = 2;
    p.imageBlurFilterCoeff = {10, 11, 12};
    const auto u = vellum::renderer::params::UniformArray::from(p).values;
    EXPECT_EQ(u[24], 1.0f);
    EXPECT_EQ(u[32], 5.0f);
    EXPECT_EQ(u[35], 8.0f);
    EXPECT_EQ(u[41], 9.0f);
    EXPECT_EQ(u[43], 5.0f);
    EXPECT_EQ(u[44], 2.0f);
    EXPECT_EQ(u[50], 12.0f);
    EXPECT_EQ(u[55], 0.0f);
}

// Removing a key works once and fails the second time. The next insert reuses the freed index, yet
// the old key still finds nothing, and only one element is counted.
TEST(Containers, SlotMapKeysNeverComeBack) {
    vellum::slot_map::SlotMap<int> map;
    const auto a = map.insert(1);
    EXPECT_TRUE(map.remove(a));
    EXPECT_FALSE(map.remove(a));
    const auto b = map.insert(2);
    EXPECT_EQ(b.index, a.index);
    EXPECT_EQ(map.get(a), nullptr);
    EXPECT_EQ(*map.get(b), 2);
    EXPECT_EQ(map.len(), 1u);
}

// With capacity 2, `get(1)` makes key 1 the most recent, so inserting key 3 evicts key 2. Putting
// an existing key again replaces its value.
TEST(Containers, LruEvictsTheLeastRecentlyUsed) {
    vellum::lru::LruCache<int, int> cache(2);
    cache.put(1, 10);
    cache.put(2, 20);
    ASSERT_TRUE(cache.get(1));  // 2 is now the oldest
    cache.put(3, 30);
    EXPECT_EQ(cache.peek(2), nullptr);
    EXPECT_EQ(*cache.peek(1), 10);
    EXPECT_EQ(cache.len(), 2u);
    cache.put(1, 11);
    EXPECT_EQ(*cache.get(1), 11);
}

}  // namespace
