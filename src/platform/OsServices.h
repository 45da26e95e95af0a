#pragma once

#include <string>
#include <string_view>

namespace korvel {
class Engine;
}

namespace dashvale {

/// The few operating-system calls the game makes.
class OsServices {
public:
    OsServices() = delete;

    /// Only absolute http and https addresses without control characters or spaces may be opened; anything
    /// else (file:, javascript:, a leading '-' that a launcher would read as an option) is refused.
    static bool IsOpenableUrl(std::string_view url);
    /// Hands the address to the desktop's opener as one argument, without a shell. Returns false (and logs)
    /// when the address is refused or the opener cannot be started; never waits for the browser.
    static bool OpenURL(std::string_view url);
    static std::string ApplicationIdentifier();
    static bool IsDevelopmentBuild();
    /// Ends the run after the current frame.
    static void Quit(korvel::Engine& engine);
};

}  // namespace dashvale
