#pragma once

#include <vector>

#include "catalogue/ContentSet.h"
#include "catalogue/Level.h"

namespace dashvale::track {

class ContentLibrary;

/// The built-in content sets (normal from a few start levels, finish lines, bonus tracks) and tutorial levels,
/// drawn from the content library by name.
class ContentSets {
public:
    ContentSetPtr allContent;
    std::vector<ContentSetPtr> trackPieceContentSets;
    std::vector<ContentSetPtr> finishLineContentSets;
    std::vector<ContentSetPtr> bonusLevelContentSets;
    std::vector<LevelPtr> tutorialLevels;

    static ContentSets Build(const ContentLibrary& library);
};

}  // namespace dashvale::track
