#pragma once

namespace dashvale {

/// The currency counter's enumeration (`CurrencyUI::CurrencyType`, which names this type). It lives here, at
/// the bottom, because the save stores it by number and must not depend on the UI.
enum class CurrencyType { Coins = 0, Gems = 1 };

}  // namespace dashvale
