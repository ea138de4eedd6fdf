#pragma once

// The shapes a canvas recorded, each with its colour and vertices, for the
// figure tests: which shapes a change of input moved, and whether landmark
// colours come in the order the figure should paint them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "support/figure_recording.hpp"
#include "vellum/color.hpp"
#include "vellum/gl_canvas.hpp"
#include "zorv_vector/render/figure.hpp"

namespace zorv_vector::testing {

struct RecordedShape {
    vellum::color::Color colour;
    std::vector<vellum::renderer::Vertex> verts;
};

// Every fill and stroke in recording order.
inline std::vector<RecordedShape> recorded_shapes(const vellum::GlCanvas& canvas) {
    const auto colours = recorded_colours(canvas);
    const auto drawables = canvas.drawables();
    const auto verts = canvas.verts();
    std::vector<RecordedShape> out;
    for (const auto& c : canvas.commands()) {
        if (!paint_params(c)) continue;
        RecordedShape s{colours[out.size()], {}};
        const auto take = [&](const std::optional<vellum::renderer::VertexRange>& r) {
            if (r) s.verts.insert(s.verts.end(), verts.begin() + r->first, verts.begin() + r->first + r->count);
        };
        for (std::size_t d = c.drawables_first; d < c.drawables_first + c.drawables_count; ++d) {
            take(drawables[d].fill_verts);
            take(drawables[d].stroke_verts);
        }
        out.push_back(std::move(s));
    }
    return out;
}

// How many shapes of two recordings of the same length differ in colour or
// geometry.
inline std::size_t differing(const std::vector<RecordedShape>& a, const std::vector<RecordedShape>& b) {
    EXPECT_EQ(a.size(), b.size());
    std::size_t n = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (!(a[i].colour == b[i].colour) || a[i].verts != b[i].verts) ++n;
    }
    return n;
}

// A figure point where a test expects it, within float rounding.
inline void expect_point_near(vellum::paint::Point2 got, vellum::paint::Point2 want, std::string_view what) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
}

inline bool same_colour(const vellum::color::Color& a, const vellum::color::Color& b) {
    return std::abs(a.r - b.r) < 1e-5f && std::abs(a.g - b.g) < 1e-5f && std::abs(a.b - b.b) < 1e-5f &&
           std::abs(a.a - b.a) < 1e-5f;
}

// Whether each landmark colour is painted after the one before it: found by
// its first use after the previous landmark's. Names the first one missing.
inline ::testing::AssertionResult painted_in_order(std::span<const vellum::color::Color> painted,
                                                   std::span<const vellum::color::Color> landmarks) {
    std::size_t at = 0;
    for (std::size_t k = 0; k < landmarks.size(); ++k) {
        while (at < painted.size() && !same_colour(painted[at], landmarks[k])) ++at;
        if (at == painted.size()) {
            const auto& c = landmarks[k];
            return ::testing::AssertionFailure()
                   << "landmark " << k << " (" << c.r * 255 << ", " << c.g * 255 << ", " << c.b * 255 << ", "
                   << c.a * 255 << ") is not painted after landmark "
                   << (k == 0 ? std::string("start") : std::to_string(k - 1));
        }
        ++at;
    }
    return ::testing::AssertionSuccess();
}

// Tests of one kind's figure, drawn through the dispatch at (200, 200) of a
// fresh canvas.
template <zorv_core::roster::CharacterKind KIND>
class FigureShapes : public FreshCanvas<400, 400> {
protected:
    std::vector<RecordedShape> shapes_of(const zorv_vector::render::rig::Rig& rig) {
        auto& canvas = fresh();
        canvas.translate(200, 200);
        zorv_vector::render::figure::draw_figure(canvas, KIND, rig);
        return recorded_shapes(canvas);
    }

    std::vector<vellum::color::Color> colours_of(const zorv_vector::render::rig::Rig& rig) {
        std::vector<vellum::color::Color> out;
        for (const auto& s : shapes_of(rig)) out.push_back(s.colour);
        return out;
    }

    // The rig with each expression and the eyes shut, so that the eyes look
    // alike whatever the expression short of hurt.
    std::vector<RecordedShape> shut_eyed(std::uint8_t expression) {
        auto r = zorv_vector::render::rig::portrait(0.5f);
        r.blink = 1.0f;
        r.expression = expression;
        return shapes_of(r);
    }

    // How many shapes change when the torso leans: the hip moved forward
    // under a fixed neck.
    std::size_t changed_by_lean() {
        const auto r = zorv_vector::render::rig::portrait(0.5f);
        auto leaning = r;
        leaning.joints[zorv_vector::render::rig::HIP].x += 7.0f;
        return differing(shapes_of(r), shapes_of(leaning));
    }
};

}  // namespace zorv_vector::testing
