#pragma once

#include <cstdint>
#include <functional>

#include "zorv_vector/ui/forest.hpp"

// Helpers shared by the scenery's layers.
namespace zorv_vector::ui::forest::detail {

Color rgb(int r, int g, int b);
Color rgba(int r, int g, int b, int a);
// Each channel, alpha included, moved `amount` of the way to the target.
Color towards(const Color& c, const Color& target, float amount);

// An inclusive slot range; bounds saturate to 32-bit integers (NaN gives 0)
// and are walked in 64 bits so the loop ends after the largest index.
struct Slots {
    std::int64_t from = 0;
    std::int64_t to = -1;
};
Slots slots(float from, float to);

// Draws a layer at dx 0, and first at four side offsets with alpha 0.32
// when soft.
void soft_focus(vellum::GlCanvas& canvas, bool soft, const std::function<void(float)>& layer);

}  // namespace zorv_vector::ui::forest::detail
