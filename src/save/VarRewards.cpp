#include <cmath>
#include <cstdint>

#include "config/GameConfigSource.h"
#include "save/Var.h"

namespace dashvale {
namespace {

/// The upgrade curve max × n / (n + multiplier) with n = level − 1: 0 at level 1, rising towards max. A
/// multiplier that makes the denominator 0 would give NaN (0 / 0 at level 1) and poison every speed it is
/// added to, so that case is worth nothing instead.
float UpgradeCurve(float max, float multiplier, int level) {
    const float steps = static_cast<float>(level) - 1.0f;
    const float denominator = steps + multiplier;
    return denominator == 0.0f ? 0.0f : max * steps / denominator;
}

}  // namespace

int Var::GetNextRewardGoal() { return GameConfigSource::Current().rewardGoal; }

int Var::GetRaceXPReward() { return GameConfigSource::Current().raceXpReward; }

int Var::GetRaceGemReward(int place) {
    const NorvanGameConfig& config = GameConfigSource::Current();
    switch (place) {
        case 1: return config.reward1stPlace;
        case 2: return config.reward2ndPlace;
        case 3: return config.reward3rdPlace;
        default: break;
    }
    // Widened so that no tuning value or place can overflow; the clamp brings it back into range.
    const std::int64_t reward = std::int64_t{config.reward3rdPlace} + 3 - place;
    const std::int64_t lowest = 2;
    const std::int64_t highest = std::int64_t{config.reward3rdPlace} - 1;
    // Lower bound first, as the game always clamped: with reward3rdPlace below 3 the upper bound wins.
    return static_cast<int>(reward < lowest ? lowest : (reward > highest ? highest : reward));
}

int Var::GetUpgradeLevel(UpgradeType type) {
    switch (type) {
        case UpgradeType::Speed: return gameSaveData.speedUpgradeLevel;
        case UpgradeType::CoinBonus: return gameSaveData.flipRewardUpgradeLevel;
        case UpgradeType::StartBoost: return gameSaveData.startBoostUpgradeLevel;
    }
    return 0;
}

double Var::GetUpgradePrice(int lvl) {
    // Rounded to a multiple of 5 coins, halves to even (the default rounding mode).
    return std::nearbyint(static_cast<double>(lvl) * 200.0 / 5.0) * 5.0;
}

float Var::GetUpgradeValue(UpgradeType type) {
    const NorvanGameConfig& config = GameConfigSource::Current();
    const int level = GetUpgradeLevel(type);
    switch (type) {
        case UpgradeType::Speed:
            return UpgradeCurve(config.playerSpeedUpgradeMax, config.playerSpeedUpgradeMultiplier, level);
        case UpgradeType::StartBoost:
            return UpgradeCurve(config.playerSpeedStartBoostMax, config.playerSpeedStartBoostMultiplier, level);
        case UpgradeType::CoinBonus: return 0.9f + 0.1f * static_cast<float>(level);
    }
    return 1.0f;
}

bool Var::ShouldShowRateUs() {
    return !gameSaveData.showedRateUs &&
           gameSaveData.levelPack.overallLevel >= GameConfigSource::Current().rate_us_after_level;
}

}  // namespace dashvale
