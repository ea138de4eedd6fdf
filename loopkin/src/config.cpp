/*
 * Picks the OpenGL configuration in one pass, keeping the index of the best seen so far.
 */
#include "loopkin/config.hpp"

namespace loopkin {

std::optional<std::size_t> choose_config(std::span<const GlConfig> configs) {
    if (configs.empty()) return std::nullopt;
    std::size_t chosen = 0;
    for (std::size_t i = 1; i < configs.size(); ++i) {
        // An unknown transparency counts as no, so samples 0, 4, 4, 2 give index 1, because the
        // tie keeps the earlier entry.
        const bool gains_transparency = configs[i].transparency.value_or(false) &&
                                        !configs[chosen].transparency.value_or(false);
        if (gains_transparency || configs[i].samples > configs[chosen].samples) chosen = i;
    }
    return chosen;
}

}  // namespace loopkin
