#include "config/NorvanGameConfig.h"

#include <type_traits>
#include <variant>

#include <nlohmann/json.hpp>

#include "config/JsonDocument.h"
#include "config/JsonValue.h"
#include "korvel/core/Log.h"

namespace dashvale {
namespace {

using FieldPointer =
    std::variant<int NorvanGameConfig::*, float NorvanGameConfig::*, std::string NorvanGameConfig::*>;

struct Field {
    const char* key;
    FieldPointer pointer;
};

// One row per field, in declaration order: the one place that ties a remote key to its field.
const Field kFields[] = {
    {"adUpgradeHaveCoins", &NorvanGameConfig::adUpgradeHaveCoins},
    {"adUpgradeNoCoins", &NorvanGameConfig::adUpgradeNoCoins},
    {"adUpgradeStayCount", &NorvanGameConfig::adUpgradeStayCount},
    {"advancedMainMenuAfterLvl", &NorvanGameConfig::advancedMainMenuAfterLvl},
    {"airSteerSensitivity", &NorvanGameConfig::airSteerSensitivity},
    {"autoAccelerate", &NorvanGameConfig::autoAccelerate},
    {"bigRewardCurrency", &NorvanGameConfig::bigRewardCurrency},
    {"bonusBaseAdReward", &NorvanGameConfig::bonusBaseAdReward},
    {"chestRewardChanceFirstTry", &NorvanGameConfig::chestRewardChanceFirstTry},
    {"chestRewardChanceSecondTry", &NorvanGameConfig::chestRewardChanceSecondTry},
    {"comboModeTime", &NorvanGameConfig::comboModeTime},
    {"contentSetList", &NorvanGameConfig::contentSetList},
    {"downhillMaxSpeedDegradation", &NorvanGameConfig::downhillMaxSpeedDegradation},
    {"enableDebugMenu", &NorvanGameConfig::enableDebugMenu},
    {"environmentChangeGap", &NorvanGameConfig::environmentChangeGap},
    {"environmentStageCount", &NorvanGameConfig::environmentStageCount},
    {"flipBoostMultiplierIncrease", &NorvanGameConfig::flipBoostMultiplierIncrease},
    {"flippingEnabled", &NorvanGameConfig::flippingEnabled},
    {"gemsForAdCount", &NorvanGameConfig::gemsForAdCount},
    {"groundSteerSensitivity", &NorvanGameConfig::groundSteerSensitivity},
    {"initialFlipCoinReward", &NorvanGameConfig::initialFlipCoinReward},
    {"keyCollectCapOnTrack", &NorvanGameConfig::keyCollectCapOnTrack},
    {"keySpawnLevel", &NorvanGameConfig::keySpawnLevel},
    {"landingBoost", &NorvanGameConfig::landingBoost},
    {"magnetDuration", &NorvanGameConfig::magnetDuration},
    {"magnetRange", &NorvanGameConfig::magnetRange},
    {"maxCombo", &NorvanGameConfig::maxCombo},
    {"meleeRingDuration", &NorvanGameConfig::meleeRingDuration},
    {"menuAttentionButtonGemCount", &NorvanGameConfig::menuAttentionButtonGemCount},
    {"menuAttentionButtonShowChance", &NorvanGameConfig::menuAttentionButtonShowChance},
    {"menuAttentionStayCount", &NorvanGameConfig::menuAttentionStayCount},
    {"minSpeedDistanceModifier", &NorvanGameConfig::minSpeedDistanceModifier},
    {"noThanksButtonTimeout", &NorvanGameConfig::noThanksButtonTimeout},
    {"opponentAccelerationSpeed", &NorvanGameConfig::opponentAccelerationSpeed},
    {"opponentMaxDrag", &NorvanGameConfig::opponentMaxDrag},
    {"opponentMinDrag", &NorvanGameConfig::opponentMinDrag},
    {"opponentRespawnTime", &NorvanGameConfig::opponentRespawnTime},
    {"opponentSpawnGap", &NorvanGameConfig::opponentSpawnGap},
    {"opponentSpawnMaxPadding", &NorvanGameConfig::opponentSpawnMaxPadding},
    {"opponentSpawnMinPadding", &NorvanGameConfig::opponentSpawnMinPadding},
    {"pawnSpeedBase", &NorvanGameConfig::pawnSpeedBase},
    {"pawnSpeedDownhillMax", &NorvanGameConfig::pawnSpeedDownhillMax},
    {"pawnSpeedTempBoost", &NorvanGameConfig::pawnSpeedTempBoost},
    {"playerAccelerationSpeed", &NorvanGameConfig::playerAccelerationSpeed},
    {"playerRespawnTime", &NorvanGameConfig::playerRespawnTime},
    {"playerSpeedStartBoostMax", &NorvanGameConfig::playerSpeedStartBoostMax},
    {"playerSpeedStartBoostMultiplier", &NorvanGameConfig::playerSpeedStartBoostMultiplier},
    {"playerSpeedUpgradeMax", &NorvanGameConfig::playerSpeedUpgradeMax},
    {"playerSpeedUpgradeMultiplier", &NorvanGameConfig::playerSpeedUpgradeMultiplier},
    {"powerUpCollectCap", &NorvanGameConfig::powerUpCollectCap},
    {"powerUpSpawnGap", &NorvanGameConfig::powerUpSpawnGap},
    {"raceXpReward", &NorvanGameConfig::raceXpReward},
    {"randomCurrencyAmountJson", &NorvanGameConfig::randomCurrencyAmountJson},
    {"rate_us_after_level", &NorvanGameConfig::rate_us_after_level},
    {"rate_us_stars", &NorvanGameConfig::rate_us_stars},
    {"reward1stPlace", &NorvanGameConfig::reward1stPlace},
    {"reward2ndPlace", &NorvanGameConfig::reward2ndPlace},
    {"reward3rdPlace", &NorvanGameConfig::reward3rdPlace},
    {"rewardGoal", &NorvanGameConfig::rewardGoal},
    {"shopGemOfferValue", &NorvanGameConfig::shopGemOfferValue},
    {"shopCoinOfferValue", &NorvanGameConfig::shopCoinOfferValue},
    {"shopOfferChangeFrequency", &NorvanGameConfig::shopOfferChangeFrequency},
    {"singleSwordDuration", &NorvanGameConfig::singleSwordDuration},
    {"speedUpgradeModifier", &NorvanGameConfig::speedUpgradeModifier},
    {"startVehicle", &NorvanGameConfig::startVehicle},
    {"swordCount", &NorvanGameConfig::swordCount},
    {"trackBonusLength", &NorvanGameConfig::trackBonusLength},
    {"trackIntroLength", &NorvanGameConfig::trackIntroLength},
    {"trackLengthIncreaseBy", &NorvanGameConfig::trackLengthIncreaseBy},
    {"trackLengthIncreasePeriod", &NorvanGameConfig::trackLengthIncreasePeriod},
    {"trackMaxLength", &NorvanGameConfig::trackMaxLength},
    {"trackMinLength", &NorvanGameConfig::trackMinLength},
    {"trackOutroLength", &NorvanGameConfig::trackOutroLength},
    {"trackRhythmList", &NorvanGameConfig::trackRhythmList},
    {"trackBonusRhythmList", &NorvanGameConfig::trackBonusRhythmList},
    {"trackSideCollidersEnabled", &NorvanGameConfig::trackSideCollidersEnabled},
    {"tutorialCoins", &NorvanGameConfig::tutorialCoins},
    {"tutorialList", &NorvanGameConfig::tutorialList},
    {"waitForGDPR", &NorvanGameConfig::waitForGDPR},
};

const char* TypeName(const FieldPointer& pointer) {
    static constexpr const char* names[] = {"a whole number", "a number", "a string"};
    return names[pointer.index()];
}

/// The offending value as written, cut short so that a stray document in a number field cannot flood the log.
std::string Excerpt(const nlohmann::json& value) {
    constexpr std::size_t kMaximum = 60;
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > kMaximum) text = text.substr(0, kMaximum) + "...";
    return text;
}

}  // namespace

bool NorvanGameConfig::ApplyJson(std::string_view jsonText) {
    const nlohmann::json document = JsonDocument::Parse(jsonText);
    if (!document.is_object()) {
        korvel::Log::Error("The tuning record is not a JSON object; every field keeps its value");
        return false;
    }
    for (const Field& field : kFields) {
        const auto found = document.find(field.key);
        if (found == document.end()) continue;
        const bool read = std::visit([&](auto member) { return JsonValue::Get(*found, this->*member); },
                                     field.pointer);
        if (!read) {
            korvel::Log::Error("Tuning field ", field.key, " is not ", TypeName(field.pointer), " (",
                               Excerpt(*found), "); it keeps its value");
        }
    }
    return true;
}

NorvanGameConfig NorvanGameConfig::FromJson(std::string_view jsonText) {
    NorvanGameConfig config;
    config.ApplyJson(jsonText);
    return config;
}

std::string NorvanGameConfig::ToJson(bool prettyPrint) const {
    nlohmann::ordered_json document = nlohmann::ordered_json::object();
    for (const Field& field : kFields) {
        std::visit(
            [&](auto member) {
                const auto& value = this->*member;
                if constexpr (std::is_same_v<std::decay_t<decltype(value)>, float>) {
                    document[field.key] = JsonValue::FromFloat(value);
                } else {
                    document[field.key] = value;
                }
            },
            field.pointer);
    }
    return document.dump(prettyPrint ? 4 : -1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace dashvale
