#pragma once

namespace dashvale {

/// How long the start-up took to reach the first screen the player can use: wall-clock seconds since the
/// process began, and of those the seconds the main thread actually worked (the rest is the loading screen's
/// timed fades, frame pacing and waits).
class StartupClock {
public:
    StartupClock() = delete;

    static double SecondsSinceStart();
    static double MainThreadWorkSeconds();  ///< CPU time of the calling thread; call it on the main thread
    /// Logs "Main menu ready X s after start (work Y s)", the first time only; later menus are no start-up.
    static void MainMenuReached();
};

}  // namespace dashvale
