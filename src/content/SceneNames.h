/*
 * Names under which the two scenes are registered and checked.
 */
#pragma once

namespace dashvale {

inline constexpr const char* kLoadingScene = "Loading";
inline constexpr const char* kGameScene = "Game";

}  // namespace dashvale
