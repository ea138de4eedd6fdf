/*
 * Turns the polled keys into per-seat inputs and intents and runs the frame's outer order.
 * begin_frame gathers input from one device source, advances the fade and the timers, then either
 * updates the menu screen or tells the caller whether the match may step. end_frame closes every
 * seat's input step and drives the audio, so it must come after the match step of the same frame.
 * Seat 0 also carries the global mute and map toggles.
 */
#include "zorv_core/app.hpp"

#include <algorithm>
#include <utility>

#include "scalars/math.hpp"

namespace zorv_core::app {

using input::KeyAction;

// Axis is Right minus Left, so both held gives 0. Attack counts only without Special held, since
// Attack with Special is the attack_special combination; special_down needs the Special press with
// Down held and Attack not held.
intent::Intent intent_of(const intent::Input& in) {
  const auto held = [&](KeyAction a) { return in.held.get(a); };
  const auto pressed = [&](KeyAction a) { return in.edge(a); };
  intent::Intent i;
  i.axis = static_cast<float>(static_cast<int>(held(KeyAction::Right)) - static_cast<int>(held(KeyAction::Left)));
  i.up = held(KeyAction::Up);
  i.down = held(KeyAction::Down);
  i.jump = pressed(KeyAction::Jump);
  i.jump_held = held(KeyAction::Jump);
  i.attack = pressed(KeyAction::Attack) && !held(KeyAction::Special);
  i.special_down = pressed(KeyAction::Special) && held(KeyAction::Down) && !held(KeyAction::Attack);
  i.attack_special = held(KeyAction::Attack) && held(KeyAction::Special);
  i.defend = held(KeyAction::Defend);
  i.dash = pressed(KeyAction::Dash);
  i.slide = held(KeyAction::Slide);
  i.pursue = pressed(KeyAction::Pursue);
  i.flip = pressed(KeyAction::Flip);
  i.attack_down = pressed(KeyAction::Attack) && held(KeyAction::Down) && !held(KeyAction::Special);
  i.any_strike = rush_press(in);
  return i;
}

// True only in the step Attack becomes held while Special is already held; it reads the raw held
// and previous masks rather than edge().
bool tries_super_cut(const intent::Input& in) { return in.held.special && in.held.attack && !in.previous.attack; }

bool rush_press(const intent::Input& in) { return in.edge(KeyAction::Attack) || in.edge(KeyAction::Jump); }

App::App(save::Store s, audio::Audio a)
    : hardware(input::Hardware::keyboard_only()), audio(std::move(a)), store(std::move(s)) {
  save = store.load();
  audio.set_volumes(save.settings.master_gain(), save.settings.music_gain(), save.settings.effects_gain());
  // The boot sequence is skipped only for a save that has booted before and has the intro turned
  // off.
  phase = save.booted && !save.settings.show_intro ? Phase::Title : Phase::Boot;
  if (save.settings.fullscreen) fullscreen_request = true;
}

App App::silent() { return App(save::Store{}, audio::Audio::silent()); }

void App::enable_gamepads() { hardware = input::Hardware::with_gamepads(); }

void App::set_devices(std::unique_ptr<input::Devices> replacement) { devices = std::move(replacement); }

void App::handle_key(control_scheme::key::Key key, bool down) { hardware.handle_key(key, down); }

void App::release_keys() {
  hardware.release_all();
  // Forced keys on seat 0 would otherwise outlive the released hardware keys.
  inputs[0].forced = intent::Keys{};
}

namespace {

bool is_match_phase(Phase p) {
  return p == Phase::Intro || p == Phase::Fighting || p == Phase::Rush || p == Phase::Paused ||
         p == Phase::Knockout;
}

// Phases whose input is read with the menu layouts and direction repeat.
bool reads_menu_input(Phase p) {
  switch (p) {
    case Phase::Tutorial:
    case Phase::Intro:
    case Phase::Fighting:
    case Phase::Rush:
    case Phase::Knockout: return false;
    default: return true;
  }
}

}  // namespace

void App::gather_input(float dt) {
  step = dt;
  hardware.pump();

  const bool party_has_human = !party.watched();
  // Party polling runs only in LocalParty mode, in the lobby or during a match phase with at least
  // one human.
  poller.party = mode == Mode::LocalParty &&
                 (phase == Phase::Lobby || (party_has_human && is_match_phase(phase)));

  const bool in_menu = reads_menu_input(phase);
  // A scripted source wins over replacement devices, which win over the hardware.
  const input::Devices& source = scripted ? static_cast<const input::Devices&>(*scripted)
                                 : devices ? *devices
                                           : static_cast<const input::Devices&>(hardware);
  last_poll = poller.poll(source, in_menu, dt);

  for (std::size_t seat = 0; seat < input::SEAT_COUNT; ++seat) inputs[seat].fill(seat, last_poll.masks[seat]);

  if (inputs[0].edge(KeyAction::Mute)) audio.toggle_mute();
  if (inputs[0].edge(KeyAction::Map)) show_map = !show_map;
}

void App::advance_timers(float dt) {
  screen_time += dt;
  // Flash and shake fall linearly and stop at 0.
  flash = scalars::max(flash - FLASH_DECAY * dt, 0.0f);
  shake = scalars::max(shake - shake_decay * dt, 0.0f);
  if (menu.press) {
    menu.press->time -= dt;
    if (menu.press->time <= 0.0f) menu.press.reset();
  }
  if (talk) talk->time += dt;
  phase_time += dt;
}

intent::MenuInput App::menu_input() const {
  auto in = inputs[0].menu();
  in.any = in.any || pointer_clicked;
  return in;
}

// Order matters: input first so the fade and screens see this frame's presses. While a fade runs
// neither the screen nor the match steps; in Fighting a back press pauses and also skips this
// frame's match step.
FrameStart App::begin_frame(float dt) {
  gather_input(dt);
  FrameStart out;
  out.set_up = update_transition(dt);
  advance_timers(dt);
  const auto input = menu_input();
  if (transition) {
    out.no_match_step = true;
    return out;
  }
  switch (phase) {
    case Phase::Intro:
    case Phase::Rush:
    case Phase::Knockout: out.no_match_step = false; break;
    case Phase::Fighting: out.no_match_step = pause_requested(input); break;
    default:
      update_screen(input);
      out.no_match_step = true;
      break;
  }
  return out;
}

bool App::pause_requested(const intent::MenuInput& input) {
  if (!input.back || transition || phase != Phase::Fighting) return false;
  switch_to(Phase::Paused);
  sound(SOUND_BACK);
  return true;
}

void App::end_frame(const SoundView& view) {
  for (auto& in : inputs) in.end_step();
  drive_audio(view);
}

lobby::Control App::control_of(std::size_t seat) const {
  if (mode == Mode::LocalParty) {
    return seat < party.entries.size() ? party.entries[seat].control : lobby::Control::cpu();
  }
  return seat == 0 ? lobby::Control::human(0) : lobby::Control::cpu();
}

const intent::Input& App::seat_input(std::size_t device) const {
  if (device == 0) return inputs[0];
  // Devices from 1 up map to seats 1 to 4, clamped: device 7 gives min(6, 3) + 1 = 4.
  return inputs[std::min<std::size_t>(device - 1, 3) + 1];
}

intent::Intent App::seat_intent(std::size_t device) const { return intent_of(seat_input(device)); }

// A spectated match gives the player an empty intent.
intent::Intent App::player_intent() const { return spectating() ? intent::Intent{} : seat_intent(0); }

void App::sound(std::uint8_t id) { audio.emit(id, 0.0f, 1.0f); }

}  // namespace zorv_core::app
