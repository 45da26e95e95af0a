#pragma once

#include <string_view>

namespace dashvale {

/// Dresses the player's pawn in catalogue skins by name. A pawn that already wears the skin is left alone, so
/// showing the equipped skin again costs nothing.
class PlayerWardrobe {
public:
    PlayerWardrobe() = delete;

    static void WearVehicle(std::string_view skinName);
    static void WearCharSkin(std::string_view skinName);
    /// The names the player wears now; empty without a player or a skin.
    static std::string_view WornVehicle();
    static std::string_view WornCharSkin();
};

}  // namespace dashvale
