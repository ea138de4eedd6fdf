/*
 * Turns Key values into stable text names and maps SDL scancodes onto Key. name indexes a table of
 * names by the enumerator's numeric value. from is a plain switch from SDL scancode to Key, in
 * which several scancodes share one Key and anything unlisted becomes Key::Unknown. Some names in
 * the table, such as Fn, Meta, Hyper and F25 to F35, have no scancode mapped to them, so from
 * never returns those keys.
 */
#include "control_scheme/key.hpp"

#include <SDL_scancode.h>

#include <array>

namespace control_scheme::key {

namespace {

// Entries must be listed in exactly the order of the Key enumerators, because name reads the entry
// whose position equals the key's numeric value; inserting a name in the wrong place shifts every
// later name onto the wrong key.
constexpr std::array<std::string_view, KEY_COUNT> NAMES = {
    "Unknown", "Backquote", "Backslash", "BracketLeft", "BracketRight", "Comma",
    "Digit0", "Digit1", "Digit2", "Digit3", "Digit4", "Digit5",
    "Digit6", "Digit7", "Digit8", "Digit9", "Equal", "IntlBackslash",
    "IntlRo", "IntlYen", "KeyA", "KeyB", "KeyC", "KeyD",
    "KeyE", "KeyF", "KeyG", "KeyH", "KeyI", "KeyJ",
    "KeyK", "KeyL", "KeyM", "KeyN", "KeyO", "KeyP",
    "KeyQ", "KeyR", "KeyS", "KeyT", "KeyU", "KeyV",
    "KeyW", "KeyX", "KeyY", "KeyZ", "Minus", "Period",
    "Quote", "Semicolon", "Slash", "AltLeft", "AltRight", "Backspace",
    "CapsLock", "ContextMenu", "ControlLeft", "ControlRight", "Enter", "SuperLeft",
    "SuperRight", "ShiftLeft", "ShiftRight", "Space", "Tab", "Convert",
    "KanaMode", "Lang1", "Lang2", "Lang3", "Lang4", "Lang5",
    "NonConvert", "Delete", "End", "Help", "Home", "Insert",
    "PageDown", "PageUp", "ArrowDown", "ArrowLeft", "ArrowRight", "ArrowUp",
    "NumLock", "Numpad0", "Numpad1", "Numpad2", "Numpad3", "Numpad4",
    "Numpad5", "Numpad6", "Numpad7", "Numpad8", "Numpad9", "NumpadAdd",
    "NumpadBackspace", "NumpadClear", "NumpadClearEntry", "NumpadComma", "NumpadDecimal", "NumpadDivide",
    "NumpadEnter", "NumpadEqual", "NumpadHash", "NumpadMemoryAdd", "NumpadMemoryClear", "NumpadMemoryRecall",
    "NumpadMemoryStore", "NumpadMemorySubtract", "NumpadMultiply", "NumpadParenLeft", "NumpadParenRight", "NumpadStar",
    "NumpadSubtract", "Escape", "Fn", "FnLock", "PrintScreen", "ScrollLock",
    "Pause", "BrowserBack", "BrowserFavorites", "BrowserForward", "BrowserHome", "BrowserRefresh",
    "BrowserSearch", "BrowserStop", "Eject", "LaunchApp1", "LaunchApp2", "LaunchMail",
    "MediaPlayPause", "MediaSelect", "MediaStop", "MediaTrackNext", "MediaTrackPrevious", "Power",
    "Sleep", "AudioVolumeDown", "AudioVolumeMute", "AudioVolumeUp", "WakeUp", "Meta",
    "Hyper", "Turbo", "Abort", "Resume", "Suspend", "Again",
    "Copy", "Cut", "Find", "Open", "Paste", "Props",
    "Select", "Undo", "Hiragana", "Katakana", "F1", "F2",
    "F3", "F4", "F5", "F6", "F7", "F8",
    "F9", "F10", "F11", "F12", "F13", "F14",
    "F15", "F16", "F17", "F18", "F19", "F20",
    "F21", "F22", "F23", "F24", "F25", "F26",
    "F27", "F28", "F29", "F30", "F31", "F32",
    "F33", "F34", "F35",
};
// Checks at compile time that F35 is the last enumerator and that the table is sized for the whole
// enum. It can't catch two names swapped in the middle, and it fails to compile if a key is added
// after F35 without KEY_COUNT being updated.
static_assert(static_cast<std::size_t>(Key::F35) + 1 == KEY_COUNT);

}  // namespace

// A value outside the table, for example one cast from the integer 10000, gets the first entry,
// "Unknown", instead of reading past the array.
std::string_view name(Key key) {
  const auto index = static_cast<std::size_t>(key);
  return index < NAMES.size() ? NAMES[index] : NAMES[0];
}

// Takes a plain int rather than SDL_Scancode, so any integer is accepted, and a value that matches
// no case comes back as Key::Unknown.
Key from(int sdl_scancode) {
  switch (sdl_scancode) {
    // Letters map by their place on the keyboard, since scancodes name physical keys and not the
    // characters the layout prints.
    case SDL_SCANCODE_A: return Key::KeyA;
    case SDL_SCANCODE_B: return Key::KeyB;
    case SDL_SCANCODE_C: return Key::KeyC;
    case SDL_SCANCODE_D: return Key::KeyD;
    case SDL_SCANCODE_E: return Key::KeyE;
    case SDL_SCANCODE_F: return Key::KeyF;
    case SDL_SCANCODE_G: return Key::KeyG;
    case SDL_SCANCODE_H: return Key::KeyH;
    case SDL_SCANCODE_I: return Key::KeyI;
    case SDL_SCANCODE_J: return Key::KeyJ;
    case SDL_SCANCODE_K: return Key::KeyK;
    case SDL_SCANCODE_L: return Key::KeyL;
    case SDL_SCANCODE_M: return Key::KeyM;
    case SDL_SCANCODE_N: return Key::KeyN;
    case SDL_SCANCODE_O: return Key::KeyO;
    case SDL_SCANCODE_P: return Key::KeyP;
    case SDL_SCANCODE_Q: return Key::KeyQ;
    case SDL_SCANCODE_R: return Key::KeyR;
    case SDL_SCANCODE_S: return Key::KeyS;
    case SDL_SCANCODE_T: return Key::KeyT;
    case SDL_SCANCODE_U: return Key::KeyU;
    case SDL_SCANCODE_V: return Key::KeyV;
    case SDL_SCANCODE_W: return Key::KeyW;
    case SDL_SCANCODE_X: return Key::KeyX;
    case SDL_SCANCODE_Y: return Key::KeyY;
    case SDL_SCANCODE_Z: return Key::KeyZ;
    // SDL lists the number row from 1 to 9 and then 0, while the Key table starts with Digit0, so
    // each digit is mapped by name and not by offset.
    case SDL_SCANCODE_1: return Key::Digit1;
    case SDL_SCANCODE_2: return Key::Digit2;
    case SDL_SCANCODE_3: return Key::Digit3;
    case SDL_SCANCODE_4: return Key::Digit4;
    case SDL_SCANCODE_5: return Key::Digit5;
    case SDL_SCANCODE_6: return Key::Digit6;
    case SDL_SCANCODE_7: return Key::Digit7;
    case SDL_SCANCODE_8: return Key::Digit8;
    case SDL_SCANCODE_9: return Key::Digit9;
    case SDL_SCANCODE_0: return Key::Digit0;
    case SDL_SCANCODE_RETURN: return Key::Enter;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_MINUS: return Key::Minus;
    case SDL_SCANCODE_EQUALS: return Key::Equal;
    case SDL_SCANCODE_LEFTBRACKET: return Key::BracketLeft;
    case SDL_SCANCODE_RIGHTBRACKET: return Key::BracketRight;
    case SDL_SCANCODE_BACKSLASH: return Key::Backslash;
    // The non-US hash key shares Key::Backslash with SDL_SCANCODE_BACKSLASH, so a name can't tell
    // the two keys apart.
    case SDL_SCANCODE_NONUSHASH: return Key::Backslash;
    case SDL_SCANCODE_SEMICOLON: return Key::Semicolon;
    case SDL_SCANCODE_APOSTROPHE: return Key::Quote;
    case SDL_SCANCODE_GRAVE: return Key::Backquote;
    case SDL_SCANCODE_COMMA: return Key::Comma;
    case SDL_SCANCODE_PERIOD: return Key::Period;
    case SDL_SCANCODE_SLASH: return Key::Slash;
    case SDL_SCANCODE_CAPSLOCK: return Key::CapsLock;
    // Only F1 to F24 are mapped.
    case SDL_SCANCODE_F1: return Key::F1;
    case SDL_SCANCODE_F2: return Key::F2;
    case SDL_SCANCODE_F3: return Key::F3;
    case SDL_SCANCODE_F4: return Key::F4;
    case SDL_SCANCODE_F5: return Key::F5;
    case SDL_SCANCODE_F6: return Key::F6;
    case SDL_SCANCODE_F7: return Key::F7;
    case SDL_SCANCODE_F8: return Key::F8;
    case SDL_SCANCODE_F9: return Key::F9;
    case SDL_SCANCODE_F10: return Key::F10;
    case SDL_SCANCODE_F11: return Key::F11;
    case SDL_SCANCODE_F12: return Key::F12;
    case SDL_SCANCODE_F13: return Key::F13;
    case SDL_SCANCODE_F14: return Key::F14;
    case SDL_SCANCODE_F15: return Key::F15;
    case SDL_SCANCODE_F16: return Key::F16;
    case SDL_SCANCODE_F17: return Key::F17;
    case SDL_SCANCODE_F18: return Key::F18;
    case SDL_SCANCODE_F19: return Key::F19;
    case SDL_SCANCODE_F20: return Key::F20;
    case SDL_SCANCODE_F21: return Key::F21;
    case SDL_SCANCODE_F22: return Key::F22;
    case SDL_SCANCODE_F23: return Key::F23;
    case SDL_SCANCODE_F24: return Key::F24;
    case SDL_SCANCODE_PRINTSCREEN: return Key::PrintScreen;
    case SDL_SCANCODE_SCROLLLOCK: return Key::ScrollLock;
    case SDL_SCANCODE_PAUSE: return Key::Pause;
    case SDL_SCANCODE_INSERT: return Key::Insert;
    case SDL_SCANCODE_HOME: return Key::Home;
    case SDL_SCANCODE_PAGEUP: return Key::PageUp;
    case SDL_SCANCODE_DELETE: return Key::Delete;
    case SDL_SCANCODE_END: return Key::End;
    case SDL_SCANCODE_PAGEDOWN: return Key::PageDown;
    case SDL_SCANCODE_RIGHT: return Key::ArrowRight;
    case SDL_SCANCODE_LEFT: return Key::ArrowLeft;
    case SDL_SCANCODE_DOWN: return Key::ArrowDown;
    case SDL_SCANCODE_UP: return Key::ArrowUp;
    case SDL_SCANCODE_NUMLOCKCLEAR: return Key::NumLock;
    case SDL_SCANCODE_KP_DIVIDE: return Key::NumpadDivide;
    case SDL_SCANCODE_KP_MULTIPLY: return Key::NumpadMultiply;
    case SDL_SCANCODE_KP_MINUS: return Key::NumpadSubtract;
    case SDL_SCANCODE_KP_PLUS: return Key::NumpadAdd;
    case SDL_SCANCODE_KP_ENTER: return Key::NumpadEnter;
    case SDL_SCANCODE_KP_1: return Key::Numpad1;
    case SDL_SCANCODE_KP_2: return Key::Numpad2;
    case SDL_SCANCODE_KP_3: return Key::Numpad3;
    case SDL_SCANCODE_KP_4: return Key::Numpad4;
    case SDL_SCANCODE_KP_5: return Key::Numpad5;
    case SDL_SCANCODE_KP_6: return Key::Numpad6;
    case SDL_SCANCODE_KP_7: return Key::Numpad7;
    case SDL_SCANCODE_KP_8: return Key::Numpad8;
    case SDL_SCANCODE_KP_9: return Key::Numpad9;
    case SDL_SCANCODE_KP_0: return Key::Numpad0;
    // SDL_SCANCODE_KP_DECIMAL further down gives the same Key, so both keypad scancodes come out
    // as NumpadDecimal.
    case SDL_SCANCODE_KP_PERIOD: return Key::NumpadDecimal;
    case SDL_SCANCODE_NONUSBACKSLASH: return Key::IntlBackslash;
    case SDL_SCANCODE_APPLICATION: return Key::ContextMenu;
    case SDL_SCANCODE_POWER: return Key::Power;
    case SDL_SCANCODE_KP_EQUALS: return Key::NumpadEqual;
    case SDL_SCANCODE_HELP: return Key::Help;
    case SDL_SCANCODE_SELECT: return Key::Select;
    case SDL_SCANCODE_AGAIN: return Key::Again;
    case SDL_SCANCODE_UNDO: return Key::Undo;
    case SDL_SCANCODE_CUT: return Key::Cut;
    case SDL_SCANCODE_COPY: return Key::Copy;
    case SDL_SCANCODE_PASTE: return Key::Paste;
    case SDL_SCANCODE_FIND: return Key::Find;
    // SDL_SCANCODE_AUDIOMUTE below also yields AudioVolumeMute, so both mute scancodes share one
    // key.
    case SDL_SCANCODE_MUTE: return Key::AudioVolumeMute;
    case SDL_SCANCODE_VOLUMEUP: return Key::AudioVolumeUp;
    case SDL_SCANCODE_VOLUMEDOWN: return Key::AudioVolumeDown;
    case SDL_SCANCODE_KP_COMMA: return Key::NumpadComma;
    // Most of the INTERNATIONAL scancodes map to named Intl or conversion keys rather than
    // numbered ones; INTERNATIONAL6 and above fall to the default.
    case SDL_SCANCODE_INTERNATIONAL1: return Key::IntlRo;
    case SDL_SCANCODE_INTERNATIONAL2: return Key::KanaMode;
    case SDL_SCANCODE_INTERNATIONAL3: return Key::IntlYen;
    case SDL_SCANCODE_INTERNATIONAL4: return Key::Convert;
    case SDL_SCANCODE_INTERNATIONAL5: return Key::NonConvert;
    case SDL_SCANCODE_LANG1: return Key::Lang1;
    case SDL_SCANCODE_LANG2: return Key::Lang2;
    case SDL_SCANCODE_LANG3: return Key::Lang3;
    case SDL_SCANCODE_LANG4: return Key::Lang4;
    case SDL_SCANCODE_LANG5: return Key::Lang5;
    case SDL_SCANCODE_KP_LEFTPAREN: return Key::NumpadParenLeft;
    case SDL_SCANCODE_KP_RIGHTPAREN: return Key::NumpadParenRight;
    case SDL_SCANCODE_KP_BACKSPACE: return Key::NumpadBackspace;
    case SDL_SCANCODE_KP_HASH: return Key::NumpadHash;
    case SDL_SCANCODE_KP_MEMSTORE: return Key::NumpadMemoryStore;
    case SDL_SCANCODE_KP_MEMRECALL: return Key::NumpadMemoryRecall;
    case SDL_SCANCODE_KP_MEMCLEAR: return Key::NumpadMemoryClear;
    case SDL_SCANCODE_KP_MEMADD: return Key::NumpadMemoryAdd;
    case SDL_SCANCODE_KP_MEMSUBTRACT: return Key::NumpadMemorySubtract;
    case SDL_SCANCODE_KP_CLEAR: return Key::NumpadClear;
    case SDL_SCANCODE_KP_CLEARENTRY: return Key::NumpadClearEntry;
    case SDL_SCANCODE_KP_DECIMAL: return Key::NumpadDecimal;
    case SDL_SCANCODE_LCTRL: return Key::ControlLeft;
    case SDL_SCANCODE_LSHIFT: return Key::ShiftLeft;
    case SDL_SCANCODE_LALT: return Key::AltLeft;
    // SDL's GUI keys become SuperLeft and SuperRight.
    case SDL_SCANCODE_LGUI: return Key::SuperLeft;
    case SDL_SCANCODE_RCTRL: return Key::ControlRight;
    case SDL_SCANCODE_RSHIFT: return Key::ShiftRight;
    case SDL_SCANCODE_RALT: return Key::AltRight;
    case SDL_SCANCODE_RGUI: return Key::SuperRight;
    case SDL_SCANCODE_AUDIONEXT: return Key::MediaTrackNext;
    case SDL_SCANCODE_AUDIOPREV: return Key::MediaTrackPrevious;
    case SDL_SCANCODE_AUDIOSTOP: return Key::MediaStop;
    case SDL_SCANCODE_AUDIOPLAY: return Key::MediaPlayPause;
    case SDL_SCANCODE_AUDIOMUTE: return Key::AudioVolumeMute;
    case SDL_SCANCODE_MEDIASELECT: return Key::MediaSelect;
    case SDL_SCANCODE_MAIL: return Key::LaunchMail;
    // COMPUTER and APP1 both give LaunchApp1, just as CALCULATOR and APP2 both give LaunchApp2.
    case SDL_SCANCODE_COMPUTER: return Key::LaunchApp1;
    case SDL_SCANCODE_CALCULATOR: return Key::LaunchApp2;
    case SDL_SCANCODE_AC_SEARCH: return Key::BrowserSearch;
    case SDL_SCANCODE_AC_HOME: return Key::BrowserHome;
    case SDL_SCANCODE_AC_BACK: return Key::BrowserBack;
    case SDL_SCANCODE_AC_FORWARD: return Key::BrowserForward;
    case SDL_SCANCODE_AC_STOP: return Key::BrowserStop;
    case SDL_SCANCODE_AC_REFRESH: return Key::BrowserRefresh;
    case SDL_SCANCODE_AC_BOOKMARKS: return Key::BrowserFavorites;
    case SDL_SCANCODE_EJECT: return Key::Eject;
    case SDL_SCANCODE_SLEEP: return Key::Sleep;
    case SDL_SCANCODE_APP1: return Key::LaunchApp1;
    case SDL_SCANCODE_APP2: return Key::LaunchApp2;
    // Covers every scancode not listed above, including ones SDL may add later.
    default: return Key::Unknown;
  }
}

}  // namespace control_scheme::key
