#pragma once

namespace korvel {

/// The game clock. The engine writes the frame values; the game may set `timeScale`, `fixedDeltaTime`,
/// `maximumDeltaTime` and `targetFrameRate`. While fixed steps run, `deltaTime` and `time` read the fixed
/// step's values, so code shared by per-frame and per-step hooks sees the right interval in both.
struct Time {
    static inline float timeScale = 1.0f;
    static inline float fixedDeltaTime = 0.02f;    ///< s of game time per physics step
    static inline float maximumDeltaTime = 1.0f / 3.0f;  ///< s; a longer frame is clamped to this
    static inline int targetFrameRate = -1;        ///< frames per second the game asks for; -1 = platform default

    static inline float deltaTime = 0.0f;          ///< s, scaled and clamped
    static inline float unscaledDeltaTime = 0.0f;  ///< s, clamped
    static inline float time = 0.0f;               ///< s of game time since start
    static inline double timeAsDouble = 0.0;
    static inline float unscaledTime = 0.0f;
    static inline double unscaledTimeAsDouble = 0.0;
    static inline float fixedTime = 0.0f;
    static inline double fixedTimeAsDouble = 0.0;
    static inline float realtimeSinceStartup = 0.0f;  ///< s of wall clock (the virtual clock when headless)
    static inline double realtimeSinceStartupAsDouble = 0.0;
    static inline int frameCount = 0;
    static inline bool inFixedTimeStep = false;

    /// Back to the values of a fresh process; each new engine starts from here.
    static void Reset();
};

}  // namespace korvel
