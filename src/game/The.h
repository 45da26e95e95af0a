#pragma once

#include "korvel/core/Ref.h"

namespace dashvale {

class GameLogic;
class RaceLogic;
class GameUI;
class Player;
class Opponent;
class World;
class ResourceManager;
class GameCamera;
class BackgroundProps;

/// The scene's singletons, each registered by the component itself when it is created. They are weak
/// references: the old scene's entries read null once a reload has destroyed their objects, and the new
/// scene's components overwrite them. Include the class's own header to reach through an entry.
class The {
public:
    The() = delete;

    static inline korvel::Ref<GameLogic> gameLogic;
    static inline korvel::Ref<RaceLogic> raceLogic;
    static inline korvel::Ref<GameUI> gameUI;
    /// Registered by the player at its creation and overwritten with the pawn spawned at the start line.
    static inline korvel::Ref<Player> player;
    static inline korvel::Ref<Opponent> opponent;  ///< nothing registers here; it stays empty
    static inline korvel::Ref<World> world;
    static inline korvel::Ref<ResourceManager> resources;
    static inline korvel::Ref<GameCamera> camera;
    static inline korvel::Ref<BackgroundProps> backgroundProps;
};

}  // namespace dashvale
