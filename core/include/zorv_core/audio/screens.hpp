#pragma once

#include <cstdint>
#include <optional>

#include "zorv_core/audio/library.hpp"
#include "zorv_core/flow.hpp"
#include "zorv_core/world.hpp"

namespace zorv_core::app {
struct App;
}

// Which music theme goes with which screen.
namespace zorv_core::audio::screens {

// The theme of a screen: boot on the start and brand cards; title on the
// title, settings and tutorial; menu on the lobby and the two select
// screens; win or lose (by `lost`) on the results and the verdict; lose on
// the continue screen; ending and credits on theirs. The match phases play
// the theme of the area's music `look` (0 forest, 1 tower, 2 dunes,
// 3 forge; taken modulo 4), except during an arcade run whose current
// stage stands on a boss area: boss.
//
// `arcade_area` is the area of the current ladder stage while an arcade run
// is active (an arcade fighter chosen), none otherwise; it counts only in
// the Arcade mode.
library::MusicTheme theme_for(flow::Phase phase, flow::Mode mode,
                              std::optional<world::AreaRef> arcade_area, std::uint8_t look,
                              bool lost);

// The same for the App's screen: its mode and its arcade run (the area of
// the current ladder stage while a run is active) decide the match theme.
library::MusicTheme theme_for(flow::Phase phase, const app::App& app, std::uint8_t look, bool lost);

}  // namespace zorv_core::audio::screens
