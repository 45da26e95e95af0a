#pragma once

#include <cstdint>
#include <vector>

#include "korvel/core/Component.h"
#include "korvel/math/Curves.h"
#include "korvel/math/Math.h"
#include "korvel/render/Bounds.h"
#include "korvel/render/Gradient.h"
#include "korvel/render/Material.h"

namespace korvel {

class RenderSystem;

/// A value that is either a constant or drawn uniformly between two constants per particle.
struct MinMaxCurve {
    float constantMin = 0.0f;
    float constantMax = 0.0f;

    MinMaxCurve(float constant = 0.0f) : constantMin(constant), constantMax(constant) {}
    MinMaxCurve(float min, float max) : constantMin(min), constantMax(max) {}
    float constant() const { return constantMax; }
    /// `random01` in 0..1 picks between the two constants.
    float Evaluate(float random01) const { return constantMin + (constantMax - constantMin) * random01; }
};

/// A colour that is either fixed or drawn between two colours per particle.
struct MinMaxGradient {
    Color colorMin = Color::white();
    Color colorMax = Color::white();

    MinMaxGradient(Color color = Color::white()) : colorMin(color), colorMax(color) {}
    MinMaxGradient(Color min, Color max) : colorMin(min), colorMax(max) {}
    Color color() const { return colorMax; }
    Color Evaluate(float random01) const { return Color::LerpUnclamped(colorMin, colorMax, random01); }
};

/// Camera-facing particles emitted from the object's transform. The simulation runs after the frame's
/// `Update`s on the game clock (or unscaled time), the same with or without a window: particle counts and
/// the playing state are game state. Only the drawing needs the render system.
///
/// States: stopped → `Play` → playing (emitting) → `Stop` → playing, not emitting, until the last particle
/// dies → stopped. A non-looping system stops emitting after `main.duration`. `Pause` freezes everything
/// until `Play`. Deactivating the object stops and clears it; activating it starts it at its first frame
/// when `main.playOnAwake` is set (and nothing else was asked of it first).
class ParticleSystem final : public Component {
public:
    enum class SimulationSpace { Local, World };
    enum class StopBehavior { StopEmitting, StopEmittingAndClear };
    enum class ShapeType { Point, Sphere, Hemisphere, Cone, Box };
    enum class RenderMode { Billboard, Stretch };

    struct MainModule {
        float duration = 5.0f;  ///< s; one cycle of emission and bursts
        bool loop = true;
        bool playOnAwake = true;
        MinMaxCurve startDelay = 0.0f;     ///< s before the first emission after `Play`
        MinMaxCurve startLifetime = 5.0f;  ///< s
        MinMaxCurve startSpeed = 5.0f;     ///< units/s along the shape's emission direction
        MinMaxCurve startSize = 1.0f;      ///< world units, the quad's side
        MinMaxCurve startRotation = 0.0f;  ///< degrees, about the view axis
        MinMaxGradient startColor;
        float gravityModifier = 0.0f;  ///< multiple of 9.81 units/s² pulling down the world y axis
        SimulationSpace simulationSpace = SimulationSpace::Local;
        float simulationSpeed = 1.0f;
        bool useUnscaledTime = false;
        int maxParticles = 1000;
    };

    struct Burst {
        float time = 0.0f;  ///< s into the cycle
        int count = 10;
        int cycleCount = 1;           ///< how many times it fires per cycle
        float repeatInterval = 0.01f;  ///< s between repeats
    };

    struct EmissionModule {
        bool enabled = true;
        MinMaxCurve rateOverTime = 10.0f;  ///< particles/s (the constant is used)
        std::vector<Burst> bursts;
    };

    struct ShapeModule {
        bool enabled = true;
        ShapeType shapeType = ShapeType::Cone;
        float angle = 25.0f;  ///< degrees, cone half-angle around the object's forward axis
        float radius = 1.0f;  ///< sphere radius, or the cone's base radius
        Vector3 boxSize{1.0f};
        bool randomDirection = false;  ///< directions drawn on the sphere instead of the shape's own
    };

    struct ColorOverLifetimeModule {
        bool enabled = false;
        Gradient color;  ///< multiplies the start colour over the particle's life
    };

    struct SizeOverLifetimeModule {
        bool enabled = false;
        AnimationCurve size;  ///< multiplies the start size over the particle's life (0..1)
    };

    /// Streaks: each particle is drawn stretched back along its motion over `lifetime` seconds.
    struct TrailModule {
        bool enabled = false;
        float lifetime = 0.2f;  ///< s
    };

    struct RendererModule {
        MaterialPtr material;  ///< none = the built-in soft round particle, alpha blended
        RenderMode renderMode = RenderMode::Billboard;
        float lengthScale = 2.0f;  ///< Stretch: length as a multiple of the size
        float velocityScale = 0.0f;  ///< Stretch: extra length per unit/s of speed
    };

    struct Particle {
        Vector3 position{0.0f};  ///< in the simulation space
        Vector3 velocity{0.0f};
        Color startColor;
        float startSize = 1.0f;
        float rotation = 0.0f;  ///< degrees
        float startLifetime = 1.0f;
        float remainingLifetime = 1.0f;
    };

    ParticleSystem();
    ParticleSystem(const ParticleSystem& other);

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    ColorOverLifetimeModule colorOverLifetime;
    SizeOverLifetimeModule sizeOverLifetime;
    TrailModule trails;
    RendererModule renderer;
    std::uint32_t randomSeed = 0;  ///< used when `useAutoRandomSeed` is off
    bool useAutoRandomSeed = true;

    /// The `withChildren` forms reach every particle system below this object too, as effects are built
    /// from several.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    /// Emits at once, whatever the state (a stopped system shows the particles until they die).
    void Emit(int count);

    bool isPlaying() const { return state_ == State::Playing; }
    bool isEmitting() const { return state_ == State::Playing && emitting_; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped; }
    /// Playing, or still showing particles; with children, any of them.
    bool IsAlive(bool withChildren = true) const;
    int particleCount() const { return static_cast<int>(liveCount_); }
    float time() const { return time_; }  ///< s into the current cycle
    const std::vector<Particle>& particles() const;

    /// Advances by `seconds` as a frame would (also for tests and pre-warming).
    void Simulate(float seconds);
    /// World-space box around the live particles (empty at the object's position when there are none).
    Bounds bounds() const;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    enum class State { Stopped, Playing, Paused };
    friend class RenderSystem;

    void EmitOne();
    void Advance(float seconds);
    void RunEmission(float from, float to);
    float NextRandom();
    Vector3 RandomDirection();

    /// Drops every particle.
    void ClearParticles();
    /// Brings `particles_` to exactly the live particles, in their order, with their remaining lifetimes.
    void Tidy() const;

    // The frame's countdown runs over the remaining lifetimes alone, packed one after another (`lifetimes_`),
    // each with the place of its particle in `particles_` (`slots_`, rising). A particle whose lifetime ran
    // out (zero or less) stays in the lists, dead, until they are tidied: when the particles are read
    // (`particles()`), or once the dead outnumber the living. So a particle is moved about once in its life,
    // not at every frame in which some other one dies.
    mutable std::vector<Particle> particles_;
    mutable std::vector<float> lifetimes_;
    mutable std::vector<std::uint32_t> slots_;
    std::size_t liveCount_ = 0;
    mutable bool tidy_ = true;  ///< `particles_` holds just the live particles, each with its lifetime
    State state_ = State::Stopped;
    bool emitting_ = false;
    float time_ = 0.0f;       ///< s into the cycle
    float delayLeft_ = 0.0f;  ///< s of start delay still to wait
    float emissionDebt_ = 0.0f;  ///< fractional particles carried between frames
    bool burstsBegun_ = false;   ///< the cycle has had its first step (bursts at its start time fired)
    bool playPending_ = false;   ///< play on awake, at the first frame after activation
    std::uint32_t rng_ = 1;
    RenderSystem* system_ = nullptr;
};

}  // namespace korvel
