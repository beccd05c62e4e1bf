// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/sdl_keys.h"

namespace ky {

namespace {

// Turns SDL key presses and text input into the program's key codes along two separate paths.
// mapSdlKey tries the function keys, then the named keys, then the keypad, and falls back to a
// default MappedKey, whose action is Ignore. mapSdlText cuts a text event into characters and
// keeps those isTypedCharacter accepts.
MappedKey deliver(KeyCode code) { return MappedKey{KeyAction::Deliver, std::move(code)}; }
MappedKey extended(char scanCode) { return deliver(extendedKey(scanCode)); }

// The keypad's keys when Num Lock is off (with it on they type digits).
MappedKey keypadNavigation(SDL_Keycode key) {
  switch (key) {
    case SDLK_KP_7: return extended(scan::Home);
    case SDLK_KP_8: return extended(scan::Up);
    case SDLK_KP_9: return extended(scan::PgUp);
    case SDLK_KP_4: return extended(scan::Left);
    case SDLK_KP_6: return extended(scan::Right);
    case SDLK_KP_1: return extended(scan::End);
    case SDLK_KP_2: return extended(scan::Down);
    case SDLK_KP_3: return extended(scan::PgDn);
    case SDLK_KP_0: return extended(scan::Insert);
    case SDLK_KP_PERIOD: return extended(scan::Delete);
    default: return {};
  }
}

}  // namespace

MappedKey mapSdlKey(SDL_Keycode key, Uint16 modifiers) {
  const bool alt = (modifiers & KMOD_ALT) != 0;
  // SDL numbers F1 to F10 consecutively and so do the scan codes, so F3 gives 59 + 2 = 61. F12's
  // code does not follow on from F10's, hence its own case.
  if (key >= SDLK_F1 && key <= SDLK_F10) return extended(char(scan::F1 + (key - SDLK_F1)));
  switch (key) {
    case SDLK_F11: return MappedKey{KeyAction::ToggleFullscreen, {}};
    case SDLK_F12: return extended(scan::F12);
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      if (alt) return MappedKey{KeyAction::ToggleFullscreen, {}};
      return deliver(KeyCode(1, kEnter));
    case SDLK_ESCAPE: return deliver(KeyCode(1, kEsc));
    case SDLK_BACKSPACE: return deliver(KeyCode(1, kBackspace));
    case SDLK_TAB: return deliver(KeyCode(1, '\t'));
    case SDLK_HOME: return extended(scan::Home);
    case SDLK_UP: return extended(scan::Up);
    case SDLK_PAGEUP: return extended(scan::PgUp);
    case SDLK_LEFT: return extended(scan::Left);
    case SDLK_RIGHT: return extended(scan::Right);
    case SDLK_END: return extended(scan::End);
    case SDLK_DOWN: return extended(scan::Down);
    case SDLK_PAGEDOWN: return extended(scan::PgDn);
    case SDLK_INSERT: return extended(scan::Insert);
    case SDLK_DELETE: return extended(scan::Delete);
    default: break;
  }
  // With Num Lock on the keypad's digits arrive through mapSdlText, so mapping them here too would
  // deliver two codes for one press.
  if ((modifiers & KMOD_NUM) == 0) return keypadNavigation(key);
  return {};
}

std::vector<KeyCode> mapSdlText(const char* utf8) {
  std::vector<KeyCode> codes;
  const std::string_view text(utf8);
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = characterAt(text, at).length;
    KeyCode code(text.substr(at, length));
    if (isTypedCharacter(code)) codes.push_back(std::move(code));
    // Rejected characters are stepped over too; the loop relies on characterAt giving a length of
    // at least 1.
    at += length;
  }
  return codes;
}

}  // namespace ky
