/*
 * Runs a particle effect from start to last death. LateUpdate feeds the frame's time to Simulate,
 * which ages and moves the particles, then lets Advance walk the emission cycle; Advance calls
 * RunEmission for each stretch of it, and that calls EmitOne per particle. Lifetimes sit in an
 * array of their own, parallel to slots_, which says where each particle is stored. Dead entries
 * stay in place until Tidy packs the arrays, so code that walks them must skip lifetimes of zero
 * or less or call Tidy first.
 */
#include "korvel/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "korvel/core/GameObject.h"
#include "korvel/core/Time.h"
#include "korvel/render/RenderSystem.h"

namespace korvel {
namespace {

constexpr float kGravity = 9.81f;  ///< units/s², as the physics uses

std::uint32_t NextAutoSeed() {
    // Deterministic from run to run: systems made in the same order get the same seeds.
    static std::uint32_t counter = 0x9E3779B9u;
    // The counter is shared by all systems, so creating one more shifts the seeds of those made
    // after it. The low bit is forced on because xorshift never leaves zero.
    counter = counter * 1664525u + 1013904223u;
    return counter | 1u;
}

template <class F>
void ForEachSystem(ParticleSystem* self, bool withChildren, F&& f) {
    if (!withChildren) {
        f(self);
        return;
    }
    for (ParticleSystem* system : self->GetComponentsInChildren<ParticleSystem>(true)) f(system);
}

}  // namespace

ParticleSystem::ParticleSystem() : rng_(NextAutoSeed()) {}

// Copies the settings but neither the particles nor the play state. With automatic seeding the
// copy gets a stream of its own; with a fixed seed it starts that seed's stream from the
// beginning.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Component(other),
      main(other.main),
      emission(other.emission),
      shape(other.shape),
      colorOverLifetime(other.colorOverLifetime),
      sizeOverLifetime(other.sizeOverLifetime),
      trails(other.trails),
      renderer(other.renderer),
      randomSeed(other.randomSeed),
      useAutoRandomSeed(other.useAutoRandomSeed),
      rng_(other.useAutoRandomSeed ? NextAutoSeed() : (other.randomSeed | 1u)) {}

float ParticleSystem::NextRandom() {
    // xorshift32: each system draws from its own stream, so effects never disturb the game's shared random
    // sequence.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // Dropping 8 bits leaves 24, which a float holds exactly; dividing by the largest such value
    // gives 0 to 1 with both ends possible.
    return static_cast<float>(rng_ >> 8) / 16777215.0f;
}

void ParticleSystem::Play(bool withChildren) {
    ForEachSystem(this, withChildren, [](ParticleSystem* s) {
        if (!s->isActiveAndEnabled()) return;  // as engines do: an inactive system cannot play
        s->playPending_ = false;
        // Resuming keeps the cycle time, the random stream and the unpaid emission; the full reset
        // below is for a new start.
        if (s->state_ == State::Paused) {
            s->state_ = State::Playing;
            return;
        }
        if (s->isEmitting()) return;
        // Reseeding must come before the start delay is drawn, or a fixed seed would not repeat
        // the delay. Particles left from an earlier run live on.
        if (!s->useAutoRandomSeed) s->rng_ = s->randomSeed | 1u;
        s->state_ = State::Playing;
        s->emitting_ = true;
        s->time_ = 0.0f;
        s->emissionDebt_ = 0.0f;
        s->delayLeft_ = s->main.startDelay.Evaluate(s->NextRandom());
        s->burstsBegun_ = false;
    });
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    ForEachSystem(this, withChildren, [behavior](ParticleSystem* s) {
        s->playPending_ = false;
        s->emitting_ = false;
        if (behavior == StopBehavior::StopEmittingAndClear) s->ClearParticles();
        // Simulate ages particles only while Playing, so a paused system has to run again for the
        // remaining ones to die out.
        if (s->state_ == State::Paused) s->state_ = State::Playing;
        if (s->liveCount_ == 0) s->state_ = State::Stopped;
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEachSystem(this, withChildren, [](ParticleSystem* s) {
        s->playPending_ = false;
        if (s->state_ == State::Playing) s->state_ = State::Paused;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachSystem(this, withChildren, [](ParticleSystem* s) {
        s->ClearParticles();
        // With emission over and no particles left there is nothing to wait for; a system still
        // emitting plays on.
        if (s->state_ == State::Playing && !s->emitting_) s->state_ = State::Stopped;
    });
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
    // Emitted particles live out their lives even on a stopped system.
    if (state_ == State::Stopped && liveCount_ > 0) {
        state_ = State::Playing;
        emitting_ = false;
    }
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    // A playing system counts as alive even with no particles, for instance during its start
    // delay.
    auto alive = [](const ParticleSystem* s) { return s->state_ != State::Stopped || s->liveCount_ > 0; };
    if (!withChildren) return alive(this);
    for (const ParticleSystem* s : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) {
        if (alive(s)) return true;
    }
    return false;
}

void ParticleSystem::OnEnable() {
    if (RenderSystem* system = RenderSystem::Of(engine())) system->Add(this);
    // Decided at the first frame, not here: content made in code sets the system up after adding it.
    playPending_ = main.playOnAwake;
}

void ParticleSystem::OnDisable() {
    if (system_) system_->Remove(this);
    ClearParticles();
    state_ = State::Stopped;
    emitting_ = false;
    playPending_ = false;
}

void ParticleSystem::LateUpdate() {
    if (playPending_) {
        playPending_ = false;
        // Both conditions are checked again because code may have changed playOnAwake or set the
        // system going since it was enabled.
        if (main.playOnAwake && state_ == State::Stopped) Play(false);
    }
    Simulate((main.useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime) * main.simulationSpeed);
}

void ParticleSystem::Simulate(float seconds) {
    if (state_ != State::Playing || seconds <= 0.0f) return;

    int ended = 0;  // those alive before this step and not after it
    for (float& left : lifetimes_) {
        const float before = left;
        left = before - seconds;
        // Counts only the step in which a lifetime crosses zero. Dead entries keep falling until
        // they are packed away and must not be counted twice.
        ended += static_cast<int>(before > 0.0f) & static_cast<int>(left <= 0.0f);
    }
    if (!lifetimes_.empty()) tidy_ = false;
    liveCount_ -= static_cast<std::size_t>(ended);
    // Packing waits until the dead outnumber the living by more than 32, which spreads its cost
    // over many steps: with 100 alive, 132 dead stay and 133 are packed.
    if (ended > 0 && lifetimes_.size() - liveCount_ > liveCount_ + 32) Tidy();

    // Where the particles are matters only to the picture: a render system without graphics never draws
    // them, so there they live and die (counts are game state) without moving.
    if (!system_ || system_->hasGraphics()) {
        Vector3 gravity(0.0f, -kGravity * main.gravityModifier, 0.0f);
        // Local particles store their velocity in the system's own space, so world-down gravity
        // has to be turned into it.
        if (main.simulationSpace == SimulationSpace::Local) gravity = transform()->InverseTransformDirection(gravity);
        for (const std::uint32_t slot : slots_) {
            Particle& p = particles_[slot];
            // Velocity changes before position: from rest, 0.1 s at gravityModifier 1 gives -0.981
            // units/s and a drop of 0.0981. Emission comes after this, so new particles are
            // neither moved nor aged in the step that creates them.
            p.velocity += gravity * seconds;
            p.position += p.velocity * seconds;
        }
    }

    if (emitting_) {
        float left = seconds;
        if (delayLeft_ > 0.0f) {
            // Time beyond the delay is not lost: a delay of 0.3 in a step of 0.5 leaves 0.2 for
            // emission.
            const float waited = std::min(delayLeft_, left);
            delayLeft_ -= waited;
            left -= waited;
        }
        if (left > 0.0f && delayLeft_ <= 0.0f) Advance(left);
    }
    // After emission ends the system keeps playing until its last particle dies.
    if (!emitting_ && liveCount_ == 0) state_ = State::Stopped;
}

// Splits a step at the cycle's ends. With duration 2, time 1.5 and a looping step of 3, it emits
// for 1.5 to 2, then 0 to 2, then 0 to 0.5, and time_ ends at 0.5. The floor on duration keeps a
// zero from looping forever.
void ParticleSystem::Advance(float seconds) {
    const float duration = std::max(main.duration, 1e-3f);
    float from = time_;
    float to = time_ + seconds;
    while (emitting_) {
        const float end = std::min(to, duration);
        RunEmission(from, end);
        if (to < duration) {
            time_ = to;
            return;
        }
        if (!main.loop) {
            time_ = duration;
            emitting_ = false;
            return;
        }
        // Next cycle: bursts fire again from its start.
        to -= duration;
        from = 0.0f;
        burstsBegun_ = false;
        // The step ended exactly on the boundary; bursts at time 0 fire in the next step.
        if (to <= 0.0f) {
            time_ = 0.0f;
            return;
        }
    }
}

void ParticleSystem::RunEmission(float from, float to) {
    if (!emission.enabled) return;
    emissionDebt_ += std::max(emission.rateOverTime.constant(), 0.0f) * (to - from);
    const int due = static_cast<int>(emissionDebt_);
    // The fraction carries over, so the rate holds at any frame rate: 10 per second over 0.25 s is
    // 2.5, giving 2 now and 3 next time. Particles refused at the maximum are not owed later.
    emissionDebt_ -= static_cast<float>(due);
    for (int i = 0; i < due; ++i) EmitOne();

    // A burst fires in the step whose interval holds its time; the cycle's first step includes time 0 itself.
    for (const Burst& burst : emission.bursts) {
        for (int cycle = 0; cycle < std::max(burst.cycleCount, 1); ++cycle) {
            const float at = burst.time + static_cast<float>(cycle) * std::max(burst.repeatInterval, 1e-4f);
            // Leaving out the start after the first step stops a burst on the boundary between two
            // steps from firing in both.
            const bool fires = burstsBegun_ ? (at > from && at <= to) : (at >= from && at <= to);
            if (fires) {
                for (int i = 0; i < burst.count; ++i) EmitOne();
            }
        }
    }
    burstsBegun_ = true;
}

void ParticleSystem::EmitOne() {
    // Returns before drawing any random number, so a full system does not advance its stream.
    if (particleCount() >= main.maxParticles) return;
    Vector3 position(0.0f);
    Vector3 direction(0.0f, 0.0f, 1.0f);
    if (shape.enabled) {
        switch (shape.shapeType) {
            case ShapeType::Point: break;
            case ShapeType::Sphere:
            case ShapeType::Hemisphere: {
                direction = RandomDirection();
                if (shape.shapeType == ShapeType::Hemisphere) direction.z = std::fabs(direction.z);
                // Volume grows with the cube of the distance, so the cube root spreads points
                // evenly instead of crowding the centre.
                position = direction * shape.radius * std::cbrt(NextRandom());
                break;
            }
            case ShapeType::Cone: {
                // A point on the base disc; its direction leans out by the cone angle in proportion to its
                // distance from the axis.
                const float angle = NextRandom() * 2.0f * math::Pi;
                // The square root does the same for a disc, whose area grows with the square.
                const float r = std::sqrt(NextRandom());
                const Vector2 disc(std::cos(angle) * r, std::sin(angle) * r);
                position = Vector3(disc.x * shape.radius, disc.y * shape.radius, 0.0f);
                const float lean = std::sin(shape.angle * math::Deg2Rad);
                direction = math::Normalized(Vector3(disc.x * lean, disc.y * lean, std::cos(shape.angle * math::Deg2Rad)));
                break;
            }
            case ShapeType::Box: {
                const float x = NextRandom() - 0.5f;
                const float y = NextRandom() - 0.5f;
                const float z = NextRandom() - 0.5f;
                position = Vector3(x, y, z) * shape.boxSize;
                break;
            }
        }
        if (shape.randomDirection) direction = RandomDirection();
    }

    Particle p;
    const float speed = main.startSpeed.Evaluate(NextRandom());
    // World particles take the transform once, at birth, and do not follow it later; local ones
    // are converted when read.
    if (main.simulationSpace == SimulationSpace::World) {
        p.position = transform()->TransformPoint(position);
        p.velocity = transform()->TransformDirection(direction) * speed;
    } else {
        p.position = position;
        p.velocity = direction * speed;
    }
    // The order of these draws is part of what a fixed seed produces; changing it changes the
    // effect.
    p.startColor = main.startColor.Evaluate(NextRandom());
    p.startSize = main.startSize.Evaluate(NextRandom());
    p.rotation = main.startRotation.Evaluate(NextRandom());
    // The floor makes every particle start alive, since a lifetime of zero or less means dead.
    p.startLifetime = std::max(main.startLifetime.Evaluate(NextRandom()), 1e-3f);
    p.remainingLifetime = p.startLifetime;
    // The three arrays must grow together with liveCount_.
    slots_.push_back(static_cast<std::uint32_t>(particles_.size()));
    particles_.push_back(p);
    lifetimes_.push_back(p.remainingLifetime);
    ++liveCount_;
}

const std::vector<ParticleSystem::Particle>& ParticleSystem::particles() const {
    // Callers see only live particles, with remainingLifetime brought up to date.
    Tidy();
    return particles_;
}

void ParticleSystem::Tidy() const {
    if (tidy_) return;
    // The places only rise, so every live particle moves down or stays: one pass forward, in place.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < lifetimes_.size(); ++i) {
        if (lifetimes_[i] <= 0.0f) continue;
        // Lifetimes 0.5, -0.1, 0.3 keep entries 0 and 2: the first stays and the third moves to
        // place 1. Simulate ages only lifetimes_, so the value is written back to the particle
        // here.
        if (slots_[i] != kept) particles_[kept] = particles_[slots_[i]];
        particles_[kept].remainingLifetime = lifetimes_[i];
        lifetimes_[kept] = lifetimes_[i];
        slots_[kept] = static_cast<std::uint32_t>(kept);
        ++kept;
    }
    particles_.resize(kept);
    lifetimes_.resize(kept);
    slots_.resize(kept);
    tidy_ = true;
}

void ParticleSystem::ClearParticles() {
    particles_.clear();
    lifetimes_.clear();
    slots_.clear();
    liveCount_ = 0;
    tidy_ = true;
}

Vector3 ParticleSystem::RandomDirection() {
    // Rejection sampling keeps the directions uniform with nothing but the system's own stream.
    for (int attempt = 0; attempt < 16; ++attempt) {
        const float x = NextRandom() * 2.0f - 1.0f;
        const float y = NextRandom() * 2.0f - 1.0f;
        const float z = NextRandom() * 2.0f - 1.0f;
        const float lengthSquared = x * x + y * y + z * z;
        // About half the tries land inside the unit ball. Points near the centre are refused too,
        // as dividing by their tiny length would be unreliable; after 16 misses the fixed
        // direction below is used.
        if (lengthSquared > 1e-4f && lengthSquared <= 1.0f) return Vector3(x, y, z) / std::sqrt(lengthSquared);
    }
    return Vector3(0.0f, 1.0f, 0.0f);
}

Bounds ParticleSystem::bounds() const {
    const bool local = main.simulationSpace == SimulationSpace::Local;
    Bounds total{transform()->position(), Vector3(0.0f)};
    bool any = false;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (lifetimes_[i] <= 0.0f) continue;
        const Particle& p = particles_[slots_[i]];
        const Vector3 at = local ? transform()->TransformPoint(p.position) : p.position;
        const Bounds b{at, Vector3(p.startSize)};
        if (any) {
            total.Encapsulate(b);
        } else {
            // The first live particle replaces the starting value, so the emitter's position
            // counts only when no particle is alive.
            total = b;
            any = true;
        }
    }
    return total;
}

}  // namespace korvel
