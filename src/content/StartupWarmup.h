#pragma once

#include <thread>
#include <vector>

namespace dashvale {

/// Makes the game scene's slowest assets (the synthesised sounds, the reward, menu and shop sprites, the
/// world's meshes) and the interface's font on threads of their own while the window opens and the loading
/// screen runs, so that the first texts and the building of the game scene find them made. Each
/// is a build-once asset that whoever asks first makes and a later asker waits for, so the game gets the very
/// same assets whether or not they were made here; the work is pure (its own buffers, its own noise seeds).
class StartupWarmup {
public:
    StartupWarmup();
    StartupWarmup(const StartupWarmup&) = delete;
    StartupWarmup& operator=(const StartupWarmup&) = delete;
    /// Waits for whatever is still being made: nothing may outlive the run that asked for it.
    ~StartupWarmup();

private:
    std::vector<std::thread> threads_;
};

}  // namespace dashvale
