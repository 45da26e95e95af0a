/*
 * Pins down the tuning record: its keys, types, defaults and ranges, and how a JSON document is
 * laid over it. The tests parse a document into a record and compare the whole record, usually by
 * writing it back to JSON, so a change to an unrelated field also shows. A number outside its
 * range is brought back with a warning, a value of the wrong type leaves its field alone with an
 * error, and a document that is not an object changes nothing. Several tests walk the keys of the
 * written defaults, so they take in new fields without being edited.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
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

// The comparison is on the exact text, indentation included, so adding, renaming or moving a field
// means changing the list above at the same position. It also requires floats to be written in
// short form, 0.6 and not the longer digits of the nearest float.
TEST(NorvanGameConfigTest, DefaultsNamesAndTypesInDeclarationOrder) {
    EXPECT_EQ(NorvanGameConfig().ToJson(true), kDefaults);
}

TEST(NorvanGameConfigTest, EveryFieldIsReadFromItsOwnKey) {
    // One key at a time, to a value of its range other than the default: a row of the key table pointing at
    // the wrong field changes some other key, or none.
    const nlohmann::ordered_json defaults = nlohmann::ordered_json::parse(NorvanGameConfig().ToJson());
    for (const auto& [key, value] : defaults.items()) {
        nlohmann::ordered_json changed = defaults;
        if (value.is_string()) {
            changed[key] = key + "-changed";
        } else {
            const std::optional<NorvanGameConfig::Range> range = NorvanGameConfig::RangeOf(key);
            ASSERT_TRUE(range) << key;
            // Both bounds are valid values, so the read stays silent. The upper bound is used
            // unless it is already the default: trackMinLength, with default 20 and range 1 to
            // 100, is set to 100.
            const double other = value.get<double>() == range->highest ? range->lowest : range->highest;
            if (value.is_number_integer()) {
                // The cast keeps the value an integer in the JSON. As a double it would be written
                // with a decimal point, unlike the other whole-number fields.
                changed[key] = static_cast<int>(other);
            } else {
                changed[key] = other;
            }
        }
        LogCapture log;
        // The document holds just this key, so the other fields must come out at their defaults.
        const NorvanGameConfig config = NorvanGameConfig::FromJson(nlohmann::ordered_json{{key, changed[key]}}.dump());
        // Comparing complete records catches a key that sets nothing as well as one that sets some
        // other field.
        EXPECT_EQ(nlohmann::ordered_json::parse(config.ToJson()), changed) << key;
        EXPECT_TRUE(log.entries().empty()) << key;
    }
    // The two keys that break the naming pattern keep their spelling in code as well.
    EXPECT_EQ(NorvanGameConfig::FromJson(R"({"rate_us_after_level": 7})").rate_us_after_level, 7);
    EXPECT_EQ(NorvanGameConfig::FromJson(R"({"rate_us_stars": 4})").rate_us_stars, 4);
}

TEST(NorvanGameConfigTest, EveryNumberHasARangeThatHoldsItsDefault) {
    const nlohmann::ordered_json defaults = nlohmann::ordered_json::parse(NorvanGameConfig().ToJson());
    for (const auto& [key, value] : defaults.items()) {
        // RangeOf returns nothing for text fields and for unknown keys. A number field without a
        // range fails the assertion below, so a new one cannot be added without bounds.
        const std::optional<NorvanGameConfig::Range> range = NorvanGameConfig::RangeOf(key);
        if (value.is_string()) {
            EXPECT_FALSE(range) << key;
            continue;
        }
        ASSERT_TRUE(range) << key;
        EXPECT_LE(range->lowest, value.get<double>()) << key;
        EXPECT_GE(range->highest, value.get<double>()) << key;
        if (value.is_number_integer()) {
            // An out-of-range value is replaced by a bound, so a fractional bound could not be
            // stored in a whole-number field as it stands.
            EXPECT_EQ(range->lowest, std::trunc(range->lowest)) << key << ": a whole-number field has whole bounds";
            EXPECT_EQ(range->highest, std::trunc(range->highest)) << key;
        }
    }
    EXPECT_FALSE(NorvanGameConfig::RangeOf("someFutureKey"));
}

// Ranges apply to each field separately. When trackMinLength is cut from 2000 to 100,
// trackMaxLength stays at its default of 20 and no second warning follows, so the record does not
// ensure that a minimum is below its maximum.
TEST(NorvanGameConfigTest, ANumberOutsideItsRangeIsBroughtBackWithOneWarningAndPlayGoesOn) {
    struct Case {
        const char* field;
        const char* value;
        // Written as JSON text, so "50.0" is a float field and "100" a whole-number one. The
        // warning prints the same numbers without a trailing ".0", and 1e9 as 1000000000.
        const char* expected;  ///< the field as written back
        const char* warning;   ///< what the one warning says after the field's name
    };
    const Case cases[] = {
        // Each of these once crashed or hung a race.
        {"opponentSpawnMinPadding", "-300", "0", " is -300, outside 0 .. 100; using 0 (default 8)"},
        {"opponentSpawnMaxPadding", "-2147483648", "0", " is -2147483648, outside 0 .. 100; using 0 (default 9)"},
        {"maxCombo", "-1", "1", " is -1, outside 1 .. 1000; using 1 (default 100)"},
        {"pawnSpeedBase", "0", "50.0", " is 0, outside 50 .. 500; using 50 (default 100)"},
        {"playerAccelerationSpeed", "-1", "0.25", " is -1, outside 0.25 .. 10; using 0.25 (default 1)"},
        {"opponentRespawnTime", "1e9", "10.0", " is 1000000000, outside 0 .. 10; using 10 (default 2.5)"},
        {"trackMinLength", "2000", "100", " is 2000, outside 1 .. 100; using 100 (default 20)"},
        {"trackMaxLength", "100000", "100", " is 100000, outside 1 .. 100; using 100 (default 20)"},
        {"trackBonusLength", "0", "1", " is 0, outside 1 .. 100; using 1 (default 20)"},
        {"trackLengthIncreasePeriod", "-1", "0", " is -1, outside 0 .. 1000; using 0 (default 5)"},
        {"swordCount", "-4", "1", " is -4, outside 1 .. 64; using 1 (default 8)"},
        {"chestRewardChanceSecondTry", "1.5", "1.0", " is 1.5, outside 0 .. 1; using 1 (default 0.33)"},
        {"rewardGoal", "0", "1", " is 0, outside 1 .. 1000000; using 1 (default 100)"},
        // Zero or less has always meant one second here, which is what the default gives.
        {"singleSwordDuration", "-2", "1.0", " is -2, outside 0.1 .. 10; using 1 (default 1)"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        const std::string document =
            std::string(R"({"keySpawnLevel": 4, ")") + c.field + "\": " + c.value + R"(, "landingBoost": 2.5})";
        const NorvanGameConfig config = NorvanGameConfig::FromJson(document);
        nlohmann::ordered_json expected = nlohmann::ordered_json::parse(NorvanGameConfig().ToJson());
        expected["keySpawnLevel"] = 4;
        expected["landingBoost"] = 2.5;
        expected[c.field] = nlohmann::ordered_json::parse(c.expected);
        EXPECT_EQ(nlohmann::ordered_json::parse(config.ToJson()), expected) << document;
        // The count matters as much as the text: a value that is brought back must not be reported
        // twice.
        ASSERT_EQ(log.entries().size(), 1u) << document;
        EXPECT_EQ(log.entries().front().level, LogLevel::Warning) << document;
        EXPECT_EQ(log.entries().front().message, std::string("Tuning field ") + c.field + c.warning) << document;
    }
}

TEST(NorvanGameConfigTest, ADeeplyNestedValueIsNamedNotPrinted) {
    // Printing a value recurses once per level; this one would run the stack out.
    constexpr int kDepth = 100000;
    const std::string nested = std::string(kDepth, '[') + std::string(kDepth, ']');
    const std::string longText(100000, 'x');
    // The first two documents nest far too deeply, one in arrays alone and one inside an object.
    // The third is shallow but has a very long text where a number belongs.
    const std::string documents[] = {
        R"({"trackMinLength": )" + nested + "}",
        R"({"trackMinLength": {"a": )" + nested + "}}",
        R"({"trackMinLength": ")" + longText + "\"}",
    };
    for (const std::string& document : documents) {
        LogCapture log;
        NorvanGameConfig config;
        config.ApplyJson(document);
        // The failure message shows only the first 30 characters, because the documents are at
        // least a hundred thousand characters long.
        EXPECT_EQ(config, NorvanGameConfig()) << document.substr(0, 30);
        ASSERT_FALSE(log.entries().empty()) << document.substr(0, 30);
        for (const auto& entry : log.entries()) {
            EXPECT_GE(entry.level, LogLevel::Warning);
            // The limit is far below the length of the values, so a message that included one
            // would fail here.
            EXPECT_LT(entry.message.size(), 200u) << entry.message;
        }
    }
}

TEST(NorvanGameConfigTest, ARemoteDocumentOverlaysOnlyTheKeysItHas) {
    LogCapture log;
    NorvanGameConfig config;
    ASSERT_TRUE(config.ApplyJson(R"({"trackMaxLength": 30, "someFutureKey": [1, 2]})"));
    // Applied on top of the first document, whose trackMaxLength of 30 must survive. 50.0 is
    // accepted for the whole-number field maxCombo because it has no fractional part.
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
        // 7 is not the default, so the check below would notice a field being reset as well as one
        // being overwritten.
        config.trackMaxLength = 7;
        // Valid JSON such as 42, null or an array is refused just like broken text. In the
        // unclosed object trackMaxLength itself is readable, but nothing from a document that
        // fails to parse is applied.
        EXPECT_FALSE(config.ApplyJson(document)) << document;
        EXPECT_EQ(config.trackMaxLength, 7) << document;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "The tuning record is not a JSON object")) << document;
    }
}

// A wrong type is not converted: true does not become 1, nor "25" a number. Numbers that do not
// fit the field's type count as wrong too, 3000000000 for an int and 1e39 for a float. They leave
// the default in place instead of being moved to a bound, as 2000 would be for trackMinLength.
TEST(NorvanGameConfigTest, AValueOfTheWrongTypeKeepsItsFieldAndSparesTheOthers) {
    struct Case {
        const char* field;
        const char* value;
        const char* expectedType;
    };
    // The last row gives a rhythm list as a real JSON object. Such fields hold their document as
    // text, so the object is refused even though its contents would make a valid list.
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
        // The field under test is left at its default here, while its neighbours on both sides
        // take the new values.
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
