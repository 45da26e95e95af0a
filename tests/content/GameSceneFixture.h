#pragma once

#include <gtest/gtest.h>

#include "content/BootScenes.h"
#include "korvel/core/Engine.h"
#include "save/SaveFixture.h"
#include "startup/GameInitializer.h"

namespace dashvale::testing {

/// The game's own scenes registered in a headless engine, as the game registers them, with a data folder
/// of its own. The game scene opens on its own, as a developer opens it.
class GameSceneTest : public SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        GameInitializer::initialized = false;
        RegisterScenes(engine);
    }
    void TearDown() override {
        GameInitializer::initialized = false;
        SaveTest::TearDown();
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.Frame(1.0 / 60.0);
    }

    korvel::Engine engine;
};

}  // namespace dashvale::testing
