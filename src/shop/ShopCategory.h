#pragma once

namespace dashvale {

/// The shop's categories, one tab each (`ShopScreen::CategoryType`, which names this type). Apart so that a tab
/// and its button need not see the whole screen.
enum class ShopCategory { Vehicle = 0, CharSkin = 1, Emote = 2 };

}  // namespace dashvale
