/*
 * Exercises the race loop of GameLogic in a running scene: state changes, starting and finishing a
 * race, rewards and analytics, currency, scene restarts, music fades and the white flash. The
 * fixture supplies the scene, a log capture and helpers that set places and finish a race. Tests
 * call one GameLogic method, step game time, then read the results from the save record, the
 * analytics lines, the log or the scene objects. Two table-driven suites cover race results and
 * currency changes.
 */
#include "game/GameLogic.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "game/RaceFlowFixture.h"
#include "korvel/render/MeshRenderer.h"

namespace dashvale {
namespace {

using testing::RaceFlowTest;
using GameState = GameLogic::GameState;

// Counts log entries whose whole message matches. A state change logs one such line, so the count
// tells whether a write was treated as a change or ignored.
int Announcements(const korvel::LogCapture& log, const std::string& state) {
    return static_cast<int>(std::count_if(log.entries().begin(), log.entries().end(),
                                          [&](const auto& entry) { return entry.message == "Game state " + state; }));
}

TEST_F(RaceFlowTest, TheFirstFrameEntersTheMainMenuAndFadesTheMusicIn) {
    EXPECT_EQ(logic().CurrentGameState(), GameState::MainMenu);
    EXPECT_EQ(The::camera->state, GameState::MainMenu);
    EXPECT_EQ(korvel::Time::targetFrameRate, GameLogic::TARGET_FRAME_RATE);
    korvel::AudioSource& music = *logic().musicAudioSource;
    EXPECT_TRUE(music.isPlaying());
    // The fade has begun but not ended at this point; it must be complete 0.3 s later.
    EXPECT_LT(music.volume, 1.0f);
    RunSeconds(0.3);
    EXPECT_FLOAT_EQ(music.volume, 1.0f);
}

TEST_F(RaceFlowTest, WritingTheCurrentStateAgainAnnouncesNothing) {
    // The count starts at one because the scene has already entered the main menu by itself.
    ASSERT_EQ(Announcements(log, "MainMenu"), 1);
    logic().CurrentGameState(GameState::MainMenu);
    EXPECT_EQ(Announcements(log, "MainMenu"), 1);
    logic().CurrentGameState(GameState::Shop);
    logic().CurrentGameState(GameState::Shop);
    EXPECT_EQ(Announcements(log, "Shop"), 1);
    EXPECT_EQ(The::camera->state, GameState::Shop);
    // GameOver has to follow the same rule as a direct write: the second call finds the state
    // already set.
    logic().GameOver();
    logic().GameOver();
    EXPECT_EQ(Announcements(log, "GameOver"), 1);
}

TEST_F(RaceFlowTest, StartGameStartsThePlayerAtOnceAndEachOpponentWithinItsDelay) {
    logic().StartGame();
    EXPECT_EQ(logic().CurrentGameState(), GameState::Gameplay);
    EXPECT_TRUE(player().driving);
    EXPECT_FALSE(Var::firstRunInSession);
    // Each opponent waits for a delay of its own, so the test runs slightly past the longest one
    // before it expects them all to drive.
    RunSeconds(GameLogic::OPPONENT_START_DELAY_MAX + 0.05);
    for (int i = 0; i < kOpponents; ++i) EXPECT_TRUE(opponent(i).driving) << "opponent " << i;
    RunSeconds(0.4);
    EXPECT_LT(logic().musicAudioSource->volume, 1e-6f);
    EXPECT_FALSE(logic().musicAudioSource->isPlaying()) << "a fade to silence stops the music";
}

TEST_F(RaceFlowTest, StartGameWithoutAPlayerLogsItAndStillReportsTheLevel) {
    engine.Destroy(player().gameObject());
    Run(1);
    logic().StartGame();
    EXPECT_TRUE(log.Contains(korvel::LogLevel::Error, "The player object does not exist!"));
    EXPECT_EQ(logic().CurrentGameState(), GameState::Gameplay);
    RunSeconds(0.5);
    // Opponents are not started without a player, although the state change and the level_started
    // event still happen.
    for (int i = 0; i < kOpponents; ++i) EXPECT_FALSE(opponent(i).driving);
    const auto lines = AnalyticsLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "level_started");
}

// One race and its outcome. The last two fields are differences from the values before the race,
// not final values.
struct RaceResultCase {
    const char* name;
    bool bonusLevel;
    int place;
    const char* startEvent;
    const char* endEvent;
    int levelsAdvanced;
    float skillChange;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in a failure instead
// of the raw bytes of the struct.
void PrintTo(const RaceResultCase& c, std::ostream* out) { *out << c.name; }

class RaceResultTest : public RaceFlowTest, public ::testing::WithParamInterface<RaceResultCase> {};

TEST_P(RaceResultTest, TheFinishReportsTheRacedLevelAndMovesTheSaveOn) {
    const RaceResultCase& c = GetParam();
    Var::gameSaveData.levelPack.overallLevel = 4;
    Var::gameSaveData.levelPack.allTutorialsFinished = true;
    // This flag in the save is what makes the race a bonus level, with stage events in place of
    // level events.
    Var::gameSaveData.transitionLevelActive = c.bonusLevel;
    Var::gameSaveData.playerSkill = 0.8f;
    const int levelBefore = Var::gameSaveData.levelPack.overallLevel;

    logic().StartGame();
    RunSeconds(1.0);
    SetPlaces(c.place);
    FinishRace();

    EXPECT_EQ(logic().CurrentGameState(), GameState::LevelComplete);
    const auto lines = AnalyticsLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], c.startEvent);
    EXPECT_EQ(lines[1]["event"], c.endEvent);
    for (const auto& line : lines) {
        // The save counts from 0, so stored level 4 is reported as 5. A win has already moved the
        // save to 5 by now, and an end event that read it afresh would wrongly report 6.
        EXPECT_EQ(line["level"], 5) << "both events name the level that was raced";
        if (c.bonusLevel) {
            EXPECT_EQ(line["stage"], 0);
        }
    }
    EXPECT_EQ(Var::gameSaveData.levelPack.overallLevel - levelBefore, c.levelsAdvanced);
    EXPECT_NEAR(Var::gameSaveData.playerSkill, 0.8f + c.skillChange, 1e-5f);

    // Copied before Load replaces the live record, so that the file can be compared with what was
    // in memory.
    const Var::LevelPack levelPack = Var::gameSaveData.levelPack;
    const float skill = Var::gameSaveData.playerSkill;
    Var::gameSaveData.Load();
    EXPECT_EQ(Var::gameSaveData.levelPack, levelPack) << "the save on disk is the advanced one";
    EXPECT_FLOAT_EQ(Var::gameSaveData.playerSkill, skill);
}

// Only first place wins: second in a bonus race fails just as fourth in a normal one does. A
// failure lowers the skill but keeps the level. The function at the end turns the case name into
// part of the test name, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Races, RaceResultTest,
    ::testing::Values(
        RaceResultCase{"WonNormal", false, 1, "level_started", "level_completed", 1, Var::PLAYER_SKILL_INCREASE_VALUE},
        RaceResultCase{"FourthNormal", false, 4, "level_started", "level_failed", 0, -Var::PLAYER_SKILL_DECREASE_VALUE},
        RaceResultCase{"WonBonus", true, 1, "stage_started", "stage_completed", 1, Var::PLAYER_SKILL_INCREASE_VALUE},
        RaceResultCase{"SecondBonus", true, 2, "stage_started", "stage_failed", 0, -Var::PLAYER_SKILL_DECREASE_VALUE}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(RaceFlowTest, TheVerdictWaitsForTheFinishThrowWindowAndASecondFinishIsIgnored) {
    logic().StartGame();
    SetPlaces(1);
    logic().LevelFinished();
    // A whole second passes with the throw window still open, which shows that the verdict waits
    // for the flag and not for a time.
    RunSeconds(1.0);
    EXPECT_EQ(Var::gameSaveData.levelPack.overallLevel, 0) << "nothing is decided while a throw may still happen";
    logic().finishThrowTime = false;
    RunSeconds(0.05);
    EXPECT_EQ(Var::gameSaveData.levelPack.overallLevel, 0) << "and not before the settle time";
    // The settle time is bracketed: no verdict 0.05 s after the window closes, but one by about
    // 0.15 s.
    RunSeconds(0.1);
    EXPECT_EQ(Var::gameSaveData.levelPack.overallLevel, 1);
    logic().LevelFinished();
    RunSeconds(0.5);
    EXPECT_EQ(Var::gameSaveData.levelPack.overallLevel, 1);
    // One start and one end event; a second finish that counted would have added a third line.
    EXPECT_EQ(AnalyticsLines().size(), 2u);
}

TEST_F(RaceFlowTest, OpponentsAreTalliedByThePlacesTheyBeatAndLoseTheirLabels) {
    logic().StartGame();
    SetPlaces(1);
    FinishRace();
    // Each beaten racer is worth 3 to 6 coins. Second place beats two, giving 6 to 12, third beats
    // one, and fourth beats none and gets nothing.
    const struct {
        int place;
        float low, high;
    } expected[] = {{2, 6.0f, 12.0f}, {3, 3.0f, 6.0f}, {4, 0.0f, 0.0f}};
    for (int i = 0; i < kOpponents; ++i) {
        const Opponent& racer = opponent(i);
        // Fatal, because the coin range below only makes sense for the expected place.
        ASSERT_EQ(racer.racePosition, expected[i].place);
        EXPECT_GE(racer.coins, expected[i].low) << "place " << racer.racePosition;
        EXPECT_LE(racer.coins, expected[i].high) << "place " << racer.racePosition;
        EXPECT_EQ(racer.coins, std::ceil(racer.coins)) << "whole coins";
        EXPECT_FALSE(racer.racePlaceCanvas->activeSelf());
    }
}

TEST_F(RaceFlowTest, AFinishOutsideARaceCountsForNothing) {
    SetPlaces(1);
    logic().LevelFinished();
    // The throw window is closed by hand, so an open window cannot be the reason why nothing
    // happens.
    logic().finishThrowTime = false;
    RunSeconds(0.5);
    EXPECT_EQ(logic().CurrentGameState(), GameState::MainMenu);
    EXPECT_EQ(Var::gameSaveData.levelPack.overallLevel, 0);
    EXPECT_TRUE(AnalyticsLines().empty());
}

// The operation is a plain function pointer, so the lambdas in the table must not capture
// anything. The amounts are the balances expected afterwards, and the flag tells whether the save
// file must have been written.
struct CurrencyCase {
    const char* name;
    void (*operation)(GameLogic&);
    double coins, gems;
    bool saved;
};

void PrintTo(const CurrencyCase& c, std::ostream* out) { *out << c.name; }

class CurrencyTest : public RaceFlowTest, public ::testing::WithParamInterface<CurrencyCase> {};

TEST_P(CurrencyTest, ChangesTheSavedBalance) {
    const CurrencyCase& c = GetParam();
    Var::gameSaveData.AddCurrency(CurrencyType::Coins, 100.0);
    Var::gameSaveData.AddCurrency(CurrencyType::Gems, 10.0);
    // Removed after the opening balances are set, so a file found at the end can only come from
    // the operation under test.
    std::filesystem::remove(folder / Var::GameSaveData::FILE_NAME);

    c.operation(logic());

    // Adding zero returns the balance without changing it.
    EXPECT_DOUBLE_EQ(Var::gameSaveData.AddCurrency(CurrencyType::Coins, 0.0), c.coins);
    EXPECT_DOUBLE_EQ(Var::gameSaveData.AddCurrency(CurrencyType::Gems, 0.0), c.gems);
    EXPECT_EQ(std::filesystem::exists(folder / Var::GameSaveData::FILE_NAME), c.saved);
}

// Each case starts from 100 coins and 10 gems. The last argument of the four-argument calls
// decides whether the save is written. Balances have no lower limit: removing 12 gems from 10
// leaves -2.
INSTANTIATE_TEST_SUITE_P(
    Operations, CurrencyTest,
    ::testing::Values(
        CurrencyCase{"ModifyAddsAndSaves",
                     [](GameLogic& g) { g.ModifyCurrency(CurrencyType::Coins, 25.5, true, true); }, 125.5, 10.0, true},
        CurrencyCase{"ModifyWithoutSaving",
                     [](GameLogic& g) { g.ModifyCurrency(CurrencyType::Gems, -4.0, false, false); }, 100.0, 6.0, false},
        CurrencyCase{"AddCurrency", [](GameLogic& g) { g.AddCurrency(CurrencyType::Gems, 5.0, true, true); }, 100.0,
                     15.0, true},
        CurrencyCase{"RemoveCurrencySubtracts",
                     [](GameLogic& g) { g.RemoveCurrency(CurrencyType::Coins, 30.0, false, true); }, 70.0, 10.0, true},
        CurrencyCase{"RemoveCurrencyGoesBelowZero",
                     [](GameLogic& g) { g.RemoveCurrency(CurrencyType::Gems, 12.0, false, false); }, 100.0, -2.0,
                     false},
        CurrencyCase{"ModifyCoinsSaves", [](GameLogic& g) { g.ModifyCoins(-100.0); }, 0.0, 10.0, true},
        CurrencyCase{"ModifyGemsSaves", [](GameLogic& g) { g.ModifyGems(0.25); }, 100.0, 10.25, true}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(RaceFlowTest, RestartSceneReloadsAfterTheDelayInGameTimeAndKeepsTheSave) {
    logic().StartGame();
    SetPlaces(1);
    FinishRace();
    ASSERT_EQ(Var::gameSaveData.levelPack.overallLevel, 1);
    // Kept only to compare addresses; the object is gone after the reload and must not be
    // dereferenced.
    const GameLogic* before = The::gameLogic.Get();

    korvel::Time::timeScale = 0.5f;
    logic().RestartScene(0.75f);
    // 1.4 s at half speed is 0.7 s of game time, just short of the 0.75 s delay; the further 0.2 s
    // brings it to 0.8 s.
    RunSeconds(1.4);
    EXPECT_EQ(The::gameLogic.Get(), before) << "at half speed 0.75 s of game time take 1.5 s";
    RunSeconds(0.2);
    ASSERT_TRUE(The::gameLogic);
    EXPECT_NE(The::gameLogic.Get(), before);
    EXPECT_EQ(korvel::Time::timeScale, 1.0f) << "every scene starts at normal speed";
    EXPECT_EQ(logic().CurrentGameState(), GameState::MainMenu);
    EXPECT_EQ(logic().keysCollected, 0);
    EXPECT_TRUE(logic().finishThrowTime);
    EXPECT_EQ(Var::gameSaveData.levelPack.overallLevel, 1);
    EXPECT_FALSE(player().driving);
}

TEST_F(RaceFlowTest, AMusicFadeReplacesTheOneInProgress) {
    korvel::AudioSource& music = *logic().musicAudioSource;
    // Lets the opening fade finish, so the next one starts from full volume and its halfway point
    // is 0.5.
    RunSeconds(0.3);
    logic().FadeMainMenuSound(0.0f, 1.0f);
    RunSeconds(0.5);
    const float halfway = music.volume;
    EXPECT_NEAR(halfway, 0.5f, 0.03f);
    logic().FadeMainMenuSound(1.0f, 0.5f);
    // By now 1.1 s have passed since the first fade began, which would have reached silence after
    // 1 s. Full volume therefore shows that it was cancelled.
    RunSeconds(0.6);
    EXPECT_FLOAT_EQ(music.volume, 1.0f) << "the first fade no longer pulls it down";
    EXPECT_TRUE(music.isPlaying());
    EXPECT_FALSE(logic().mainMenuSoundFade.IsRunning());
}

TEST_F(RaceFlowTest, AFadeUpOfStoppedMusicStartsItFirst) {
    korvel::AudioSource& music = *logic().musicAudioSource;
    logic().FadeMainMenuSound(0.0f, 0.1f);
    RunSeconds(0.2);
    ASSERT_FALSE(music.isPlaying());
    logic().FadeMainMenuSound(1.0f, 0.2f);
    // Checked before a frame has run: the music is started inside the call, not by the fade's
    // first step.
    EXPECT_TRUE(music.isPlaying());
    RunSeconds(0.1);
    EXPECT_GT(music.volume, 0.0f);
    EXPECT_LT(music.volume, 1.0f);
}

TEST_F(RaceFlowTest, FlashedRenderersShowTheirOwnMaterialsAgainAfterSevenFrames) {
    const korvel::MaterialPtr white = korvel::Material::CreateUnlit(korvel::Color::white(), "White");
    The::resources->materials.whiteFlash = white;
    std::vector<korvel::MaterialPtr> own;
    std::vector<korvel::Renderer*> renderers;
    for (int i = 0; i < 3; ++i) {
        auto* renderer = engine.CreateGameObject("Prop")->AddComponent<korvel::MeshRenderer>();
        // Each renderer gets a material object of its own, so handing one back to the wrong
        // renderer would be caught.
        own.push_back(korvel::Material::CreateLit(korvel::Color::red(), "Own"));
        renderer->sharedMaterial = own.back();
        renderers.push_back(renderer);
    }
    logic().FlashRenderers(renderers);
    renderers[1]->gameObject()->SetActive(false);  // the flash still ends for an object switched off meanwhile
    // The white stays for FLASH_FRAMES - 1 frames, and the single frame after the loop is the one
    // that restores the materials.
    for (int frame = 0; frame < GameLogic::FLASH_FRAMES - 1; ++frame) {
        Run(1);
        for (const korvel::Renderer* renderer : renderers) EXPECT_EQ(renderer->sharedMaterial, white);
    }
    Run(1);
    for (std::size_t i = 0; i < renderers.size(); ++i) EXPECT_EQ(renderers[i]->sharedMaterial, own[i]) << i;
}

}  // namespace
}  // namespace dashvale
