#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "melodrix/song/note/effect.hpp"

// The effects of a layer run over its whole rendered buffer (interleaved
// stereo), one after the other in list order, each starting from cleared
// state. Effects act before the layer's volume.
namespace melodrix::track::player::effects {

// Song parameter values by name.
using ParamValues = std::map<std::string, float>;

// Runs the effects over the buffer in place; cannot fail. A trailing odd
// sample is left alone by every effect but the bitcrusher. Parameter-bound
// filters read their parameter (0 when absent) once. Delay sync and named
// reverbs do nothing here: apply_layer_effects resolves them first.
void apply_effects(std::span<float> buffer, const std::vector<song::note::Effect>& effects,
                   std::uint32_t sample_rate, const ParamValues& params);

}  // namespace melodrix::track::player::effects
