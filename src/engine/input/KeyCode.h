#pragma once

#include "engine/types/Object.h"

namespace engine {

/// A key by its place on the keyboard, named as on a US layout. A key that types a character has that character's code.
enum class KeyCode {
    // clang-format off
    None = 0, Backspace = 8, Tab = 9, Return = 13, Escape = 27, Space = 32,
    Alpha0 = '0', Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A = 'a', B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Delete = 127, KeypadEnter, UpArrow, DownArrow, RightArrow, LeftArrow,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    // clang-format on
};

/// Lists every key by name, in ascending order of value.
void Describe(TypeBuilder<KeyCode>& type);

}  // namespace engine
