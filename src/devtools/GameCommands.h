#pragma once

namespace dashvale::devtools {

class DeveloperConsole;

/// The console's commands that know the game: "map N" (play level N), "open SCREEN", "debug ACTION" (the
/// debug menu's shortcuts) and "levelshots N".
void AddGameCommands(DeveloperConsole& console);

}  // namespace dashvale::devtools
