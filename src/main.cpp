// Dashvale: command line, logging, and the choice between a window and a headless run.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "accessibility/AccessibilityOptions.h"
#include "autopilot/Autopilot.h"
#include "content/BootScenes.h"
#include "content/SceneNames.h"
#include "content/StartupWarmup.h"
#include "content/demo/RenderDemo.h"
#include "content/sound/Synth.h"
#include "content/world/Flythrough.h"
#include "devtools/DeveloperTools.h"
#include "korvel/app/Application.h"
#include "korvel/app/CommandLine.h"
#include "korvel/app/FrameCostMeter.h"
#include "korvel/app/HeadlessDevice.h"
#include "korvel/app/SdlDevice.h"
#include "korvel/core/Engine.h"
#include "korvel/core/Log.h"
#include "korvel/math/Random.h"
#include "korvel/input/Input.h"
#include "korvel/render/PoseSmoothing.h"
#include "korvel/render/RenderSystem.h"
#include "korvel/render/ScreenshotCapture.h"
#include "korvel/storage/DataFolder.h"
#include "korvel/ui/FocusNavigator.h"
#include "korvel/ui/UiSettings.h"
#include "platform/ConsentOption.h"
#include "platform/EngineSystems.h"
#include "platform/NorvanSdk.h"
#include "save/SaveWriter.h"
#include "save/Var.h"
#include "startup/NorvanApp.h"

namespace {

// What the command line fills in; a field keeps its default here when its option is not given.
struct LaunchOptions {
    bool headless = false;
    // -1 lies below the smallest value the option accepts, so it can only mean "not given";
    // `seconds` and `seed` use the same mark.
    int frames = -1;
    double seconds = -1.0;
    std::string dataDir;
    int windowWidth = 540;
    int windowHeight = 960;
    bool fullscreen = false;
    std::string screenshot;
    double screenshotAt = 1.0;
    std::string demo;
    std::string configFile;
    bool flythrough = false;
    bool autoplay = false;
    // 0 cannot be typed, as the option starts at 1; it stands for playing on without a limit.
    int races = 0;
    long long seed = -1;
    bool frameStats = false;
    bool verbose = false;
    dashvale::world::FlythroughOptions flythroughLevel;
    dashvale::NorvanSdk::Ads ads = dashvale::NorvanSdk::Ads::Instant;
    dashvale::NorvanSdk::Consent consent = dashvale::NorvanSdk::Consent::Ask;
    dashvale::EngineSystemOptions systems;
};

std::string JoinedDemoNames() {
    std::string names;
    // The separator goes in front of each name but the first, so no comma is left over at the end.
    for (const std::string& name : dashvale::demo::DemoNames()) names += (names.empty() ? "" : ", ") + name;
    return names;
}

// Ties each option to a field of `options`. The callbacks hold a reference to it, so it must still
// exist when Parse runs, and its values are meaningful only after that. A callback answers with an
// empty string when it accepts a value and with the error text when it does not.
korvel::CommandLine MakeCommandLine(LaunchOptions& options) {
    korvel::CommandLine commandLine("dashvale", "Dashvale, a downhill pipe racer.");
    commandLine.AddFlag("headless", "run without a window, as fast as possible (tests, benchmarks)", options.headless);
    commandLine.AddInt("frames", "N", "quit after N frames", options.frames, 0, 1 << 30);
    commandLine.AddDouble("seconds", "S", "quit after S seconds (of game-clock time when headless)", options.seconds,
                          0.0);
    commandLine.AddString("data-dir", "DIR", "keep saves and logs in DIR instead of ~/.local/share/Dashvale",
                          options.dataDir);
    commandLine.AddSize("window", "window size in pixels (default 540x960)", options.windowWidth,
                        options.windowHeight, 64);
    commandLine.AddFlag("fullscreen", "start on the whole screen (F11 switches at any moment)", options.fullscreen);
    commandLine.AddString("screenshot", "FILE", "write the frame shown at --at seconds to FILE (PNG) and keep running",
                          options.screenshot);
    commandLine.AddDouble("at", "SECONDS", "game time of the --screenshot frame (default 1)", options.screenshotAt, 0.0);
    // The help and the error below take the names from the same list that is searched here, so a
    // new demo needs no change in this function.
    commandLine.AddOption("demo", "NAME", "run a demonstration scene instead of the game (" + JoinedDemoNames() + ")",
                          [&options](std::string_view value) {
                              for (const std::string& name : dashvale::demo::DemoNames()) {
                                  if (name == value) {
                                      options.demo = name;
                                      return std::string();
                                  }
                              }
                              return "unknown demo '" + std::string(value) + "' (there is " + JoinedDemoNames() + ")";
                          });
    commandLine.AddString("config", "FILE",
                          "lay the tuning in FILE (JSON) over the built-in tuning instead of remote_config.json in "
                          "the data folder",
                          options.configFile);
    commandLine.AddOption("ads", "instant|simulated",
                          "advertisements: grant at once (default) or show a simulated one with a countdown",
                          [&options](std::string_view value) {
                              if (value == "instant") {
                                  options.ads = dashvale::NorvanSdk::Ads::Instant;
                              } else if (value == "simulated") {
                                  options.ads = dashvale::NorvanSdk::Ads::Simulated;
                              } else {
                                  return "unknown advertisement provider '" + std::string(value) +
                                         "' (there is instant, simulated)";
                              }
                              return std::string();
                          });
    dashvale::AddConsentOption(commandLine, options.consent);
    commandLine.AddFlag("flythrough", "glide along the track of a level instead of playing (with --level, --bonus)",
                        options.flythrough);
    commandLine.AddInt("level", "N", "the overall level --flythrough builds (default 0)", options.flythroughLevel.level, 0,
                       1 << 20);
    commandLine.AddFlag("bonus", "--flythrough builds the bonus level after --level", options.flythroughLevel.bonus);
    commandLine.AddFlag("autoplay", "let the autopilot play: it presses start, races, passes the results and races again",
                        options.autoplay);
    commandLine.AddInt("races", "N", "with --autoplay, quit after N races (default: play on)", options.races, 1, 1 << 20);
    commandLine.AddOption("seed", "N", "seed the game's random numbers with N, for a repeatable run",
                          [&options](std::string_view value) {
                              // std::stoll throws for text without a number and for one that is
                              // too large; both end in the message below.
                              try {
                                  std::size_t used = 0;
                                  options.seed = std::stoll(std::string(value), &used);
                                  // std::stoll stops at the first character that does not fit:
                                  // "12abc" gives 12 with `used` at 2 of 5 characters. Comparing
                                  // the lengths rejects such input.
                                  if (used == value.size() && options.seed >= 0) return std::string();
                              } catch (const std::exception&) {
                              }
                              return "--seed: '" + std::string(value) + "' is not a whole number of 0 or more";
                          });
    commandLine.AddFlag("frame-stats", "log where each frame's CPU time goes, every 5 seconds and at the end",
                        options.frameStats);
    commandLine.AddFlag("verbose", "log debugging detail too", options.verbose);
    dashvale::AddEngineSystemOptions(commandLine, options.systems);
    return commandLine;
}

/// Logs go to stderr and to a file in the data folder; the previous run's file is kept beside it.
class LogFiles {
public:
    // The stderr sink is added first, so a run without a data folder still logs there.
    explicit LogFiles(const std::filesystem::path& folder) {
        korvel::Log::AddSink(&stderrSink_);
        if (folder.empty()) return;
        const std::filesystem::path path = folder / "dashvale.log";
        std::error_code ignored;
        // Must come before the new file is opened, or this run's log would be the one moved. It
        // replaces the log kept from the run before; on a first run there is nothing to move, and
        // that error is ignored.
        std::filesystem::rename(path, folder / "dashvale-previous.log", ignored);
        file_ = std::make_unique<korvel::FileLogSink>(path.string());
        // A file that could not be opened is not registered, and logging goes on to stderr alone.
        if (file_->IsOpen()) korvel::Log::AddSink(file_.get());
    }
    // The log was given plain pointers to these members, so they are taken out before the members
    // are destroyed.
    ~LogFiles() {
        if (file_) korvel::Log::RemoveSink(file_.get());
        korvel::Log::RemoveSink(&stderrSink_);
    }

private:
    korvel::StderrLogSink stderrSink_;
    std::unique_ptr<korvel::FileLogSink> file_;
};

}  // namespace

// Parses the options, builds the device, the engine and its systems, loads the first scene and
// runs until a limit or the player ends it. The systems are locals that refer to one another, so
// their order here also sets their teardown, which runs backwards. Exit codes: 2 for a bad command
// line, 1 when the temporary folder, the window or the autopilot failed, 0 otherwise.
int main(int argc, char** argv) {
    LaunchOptions options;
    const korvel::CommandLine commandLine = MakeCommandLine(options);
    const korvel::CommandLine::Result parsed = commandLine.Parse(argc, argv);
    if (!parsed.ok) {
        std::fprintf(stderr, "dashvale: %s\n\n%s", parsed.error.c_str(), commandLine.Usage().c_str());
        return 2;
    }
    if (parsed.helpRequested) {
        std::fputs(commandLine.Usage().c_str(), stdout);
        return 0;
    }

    // A fly-through rewrites the save's level in memory and may store it: keep it away from the player's saves.
    if (options.flythrough && options.dataDir.empty()) {
        // Has to happen before the data folder is resolved below, which then takes this folder
        // like one given with --data-dir.
        options.dataDir = korvel::DataFolder::PrivateTemporary("dashvale-flythrough").string();
        if (options.dataDir.empty()) return 1;  // said why; the player's own folder is no place for it
    }
    if (options.verbose) korvel::Log::SetMinimumLevel(korvel::LogLevel::Debug);
    // The game's slow assets are made beside the window, the SDK and the loading screen, not after them.
    dashvale::sound::Signal::KeepClipSamples(!options.systems.noSound);
    std::optional<dashvale::StartupWarmup> warmup;
    // Fly-throughs and demos skip the loading scene and go straight to their own, so the warmup is
    // left to the normal game.
    if (!options.flythrough && options.demo.empty()) warmup.emplace();
    const std::filesystem::path dataFolder = korvel::DataFolder::Resolve("Dashvale", options.dataDir);
    LogFiles logFiles(dataFolder);
    // One SDK for the whole process: its tuning, consent and advertisements outlive every scene.
    dashvale::NorvanSdk sdk(dashvale::NorvanSdk::Options{dataFolder, options.configFile, options.ads, options.consent});

    // Declared before the engine and the renderer, so it is destroyed after them; the renderer
    // keeps working with this plain pointer.
    std::unique_ptr<korvel::Device> device;
    if (options.headless) {
        device = std::make_unique<korvel::HeadlessDevice>();
    } else {
        device = std::make_unique<korvel::SdlDevice>();
    }
    const korvel::WindowSettings window{options.windowWidth, options.windowHeight, "Dashvale", options.fullscreen};
    // Headless runs pass through here too, with the same window settings.
    if (!device->Open(window)) {
        std::fprintf(stderr,
                     "dashvale: no window could be opened (is there a display?). Try --headless, or run it "
                     "under a virtual display: xvfb-run -a dashvale\n");
        return 1;
    }

    // Systems take part in the frame in the order they are made: physics before drawing (interpolated poses
    // are in place when the frame is drawn), input before the game reads it, the screenshot after drawing.
    korvel::Engine engine;
    // Comes before the systems and scenes below, so a Var they use already has its folder.
    dashvale::Var::SetDataFolder(dataFolder);
    // Saves are written off the frame from here on, and all written before the engine goes.
    dashvale::SaveWriter saveWriter(engine);
    dashvale::EngineSystems systems(engine, options.systems);
    dashvale::NorvanSdkDriver sdkDriver(engine, sdk);
    korvel::Input input(engine);
    // Gives the input the drawable size before the first frame, so positions have a screen to
    // refer to from the start.
    input.SetScreenSize(device->drawableWidth(), device->drawableHeight());
    device->SetInputSink(&input);
    // After the input it reads; keys and pads find their way about every screen with it.
    korvel::FocusNavigator focus(engine);
    korvel::UiSettings uiSettings(engine);
    // Receives a pointer to `uiSettings`, which therefore has to be declared first and outlive it.
    dashvale::AccessibilityOptions accessibility(engine, dataFolder, &uiSettings);
    // Before the renderer: poses moved once per physics step are placed between steps before anything draws.
    std::unique_ptr<korvel::PoseSmoothing> smoothing;
    // A headless run has no window to show movement in, so it goes without smoothing.
    if (!options.headless) smoothing = std::make_unique<korvel::PoseSmoothing>(engine);
    korvel::RenderSystem renderer(engine, device.get());
    std::unique_ptr<korvel::ScreenshotCapture> screenshot;
    if (!options.screenshot.empty()) {
        // Needs the renderer, so it cannot move above it.
        screenshot = std::make_unique<korvel::ScreenshotCapture>(engine, renderer, options.screenshot, options.screenshotAt);
    }
    // The console and, in a window, its overlay, which sees the window's events before the game does.
    dashvale::devtools::DeveloperTools devtools(engine, renderer, input, *device, dataFolder);
    std::unique_ptr<korvel::FrameCostMeter> frameCost;
    // The 5 seconds are also stated in the help text of --frame-stats; change both together.
    if (options.frameStats) frameCost = std::make_unique<korvel::FrameCostMeter>(engine, renderer, 5.0);
    // The three registrations come before LoadScene below, which asks for a scene by name.
    dashvale::RegisterScenes(engine);
    dashvale::demo::RegisterDemoScenes(engine);
    dashvale::world::RegisterFlythroughScene(engine, options.flythroughLevel);
    dashvale::NorvanApp::init();
    // InitState takes an int, so the low 31 bits are kept and the value cannot turn negative:
    // 2147483648 becomes 0 and gives the same run as seed 0. This is done before the first scene
    // loads, so the scene's random numbers already follow the seed.
    if (options.seed >= 0) korvel::Random::InitState(static_cast<int>(options.seed & 0x7fffffff));
    std::unique_ptr<dashvale::autopilot::Autopilot> autopilot;
    // Without --seed the autopilot gets 1, so its own seed is the same in each such run while the
    // game's generator is left unseeded here. --races is passed on here and nowhere else, so it
    // has no effect without --autoplay.
    if (options.autoplay) autopilot = std::make_unique<dashvale::autopilot::Autopilot>(
                        engine, input, options.races, static_cast<std::uint32_t>(options.seed >= 0 ? options.seed : 1));
    // With both --flythrough and --demo given, the fly-through wins.
    if (options.flythrough) {
        engine.scenes().LoadScene(dashvale::world::FlythroughSceneName());
    } else {
        engine.scenes().LoadScene(options.demo.empty() ? std::string(dashvale::kLoadingScene)
                                                       : dashvale::demo::DemoSceneName(options.demo));
    }
    // Blocks until the run ends and returns the number of frames, which is logged below. Limits
    // that were not given are passed as -1.
    const int frames = korvel::Application::Run(engine, *device, korvel::RunLimits{options.frames, options.seconds});
    // Called while the engine and the save writer still exist; both are gone once main returns.
    dashvale::Var::SaveBeforeQuit();
    korvel::Log::Info("Ran ", frames, " frames");
    // The device was declared earlier and outlives `input`, so its pointer is cleared before
    // `input` is destroyed.
    device->SetInputSink(nullptr);
    // Lets a script that started an autoplay run tell from the exit code whether it failed;
    // without an autopilot the result is 0.
    return autopilot && autopilot->failed() ? 1 : 0;
}
