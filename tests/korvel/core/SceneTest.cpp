/*
 * Checks scene loading: which objects are removed, when the builder runs and how an asynchronous
 * load reports progress. SetUp registers two builders by name, each creating one root object; a
 * load request is followed by at least one frame before the tests look for the built objects.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "korvel/core/Log.h"

namespace korvel::testing {
namespace {

class SceneTest : public EngineTest {
protected:
    void SetUp() override {
        engine.scenes().Register("Menu", [this](Engine& e) {
            ++menuBuilds;
            e.CreateGameObject("menu root");
        });
        engine.scenes().Register("Game", [](Engine& e) { e.CreateGameObject("game root"); });
    }
    int menuBuilds = 0;
};

TEST_F(SceneTest, LoadSceneDestroysWhatDoesNotSurviveAndKeepsWhatDoes) {
    engine.scenes().LoadScene("Menu");
    RunFrames(1);
    ASSERT_NE(engine.Find("menu root"), nullptr);
    Ref<GameObject> sceneObject = engine.Find("menu root");
    GameObject* keeper = engine.CreateGameObject("keeper");
    GameObject* keeperChild = engine.CreateGameObject("keeper child", keeper->transform());
    // The parent alone is marked, and its child must survive along with it.
    engine.DontDestroyOnLoad(keeper);
    Ref<GameObject> keeperRef = keeper;
    Ref<GameObject> childRef = keeperChild;
    GameObject* prefab = engine.CreateTemplate("prefab");
    Ref<GameObject> prefabRef = prefab;

    engine.scenes().LoadScene("Game");
    RunFrames(1);
    EXPECT_FALSE(sceneObject);
    EXPECT_TRUE(keeperRef);
    EXPECT_TRUE(childRef);
    EXPECT_TRUE(prefabRef);  // templates belong to no scene
    EXPECT_NE(engine.Find("game root"), nullptr);
    EXPECT_EQ(engine.scenes().activeScene(), "Game");
}

TEST_F(SceneTest, ReloadingRunsTheBuilderAgain) {
    engine.scenes().LoadScene("Menu");
    RunFrames(1);
    engine.scenes().LoadScene("Menu");
    RunFrames(1);
    EXPECT_EQ(menuBuilds, 2);
    // Each object carries a Transform, so a count of 1 shows that the first menu root is gone and
    // just the rebuilt one remains.
    EXPECT_EQ(engine.FindObjectsOfType<Transform>().size(), 1u);
}

TEST_F(SceneTest, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
    auto load = engine.scenes().LoadSceneAsync("Game");
    // Cleared before any frame runs, since the load could otherwise finish in the first one.
    load->allowSceneActivation = false;
    EXPECT_FLOAT_EQ(load->progress(), 0.0f);
    RunFrames(5);
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(engine.Find("game root"), nullptr);

    load->allowSceneActivation = true;
    RunFrames(1);
    EXPECT_TRUE(load->isDone());
    EXPECT_FLOAT_EQ(load->progress(), 1.0f);
    EXPECT_NE(engine.Find("game root"), nullptr);
}

TEST_F(SceneTest, UnknownSceneIsLoggedAndIgnored) {
    LogCapture log;
    engine.scenes().LoadScene("Menu");
    RunFrames(1);
    auto load = engine.scenes().LoadSceneAsync("Nowhere");
    RunFrames(1);
    // A failed load still counts as done, so code waiting on isDone does not wait forever; the
    // active scene stays Menu.
    EXPECT_TRUE(load->isDone());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Nowhere"));
    EXPECT_EQ(engine.scenes().activeScene(), "Menu");
}

}  // namespace
}  // namespace korvel::testing
