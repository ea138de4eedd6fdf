#pragma once

// Drawing tests: a shared headless GL context, one frame flushed into a
// screenshot written under the build folder's pictures, and pixel probes.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "vellum_dev/headless.hpp"

#define NEED_GL(gl)                                                                                  \
    auto gl = vellum_dev::HeadlessGl::shared();                                                     \
    if (!gl) GTEST_SKIP() << "no OpenGL context without a display here: " << gl.error()

namespace zorv_vector::testing {

using Rgba = std::array<int, 4>;

// The pixel at (x, y); a probe outside the picture fails the test and reads
// as transparent black.
inline Rgba pixel(const vellum::image::Rgba8Image& shot, long long x, long long y) {
    if (x < 0 || y < 0 || static_cast<std::size_t>(x) >= shot.width || static_cast<std::size_t>(y) >= shot.height) {
        ADD_FAILURE() << "probe (" << x << ", " << y << ") outside the " << shot.width << " x " << shot.height
                      << " picture";
        return {0, 0, 0, 0};
    }
    const std::uint8_t* p = shot.pixels.data() + (static_cast<std::size_t>(y) * shot.width + static_cast<std::size_t>(x)) * 4;
    return {p[0], p[1], p[2], p[3]};
}

inline Rgba rgb(int r, int g, int b) { return {r, g, b, 255}; }

// Whether two pixels agree within `tolerance` per channel.
inline bool near(const Rgba& a, const Rgba& b, int tolerance = 2) {
    for (std::size_t i = 0; i < 4; ++i) {
        if (std::abs(a[i] - b[i]) > tolerance) return false;
    }
    return true;
}

inline std::string show(const Rgba& p) {
    return "rgba(" + std::to_string(p[0]) + ", " + std::to_string(p[1]) + ", " + std::to_string(p[2]) + ", " +
           std::to_string(p[3]) + ")";
}

// Flushes the recorded frame, takes its pixels and writes them as
// <pictures>/<name>.png for a person to look at.
inline vellum::image::Rgba8Image shoot(vellum::GlCanvas& canvas, const std::string& name) {
    auto shot = vellum_dev::capture(canvas, std::string(ZORV_VECTOR_PICTURES_DIR) + "/" + name + ".png");
    EXPECT_TRUE(shot) << (shot ? "" : shot.error());
    return shot ? std::move(*shot) : vellum::image::Rgba8Image{};
}

}  // namespace zorv_vector::testing

#define EXPECT_PIXEL(shot, x, y, want, tolerance)                                                    \
    do {                                                                                             \
        const auto got_ = ::zorv_vector::testing::pixel((shot), (x), (y));                           \
        EXPECT_TRUE(::zorv_vector::testing::near(got_, (want), (tolerance)))                         \
            << "at (" << (x) << ", " << (y) << "): " << ::zorv_vector::testing::show(got_) << " want " \
            << ::zorv_vector::testing::show(want);                                                   \
    } while (0)
