// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// From SDL keyboard events to the program's key codes.
#include <SDL.h>

#include <string>
#include <vector>

#include "platform/key_codes.h"

namespace ky {

enum class KeyAction {
  Ignore,            // nothing for the program (ordinary keys arrive as text)
  Deliver,           // queue the code
  ToggleFullscreen,  // F11 or Alt+Enter: the window's, not the program's
};

struct MappedKey {
  KeyAction action = KeyAction::Ignore;
  KeyCode code;
};

// A key press: Esc 27, Enter 13 (also on the keypad), Backspace 8, Tab 9,
// and a zero character plus the scan code for F1-F10 (59-68), F12 (134),
// Home, End, PgUp, PgDn, the arrows, Insert and Delete (also the keypad's
// with Num Lock off). Everything that types a character is left to text
// input, so Shift and the keyboard layout count.
MappedKey mapSdlKey(SDL_Keycode key, Uint16 modifiers);

// A text input event: one code per typed character, as its UTF-8 bytes;
// control codes and bytes that begin no well-formed character are dropped.
std::vector<KeyCode> mapSdlText(const char* utf8);

}  // namespace ky
