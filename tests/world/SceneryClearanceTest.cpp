#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "config/ScopedGameConfig.h"
#include "content/world/Flythrough.h"
#include "game/The.h"
#include "korvel/core/Engine.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Time.h"
#include "korvel/core/Transform.h"
#include "korvel/render/MeshRenderer.h"
#include "platform/EngineSystems.h"
#include "save/Var.h"
#include "track/PathNode.h"
#include "track/Track.h"
#include "track/TrackPiece.h"
#include "track/TrackPieceSkin.h"
#include "world/EnvironmentProp.h"
#include "world/World.h"

namespace dashvale {
namespace {

using korvel::Vector3;

/// How far from the pipe's middle its walls reach: floor half-width 6.8 plus the wall radius 16, measured
/// from the axis half way up the pipe. Nothing of the scenery may come that close.
constexpr float kPipeReach = 6.8f + 16.0f;
constexpr float kAxisHeight = 16.0f;

Vector3 ClosestOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
    namespace m = korvel::math;
    const Vector3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = m::Dot(ab, ap), d2 = m::Dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f) return a;
    const Vector3 bp = p - b;
    const float d3 = m::Dot(ab, bp), d4 = m::Dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
    const Vector3 cp = p - c;
    const float d5 = m::Dot(ab, cp), d6 = m::Dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

/// One placed thing's triangles in world space, with a box around them to skip far axis points quickly.
struct Solid {
    std::string name;
    std::vector<Vector3> corners;  ///< three per triangle
    Vector3 low{1e9f}, high{-1e9f};

    void Add(const korvel::MeshRenderer& renderer) {
        if (!renderer.sharedMesh) return;
        const auto& vertices = renderer.sharedMesh->vertices();
        for (std::uint32_t index : renderer.sharedMesh->triangles()) {
            const Vector3 at = renderer.transform()->TransformPoint(vertices[index]);
            corners.push_back(at);
            low = glm::min(low, at);
            high = glm::max(high, at);
        }
    }

    /// The nearest distance from `point` to the solid's surface, or at least `beyond` when it is further.
    float DistanceTo(const Vector3& point, float beyond) const {
        const Vector3 nearestInBox = glm::min(glm::max(point, low), high);
        if (korvel::math::Distance(point, nearestInBox) >= beyond) return beyond;
        float best = beyond;
        for (std::size_t i = 0; i + 2 < corners.size(); i += 3) {
            best = std::min(best, korvel::math::Distance(
                                      point, ClosestOnTriangle(point, corners[i], corners[i + 1], corners[i + 2])));
        }
        return best;
    }
};

Solid SolidOf(const korvel::GameObject& object) {
    Solid solid;
    solid.name = object.name;
    for (const auto* renderer : object.GetComponentsInChildren<korvel::MeshRenderer>(true)) solid.Add(*renderer);
    return solid;
}

struct ClearanceCase {
    const char* rhythm;
    int level;  ///< picks the environment and its stage
};

class SceneryClearanceTest : public ::testing::TestWithParam<ClearanceCase> {
protected:
    void TearDown() override {
        Var::gameSaveData = Var::GameSaveData();
        korvel::Time::timeScale = 1.0f;
    }

    testing::ScopedGameConfig tuning;
    korvel::Engine engine;
    EngineSystems systems{engine, EngineSystemOptions{true, {}}};
};

// The pipe must run clear of the islands beside it and the landmarks behind them, also where turns swing
// it sideways and the spiral loops out to one side.
TEST_P(SceneryClearanceTest, ThePipeRunsClearOfDecorationsAndScenery) {
    tuning.config.trackRhythmList = std::string("{\"Items\": [\"") + GetParam().rhythm + "\"]}";
    world::RegisterFlythroughScene(engine, {GetParam().level, false});
    engine.scenes().LoadScene(world::FlythroughSceneName());
    engine.Frame(0.02);
    engine.Frame(0.02);
    const World* world = The::world.Get();
    ASSERT_NE(world, nullptr);
    ASSERT_TRUE(world->track);
    const Track& track = *world->track;

    std::vector<Solid> solids;
    bool turns = false;
    for (const auto& piece : track.allTrackPieces) {
        turns |= piece->shape == TrackPiece::TrackShapeType::TurnLeft ||
                 piece->shape == TrackPiece::TrackShapeType::TurnRight;
        const TrackPieceSkin* skin = piece->trackPieceSkin.Get();
        if (!skin || !skin->environmentHolder) continue;
        for (const auto* decoration : skin->environmentHolder->GetComponentsInChildren<EnvironmentProp>(true)) {
            solids.push_back(SolidOf(*decoration->gameObject()));
            solids.back().name += " beside " + piece->gameObject()->name;
        }
    }
    for (const auto& scenery : world->backgroundProps) {
        if (scenery) solids.push_back(SolidOf(*scenery));
    }
    ASSERT_TRUE(turns) << "the rhythm should lay turns";
    ASSERT_FALSE(solids.empty());

    // Along the axis between every two nodes, a few units apart.
    for (std::size_t n = 0; n + 1 < track.pathNodes.size(); ++n) {
        const Vector3 from = track.pathNodes[n]->transform()->position();
        const Vector3 to = track.pathNodes[n + 1]->transform()->position();
        const int steps = std::max(1, static_cast<int>(korvel::math::Distance(from, to) / 4.0f));
        for (int s = 0; s < steps; ++s) {
            const Vector3 axis = from + (to - from) * (static_cast<float>(s) / static_cast<float>(steps)) +
                                 Vector3(0.0f, kAxisHeight, 0.0f);
            for (const Solid& solid : solids) {
                const float gap = solid.DistanceTo(axis, kPipeReach);
                ASSERT_GE(gap, kPipeReach) << solid.name << " (" << gap << " from the axis)" << " reaches into the pipe near node " << n << " of "
                                           << track.pathNodes[n]->owner->gameObject()->name;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rhythms, SceneryClearanceTest,
                         ::testing::Values(ClearanceCase{"T2S3tV1", 0}, ClearanceCase{"tTtT", 4},
                                           ClearanceCase{"TSt", 7}));

}  // namespace
}  // namespace dashvale
