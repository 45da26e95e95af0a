/*
 * Fills a ResourceManager with the item catalogue and inspects the templates it holds, without
 * loading a scene or running a frame. The first test checks what the pickups have in common, the
 * second follows the magnet pickup to the magnet the racer wears, and the third checks how the
 * collect burst and the flying key end. The magnet is looked up by its place in the powerUps list,
 * so the order of that list is part of what is tested.
 */
#include "content/items/ItemTemplates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/ResourceManager.h"
#include "game/The.h"
#include "items/ItemAnimator.h"
#include "items/Magnet.h"
#include "items/MagnetPowerUp.h"
#include "korvel/core/Engine.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Transform.h"
#include "korvel/physics/Collider.h"
#include "korvel/render/MeshRenderer.h"
#include "korvel/render/ParticleSystem.h"
#include "services/GameEffect.h"

namespace dashvale {
namespace {

/// The catalogue's pickups as the track spawns them and the racer wears them.
class ItemTemplatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        resources = engine.CreateGameObject("Managers")->AddComponent<ResourceManager>();
        content::items::AddItemCatalogue(engine, *resources);
    }
    // The::resources is global and outlives the fixture. It is cleared while the engine still
    // exists, so that it doesn't point at a destroyed manager in the next test.
    void TearDown() override { The::resources = nullptr; }

    korvel::Engine engine;
    ResourceManager* resources = nullptr;
};

TEST_F(ItemTemplatesTest, EveryPickupHasATriggerAnAnimatedLookAndNothingBatchedStill) {
    std::vector<const Item*> pickups = {resources->templates.coin.Get(), resources->templates.key.Get()};
    for (const auto& item : resources->templates.powerUps) pickups.push_back(item.Get());
    // A coin, a key and two power-ups make four. This also guarantees that powerUps[0] and
    // powerUps[1] exist where they are indexed below.
    ASSERT_EQ(pickups.size(), 4u);
    for (const Item* item : pickups) {
        // Has to come before the name is read, because the name labels every later message.
        ASSERT_NE(item, nullptr);
        const std::string& name = item->gameObject()->name;
        ASSERT_TRUE(item->collider) << name;
        EXPECT_TRUE(item->collider->isTrigger()) << name;
        EXPECT_EQ(item->collider->gameObject(), item->gameObject()) << name << ": the contact hook looks on the item";
        ASSERT_TRUE(item->animator && item->animator->pose) << name;
        const auto renderers = item->GetComponentsInChildren<korvel::MeshRenderer>(true);
        EXPECT_FALSE(renderers.empty()) << name;
        for (const korvel::MeshRenderer* renderer : renderers) {
            EXPECT_FALSE(renderer->isStatic) << name << ": a batched part would stop turning";
        }
    }
    // Compared in order, magnet first and weapon second: swapping the two entries fails here, and
    // also in the next test, which takes entry 0 to be the magnet.
    const std::vector<PowerUp::PowerUpType> kinds = {resources->templates.powerUps[0]->type,
                                                      resources->templates.powerUps[1]->type};
    EXPECT_EQ(kinds, (std::vector{PowerUp::PowerUpType::Magnet, PowerUp::PowerUpType::Weapon}));
}

TEST_F(ItemTemplatesTest, TheMagnetPickupGrantsAWornMagnetWithItsPivotAndCentrePoint) {
    // The cast gives null if the first power-up is of another class, and the assertion then stops
    // the test before it is used.
    const auto* pickup = dynamic_cast<const Magnet*>(resources->templates.powerUps[0].Get());
    ASSERT_NE(pickup, nullptr);
    const MagnetPowerUp* worn = pickup->magnetPowerUp.Get();
    ASSERT_NE(worn, nullptr);
    EXPECT_EQ(worn->type, PowerUp::PowerUpType::Magnet);
    ASSERT_TRUE(worn->graphicsHolder && worn->pivotTransform && worn->centerPoint && worn->animator);
    // With the next check this fixes the chain of parents: the centre point lies under the pivot
    // and the pivot under the graphics holder, so moving or scaling the holder carries both along.
    EXPECT_TRUE(worn->pivotTransform->IsChildOf(worn->graphicsHolder.Get())) << "it grows and shrinks with its look";
    EXPECT_TRUE(worn->centerPoint->IsChildOf(worn->pivotTransform.Get())) << "coins fly to where the poles point";
    // The position is converted into the pivot's own space, so the check holds whichever way the
    // magnet faces: z above 0.5 there means ahead of the pivot.
    EXPECT_GT(worn->pivotTransform->InverseTransformPoint(worn->centerPoint->position()).z, 0.5f) << "in front of the pivot";
}

TEST_F(ItemTemplatesTest, TheCollectBurstAndTheFlyingKeyAreInTheCatalogue) {
    const GameEffect* burst = resources->effects.coinCollect.Get();
    ASSERT_NE(burst, nullptr);
    EXPECT_FALSE(burst->particleSystems.empty());
    EXPECT_EQ(burst->garbageCollectType, GameEffect::GarbageCollectType::AfterTime) << "a burst ends by itself";
    const GameEffect* flyer = resources->templates.KeyUI.Get();
    ASSERT_NE(flyer, nullptr);
    EXPECT_EQ(flyer->garbageCollectType, GameEffect::GarbageCollectType::Manually) << "the counter ends its flight";
}

}  // namespace
}  // namespace dashvale
