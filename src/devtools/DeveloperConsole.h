#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "devtools/FrameRateMeter.h"
#include "devtools/SecretMenu.h"
#include "korvel/app/PerEngine.h"
#include "korvel/core/FrameSystem.h"

namespace korvel {
class Engine;
class RenderSystem;
}  // namespace korvel

namespace dashvale::devtools {

/// A size to save screenshots at, whatever the window's: the store's portrait shots by default.
struct ScreenshotResolution {
    int width = 1080;   ///< pixels
    int height = 1920;  ///< pixels
};

/// The developer console: named commands typed as one line ("timescale 0.5", "map 12"), the lines they print,
/// the frame-rate display and screenshots, and the hidden developer menu's door. It knows nothing of how it is
/// drawn: windowed runs show it through the overlay, headless runs and tests run the same commands directly.
///
/// Commands typed in a window are queued and run at the start of the next frame, never in the middle of
/// drawing; `Execute` runs one at once. Screenshots are taken at the end of the frame they were asked in,
/// after everything has drawn.
class DeveloperConsole final : public korvel::FrameSystem, public korvel::PerEngine<DeveloperConsole> {
public:
    static constexpr std::size_t HISTORY_LINES = 200;
    static constexpr float MIN_TIME_SCALE = 0.0f;
    static constexpr float MAX_TIME_SCALE = 10.0f;
    static constexpr int MAX_SCREENSHOT_SIDE = 8192;  ///< pixels

    struct Line {
        enum class Kind { Input, Output, Error };
        Kind kind = Kind::Output;
        std::string text;
    };

    /// What a command says back: its lines, and whether it failed (then they are errors).
    struct Reply {
        bool ok = true;
        std::string text;
        static Reply Done(std::string text = {}) { return Reply{true, std::move(text)}; }
        static Reply Fail(std::string text) { return Reply{false, std::move(text)}; }
    };
    using Arguments = std::span<const std::string_view>;
    struct Command {
        std::string name;
        std::string usage;  ///< the arguments, as help shows them
        std::string help;
        std::function<Reply(Arguments)> run;
    };

    /// `renderer` may be null (no screenshots then); `screenshotFolder` is where `screenshot` writes.
    DeveloperConsole(korvel::Engine& engine, korvel::RenderSystem* renderer, std::filesystem::path screenshotFolder);
    ~DeveloperConsole() override;
    DeveloperConsole(const DeveloperConsole&) = delete;
    DeveloperConsole& operator=(const DeveloperConsole&) = delete;

    /// Adds a command, or replaces the one of that name.
    void AddCommand(Command command);
    const std::vector<Command>& commands() const { return commands_; }
    /// Runs one line now; its echo and what it says go to the history. False when it failed.
    bool Execute(std::string_view line);
    /// Runs the line at the start of the next frame.
    void Submit(std::string line);
    const std::deque<Line>& history() const { return history_; }
    void Print(Line::Kind kind, std::string text);
    void ClearHistory() { history_.clear(); }

    bool frameRateShown() const { return frameRateShown_; }
    void ShowFrameRate(bool show) { frameRateShown_ = show; }
    const FrameRateMeter& frameRate() const { return frameRate_; }

    /// Writes the frame drawn at the end of this frame to `path` (PNG), scaled to `width` x `height` pixels
    /// (0 keeps the window's size). False, and nothing is taken, without a window to read from or for a size
    /// out of range; a shot already asked for this frame is replaced.
    bool RequestScreenshot(std::filesystem::path path, int width = 0, int height = 0);
    bool screenshotPending() const { return screenshot_.has_value(); }
    const std::filesystem::path& screenshotFolder() const { return screenshotFolder_; }
    /// A file name for a shot from a name typed or made up from a level's name: letters, digits, '-', '_'
    /// and '.' kept, everything else '_', never a path, ".png" at the end.
    static std::string ScreenshotFileName(std::string_view name);

    SecretMenu& secretMenu() { return secretMenu_; }

    korvel::Engine& engine() const { return engine_; }

    void BeginFrame() override;
    void EndFrame() override;

    /// Splits a line at spaces; no quoting.
    static std::vector<std::string_view> Split(std::string_view line);
    static std::optional<long long> ParseWhole(std::string_view text);
    static std::optional<float> ParseReal(std::string_view text);

private:
    struct PendingShot {
        std::filesystem::path path;
        int width = 0, height = 0;
    };
    void AddBuiltInCommands();
    Reply Help(Arguments arguments) const;
    Reply TimeScale(Arguments arguments);
    Reply FrameRate(Arguments arguments);
    Reply Screenshot(Arguments arguments);
    void TakeScreenshot(const PendingShot& shot);

    korvel::Engine& engine_;
    korvel::RenderSystem* renderer_;
    std::filesystem::path screenshotFolder_;
    std::vector<Command> commands_;
    std::deque<Line> history_;
    std::vector<std::string> submitted_;
    FrameRateMeter frameRate_;
    bool frameRateShown_ = false;
    std::optional<PendingShot> screenshot_;
    SecretMenu secretMenu_;
};

}  // namespace dashvale::devtools
