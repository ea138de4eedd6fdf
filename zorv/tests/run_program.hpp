#pragma once

// Built programs run as separate processes: what they print on which
// stream, and their exit code.
#include <string>
#include <vector>

#include "zorv_testing/run_program.hpp"

namespace zorv_test {

using zorv_testing::Outcome;
using zorv_testing::Running;

// As zorv_testing::run_program, but by default the child gets a video driver
// that does not exist, so a start that gets that far ends there instead of
// opening a window; `env_changes` changes that.
inline Outcome run_program(const std::string& program, std::vector<std::string> args, const std::string& folder = {},
                           const std::vector<std::string>& env_changes = {"SDL_VIDEODRIVER=no-such-video-driver"}) {
    return zorv_testing::run_program(program, std::move(args), folder, env_changes);
}

}  // namespace zorv_test
