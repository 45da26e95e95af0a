#pragma once

namespace korvel {
class Engine;
}

namespace dashvale {

class Pawn;
class ResourceManager;

namespace content {

/// Racers, their riders and their ragdolls live on this layer, which the pawns' own ground, wall and wheel
/// rays leave out so that a pawn never sees itself (or a tumbling rider) as the floor.
inline constexpr int RACER_LAYER = 8;

/// Gives a racer template what every pawn carries: its ragdoll body, the trigger volume that meets pickups
/// and liquids, and its effects (seven emitters, dust, splashes, sparks, skid smoke, speed streaks and the
/// speed trail).
void EquipRacer(korvel::Engine& engine, Pawn& racer);

/// The catalogue's wreck and poof effects (`effects.explosion`, `effects.pawnExplosion`) when still empty.
void FillRacerEffects(korvel::Engine& engine, ResourceManager& resources);

}  // namespace content
}  // namespace dashvale
