/*
 * Runs named text commands, keeps the lines they print and takes screenshots, in step with the
 * engine's frames. A line reaches `Execute` directly or through `Submit`, whose queue `BeginFrame`
 * empties; `Execute` splits it, finds the command by name and prints its reply to the history. The
 * screenshot command only records a request through `RequestScreenshot`, and `EndFrame` hands that
 * to `TakeScreenshot`, which reads the pixels and writes the PNG. Built-in commands sit in the
 * same list as those added later, so adding one of the same name replaces them.
 */
#include "devtools/DeveloperConsole.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "korvel/core/Engine.h"
#include "korvel/core/Format.h"
#include "korvel/core/Log.h"
#include "korvel/core/Time.h"
#include "korvel/render/RenderSystem.h"
#include "korvel/render/ScreenshotCapture.h"

namespace dashvale::devtools {
namespace {

std::string Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

/// `source` (top row first) resampled to `width` x `height`, bilinearly.
std::vector<korvel::Color32> Resampled(const std::vector<korvel::Color32>& source, int sourceWidth, int sourceHeight,
                                       int width, int height) {
    // Each output pixel blends the four source pixels around its centre. Going from 4 columns to
    // 2, output column 0 maps to 0.5 * 4 / 2 - 0.5 = 0.5, an even mix of source columns 0 and 1.
    std::vector<korvel::Color32> out(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    auto at = [&](int x, int y) -> const korvel::Color32& {
        // At the borders the samples fall outside the source, so the edge pixel is repeated
        // instead of reading past the vector.
        x = std::clamp(x, 0, sourceWidth - 1);
        y = std::clamp(y, 0, sourceHeight - 1);
        return source[static_cast<std::size_t>(y) * static_cast<std::size_t>(sourceWidth) + static_cast<std::size_t>(x)];
    };
    for (int y = 0; y < height; ++y) {
        const float sy = (static_cast<float>(y) + 0.5f) * static_cast<float>(sourceHeight) / static_cast<float>(height) - 0.5f;
        // Rounds down, not toward zero: going from 2 rows to 4, row 0 maps to -0.25, which gives
        // y0 = -1 and fy = 0.75. A cast alone would give 0 and a negative weight.
        const int y0 = static_cast<int>(std::floor(sy));
        const float fy = sy - static_cast<float>(y0);
        for (int x = 0; x < width; ++x) {
            const float sx = (static_cast<float>(x) + 0.5f) * static_cast<float>(sourceWidth) / static_cast<float>(width) - 0.5f;
            const int x0 = static_cast<int>(std::floor(sx));
            const float fx = sx - static_cast<float>(x0);
            const korvel::Color32 corners[4] = {at(x0, y0), at(x0 + 1, y0), at(x0, y0 + 1), at(x0 + 1, y0 + 1)};
            // The four weights add up to 1, so an area of one colour keeps that colour.
            const float weights[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
            float channels[4] = {0, 0, 0, 0};
            for (int k = 0; k < 4; ++k) {
                channels[0] += weights[k] * corners[k].r;
                channels[1] += weights[k] * corners[k].g;
                channels[2] += weights[k] * corners[k].b;
                channels[3] += weights[k] * corners[k].a;
            }
            auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); };
            out[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
                korvel::Color32{byte(channels[0]), byte(channels[1]), byte(channels[2]), byte(channels[3])};
        }
    }
    return out;
}

}  // namespace

DeveloperConsole::DeveloperConsole(korvel::Engine& engine, korvel::RenderSystem* renderer,
                                   std::filesystem::path screenshotFolder)
    : PerEngine(engine, this), engine_(engine), renderer_(renderer), screenshotFolder_(std::move(screenshotFolder)) {
    // From here the engine calls `BeginFrame` and `EndFrame` on this object, so the engine must
    // outlive it: the destructor still needs it to unregister.
    engine_.AddSystem(this);
    AddBuiltInCommands();
}

DeveloperConsole::~DeveloperConsole() { engine_.RemoveSystem(this); }

void DeveloperConsole::AddCommand(Command command) {
    // Replacing in place keeps the command's position in the help list. Names are compared
    // exactly, case included.
    for (Command& existing : commands_) {
        if (existing.name == command.name) {
            existing = std::move(command);
            return;
        }
    }
    commands_.push_back(std::move(command));
}

// The words are views into `line`, so the caller's text must outlive them. Runs of blanks produce
// no empty words, and a blank line gives an empty vector.
std::vector<std::string_view> DeveloperConsole::Split(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t start = line.find_first_not_of(" \t", at);
        if (start == std::string_view::npos) break;
        // The last word has no blank after it, so the search returns npos and the minimum turns
        // that into the line's length.
        const std::size_t end = std::min(line.find_first_of(" \t", start), line.size());
        words.push_back(line.substr(start, end - start));
        at = end;
    }
    return words;
}

std::optional<long long> DeveloperConsole::ParseWhole(std::string_view text) {
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number: "12abc" stops early and is refused, as are an empty text,
    // a leading '+' and a value too large for the type.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<float> DeveloperConsole::ParseReal(std::string_view text) {
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // `from_chars` also reads "inf" and "nan", which the finite test turns away.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

void DeveloperConsole::Print(Line::Kind kind, std::string text) {
    // One history line per printed line, so the window can show them as they are.
    std::size_t start = 0;
    // The `<=` lets an empty text, or the part after a final newline, still make a line: "a\n"
    // gives "a" and then an empty one.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        history_.push_back(Line{kind, text.substr(start, end - start)});
        // The oldest line goes first, so the history never holds more than `HISTORY_LINES`.
        if (history_.size() > HISTORY_LINES) history_.pop_front();
        if (end == text.size()) break;
        start = end + 1;
    }
}

bool DeveloperConsole::Execute(std::string_view line) {
    const std::string typed = Trimmed(line);
    // A blank line counts as success and leaves no echo. Past this point `words` has at least one
    // entry, because `Trimmed` and `Split` treat the same characters as blanks.
    if (typed.empty()) return true;
    Print(Line::Kind::Input, "> " + typed);
    const std::vector<std::string_view> words = Split(typed);
    const auto command = std::find_if(commands_.begin(), commands_.end(),
                                      [&](const Command& c) { return c.name == words.front(); });
    if (command == commands_.end()) {
        Print(Line::Kind::Error, "Unknown command '" + std::string(words.front()) + "'; 'help' lists them");
        return false;
    }
    // A copy: a command may add or replace commands while it runs.
    const std::function<Reply(Arguments)> run = command->run;
    // The command sees only what follows its name: "timescale 0.5" passes {"0.5"}. These views
    // point into `typed`, so a command must copy whatever it keeps after returning.
    const Reply reply = run(Arguments(words).subspan(1));
    if (!reply.text.empty()) Print(reply.ok ? Line::Kind::Output : Line::Kind::Error, reply.text);
    if (!reply.ok) korvel::Log::Warning("Console: ", typed, ": ", reply.text);
    return reply.ok;
}

void DeveloperConsole::Submit(std::string line) { submitted_.push_back(std::move(line)); }

void DeveloperConsole::BeginFrame() {
    // Unscaled time keeps the measured rate real when the game clock is slowed or stopped.
    frameRate_.Add(korvel::Time::unscaledDeltaTime);
    // The queue is emptied before anything runs, so a command that calls `Submit` adds to the next
    // frame's lines and does not disturb this loop.
    const std::vector<std::string> lines = std::exchange(submitted_, {});
    for (const std::string& line : lines) Execute(line);
}

void DeveloperConsole::EndFrame() {
    if (!screenshot_) return;
    const PendingShot shot = std::move(*screenshot_);
    // Moving out of an optional leaves it engaged; without the reset the same shot would be
    // pending again at the next frame's end.
    screenshot_.reset();
    TakeScreenshot(shot);
}

// "maps/one" becomes "maps_one.png", and ".." loses both dots and becomes "screenshot.png". The
// cut to 64 characters comes before the extension is added, so a result can reach 68.
std::string DeveloperConsole::ScreenshotFileName(std::string_view name) {
    std::string file;
    for (const char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.';
        file += plain ? c : '_';
    }
    // Never "." or "..", nor a hidden file: a name always starts with a letter or digit of its own.
    while (!file.empty() && file.front() == '.') file.erase(file.begin());
    if (file.size() > 64) file.resize(64);
    if (file.empty()) file = "screenshot";
    if (file.size() < 4 || file.compare(file.size() - 4, 4, ".png") != 0) file += ".png";
    return file;
}

bool DeveloperConsole::RequestScreenshot(std::filesystem::path path, int width, int height) {
    if (!renderer_ || !renderer_->hasGraphics()) return false;
    // Both sides zero means the window's size; only one of them zero is refused, since no side is
    // worked out from the other.
    if (width < 0 || height < 0 || width > MAX_SCREENSHOT_SIDE || height > MAX_SCREENSHOT_SIDE ||
        (width == 0) != (height == 0)) {
        return false;
    }
    screenshot_ = PendingShot{std::move(path), width, height};
    return true;
}

void DeveloperConsole::TakeScreenshot(const PendingShot& shot) {
    std::vector<korvel::Color32> pixels;
    int width = 0;
    int height = 0;
    if (!renderer_ || !renderer_->ReadPixels(pixels, width, height) || width <= 0 || height <= 0) {
        Print(Line::Kind::Error, "No frame to take a screenshot of");
        return;
    }
    // The frame is resampled only when a size was asked for and differs from the frame's. The
    // sides are scaled separately, so another aspect ratio stretches the picture.
    if (shot.width > 0 && (shot.width != width || shot.height != height)) {
        pixels = Resampled(pixels, width, height, shot.width, shot.height);
        width = shot.width;
        height = shot.height;
    }
    // A failure to create the folder is not reported here; the result of the write below decides
    // which message is printed.
    std::error_code ignored;
    std::filesystem::create_directories(shot.path.parent_path(), ignored);
    if (korvel::WritePng(shot.path.string(), width, height, pixels.data())) {
        Print(Line::Kind::Output, korvel::Format("Screenshot {0} ({1}x{2})", shot.path.string(), width, height));
        korvel::Log::Info("Screenshot ", shot.path.string(), " (", width, "x", height, ")");
    } else {
        Print(Line::Kind::Error, "Could not write " + shot.path.string());
    }
}

// The handlers capture `this`, which holds because the console cannot be copied and owns the list
// they are stored in.
void DeveloperConsole::AddBuiltInCommands() {
    AddCommand({"help", "[command]", "lists the commands, or says what one does",
                [this](Arguments arguments) { return Help(arguments); }});
    // `Execute` has already echoed the line when this runs, so the echo is cleared too, and the
    // empty reply prints nothing after it.
    AddCommand({"clear", "", "empties the console", [this](Arguments) {
                    ClearHistory();
                    return Reply::Done();
                }});
    AddCommand({"fps", "[on|off]", "shows or hides the frame rate", [this](Arguments arguments) {
                    return FrameRate(arguments);
                }});
    AddCommand({"timescale", "[scale]", "sets how fast the game clock runs (1 normal, 0 stopped)",
                [this](Arguments arguments) { return TimeScale(arguments); }});
    AddCommand({"screenshot", "[name] [WxH]", "saves the next frame as a PNG in the data folder",
                [this](Arguments arguments) { return Screenshot(arguments); }});
}

DeveloperConsole::Reply DeveloperConsole::Help(Arguments arguments) const {
    std::string text;
    for (const Command& command : commands_) {
        // Without an argument every command is listed; with one, only the exact name passes.
        if (!arguments.empty() && command.name != arguments.front()) continue;
        if (!text.empty()) text += '\n';
        text += command.name + (command.usage.empty() ? "" : " " + command.usage) + "  - " + command.help;
    }
    // The text can be empty only after a name matched nothing, because the built-in commands are
    // always in the list. That is why `front()` has an argument to read here.
    if (text.empty()) return Reply::Fail("No command '" + std::string(arguments.front()) + "'");
    return Reply::Done(text);
}

DeveloperConsole::Reply DeveloperConsole::FrameRate(Arguments arguments) {
    if (arguments.size() > 1) return Reply::Fail("usage: fps [on|off]");
    if (arguments.empty()) {
        frameRateShown_ = !frameRateShown_;
    } else if (arguments.front() == "on" || arguments.front() == "off") {
        frameRateShown_ = arguments.front() == "on";
    } else {
        return Reply::Fail("fps: say on or off, not '" + std::string(arguments.front()) + "'");
    }
    return Reply::Done(frameRateShown_ ? "Frame rate shown" : "Frame rate hidden");
}

DeveloperConsole::Reply DeveloperConsole::TimeScale(Arguments arguments) {
    // Without an argument the scale is reported and left as it is.
    if (arguments.empty()) return Reply::Done(korvel::Format("Time scale {0}", korvel::Time::timeScale));
    if (arguments.size() > 1) return Reply::Fail("usage: timescale [scale]");
    const std::optional<float> scale = ParseReal(arguments.front());
    // Both limits are allowed, so 0 stops the clock and 10 is the fastest.
    if (!scale || *scale < MIN_TIME_SCALE || *scale > MAX_TIME_SCALE) {
        return Reply::Fail(korvel::Format("timescale: '{0}' is not a number from {1} to {2}", arguments.front(),
                                          MIN_TIME_SCALE, MAX_TIME_SCALE));
    }
    korvel::Time::timeScale = *scale;
    return Reply::Done(korvel::Format("Time scale {0}", *scale));
}

DeveloperConsole::Reply DeveloperConsole::Screenshot(Arguments arguments) {
    if (arguments.size() > 2) return Reply::Fail("usage: screenshot [name] [WxH]");
    std::string name = "screenshot-" + std::to_string(korvel::Time::frameCount);
    int width = 0;
    int height = 0;
    for (std::string_view argument : arguments) {
        // An argument is a size only if whole numbers stand on both sides of its first 'x':
        // "1080x1920" gives 1080 and 1920, while "boxart" fails on "bo" and becomes the name. The
        // two may come in either order.
        const std::size_t x = argument.find('x');
        const std::optional<long long> w = x == std::string_view::npos ? std::nullopt : ParseWhole(argument.substr(0, x));
        const std::optional<long long> h = x == std::string_view::npos ? std::nullopt : ParseWhole(argument.substr(x + 1));
        if (w && h) {
            // "0x50" reads as a size and is refused here, rather than becoming a file name.
            if (*w < 1 || *h < 1 || *w > MAX_SCREENSHOT_SIDE || *h > MAX_SCREENSHOT_SIDE) {
                return Reply::Fail(korvel::Format("screenshot: {0} is not a size from 1x1 to {1}x{1}", argument,
                                                  MAX_SCREENSHOT_SIDE));
            }
            width = static_cast<int>(*w);
            height = static_cast<int>(*h);
        } else {
            name = std::string(argument);
        }
    }
    if (screenshotFolder_.empty()) return Reply::Fail("screenshot: there is no data folder to write to");
    const std::filesystem::path path = screenshotFolder_ / ScreenshotFileName(name);
    // The size is already checked or left at 0 by 0, so a refusal here can only mean there are no
    // graphics to read from.
    if (!RequestScreenshot(path, width, height)) return Reply::Fail("screenshot: there is no window to take it from");
    return Reply::Done("Taking " + path.string());
}

}  // namespace dashvale::devtools
