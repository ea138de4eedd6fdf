#pragma once

// The colours a canvas recorded, read back for the figure tests, and a
// fixture that hands out fresh canvases.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "vellum/color.hpp"
#include "vellum/gl_canvas.hpp"
#include "vellum_dev/headless.hpp"
#include "support/recording.hpp"

namespace zorv_vector::testing {

// The paint parameters of a fill or stroke command; none for other commands.
inline const vellum::renderer::params::Params* paint_params(const vellum::renderer::Command& c) {
    using T = vellum::renderer::CommandType;
    const auto& v = c.cmd_type.value;
    if (const auto* f = std::get_if<T::ConvexFill>(&v)) return &f->params;
    if (const auto* f = std::get_if<T::ConcaveFill>(&v)) return &f->fill_params;
    if (const auto* s = std::get_if<T::Stroke>(&v)) return &s->params;
    if (const auto* s = std::get_if<T::StencilStroke>(&v)) return &s->params1;
    return nullptr;
}

// The straight colour of each fill and stroke, in recording order (the
// gradient's inner colour for gradient paints).
inline std::vector<vellum::color::Color> recorded_colours(const vellum::GlCanvas& canvas) {
    std::vector<vellum::color::Color> out;
    for (const auto& c : canvas.commands()) {
        const auto* p = paint_params(c);
        if (!p) continue;
        const auto& k = p->innerCol;
        const float a = k[3];
        out.push_back(a > 0.0f ? vellum::color::Color{k[0] / a, k[1] / a, k[2] / a, a}
                               : vellum::color::Color{0.0f, 0.0f, 0.0f, 0.0f});
    }
    return out;
}

// Tests that record into a fresh headless canvas of WIDTH × HEIGHT, skipped
// where no OpenGL context can be had.
template <std::uint32_t WIDTH, std::uint32_t HEIGHT>
class FreshCanvas : public ::testing::Test {
protected:
    void SetUp() override {
        auto gl = vellum_dev::HeadlessGl::shared();
        if (!gl) GTEST_SKIP() << "no OpenGL context without a display here: " << gl.error();
        gl_ = *gl;
        fresh();
    }

    // Drops the canvas recorded so far and starts an empty one.
    vellum::GlCanvas& fresh() {
        canvas_.reset();
        auto c = gl_->canvas(WIDTH, HEIGHT);
        EXPECT_TRUE(c) << c.error();
        canvas_.emplace(std::move(*c));
        return *canvas_;
    }

private:
    vellum_dev::HeadlessGl* gl_ = nullptr;
    std::optional<vellum::GlCanvas> canvas_;
};

}  // namespace zorv_vector::testing
