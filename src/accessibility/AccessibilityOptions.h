#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "korvel/app/PerEngine.h"

namespace korvel {
class Engine;
class UiSettings;
}  // namespace korvel

namespace dashvale {

/// The player's accessibility choices. They are kept in a file of their own in the data folder, so the saved
/// settings keep exactly the keys they have; a file that cannot be read counts as no choices made (with a
/// warning) and is only written over once the player changes one.
///
/// The app makes one beside the engine; whatever honours a choice (the camera, the speed effects, the track's
/// patterns, every canvas's text) asks through the engine at the moment it acts, and `Set` brings what is on
/// screen in line at once. Without one every choice reads off, which is the game as designed.
class AccessibilityOptions final : public korvel::PerEngine<AccessibilityOptions> {
public:
    static constexpr const char* FILE_NAME = "Accessibility.json";
    static constexpr std::size_t MAX_FILE_BYTES = 64 * 1024;
    static constexpr float LARGER_TEXT_SCALE = 1.3f;  ///< of the authored size, where the box has room

    struct Choices {
        bool reducedMotion = false;    ///< no camera shake, no widening with speed, no speed streaks
        bool colorBlindTrack = false;  ///< holes and speed lanes carry patterns, not only colours
        bool largerText = false;       ///< the interface's text grows by LARGER_TEXT_SCALE
        bool operator==(const Choices&) const = default;
    };

    /// Reads the file in `dataFolder` (none: the choices last for the run) and applies them to `ui`.
    AccessibilityOptions(korvel::Engine& engine, const std::filesystem::path& dataFolder, korvel::UiSettings* ui);
    AccessibilityOptions(const AccessibilityOptions&) = delete;
    AccessibilityOptions& operator=(const AccessibilityOptions&) = delete;

    const Choices& choices() const { return choices_; }
    /// Keeps the new choices, writes the file and applies them to everything on screen.
    void Set(const Choices& choices);
    /// Brings the interface's text and every look of the scene that follows a choice in line with them.
    void Apply() const;

    /// The engine's choices, or all off when the app made none.
    static Choices ChoicesOf(const korvel::Engine& engine);
    static bool ReducedMotion(const korvel::Engine& engine) { return ChoicesOf(engine).reducedMotion; }

    /// The choices in a file's text; a value of the wrong kind keeps its default, with a warning naming it
    /// and `where`. Text that is not a JSON object gives the defaults with one warning.
    static Choices Parse(std::string_view text, const std::string& where);
    static std::string ToJsonText(const Choices& choices);

private:
    void Load();
    void Save() const;

    korvel::Engine& engine_;
    korvel::UiSettings* ui_;
    std::filesystem::path path_;  ///< empty without a data folder
    Choices choices_;
};

}  // namespace dashvale
