#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "catalogue/Level.h"
#include "catalogue/RemoteContentResolver.h"
#include "config/ContentSetStruct.h"
#include "config/DashvaleInitializer.h"
#include "config/RemoteLevel.h"
#include "korvel/core/Engine.h"
#include "track/TrackPieceContent.h"

namespace dashvale {
namespace {

class RemoteContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        all = std::make_shared<ContentSet>();
        all->Initialize(0, false, {Make("Cones"), Make("Coins"), Make("OnlyInAll")});
        auto finish = std::make_shared<ContentSet>();
        finish->Initialize(0, false, {Make("FinishCoins")});
        resolver = std::make_unique<RemoteContentResolver>(all, std::vector<ContentSetPtr>{finish});
    }

    void TearDown() override {
        DashvaleInitializer::contentSets.clear();
        DashvaleInitializer::tutorialLevels.clear();
    }

    korvel::Ref<TrackPieceContent> Make(const std::string& name) {
        return engine.CreateTemplate(name)->AddComponent<TrackPieceContent>();
    }

    static RemoteLevel LevelOf(std::initializer_list<RemoteLevel::RemoteTrackPiece> pieces) {
        RemoteLevel level;
        level.trackPieces = pieces;
        return level;
    }

    korvel::Engine engine;
    ContentSetPtr all;
    std::unique_ptr<RemoteContentResolver> resolver;
};

TEST_F(RemoteContentTest, NamesResolveInOrderRepeatsCountAndUnknownsAreSkipped) {
    resolver->AddContentSet({12, false, {"Coins", "Nope", "Coins", "Cones"}});
    ASSERT_EQ(DashvaleInitializer::contentSets.size(), 1u);
    const ContentSet& set = *DashvaleInitializer::contentSets.front();
    EXPECT_EQ(set.key, "ContentSet12");
    EXPECT_FALSE(set.useInRandomizedList);
    ASSERT_EQ(set.contents.size(), 3u);
    EXPECT_EQ(set.contents[0]->gameObject()->name, "Coins");
    EXPECT_EQ(set.contents[1]->gameObject()->name, "Coins");
    EXPECT_EQ(set.contents[2]->gameObject()->name, "Cones");
}

TEST_F(RemoteContentTest, ASetWithNoKnownNameAddsNothing) {
    resolver->AddContentSet({0, true, {"Nope", "coins"}});
    resolver->AddContentSet({5, true, {"Cones"}});
    ASSERT_EQ(DashvaleInitializer::contentSets.size(), 1u);
    EXPECT_EQ(DashvaleInitializer::contentSets.front()->availableFromLevel, 5);
}

TEST_F(RemoteContentTest, TutorialLevelsNeedTwoPiecesAndFinishContentComesFromFinishSets) {
    resolver->AddTutorialLevel(LevelOf({{0, false, ""}}));
    EXPECT_TRUE(DashvaleInitializer::tutorialLevels.empty());
    resolver->AddTutorialLevel(LevelOf({{0, false, ""}, {4, true, "Cones"}, {1, false, "OnlyInAll"}}));
    resolver->AddTutorialLevel(LevelOf({{0, false, ""}, {1, false, "FinishCoins"}}));
    ASSERT_EQ(DashvaleInitializer::tutorialLevels.size(), 2u);
    const Level& first = *DashvaleInitializer::tutorialLevels[0];
    EXPECT_EQ(first.trackPieces[1].shape, TrackPiece::TrackShapeType::WidePipe);
    EXPECT_TRUE(first.trackPieces[1].enableRoof);
    EXPECT_EQ(first.trackPieces[1].Name, "WidePipe with Cones");
    EXPECT_FALSE(first.trackPieces[2].content);  // a finish never takes a content from the rest
    EXPECT_EQ(DashvaleInitializer::tutorialLevels[1]->trackPieces[1].content->gameObject()->name, "FinishCoins");
}

}  // namespace
}  // namespace dashvale
