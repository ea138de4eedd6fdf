#pragma once

#include <array>
#include <bit>
#include <compare>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "vellum/color.hpp"
#include "vellum/image.hpp"
#include "vellum/text/font_id.hpp"

namespace vellum::paint {

struct Point2 {
    float x = 0.0f;
    float y = 0.0f;
    friend bool operator==(const Point2&, const Point2&) = default;
};

struct GradientStop {
    float offset = 0.0f;
    color::Color color;

    // By offset, then by colour, all in the float total order.
    friend std::strong_ordering operator<=>(const GradientStop& x, const GradientStop& y) {
        if (auto c = color::total_compare(x.offset, y.offset); c != 0) return c;
        return x.color <=> y.color;
    }
    friend bool operator==(const GradientStop& x, const GradientStop& y) { return (x <=> y) == 0; }
};

// A gradient of several stops. The stop list is shared by every copy of the
// paint (copying never copies the stops). Ordered and compared bit for bit, so
// it can key the gradient image cache.
struct MultiStopGradient {
    std::shared_ptr<const std::vector<GradientStop>> stops;
    float alpha = 1.0f;

    std::span<const GradientStop> stop_list() const {
        return stops ? std::span<const GradientStop>(*stops) : std::span<const GradientStop>();
    }

    friend std::strong_ordering operator<=>(const MultiStopGradient& x, const MultiStopGradient& y) {
        const auto a = x.stop_list();
        const auto b = y.stop_list();
        const std::size_t n = a.size() < b.size() ? a.size() : b.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (auto c = a[i] <=> b[i]; c != 0) return c;
        }
        if (auto c = a.size() <=> b.size(); c != 0) return c;
        return color::total_compare(x.alpha, y.alpha);
    }
    friend bool operator==(const MultiStopGradient& x, const MultiStopGradient& y) { return (x <=> y) == 0; }
};

struct GradientColors {
    struct TwoStop {
        color::Color start_color;
        color::Color end_color;
    };
    using MultiStop = MultiStopGradient;

    std::variant<TwoStop, MultiStop> value;

    static GradientColors two_stop(color::Color start, color::Color end) { return {TwoStop{start, end}}; }
    // The pairs in the given order, unchanged (no sorting, no clamping), alpha 1.
    static GradientColors from_stops(std::span<const std::pair<float, color::Color>> pairs);
    static GradientColors from_stops(std::initializer_list<std::pair<float, color::Color>> pairs) {
        return from_stops(std::span<const std::pair<float, color::Color>>(pairs.begin(), pairs.size()));
    }

    const TwoStop* two() const { return std::get_if<TwoStop>(&value); }
    const MultiStop* multi() const { return std::get_if<MultiStop>(&value); }
};

struct PaintFlavor {
    struct Color {
        vellum::color::Color color;
    };
    struct Image {
        image::ImageId id;
        Point2 origin;       // user-space point of texture coordinate (0, 0)
        Point2 size;         // drawn size of one repetition
        float angle = 0.0f;  // radians about origin
        vellum::color::Color tint;
    };
    struct LinearGradient {
        Point2 start;
        Point2 end;
        GradientColors colors;
    };
    struct BoxGradient {
        float x = 0.0f;
        float y = 0.0f;
        float width = 0.0f;
        float height = 0.0f;
        float radius = 0.0f;
        float feather = 0.0f;
        GradientColors colors;
    };
    struct RadialGradient {
        Point2 center;
        float in_radius = 0.0f;
        float out_radius = 0.0f;
        GradientColors colors;
    };
    struct ConicGradient {
        Point2 center;
        GradientColors colors;
    };

    std::variant<Color, Image, LinearGradient, BoxGradient, RadialGradient, ConicGradient> value;

    // The gradient colours of the four gradient kinds; none for colour and image.
    const GradientColors* gradient_colors() const;
    GradientColors* gradient_colors();
    // The shared stops of a multi-stop gradient; none otherwise.
    const MultiStopGradient* multi_stop() const;

    // Multiplies the opacity by `alpha`: the colour's alpha, the image tint's
    // alpha, both end colours' alphas, or a multi-stop gradient's own alpha
    // (its stops stay untouched).
    void multiply_alpha(float alpha);
};

struct Paint {
    PaintFlavor flavor;
    bool anti_alias = true;

    static Paint color(color::Color c) { return {PaintFlavor{PaintFlavor::Color{c}}, true}; }
    static Paint with_flavor(PaintFlavor flavor) { return {std::move(flavor), true}; }
    // An image pattern tinted (1, 1, 1, alpha).
    static Paint image(image::ImageId id, Point2 origin, Point2 size, float angle, float alpha);
    // An image pattern with a full tint colour.
    static Paint image_tint(image::ImageId id, Point2 origin, Point2 size, float angle, color::Color tint);
    static Paint linear_gradient(Point2 start, Point2 end, color::Color start_color, color::Color end_color);
    static Paint linear_gradient_stops(Point2 start, Point2 end,
                                       std::span<const std::pair<float, color::Color>> stops);
    static Paint radial_gradient(Point2 center, float in_radius, float out_radius, color::Color inner,
                                 color::Color outer);
    static Paint radial_gradient_stops(Point2 center, float in_radius, float out_radius,
                                       std::span<const std::pair<float, color::Color>> stops);
    static Paint box_gradient(float x, float y, float width, float height, float radius, float feather,
                              color::Color inner, color::Color outer);
    static Paint conic_gradient(Point2 center, GradientColors colors);

    // A solid colour from now on; anti_alias stays as it was.
    void set_color(color::Color c) { flavor.value = PaintFlavor::Color{c}; }
};

// A variation-axis tag as a number: the four tag bytes read big-endian.
constexpr std::uint32_t axis_tag(std::string_view four) {
    std::uint32_t t = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        t = (t << 8) | (i < four.size() ? static_cast<std::uint8_t>(four[i]) : std::uint8_t{' '});
    }
    return t;
}

// Up to four variation-axis settings, in the order they were set; a tag
// occurs at most once.
class FontVariations {
public:
    static constexpr std::size_t MAX_AXES = 4;

    struct Entry {
        std::uint32_t tag = 0;
        float value = 0.0f;
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    std::span<const Entry> iter() const { return {entries_.data(), count_}; }
    std::size_t len() const { return count_; }
    bool empty() const { return count_ == 0; }

    std::optional<float> get(std::uint32_t tag) const;
    // Replaces the tag's value, or appends it; a fifth axis is a broken
    // invariant that stops the program.
    void set(std::uint32_t tag, float value);
    // Removes the tag if present; the last entry takes its place.
    void remove(std::uint32_t tag);

    // SipHash-1-3 (keys 0) over the entries sorted by tag, each as its tag
    // and its value's bits (4 bytes little-endian each). Independent of the
    // order the entries were set in.
    std::uint64_t hash() const;

    friend bool operator==(const FontVariations& x, const FontVariations& y) {
        if (x.count_ != y.count_) return false;
        for (std::size_t i = 0; i < x.count_; ++i) {
            if (x.entries_[i].tag != y.entries_[i].tag ||
                std::bit_cast<std::uint32_t>(x.entries_[i].value) != std::bit_cast<std::uint32_t>(y.entries_[i].value)) {
                return false;
            }
        }
        return true;
    }

private:
    std::array<Entry, MAX_AXES> entries_{};
    std::uint8_t count_ = 0;
};

// The vertical meaning of a text's y coordinate.
enum class Baseline : std::uint8_t { Top = 0, Middle = 1, Alphabetic = 2, Bottom = 3 };

// The horizontal meaning of a text's x coordinate; any value other than Left
// and Center behaves as Right.
enum class Align : std::uint8_t { Left = 0, Center = 1, Right = 2 };

// Everything a text call needs besides the text and its position.
struct TextSettings {
    static constexpr std::size_t MAX_FONTS = 8;

    // The fallback list in order of preference; an empty entry ends it.
    std::array<std::optional<text::FontId>, MAX_FONTS> font_ids{};
    float font_size = 16.0f;
    // Added after every glyph's advance.
    float letter_spacing = 0.0f;
    FontVariations font_variations;
    Baseline text_baseline = Baseline::Alphabetic;
    Align text_align = Align::Left;

    // The first eight fonts fill the list in order; the rest default.
    static TextSettings make(std::span<const text::FontId> fonts, float size);
    static TextSettings make(std::initializer_list<text::FontId> fonts, float size) {
        return make(std::span<const text::FontId>(fonts.begin(), fonts.size()), size);
    }

    std::optional<float> font_slant() const;
    // Absent without an "ital" entry; true when it is at least 0.5.
    std::optional<bool> font_italic() const;
    std::optional<float> font_weight() const;
    std::optional<float> font_variation(std::uint32_t tag) const;

    void set_font_slant(float value);
    // true: ital 1, slnt -12; false: ital 0, slnt 0.
    void set_font_italic(bool italic);
    void set_font_weight(float value);
    void set_font_variation(std::uint32_t tag, float value);

    TextSettings with_font_slant(float value) const;
    TextSettings with_font_italic(bool italic) const;
    TextSettings with_font_weight(float value) const;
    TextSettings with_font_variation(std::uint32_t tag, float value) const;

    void clear_font_slant();
    void clear_font_weight();
    void clear_font_variation(std::uint32_t tag);
    // Removes "ital", then "slnt".
    void clear_font_italic();
};

}  // namespace vellum::paint
