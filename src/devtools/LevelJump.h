#pragma once

namespace dashvale::devtools {

/// The save of a player who has just reached overall level `level` by winning every race before it: the
/// practice and tutorial levels first, then the environments stage by stage. Changes the record in memory
/// only; the caller saves.
class LevelJump {
public:
    LevelJump() = delete;

    static constexpr int MAX_LEVEL = 1'000'000;

    static void DescribeReachedLevel(int level);
};

}  // namespace dashvale::devtools
