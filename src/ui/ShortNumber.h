#pragma once

#include <string>

#include "ui/CurrencyUI.h"

namespace dashvale {

/// The game's short number format as the reward screens print amounts: one decimal at most, no space
/// (57, 97.5, 1.0K, 12.3K). One place for the menus to reach it through.
inline std::string ShortNumber(double amount) { return CurrencyUI::ShortAmount(amount); }

}  // namespace dashvale
