/*
 * Draws the local party lobby as a row of seat cards with a status line and control hints beneath.
 * lobby walks positions 0 to MAX_SLOTS - 1. Positions covered by the lobby's slot list get a card
 * showing the chosen fighter, the seat label and ready state, plus the input device for humans.
 * The remaining positions get a pulsing join prompt. Seat labels, device labels and the
 * instruction line come from small public helpers that only read lobby state, and game.clock
 * drives both the figure animation and the pulse.
 */
#include "zorv_vector/ui/lobby.hpp"

#include <array>
#include <cmath>

#include "draw.hpp"
#include "scalars/text.hpp"
#include "zorv_core/roster.hpp"
#include "zorv_vector/ui/pages.hpp"
#include "zorv_vector/ui/roster.hpp"
#include "zorv_vector/ui/widgets.hpp"

namespace zorv_vector::ui::lobby {

namespace {

using widgets::Color;
using widgets::Hint;
using widgets::HintKey;
using zorv_core::lobby::LobbySlot;

// Five entries, indexed by a human slot's device number through device_label.
inline constexpr std::array<std::string_view, 5> DEVICE_LABELS{"Keyboard WASD / Pad 1", "Pad 2", "Pad 3", "Pad 4",
                                                               "Keyboard Arrows"};

inline constexpr Hint LOBBY_HINTS[] = {
    {HintKey::Sideways, "Pick"}, {HintKey::Confirm, "Ready / Start"}, {HintKey::Back, "Leave"}};

// Card for the occupied seat a, with its left edge at x.
void taken_seat(vellum::GlCanvas& canvas, const text::Fonts& fonts, const game::Game& game, const LobbySlot& slot,
                std::size_t a, float x) {
    widgets::card(canvas, {x, 130.0f, 270.0f, 380.0f}, widgets::seat_color(a));
    // The stored kind wraps modulo KIND_COUNT, so any kind number picks a roster entry: kind
    // KIND_COUNT + 1 shows the same fighter as kind 1.
    const auto kind = zorv_core::roster::ALL_KINDS[slot.kind % zorv_core::roster::KIND_COUNT];
    {
        // The scissor sits 6 px inside the card so the figure cannot spill over its border; the
        // Saved scope restores the canvas before the text is drawn.
        draw::Saved clip(canvas);
        canvas.scissor(x + 6.0f, 136.0f, 258.0f, 368.0f);
        // Adding the seat index to the clock offsets each seat's animation phase, so the figures
        // do not move in lockstep.
        roster::figure(canvas, kind, {x + 135.0f, 301.6f}, 2.4f, static_cast<float>(a) + game.clock);
    }
    draw::say(canvas, fonts, seat_label(slot, a), {x + 18.0f, 162.0f}, widgets::WHITE, 30.0f, 0, draw::LEFT);
    draw::say(canvas, fonts, scalars::text::to_ascii_upper(zorv_core::roster::name(kind)), {x + 135.0f, 448.0f},
              widgets::WHITE, 26.0f, 0, draw::CENTRE);
    if (slot.ready) {
        draw::say(canvas, fonts, "READY!", {x + 135.0f, 478.0f}, widgets::HIGHLIGHT_GOLD, 20.0f, 1, draw::CENTRE);
    } else {
        draw::say(canvas, fonts, "Choosing...", {x + 135.0f, 478.0f}, widgets::WHITE, 20.0f, 1, draw::CENTRE);
    }
    // Only human slots have an input device to show; CPU slots leave the top-right corner empty.
    if (slot.control.is_human()) {
        draw::say(canvas, fonts, device_label(slot.control.device), {x + 254.0f, 158.0f}, widgets::WHITE, 14.0f, 1,
                  draw::RIGHT);
    }
}

void empty_seat(vellum::GlCanvas& canvas, const text::Fonts& fonts, float clock, float x) {
    widgets::card(canvas, {x, 130.0f, 270.0f, 380.0f}, Color::rgba(40, 42, 64, 200));
    Color pulse = widgets::WHITE;
    // 0.5 * sin + 0.5 lies in 0..1, so alpha swings between 140 and 240 with a period of 2π/3,
    // about 2.1 seconds.
    pulse.a = render::byte_alpha(140.0f + 100.0f * (0.5f * std::sin(3.0f * clock) + 0.5f));
    draw::say(canvas, fonts, "Press any key", {x + 141.0f, 301.0f}, pulse, 22.0f, 1, draw::CENTRE);
    draw::say(canvas, fonts, "to join", {x + 141.0f, 331.0f}, widgets::WHITE, 18.0f, 1, draw::CENTRE);
}

}  // namespace

std::string_view device_label(std::size_t device) { return draw::pick(DEVICE_LABELS, device, "input device"); }

std::string seat_label(const LobbySlot& slot, std::size_t seat) {
    // Human seats are numbered from 1, so seat 0 shows "P1".
    if (slot.control.is_human()) return std::string("P").append(std::to_string(seat + 1));
    // A CPU with a host shows the host seat, also counted from 1: host 2 gives "CPU (P3)".
    if (slot.host) return std::string("CPU (P").append(std::to_string(*slot.host + 1)).append(")");
    return std::string("CPU");
}

// Checked in priority order. A startable lobby overrides the controls help, and the join prompt
// appears only when no slot is taken.
std::string_view instructions(const zorv_core::lobby::Lobby& lobby) {
    if (lobby.can_start()) return "Everybody is ready - any player: Confirm to start";
    if (!lobby.slots.empty()) {
        return "Move to pick, Confirm = ready, Special / L = add CPU, Defend / R = remove CPU, Dash / West = your "
               "seat to CPU, Back = leave";
    }
    return "Press any key on a keyboard seat or pad to join";
}

void lobby(vellum::GlCanvas& canvas, const game::Game& game, const text::Fonts& fonts) {
    const auto& app = game.app;
    const auto& seats = app.lobby.slots;
    widgets::dim(canvas, 60);
    widgets::heading(canvas, fonts, "LOCAL PARTY");
    for (std::size_t a = 0; a < zorv_core::lobby::MAX_SLOTS; ++a) {
        // Cards are 270 px wide on a 290 px pitch starting at 70, so seats sit at x = 70, 360, 650
        // and so on, with 20 px gaps between them.
        const float x = 70.0f + 290.0f * static_cast<float>(a);
        // Slots fill from the front of the list, so position a is taken exactly when a is below
        // the slot count.
        if (a < seats.size()) {
            taken_seat(canvas, fonts, game, seats[a], a, x);
        } else {
            empty_seat(canvas, fonts, game.clock, x);
        }
    }
    widgets::backed_line(canvas, fonts, draw::style(widgets::WHITE, 18.0f, 1, draw::CENTRE), {640.0f, 560.0f},
                         instructions(app.lobby), {900.0f, 40.0f}, 20.0f, 150);
    pages::hints(canvas, app, fonts, LOBBY_HINTS);
}

}  // namespace zorv_vector::ui::lobby
