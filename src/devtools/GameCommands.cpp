/*
 * Connects the words typed into the developer console to the game: each handler checks its
 * arguments, finds the object it needs and answers with a `Reply` that the console can show. `map`
 * works through the save record and a reload of the game scene, while the other commands act on
 * objects found in the running game. One table supplies both the names that `debug` accepts and
 * its help text. `AddGameCommands` ties the handlers to one console and lends the engine to those
 * that need it.
 */
#include "devtools/GameCommands.h"

#include <array>
#include <functional>
#include <string>

#include "content/SceneNames.h"
#include "devtools/DeveloperConsole.h"
#include "devtools/LevelJump.h"
#include "korvel/core/Engine.h"
#include "korvel/core/Format.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/SceneManager.h"
#include "save/Var.h"
#include "startup/GameInitializer.h"
#include "ui/DebugMenu.h"
#include "ui/LevelScreenShots.h"
#include "ui/MenuScreen.h"

namespace dashvale::devtools {
namespace {

using Reply = DeveloperConsole::Reply;
using Arguments = DeveloperConsole::Arguments;

Reply Map(korvel::Engine& engine, Arguments arguments) {
    if (arguments.size() != 1) return Reply::Fail("usage: map N (the level number, 1 is the first)");
    const std::optional<long long> number = DeveloperConsole::ParseWhole(arguments.front());
    // Checked while the number is still a `long long`, so the cast to `int` below cannot cut it.
    // With MAX_LEVEL at 1'000'000 the command takes 1 to 1'000'001, which become 0 to 1'000'000,
    // the range `DescribeReachedLevel` clamps to.
    if (!number || *number < 1 || *number > LevelJump::MAX_LEVEL + 1) {
        return Reply::Fail(korvel::Format("map: '{0}' is not a level from 1 to {1}", arguments.front(),
                                          LevelJump::MAX_LEVEL + 1));
    }
    // Before the save is loaded there is no player's progress to move: writing now would replace it.
    if (!GameInitializer::initialized || !engine.scenes().HasScene(kGameScene)) {
        return Reply::Fail("map: wait until the game has loaded");
    }
    // The number as the player reads it; the save counts levels completed.
    const int level = static_cast<int>(*number - 1);
    // "map 5" describes a save with 4 levels completed. The description changes memory alone, so
    // it has to come before `Save`, and both before the scene is loaded again.
    LevelJump::DescribeReachedLevel(level);
    Var::gameSaveData.Save();
    engine.scenes().LoadScene(kGameScene);
    return Reply::Done(korvel::Format("Loading level {0}", *number));
}

Reply OpenScreen(Arguments arguments) {
    if (arguments.size() != 1) return Reply::Fail("usage: open SCREEN (for example OptionsScreen)");
    MenuScreen* screen = MenuScreen::GetByName(arguments.front());
    if (!screen) return Reply::Fail("open: no screen named '" + std::string(arguments.front()) + "'");
    MenuScreen::Open(screen, true);
    return Reply::Done("Opened " + std::string(arguments.front()));
}

// Pairs the word typed after `debug` with the menu method it runs.
struct DebugAction {
    const char* name;
    void (DebugMenu::*run)();
};
// The size is written out, so it must change with the entries: one entry too few leaves a null
// name at the end, which `DebugActionNames` would read as a string.
constexpr std::array<DebugAction, 9> kDebugActions = {{
    {"menu", &DebugMenu::Toggle},
    {"restart", &DebugMenu::Restart},
    {"reset", &DebugMenu::ResetSaveData},
    {"skip", &DebugMenu::SkipLevel},
    {"coins", &DebugMenu::AddCoins},
    {"gems", &DebugMenu::AddGems},
    {"keys", &DebugMenu::AddKeys},
    {"fps", &DebugMenu::ToggleFPS},
    {"vehicle", &DebugMenu::SwitchPlayerVehicle},
}};

// Gives "menu|restart|reset|..." in table order; the empty check keeps a bar from leading the
// list.
std::string DebugActionNames() {
    std::string names;
    for (const DebugAction& action : kDebugActions) {
        if (!names.empty()) names += '|';
        names += action.name;
    }
    return names;
}

Reply Debug(Arguments arguments) {
    if (arguments.size() != 1) return Reply::Fail("usage: debug " + DebugActionNames());
    if (!DebugMenu::IsAvailable()) return Reply::Fail("debug: this build has no debug menu");
    DebugMenu* menu = MenuScreen::FindMenuScreen<DebugMenu>();
    if (!menu) return Reply::Fail("debug: the debug menu is not in this scene");
    for (const DebugAction& action : kDebugActions) {
        if (arguments.front() != action.name) continue;
        // The method returns nothing, so the reply below says that the action was run, not what
        // came of it.
        std::invoke(action.run, *menu);
        return Reply::Done(std::string("Debug ") + action.name);
    }
    return Reply::Fail("debug: no action '" + std::string(arguments.front()) + "' (" + DebugActionNames() + ")");
}

Reply LevelShots(korvel::Engine& engine, Arguments arguments) {
    // A wrong number of arguments and a word that is not a whole number both end as an empty
    // optional, so one check below answers both.
    const std::optional<long long> count = arguments.size() == 1 ? DeveloperConsole::ParseWhole(arguments.front())
                                                                 : std::nullopt;
    if (!count || *count < 1 || *count > 1000) return Reply::Fail("usage: levelshots N (1 to 1000 levels)");
    LevelScreenShots* tool = engine.FindObjectOfType<LevelScreenShots>();
    if (!tool) return Reply::Fail("levelshots: the level screenshot tool is not in this scene");
    tool->screenShotCount = static_cast<int>(*count);
    tool->StartMakingScreenShots();
    // The start call reports no result here; the static flag tells whether the tool really began.
    if (!LevelScreenShots::takingScreenShots) return Reply::Fail("levelshots: there is no window to take them from");
    return Reply::Done(korvel::Format("Taking {0} level screenshots", *count));
}

}  // namespace

// The lambdas keep a reference to the engine after this function has returned, so the engine must
// outlive the commands.
void AddGameCommands(DeveloperConsole& console) {
    korvel::Engine& engine = console.engine();
    console.AddCommand({"map", "N", "plays level N, as a player who has won every level before it",
                        [&engine](Arguments arguments) { return Map(engine, arguments); }});
    console.AddCommand({"open", "SCREEN", "opens a menu screen by name", OpenScreen});
    console.AddCommand({"debug", DebugActionNames(), "runs a shortcut of the debug menu", Debug});
    console.AddCommand({"levelshots", "N", "photographs N levels one after another into the data folder",
                        [&engine](Arguments arguments) { return LevelShots(engine, arguments); }});
}

}  // namespace dashvale::devtools
