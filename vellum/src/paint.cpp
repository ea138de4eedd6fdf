/*
 * Builds the paint kinds: solid colour, image pattern, and linear, radial, box and conic
 * gradients. It also gives access to their gradient colours. Each gradient flavour holds a
 * GradientColors, which is either two end colours or a shared stop list with its own alpha. The
 * factories wrap a flavour in a Paint, and multiply_alpha scales whichever alpha the flavour
 * carries.
 */
#include "vellum/paint.hpp"

namespace vellum::paint {

GradientColors GradientColors::from_stops(std::span<const std::pair<float, color::Color>> pairs) {
    // Stops are copied in the given order, without sorting, into a list held by a shared pointer,
    // so copies of the paint share it; alpha starts at 1.
    auto stops = std::make_shared<std::vector<GradientStop>>();
    stops->reserve(pairs.size());
    for (const auto& [offset, c] : pairs) stops->push_back(GradientStop{offset, c});
    return {MultiStopGradient{std::move(stops), 1.0f}};
}

const GradientColors* PaintFlavor::gradient_colors() const {
    return std::visit(
        [](const auto& f) -> const GradientColors* {
            using T = std::decay_t<decltype(f)>;
            // Every flavour other than Color and Image must have a colors member for this to
            // compile.
            if constexpr (std::is_same_v<T, Color> || std::is_same_v<T, Image>) {
                return nullptr;
            } else {
                return &f.colors;
            }
        },
        value);
}

GradientColors* PaintFlavor::gradient_colors() {
    // Reuses the const lookup; the cast only removes the const that the call added, because this
    // object is non-const.
    return const_cast<GradientColors*>(static_cast<const PaintFlavor*>(this)->gradient_colors());
}

const MultiStopGradient* PaintFlavor::multi_stop() const {
    const GradientColors* colors = gradient_colors();
    return colors ? colors->multi() : nullptr;
}

void PaintFlavor::multiply_alpha(float alpha) {
    if (auto* c = std::get_if<Color>(&value)) {
        c->color.a *= alpha;
        return;
    }
    if (auto* i = std::get_if<Image>(&value)) {
        i->tint.a *= alpha;
        return;
    }
    // Only gradient flavours reach this point, so colors is non-null here.
    GradientColors* colors = gradient_colors();
    if (auto* two = std::get_if<GradientColors::TwoStop>(&colors->value)) {
        two->start_color.a *= alpha;
        two->end_color.a *= alpha;
    } else if (auto* multi = std::get_if<GradientColors::MultiStop>(&colors->value)) {
        // A multi-stop gradient scales its own alpha rather than its stops, leaving the list that
        // copies share untouched. linear_gradient_stops later multiplies each stop's alpha by it.
        multi->alpha *= alpha;
    }
}

Paint Paint::image(image::ImageId id, Point2 origin, Point2 size, float angle, float alpha) {
    // The tint is white with the given alpha; for example, 0.5 gives (1, 1, 1, 0.5).
    return image_tint(id, origin, size, angle, color::Color{1.0f, 1.0f, 1.0f, alpha});
}

Paint Paint::image_tint(image::ImageId id, Point2 origin, Point2 size, float angle, color::Color tint) {
    return {PaintFlavor{PaintFlavor::Image{id, origin, size, angle, tint}}, true};
}

Paint Paint::linear_gradient(Point2 start, Point2 end, color::Color start_color, color::Color end_color) {
    return {PaintFlavor{PaintFlavor::LinearGradient{start, end, GradientColors::two_stop(start_color, end_color)}},
            true};
}

Paint Paint::linear_gradient_stops(Point2 start, Point2 end,
                                   std::span<const std::pair<float, color::Color>> stops) {
    return {PaintFlavor{PaintFlavor::LinearGradient{start, end, GradientColors::from_stops(stops)}}, true};
}

Paint Paint::radial_gradient(Point2 center, float in_radius, float out_radius, color::Color inner,
                             color::Color outer) {
    return {PaintFlavor{PaintFlavor::RadialGradient{center, in_radius, out_radius,
                                                    GradientColors::two_stop(inner, outer)}},
            true};
}

Paint Paint::radial_gradient_stops(Point2 center, float in_radius, float out_radius,
                                   std::span<const std::pair<float, color::Color>> stops) {
    return {PaintFlavor{PaintFlavor::RadialGradient{center, in_radius, out_radius, GradientColors::from_stops(stops)}},
            true};
}

Paint Paint::box_gradient(float x, float y, float width, float height, float radius, float feather,
                          color::Color inner, color::Color outer) {
    return {PaintFlavor{PaintFlavor::BoxGradient{x, y, width, height, radius, feather,
                                                 GradientColors::two_stop(inner, outer)}},
            true};
}

Paint Paint::conic_gradient(Point2 center, GradientColors colors) {
    return {PaintFlavor{PaintFlavor::ConicGradient{center, std::move(colors)}}, true};
}

}  // namespace vellum::paint
