#include <algorithm>
#include <cstdint>
#include <limits>

#include "config/GameConfigSource.h"
#include "korvel/math/Math.h"
#include "save/Var.h"

namespace dashvale {
namespace {

/// Counters come from a file that may have been edited; one at the top of the range stays there rather than
/// overflowing.
void Step(int& counter) {
    if (counter < std::numeric_limits<int>::max()) ++counter;
}

bool Holds(const std::vector<std::string>& names, const std::string& name) {
    return std::ranges::find(names, name) != names.end();
}

}  // namespace

void Var::AdvanceLevel() {
    const NorvanGameConfig& config = GameConfigSource::Current();

    // Each randomized content set serves RANDOMIZED_CONTENT_SET_CHANGE_PERIOD levels; then the next one in the
    // queue takes over.
    const int randomizedContentLevel = VarLinks::Ask(links.randomizedContentLevel, 0);
    if (randomizedContentLevel > 0 && randomizedContentLevel % RANDOMIZED_CONTENT_SET_CHANGE_PERIOD == 0 &&
        !gameSaveData.randomizedContentSets.empty()) {
        gameSaveData.randomizedContentSets.erase(gameSaveData.randomizedContentSets.begin());
        gameSaveData.Save();
    }

    GameSaveData& save = gameSaveData;
    LevelPack& levelPack = save.levelPack;
    if (save.transitionLevelActive) {
        // The bonus level was won: on to the next environment, cyclically. Tutorials do not count it.
        Step(levelPack.overallLevel);
        Step(save.environmentId);
        if (save.environmentId > VarLinks::Ask(links.catalogueEnvironmentCount, 0) - 1) save.environmentId = 0;
        save.environmentStageId = 0;
        save.transitionLevelActive = false;
    } else {
        // Winning the environment's last stage leads to the bonus level, which is shown with the same number.
        if (save.environmentStageId > std::int64_t{config.environmentStageCount} - 2) {
            save.transitionLevelActive = true;
        } else {
            Step(levelPack.overallLevel);
            Step(save.environmentStageId);
        }
        if (levelPack.allTutorialsFinished) {
            Step(levelPack.basicLevel);
        } else {
            Step(levelPack.tutorialLevel);
            save.AddCurrency(CurrencyType::Coins, config.tutorialCoins);
            if (levelPack.tutorialLevel >= VarLinks::Ask(links.tutorialLevelCount, 0)) levelPack.allTutorialsFinished = true;
        }
    }
    levelPack.lostInARow = 0;
    save.Save();
}

void Var::IncreasePlayerSkill() {
    gameSaveData.playerSkill = korvel::math::Clamp(gameSaveData.playerSkill + PLAYER_SKILL_INCREASE_VALUE,
                                                   MIN_PLAYER_SKILL, MAX_PLAYER_SKILL);
    gameSaveData.Save();
}

void Var::DecreasePlayerSkill() {
    gameSaveData.playerSkill = korvel::math::Clamp(gameSaveData.playerSkill - PLAYER_SKILL_DECREASE_VALUE,
                                                   MIN_PLAYER_SKILL, MAX_PLAYER_SKILL);
    gameSaveData.Save();
}

void Var::AdvanceRewardLevel() {
    GameSaveData& save = gameSaveData;
    for (const std::string& item : VarLinks::Ask(links.catalogueRewardItems, VarLinks::Names{})) {
        if (Holds(save.unlockedAdSkins, item) || Holds(save.unlockedVehicles, item) ||
            Holds(save.unlockedCharSkins, item)) {
            continue;
        }
        save.unlockedAdSkins.push_back(item);
        Step(save.xpLevel);
        break;
    }
    save.experience = 0;
    save.Save();
}

}  // namespace dashvale
