/*
 * Exercises the step that turns remotely supplied records into playable content sets and tutorial
 * levels. RemoteContentResolver looks content names up among the templates it was built with and
 * appends its results to the static lists of DashvaleInitializer, where the tests read them. Names
 * it cannot find are skipped or leave a piece empty, whereas a tutorial level with an unusable
 * layout is dropped whole. Warnings are part of the contract, so the tests compare their text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalogue/Level.h"
#include "catalogue/RemoteContentResolver.h"
#include "config/ContentSetStruct.h"
#include "config/DashvaleInitializer.h"
#include "config/RemoteLevel.h"
#include "korvel/core/Engine.h"
#include "korvel/core/Log.h"
#include "track/TrackPieceContent.h"

namespace dashvale {
namespace {

class RemoteContentTest : public ::testing::Test {
protected:
    // The two sources differ on purpose: OnlyInAll exists just in the general set and FinishCoins
    // just in the finish set, so a result shows which source was searched.
    void SetUp() override {
        all = std::make_shared<ContentSet>();
        all->Initialize(0, false, {Make("Cones"), Make("Coins"), Make("OnlyInAll")});
        auto finish = std::make_shared<ContentSet>();
        finish->Initialize(0, false, {Make("FinishCoins")});
        resolver = std::make_unique<RemoteContentResolver>(all, std::vector<ContentSetPtr>{finish});
    }

    // The lists are static and would carry results into the next test. Clearing them here also
    // releases their contents while the fixture's engine still exists, since members are destroyed
    // after TearDown.
    void TearDown() override {
        DashvaleInitializer::contentSets.clear();
        DashvaleInitializer::tutorialLevels.clear();
    }

    // Contents are looked up by the name of their game object, so the name given here is the one a
    // remote record has to use.
    korvel::Ref<TrackPieceContent> Make(const std::string& name) {
        return engine.CreateTemplate(name)->AddComponent<TrackPieceContent>();
    }

    static RemoteLevel LevelOf(std::initializer_list<RemoteLevel::RemoteTrackPiece> pieces) {
        RemoteLevel level;
        level.trackPieces = pieces;
        return level;
    }

    // Declared first and therefore destroyed last, after the sets and the resolver that refer to
    // objects made by this engine.
    korvel::Engine engine;
    ContentSetPtr all;
    std::unique_ptr<RemoteContentResolver> resolver;
};

TEST_F(RemoteContentTest, NamesResolveInOrderRepeatsCountAndUnknownsAreSkipped) {
    // Four names give three contents: Nope is left out without a gap, and the second Coins is kept
    // as an entry of its own.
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
    // Lookup is case-sensitive, so "coins" does not find Coins. With no name resolved the whole
    // set is dropped, and only the set from level 5 is listed.
    resolver->AddContentSet({0, true, {"Nope", "coins"}});
    resolver->AddContentSet({5, true, {"Cones"}});
    ASSERT_EQ(DashvaleInitializer::contentSets.size(), 1u);
    EXPECT_EQ(DashvaleInitializer::contentSets.front()->availableFromLevel, 5);
}

TEST_F(RemoteContentTest, TutorialLevelsNeedTwoPiecesAndFinishContentComesFromFinishSets) {
    // A start piece alone is no level, so the list must stay empty.
    resolver->AddTutorialLevel(LevelOf({{0, false, ""}}));
    EXPECT_TRUE(DashvaleInitializer::tutorialLevels.empty());
    // Shape 0 is a start, 4 a wide pipe and 1 a finish. OnlyInAll is a known name, but a finish
    // piece searches the finish sets alone, so that piece ends up without content and the level is
    // still kept.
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

TEST_F(RemoteContentTest, UnknownContentNamesAreWarnedAbout) {
    korvel::LogCapture log;
    resolver->AddContentSet({12, false, {"Coins", "Nope"}});
    // Messages count tutorial levels from one, so the entry at index 0 is reported as level 1.
    resolver->AddTutorialLevel(LevelOf({{0, false, ""}, {4, false, "Missing"}, {1, false, "OnlyInAll"}}));
    ASSERT_EQ(DashvaleInitializer::tutorialLevels.size(), 1u);
    EXPECT_FALSE(DashvaleInitializer::tutorialLevels[0]->trackPieces[1].content);
    std::vector<std::string> warnings;
    // Only warnings are collected, so entries of other severities do not affect the comparison.
    for (const auto& entry : log.entries()) {
        if (entry.level == korvel::LogLevel::Warning) warnings.push_back(entry.message);
    }
    // The whole list is compared, which also fixes the order: warnings follow the order of the
    // calls and, within a level, of its pieces.
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            R"(Remote content set from level 12 names the unknown content "Nope"; it is left out)",
                            R"(Remote tutorial level 1 names the unknown content "Missing" on a WidePipe piece; )"
                            "the piece stays empty",
                            R"(Remote tutorial level 1 names the unknown content "OnlyInAll" on a Finish piece; )"
                            "the piece stays empty"}));
}

TEST_F(RemoteContentTest, ATutorialLevelThatCannotBeRacedIsDroppedWithAWarning) {
    using Piece = RemoteLevel::RemoteTrackPiece;
    // One piece over the limit. The first and last pieces are then made a start and a finish, so
    // that length is the only thing wrong with this level.
    const std::vector<Piece> tooLong(RemoteContentResolver::MAX_TUTORIAL_PIECES + 1, Piece{4, false, ""});
    RemoteLevel longLevel;
    longLevel.trackPieces = tooLong;
    longLevel.trackPieces.front().shape = 0;
    longLevel.trackPieces.back().shape = 1;
    // Each reason is the part of the warning that precedes "; the level is dropped". The row with
    // a finish followed by a start breaks two rules, no start in front and no finish after it, but
    // only the first is reported.
    const struct {
        RemoteLevel level;
        const char* reason;
    } cases[] = {
        {LevelOf({{4, false, ""}, {4, false, ""}, {1, false, ""}}), "does not begin with a start piece"},
        {LevelOf({{4, false, ""}, {0, false, ""}, {1, false, ""}}), "does not begin with a start piece"},
        {LevelOf({{0, false, ""}, {4, false, ""}, {4, false, ""}}), "has no finish piece after its start"},
        {LevelOf({{1, false, ""}, {0, false, ""}}), "does not begin with a start piece"},
        {LevelOf({{0, false, ""}, {99, false, ""}, {1, false, ""}}), "has the unknown shape 99"},
        {LevelOf({{0, false, ""}, {-1, false, ""}, {1, false, ""}}), "has the unknown shape -1"},
        {longLevel, "has 101 pieces, more than 100"},
    };
    for (const auto& c : cases) {
        // A new capture for each row keeps the count of exactly one warning independent of the
        // rows before it.
        korvel::LogCapture log;
        resolver->AddTutorialLevel(c.level);
        EXPECT_TRUE(DashvaleInitializer::tutorialLevels.empty()) << c.reason;
        ASSERT_EQ(log.entries().size(), 1u) << c.reason;
        EXPECT_EQ(log.entries().front().level, korvel::LogLevel::Warning);
        EXPECT_NE(log.entries().front().message.find(std::string(c.reason) + "; the level is dropped"),
                  std::string::npos)
            << log.entries().front().message;
    }
    // A bonus-track start and finish are a start and a finish too, and a level that can be raced stays.
    resolver->AddTutorialLevel(LevelOf({{11, false, ""}, {4, false, ""}, {12, false, ""}}));
    EXPECT_EQ(DashvaleInitializer::tutorialLevels.size(), 1u);
}

}  // namespace
}  // namespace dashvale
