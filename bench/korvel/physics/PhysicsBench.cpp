// Cost of one ray cast in a level-sized static world: 100 pipe pieces (triangle meshes, 20 units long, 10 m
// apart) and 400 box props along a 2,000-unit track. Two kinds of ray, as the pawns cast them each step:
//   ground probe - 50 units straight down from above the floor
//   wall probe   - 2 units sideways, mostly hitting nothing
// and one idle physics step of that world.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "korvel/core/Engine.h"
#include "korvel/core/GameObject.h"
#include "korvel/math/Random.h"
#include "korvel/physics/BoxCollider.h"
#include "korvel/physics/MeshCollider.h"
#include "korvel/physics/PhysicsWorld.h"

namespace {

constexpr float kTrackLength = 2000.0f;
constexpr int kPieces = 100;
constexpr int kProps = 400;

/// A half pipe along z: a flat floor with walls curving up to height 32, like the game's pipe profile.
std::shared_ptr<const korvel::PhysicsMesh> PipePiece() {
    std::vector<korvel::Vector3> vertices;
    std::vector<std::uint32_t> indices;
    constexpr int kAcross = 24, kAlong = 4;
    for (int j = 0; j <= kAlong; ++j) {
        for (int i = 0; i <= kAcross; ++i) {
            const float angle = korvel::math::Pi * (static_cast<float>(i) / kAcross - 0.5f);  // −90° .. 90°
            vertices.emplace_back(16.0f * std::sin(angle) * 1.4f, 16.0f - 16.0f * std::cos(angle), 5.0f * j);
        }
    }
    for (int j = 0; j < kAlong; ++j) {
        for (int i = 0; i < kAcross; ++i) {
            const std::uint32_t a = j * (kAcross + 1) + i, b = a + 1, c = a + kAcross + 1, d = c + 1;
            indices.insert(indices.end(), {a, c, b, b, c, d});
        }
    }
    return korvel::PhysicsMesh::Create(std::move(vertices), std::move(indices));
}

struct Level {
    korvel::Engine engine;
    korvel::PhysicsWorld physics{engine};

    Level() {
        const auto piece = PipePiece();
        for (int i = 0; i < kPieces; ++i) {
            korvel::GameObject* object = engine.CreateGameObject("Piece");
            object->transform()->SetPosition(korvel::Vector3(0.0f, -0.05f * i * 20.0f, i * 20.0f));
            object->AddComponent<korvel::MeshCollider>()->SetSharedMesh(piece);
        }
        korvel::Random::InitState(1);
        for (int i = 0; i < kProps; ++i) {
            korvel::GameObject* prop = engine.CreateGameObject("Prop");
            const float z = korvel::Random::Range(0.0f, kTrackLength);
            const float x = korvel::Random::Range(-10.0f, 10.0f);
            prop->transform()->SetPosition(korvel::Vector3(x, -0.05f * z + 1.0f, z));
            prop->AddComponent<korvel::BoxCollider>()->SetSize(korvel::Vector3(1.5f, 2.0f, 1.5f));
        }
        for (int step = 0; step < 100; ++step) physics.FixedStep(0.02f);  // as a race would, settling the trees
    }
};

Level& SharedLevel() {
    static Level level;
    return level;
}

void GroundProbe(benchmark::State& state) {
    Level& level = SharedLevel();
    korvel::Random::InitState(2);
    int hits = 0;
    for (auto _ : state) {
        const float z = korvel::Random::Range(0.0f, kTrackLength);
        const korvel::Vector3 origin(korvel::Random::Range(-8.0f, 8.0f), -0.05f * z + 4.0f, z);
        hits += level.physics.Raycast(origin, korvel::Vector3(0, -1, 0), 50.0f).has_value();
    }
    state.counters["hit_rate"] = benchmark::Counter(hits, benchmark::Counter::kAvgIterations);
}
BENCHMARK(GroundProbe);

void WallProbe(benchmark::State& state) {
    Level& level = SharedLevel();
    korvel::Random::InitState(3);
    int hits = 0;
    for (auto _ : state) {
        const float z = korvel::Random::Range(0.0f, kTrackLength);
        const korvel::Vector3 origin(korvel::Random::Range(-10.0f, 10.0f), -0.05f * z + 1.0f, z);
        const float angle = korvel::Random::Range(-korvel::math::Pi, korvel::math::Pi);
        hits += level.physics.Raycast(origin, korvel::Vector3(std::cos(angle), 0, std::sin(angle)), 2.0f).has_value();
    }
    state.counters["hit_rate"] = benchmark::Counter(hits, benchmark::Counter::kAvgIterations);
}
BENCHMARK(WallProbe);

/// One physics step of the same level with nothing moving: what watching 500 static shapes costs.
void IdleStep(benchmark::State& state) {
    Level& level = SharedLevel();
    for (auto _ : state) level.physics.FixedStep(0.02f);
}
BENCHMARK(IdleStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
