#pragma once

namespace dashvale {

/// The upgrade button's enumeration (`UpgradeButton::UpgradeType`, which names this type). It lives here
/// because the save keeps the upgrade levels and computes their values without depending on the UI.
enum class UpgradeType { Speed = 0, CoinBonus = 1, StartBoost = 2 };

}  // namespace dashvale
