#pragma once

#include <cstdint>

namespace korvel {

/// The keys the game reads. Letters and digits are contiguous so a translator can map ranges.
enum class KeyCode : std::uint8_t {
    None = 0,
    Space,
    Return,
    Escape,
    Backspace,
    Tab,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    LeftShift,
    BackQuote,  ///< the developer console key
    /// The Android back key; Escape also counts as back (`Input::GetBackKeyDown`).
    AndroidBack,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

}  // namespace korvel
