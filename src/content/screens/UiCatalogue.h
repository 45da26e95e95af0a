#pragma once

namespace korvel {
class Engine;
}

namespace dashvale {

class ResourceManager;

namespace screens {

/// Fills the catalogue's entries the menus and counters ask for: the flying coin and gem of a payout
/// (templates that live as long as the engine, built once), the upgrade buttons' backgrounds, the coin
/// icons of a price within and out of reach, and the landing sound's cooldown.
void FillUiCatalogue(korvel::Engine& engine, ResourceManager& resources);

}  // namespace screens
}  // namespace dashvale
