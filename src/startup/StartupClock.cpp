#include "startup/StartupClock.h"

#include <time.h>

#include <chrono>
#include <cstdio>

#include "korvel/core/Log.h"

namespace dashvale {
namespace {

// Taken while the program's statics are made, before main: as near the process start as the game can see.
const std::chrono::steady_clock::time_point processStart = std::chrono::steady_clock::now();
bool menuReported = false;

}  // namespace

double StartupClock::SecondsSinceStart() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - processStart).count();
}

double StartupClock::MainThreadWorkSeconds() {
    timespec used{};
    if (::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used) != 0) return 0.0;
    return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) * 1e-9;
}

void StartupClock::MainMenuReached() {
    if (menuReported) return;
    menuReported = true;
    char figures[96];
    std::snprintf(figures, sizeof figures, "Main menu ready %.3f s after start (work %.3f s)", SecondsSinceStart(),
                  MainThreadWorkSeconds());
    korvel::Log::Info(figures);
}

}  // namespace dashvale
