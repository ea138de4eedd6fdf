#include "portrait.hpp"

#include <cmath>

#include "draw.hpp"
#include "zorv_core/roster.hpp"

namespace zorv_vector::ui {

// A stand-in figure until the code-drawn fighters are in: a body and a head
// in the kind's accent colour with the ink outline, breathing with time.
void draw_portrait(vellum::GlCanvas& canvas, zorv_core::roster::CharacterKind kind, float facing, float time) {
    const auto accent = zorv_core::roster::row(kind).accent;
    const render::Color body = render::Color::rgb(accent.r, accent.g, accent.b);
    const render::Color ink = render::Color::rgb(20, 16, 28);
    const float breath = 0.8f * std::sin(2.4f * time);
    draw::Saved saved(canvas);
    canvas.scale(facing, 1.0f);
    render::fill_ellipse(canvas, {0.0f, 6.0f}, {19.0f, 33.0f + breath}, ink);
    render::fill_ellipse(canvas, {0.0f, 6.0f}, {16.4f, 30.4f + breath}, body);
    render::fill_circle(canvas, {4.0f, -20.0f - breath}, 15.0f, ink);
    render::fill_circle(canvas, {4.0f, -20.0f - breath}, 12.4f, render::Color::rgb(250, 226, 196));
    render::fill_circle(canvas, {9.0f, -22.0f - breath}, 2.4f, ink);
}

}  // namespace zorv_vector::ui
