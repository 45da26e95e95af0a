#pragma once

namespace korvel {
class Engine;
class ParticleSystem;
class Transform;
}  // namespace korvel

namespace dashvale {
class GameEffect;
}

namespace dashvale::content::items {

/// The particle looks of the pickups and the key counter's flying key.
class ItemEffects {
public:
    ItemEffects() = delete;

    /// The catalogue's `coinCollect`: a flash and a spray of gold sparks where a coin or key is taken.
    static GameEffect* BuildCoinCollect(korvel::Engine& engine);
    /// A slow twinkle of sparks around a key or power-up lying on the track, so it is spotted from afar.
    static korvel::ParticleSystem* AddTwinkle(korvel::Engine& engine, korvel::Transform* parent, float radius);
    /// A faint stream of sparks into the worn magnet's poles.
    static korvel::ParticleSystem* AddMagnetField(korvel::Engine& engine, korvel::Transform* parent);
    /// The catalogue's `KeyUI`: the gold key that flies from the track into the key counter, in a glow.
    static GameEffect* BuildKeyFlyer(korvel::Engine& engine);
};

}  // namespace dashvale::content::items
