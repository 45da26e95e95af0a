#pragma once

namespace korvel {
class Engine;
}

namespace dashvale {

class GameEffect;
class Pawn;

namespace content {

/// Racers, their riders and their ragdolls live on this layer, which the pawns' own ground, wall and wheel
/// rays leave out so that a pawn never sees itself (or a tumbling rider) as the floor.
inline constexpr int RACER_LAYER = 8;

/// Gives a racer template what every pawn carries: its ragdoll body, the trigger volume that meets pickups
/// and liquids, and its effects (seven emitters, dust, splashes, sparks, skid smoke, speed streaks and the
/// speed trail).
void EquipRacer(korvel::Engine& engine, Pawn& racer);

/// The wreck burst of a destroyed pawn (the catalogue's `effects.explosion`).
GameEffect* BuildWreckEffect(korvel::Engine& engine);
/// The poof of a pawn that vanishes (the catalogue's `effects.pawnExplosion`).
GameEffect* BuildPoofEffect(korvel::Engine& engine);

}  // namespace content
}  // namespace dashvale
