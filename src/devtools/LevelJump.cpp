/*
 * Rewrites the level counters, the environment and the loss streak of the save record so that they
 * all agree with one overall level number.
 */
#include "devtools/LevelJump.h"

#include <algorithm>

#include "config/GameConfigSource.h"
#include "save/Var.h"

namespace dashvale::devtools {

void LevelJump::DescribeReachedLevel(int level) {
    level = std::clamp(level, 0, MAX_LEVEL);
    // At least 1, as the environment count is too, because both divide below.
    const int stages = std::max(GameConfigSource::Current().environmentStageCount, 1);
    const int environments = std::max(VarLinks::Ask(Var::links.catalogueEnvironmentCount, 1), 1);
    const int tutorials = std::max(VarLinks::Ask(Var::links.tutorialLevelCount, 0), 0);

    Var::GameSaveData& save = Var::gameSaveData;
    Var::LevelPack& pack = save.levelPack;
    pack.overallLevel = level;
    // Every win before this level also moved the tutorials on, while there were some left.
    pack.tutorialLevel = std::min(level, tutorials);
    pack.allTutorialsFinished = level >= tutorials;
    pack.basicLevel = std::max(level - tutorials, 0);
    pack.lostInARow = 0;
    // With 5 stages and 3 environments, level 17 gives 17 / 5 = 3, environment 3 % 3 = 0 and stage
    // 17 % 5 = 2.
    save.environmentId = (level / stages) % environments;
    save.environmentStageId = level % stages;
    save.transitionLevelActive = false;
}

}  // namespace dashvale::devtools
