#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "config/NorvanGameConfig.h"
#include "korvel/core/Log.h"

namespace dashvale {
namespace {

using korvel::LogCapture;
using korvel::LogLevel;

// The remote side and every reader rely on these names, types and defaults, in this order. Floats are
// written with a decimal point and ints without, so a field declared with the wrong type shows up here.
constexpr const char* kDefaults = R"({
    "adUpgradeHaveCoins": 0.25,
    "adUpgradeNoCoins": 0.6,
    "adUpgradeStayCount": 3,
    "advancedMainMenuAfterLvl": 2,
    "airSteerSensitivity": 0.5,
    "autoAccelerate": 0,
    "bigRewardCurrency": 500,
    "bonusBaseAdReward": 1000,
    "chestRewardChanceFirstTry": 0.0,
    "chestRewardChanceSecondTry": 0.33,
    "comboModeTime": 3.0,
    "contentSetList": "",
    "downhillMaxSpeedDegradation": 0.0,
    "enableDebugMenu": 0,
    "environmentChangeGap": 5,
    "environmentStageCount": 3,
    "flipBoostMultiplierIncrease": 0.2,
    "flippingEnabled": 1,
    "gemsForAdCount": 40,
    "groundSteerSensitivity": 1.25,
    "initialFlipCoinReward": 5,
    "keyCollectCapOnTrack": 1,
    "keySpawnLevel": 0,
    "landingBoost": 3.0,
    "magnetDuration": 8.0,
    "magnetRange": 15.0,
    "maxCombo": 100,
    "meleeRingDuration": 0.0,
    "menuAttentionButtonGemCount": 100,
    "menuAttentionButtonShowChance": 0.5,
    "menuAttentionStayCount": 3,
    "minSpeedDistanceModifier": 0.8,
    "noThanksButtonTimeout": 2.0,
    "opponentAccelerationSpeed": 0.9,
    "opponentMaxDrag": 1.3,
    "opponentMinDrag": 1.1,
    "opponentRespawnTime": 2.5,
    "opponentSpawnGap": 2,
    "opponentSpawnMaxPadding": 9,
    "opponentSpawnMinPadding": 8,
    "pawnSpeedBase": 100.0,
    "pawnSpeedDownhillMax": 30.0,
    "pawnSpeedTempBoost": 10.0,
    "playerAccelerationSpeed": 1.0,
    "playerRespawnTime": 0.5,
    "playerSpeedStartBoostMax": 10.0,
    "playerSpeedStartBoostMultiplier": 7.0,
    "playerSpeedUpgradeMax": 20.0,
    "playerSpeedUpgradeMultiplier": 10.0,
    "powerUpCollectCap": 3,
    "powerUpSpawnGap": 4,
    "raceXpReward": 20,
    "randomCurrencyAmountJson": "{\"currencyAmount\": [20,35,75,80,95,90,95,100]}",
    "rate_us_after_level": 1,
    "rate_us_stars": 0,
    "reward1stPlace": 20,
    "reward2ndPlace": 15,
    "reward3rdPlace": 10,
    "rewardGoal": 100,
    "shopGemOfferValue": 100,
    "shopCoinOfferValue": 100,
    "shopOfferChangeFrequency": 3,
    "singleSwordDuration": 1.0,
    "speedUpgradeModifier": 9.0,
    "startVehicle": "Wheel",
    "swordCount": 8,
    "trackBonusLength": 20,
    "trackIntroLength": 1,
    "trackLengthIncreaseBy": 1,
    "trackLengthIncreasePeriod": 5,
    "trackMaxLength": 20,
    "trackMinLength": 20,
    "trackOutroLength": 1,
    "trackRhythmList": "",
    "trackBonusRhythmList": "",
    "trackSideCollidersEnabled": 1,
    "tutorialCoins": 150.0,
    "tutorialList": "",
    "waitForGDPR": 0
})";

TEST(NorvanGameConfigTest, DefaultsNamesAndTypesInDeclarationOrder) {
    EXPECT_EQ(NorvanGameConfig().ToJson(true), kDefaults);
}

TEST(NorvanGameConfigTest, EveryFieldIsReadFromItsOwnKey) {
    // A distinct value per key: a row of the key table pointing at the wrong field cannot pass.
    nlohmann::ordered_json changed = nlohmann::ordered_json::parse(NorvanGameConfig().ToJson());
    int distinct = 1;
    for (auto& [key, value] : changed.items()) {
        ++distinct;
        if (value.is_number_integer()) {
            value = 1000 + distinct;
        } else if (value.is_number_float()) {
            value = 1000.5 + distinct;
        } else {
            value = key + "-changed";
        }
    }
    LogCapture log;
    const NorvanGameConfig config = NorvanGameConfig::FromJson(changed.dump());
    EXPECT_EQ(nlohmann::ordered_json::parse(config.ToJson()), changed);
    // The two keys that break the naming pattern keep their spelling in code as well.
    EXPECT_EQ(config.rate_us_after_level, changed["rate_us_after_level"].get<int>());
    EXPECT_EQ(config.rate_us_stars, changed["rate_us_stars"].get<int>());
    EXPECT_TRUE(log.entries().empty());
}

TEST(NorvanGameConfigTest, ARemoteDocumentOverlaysOnlyTheKeysItHas) {
    LogCapture log;
    NorvanGameConfig config;
    ASSERT_TRUE(config.ApplyJson(R"({"trackMaxLength": 30, "someFutureKey": [1, 2]})"));
    ASSERT_TRUE(config.ApplyJson(R"({"tutorialCoins": 12.5, "startVehicle": "Rocket", "maxCombo": 50.0})"));
    NorvanGameConfig expected;
    expected.trackMaxLength = 30;
    expected.tutorialCoins = 12.5f;
    expected.startVehicle = "Rocket";
    expected.maxCombo = 50;
    EXPECT_EQ(config, expected);
    EXPECT_TRUE(log.entries().empty()) << "unknown keys are not errors";
}

TEST(NorvanGameConfigTest, ADocumentThatIsNotAnObjectChangesNothing) {
    const char* documents[] = {"", "not json", "{\"trackMaxLength\": 30", "[1, 2]", "42", "null", "\"text\"",
                               "\xff\xfe\x00\x01"};
    for (const char* document : documents) {
        LogCapture log;
        NorvanGameConfig config;
        config.trackMaxLength = 7;
        EXPECT_FALSE(config.ApplyJson(document)) << document;
        EXPECT_EQ(config.trackMaxLength, 7) << document;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "The tuning record is not a JSON object")) << document;
    }
}

TEST(NorvanGameConfigTest, AValueOfTheWrongTypeKeepsItsFieldAndSparesTheOthers) {
    struct Case {
        const char* field;
        const char* value;
        const char* expectedType;
    };
    const Case cases[] = {
        {"trackMinLength", "\"25\"", "a whole number"},
        {"trackMinLength", "2.5", "a whole number"},
        {"trackMinLength", "3000000000", "a whole number"},
        {"autoAccelerate", "true", "a whole number"},
        {"trackMinLength", "null", "a whole number"},
        {"pawnSpeedBase", "\"fast\"", "a number"},
        {"pawnSpeedBase", "1e39", "a number"},
        {"pawnSpeedBase", "[100]", "a number"},
        {"startVehicle", "7", "a string"},
        {"trackRhythmList", R"({"Items": ["ce"]})", "a string"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        const std::string document =
            std::string(R"({"trackMaxLength": 30, ")") + c.field + "\": " + c.value + R"(, "swordCount": 4})";
        const NorvanGameConfig config = NorvanGameConfig::FromJson(document);
        NorvanGameConfig expected;
        expected.trackMaxLength = 30;
        expected.swordCount = 4;
        EXPECT_EQ(config, expected) << document;
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("Tuning field ") + c.field + " is not " +
                                                      c.expectedType))
            << document;
    }
}

}  // namespace
}  // namespace dashvale
