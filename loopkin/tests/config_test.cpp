/*
 * Checks two selection rules in loopkin's config code: which GL config choose_config picks from a
 * list, and how create_with_fallback retries context creation. Table cases and fake factories
 * drive both, so no display is needed.
 */
#include <gtest/gtest.h>

#include <expected>
#include <string>
#include <vector>

#include "loopkin/config.hpp"

namespace {

using loopkin::ContextApi;
using loopkin::GlConfig;

// The cases expect a scan that keeps a candidate index and replaces it with a later config only if
// that config is transparent while the candidate is not, or has strictly more samples. Example:
// opaque0, clear2, clear2, opaque0, clear4 moves to index 1, holds through the tie and the second
// opaque0, then takes index 4 for its four samples over two.
TEST(ConfigChoice, TransparencyFirstThenTheMostSamples) {
    const GlConfig opaque0{false, 0};
    const GlConfig opaque4{false, 4};
    // An unknown transparency (nullopt) is treated like false, so a later transparent config
    // replaces it whatever the sample counts.
    const GlConfig unknown4{std::nullopt, 4};
    const GlConfig clear2{true, 2};
    const GlConfig clear4{true, 4};
    struct Case {
        const char* what;
        std::vector<GlConfig> configs;
        std::size_t chosen;
    };
    const Case cases[] = {
        {"one config", {opaque0}, 0},
        {"more samples later", {opaque0, opaque4}, 1},
        {"equal samples keep the first", {opaque4, opaque4, opaque4}, 0},
        {"fewer samples later", {opaque4, opaque0}, 0},
        {"transparency wins over samples", {opaque4, clear2}, 1},
        {"more samples replace a transparent candidate", {clear2, opaque4}, 1},
        {"cannot say counts as no transparency", {unknown4, clear2}, 1},
        {"transparent tie keeps the first", {clear4, clear4}, 0},
        {"later transparent after transparent needs more samples", {opaque0, clear2, clear2, opaque0, clear4}, 4},
    };
    for (const auto& c : cases) {
        const auto chosen = loopkin::choose_config(c.configs);
        ASSERT_TRUE(chosen) << c.what;
        EXPECT_EQ(*chosen, c.chosen) << c.what;
    }
    // An empty list has no index to give, so no choice is made.
    EXPECT_FALSE(loopkin::choose_config({}));
}

TEST(ConfigChoice, ContextFallsBackToOpenGlEsOnce) {
    using Result = std::expected<std::string, std::string>;
    // Recording each api passed in shows that the factory is called with Default first, and with
    // OpenGlEs only after Default fails.
    std::vector<ContextApi> asked;
    auto es_only = [&](ContextApi api) -> Result {
        asked.push_back(api);
        if (api == ContextApi::OpenGlEs) return "es context";
        return std::unexpected(std::string("no desktop GL"));
    };
    EXPECT_EQ(loopkin::create_with_fallback(es_only), Result("es context"));
    EXPECT_EQ(asked, (std::vector{ContextApi::Default, ContextApi::OpenGlEs}));

    asked.clear();
    auto desktop = [&](ContextApi api) -> Result {
        asked.push_back(api);
        return "desktop context";
    };
    EXPECT_EQ(loopkin::create_with_fallback(desktop), Result("desktop context"));
    // A success on the first attempt ends the search, so OpenGlEs is never asked for.
    EXPECT_EQ(asked, std::vector{ContextApi::Default});

    auto neither = [](ContextApi api) -> Result {
        return std::unexpected(std::string(api == ContextApi::Default ? "first" : "second"));
    };
    // When both attempts fail, the error from the second (OpenGlEs) attempt is returned and the
    // first one is dropped.
    EXPECT_EQ(loopkin::create_with_fallback(neither), Result(std::unexpected("second")));
}

}  // namespace
