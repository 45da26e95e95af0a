/*
 * Finds what the player wears and changes it by skin name, once for vehicles and once for
 * characters. Each Wear method compares the name with the matching Worn method first, so the
 * catalogue lookup and `SetSkin` run only on a real change. The Worn methods return views into a
 * game object's name, which own no text and last no longer than that name.
 */
#include "shop/PlayerWardrobe.h"

#include "game/The.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Log.h"
#include "racers/Player.h"
#include "vehicles/CharSkin.h"
#include "vehicles/PawnSkin.h"

namespace dashvale {

std::string_view PlayerWardrobe::WornVehicle() {
    const Player* player = The::player.Get();
    // Without a player or a vehicle skin the result is an empty view, so callers need no null
    // check.
    const PawnSkin* worn = player ? player->vehicleSkin.Get() : nullptr;
    return worn ? std::string_view(worn->gameObject()->name) : std::string_view();
}

std::string_view PlayerWardrobe::WornCharSkin() {
    const Player* player = The::player.Get();
    // `front()` on an empty vector is undefined, hence the check before the first rider is read.
    if (!player || player->charSkins.empty()) return {};
    const CharSkin* rider = player->charSkins.front().Get();
    return rider ? std::string_view(rider->gameObject()->name) : std::string_view();
}

void PlayerWardrobe::WearVehicle(std::string_view skinName) {
    Player* player = The::player.Get();
    // An empty `skinName` equals the empty view of a bare player, so that call ends here and logs
    // nothing.
    if (!player || WornVehicle() == skinName) return;
    const PawnSkin* skin = PawnSkin::GetPawnSkin(skinName);
    if (!skin) {
        korvel::Log::Error("No vehicle skin named ", skinName, " for the player");
        return;
    }
    player->SetSkin(skin);
}

void PlayerWardrobe::WearCharSkin(std::string_view skinName) {
    Player* player = The::player.Get();
    if (!player || WornCharSkin() == skinName) return;
    const CharSkin* skin = CharSkin::GetCharSkin(skinName);
    if (!skin) {
        // An unknown name is logged and the player keeps the current skin.
        korvel::Log::Error("No character skin named ", skinName, " for the player");
        return;
    }
    player->SetSkin(skin);
}

}  // namespace dashvale
