#pragma once

#include <gtest/gtest.h>

#include <utility>

#include "zorv/cli.hpp"
#include "zorv_pixel/level.hpp"
#include "zorv_pixel/view.hpp"

namespace zorv_test {

inline zorv_pixel::level::Level training_level() {
    auto level = zorv_pixel::level::Level::demo();
    EXPECT_TRUE(level);
    return std::move(*level);
}

// The default player art the build draws, as every start loads it.
inline zorv_pixel::view::View player_art() {
    const auto options = zorv::cli::Options::defaults();
    const auto costume = zorv::cli::second_costume();
    auto view = zorv_pixel::view::View::load(options.sheet, options.map, costume.sheet, costume.map);
    EXPECT_TRUE(view) << view.error().message();
    return std::move(*view);
}

}  // namespace zorv_test
