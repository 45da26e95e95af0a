/*
 * Builds whole levels through the fly-through scene and inspects the world that comes out. Build
 * registers and loads the scene, runs two frames and fetches the world from The::world, so it has
 * to run before a test touches built. The tests then compare the level's environment, variation,
 * props, title and static geometry with the catalogue, the shader globals and the camera. One test
 * goes on running frames to follow slow motion through to its end.
 */
#include <gtest/gtest.h>

#include "catalogue/ResourceManager.h"
#include "content/world/Flythrough.h"
#include "game/The.h"
#include "korvel/core/Engine.h"
#include "korvel/core/Time.h"
#include "korvel/core/Transform.h"
#include "korvel/ui/Canvas.h"
#include "korvel/ui/CanvasGroup.h"
#include "korvel/ui/RectTransform.h"
#include "korvel/render/Camera.h"
#include "korvel/render/MeshRenderer.h"
#include "korvel/render/Shader.h"
#include "platform/EngineSystems.h"
#include "props/Prop.h"
#include "props/PropSkin.h"
#include "save/Var.h"
#include "track/StartTrackPiece.h"
#include "world/TransitionLevelTitle.h"
#include "world/World.h"

namespace dashvale {
namespace {

/// The world of one level built headless from the built-in catalogue, as the fly-through shows it.
class WorldBuildTest : public ::testing::Test {
protected:
    // A failed ASSERT in here returns from this helper alone, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop before they use a null world.
    void Build(int level, bool bonus) {
        world::RegisterFlythroughScene(engine, {level, bonus});
        engine.scenes().LoadScene(world::FlythroughSceneName());
        engine.Frame(0.02);  // the scene loads,
        engine.Frame(0.02);  // and the world builds the level on its first frame
        built = The::world.Get();
        ASSERT_NE(built, nullptr);
        ASSERT_TRUE(built->track);
    }

    // Save data and time scale are static, so without this reset a level or a slowed clock would
    // leak into the next test.
    void TearDown() override {
        Var::gameSaveData = Var::GameSaveData();
        korvel::Time::timeScale = 1.0f;
    }

    // The engine is declared before the systems that are built on it, and so is destroyed after
    // them.
    korvel::Engine engine;
    EngineSystems systems{engine, EngineSystemOptions{true, {}}};
    World* built = nullptr;
};

struct LevelCase {
    int level;
    bool bonus;
};

class WorldLevelTest : public WorldBuildTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(WorldLevelTest, DressesTheLevelInItsVariation) {
    ASSERT_NO_FATAL_FAILURE(Build(GetParam().level, GetParam().bonus));
    ASSERT_TRUE(built->currentEnvironment);
    ASSERT_TRUE(built->currentVariation);
    const ResourceManager& resources = *The::resources;
    // Bonus levels draw from a pool of their own, so the expected list depends on the case.
    const auto& pool = GetParam().bonus ? resources.bonusEnvironments : resources.environments;
    EXPECT_NE(std::find(pool.begin(), pool.end(), built->currentEnvironment), pool.end());
    EXPECT_GT(built->track->length, 0.0f);

    const Environment::EnvironmentVariation& variation = *built->currentVariation;
    // Fog and sky reach the shaders as globals, so reading them back shows that the variation was
    // applied and not merely chosen.
    EXPECT_FLOAT_EQ(korvel::Shader::GetGlobalFloat(korvel::ShaderIds::FogEnd), variation.fogEnd);
    EXPECT_EQ(korvel::Shader::GetGlobalTexture(korvel::ShaderIds::SkyTexture), variation.backgroundTexture);
    const int scenery = static_cast<int>(built->backgroundProps.size());
    EXPECT_GE(scenery, variation.minBackgroundPropCount);
    EXPECT_LE(scenery, variation.maxBackgroundPropCount);

    // Every prop with a skin slot wears a skin, painted with the variation's palette.
    int skinned = 0;
    for (const auto& prop : built->track->props) {
        // Empty entries and Unique props wear no skin, so they are left out of the count.
        if (!prop || prop->type == Prop::PropType::Unique) continue;
        ASSERT_TRUE(prop->skin) << "prop type " << static_cast<int>(prop->type);
        for (auto* renderer : prop->skin->GetComponentsInChildren<korvel::MeshRenderer>()) {
            EXPECT_EQ(renderer->sharedMaterial, variation.palette);
        }
        ++skinned;
    }
    // Without this check an ordinary level with no skinned props would pass the loop having tested
    // nothing. A bonus level is allowed to have none.
    if (!GetParam().bonus) {
        EXPECT_GT(skinned, 0);
    }
}

// Only a transition level carries the title. It hangs over the track ahead of the grid, and each frame its
// box is where that point shows through the camera, faded by the camera's distance.
TEST_P(WorldLevelTest, TransitionLevelsShowTheirTitleOverTheTrackAhead) {
    ASSERT_NO_FATAL_FAILURE(Build(GetParam().level, GetParam().bonus));
    const auto* title = engine.FindObjectOfType<TransitionLevelTitle>();
    if (!GetParam().bonus) {
        EXPECT_EQ(title, nullptr);
        return;
    }
    ASSERT_NE(title, nullptr);
    ASSERT_TRUE(title->box && title->canvas && title->canvasGroup);
    const StartTrackPiece* start = built->track->startPiece.Get();
    ASSERT_TRUE(start);
    // In the start piece's own space, positive z is ahead along the track and positive y above it,
    // however the piece is turned in the world.
    const korvel::Vector3 local = start->transform()->InverseTransformPoint(title->transform()->position());
    EXPECT_GT(local.z, 0.0f);
    EXPECT_GT(local.y, 0.0f);

    // The title places its box during a frame. The expected values are worked out afterwards from
    // the camera as that frame left it.
    engine.Frame(0.02);
    const auto* camera = engine.FindObjectOfType<korvel::Camera>();
    ASSERT_TRUE(camera);
    const korvel::Vector3 at = title->transform()->position();
    const korvel::Vector3 onCanvas = title->canvas->WorldToCanvas(*camera, at);
    // Checked before x and y, since a point behind the camera has no meaningful place on the
    // canvas.
    ASSERT_GT(onCanvas.z, 0.0f) << "the camera starts behind the title, looking down the track";
    EXPECT_NEAR(title->box->anchoredPosition().x, onCanvas.x, 1e-3f);
    EXPECT_NEAR(title->box->anchoredPosition().y, onCanvas.y, 1e-3f);
    EXPECT_FLOAT_EQ(title->canvasGroup->alpha,
                    TransitionLevelTitle::OpacityAt(korvel::math::Distance(camera->transform()->position(), at)));
}

INSTANTIATE_TEST_SUITE_P(Levels, WorldLevelTest,
                         ::testing::Values(LevelCase{0, false}, LevelCase{4, false}, LevelCase{8, false},
                                           LevelCase{2, true}));

TEST_F(WorldBuildTest, StagesOfALevelUseTheirOwnVariation) {
    ASSERT_NO_FATAL_FAILURE(Build(4, false));  // the second environment's second stage
    EXPECT_EQ(built->currentEnvironment, The::resources->environments[1]);
    // Compares addresses, so the world must point into the environment's own list and not at an
    // equal copy.
    EXPECT_EQ(built->currentVariation.get(), &built->currentEnvironment->environmentVariations[1]);
}

TEST_F(WorldBuildTest, StaticGeometryIsMergedForDrawing) {
    ASSERT_NO_FATAL_FAILURE(Build(0, false));
    int batched = 0;
    int staticOnes = 0;
    for (auto* renderer : engine.FindObjectsOfType<korvel::MeshRenderer>()) {
        if (!renderer->isStatic) continue;
        ++staticOnes;
        batched += renderer->isBatched();
    }
    EXPECT_GT(staticOnes, 0);
    // Each batched renderer adds one, so equal totals mean no static renderer was left out; the
    // check above rules out zero matching zero.
    EXPECT_EQ(batched, staticOnes);
}

TEST_F(WorldBuildTest, SlowMotionSlowsTheGameThenReturnsToNormal) {
    ASSERT_NO_FATAL_FAILURE(Build(0, false));
    // Half a second at a quarter of normal speed.
    built->SlowMotion(0.5f, 0.25f);
    EXPECT_TRUE(built->slowMotionEnabled);
    EXPECT_FLOAT_EQ(korvel::Time::timeScale, 0.25f);
    // Ten frames of 0.02 make 0.2 seconds, less than the 0.5 asked for.
    for (int frame = 0; frame < 10; ++frame) engine.Frame(0.02);
    EXPECT_FLOAT_EQ(korvel::Time::timeScale, 0.25f);  // still within the slow part, in real time
    // Real time now stands at 1.4 seconds, well past 0.5. Counted in slowed time it would be just
    // 0.35, so a timer running on game time would still be slow here and fail.
    for (int frame = 0; frame < 60; ++frame) engine.Frame(0.02);
    EXPECT_FALSE(built->slowMotionEnabled);
    EXPECT_FLOAT_EQ(korvel::Time::timeScale, 1.0f);
}

}  // namespace
}  // namespace dashvale
