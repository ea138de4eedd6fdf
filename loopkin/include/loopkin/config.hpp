#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>

// Choosing the window's OpenGL configuration and context, as pure rules over
// what the platform offers.
namespace loopkin {

// One configuration the platform offers for the window's request.
struct GlConfig {
    std::optional<bool> transparency;  // none: the platform cannot say, which counts as no
    std::uint8_t samples = 0;          // multisample count
};

// The configuration to use, by index: the first listed, replaced by each later
// one that supports transparency when the candidate does not, or that has
// strictly more samples (ties keep the earlier one). None for an empty list.
std::optional<std::size_t> choose_config(std::span<const GlConfig> configs);

// The context is asked for with the display's default API first and, as the
// one fallback, with OpenGL ES.
enum class ContextApi : std::uint8_t { Default, OpenGlEs };

// Runs `attempt(ContextApi::Default)`; when that fails, `attempt(OpenGlEs)`,
// whose result (success or error) is the answer: the first error is dropped.
template <class Attempt>
auto create_with_fallback(Attempt&& attempt) {
    auto first = attempt(ContextApi::Default);
    if (first) return first;
    return std::forward<Attempt>(attempt)(ContextApi::OpenGlEs);
}

}  // namespace loopkin
