// Away and back: what a race does while the player is in another window or has minimised the game. The
// sound holds by itself (the sound system follows the same signal); the race itself waits behind the exit
// dialog, which stops the game clock, exactly as if the player had pressed the back key.
#include "game/GameLogic.h"
#include "game/The.h"
#include "korvel/core/Log.h"
#include "korvel/input/Input.h"
#include "racers/Player.h"
#include "ui/ExitGameScreen.h"
#include "ui/MenuScreen.h"

namespace dashvale {

void GameLogic::FollowPlayerAway() {
    const bool away = korvel::Input::Of(engine()).isAway();
    if (away == playerAway_) return;
    playerAway_ = away;
    ExitGameScreen* dialog = MenuScreen::FindMenuScreen<ExitGameScreen>();
    if (away) {
        const Player* player = The::player.Get();
        const bool racing = currentGameState == GameState::Gameplay && !(player && player->raceFinished);
        korvel::Log::Info(racing ? "The player is away: the race waits" : "The player is away");
        // A dialog the player opened stays theirs: coming back must not close it.
        if (!racing || !dialog || dialog->open) return;
        dialog->Open(true, true);
        pausedWhileAway_ = true;
        return;
    }
    korvel::Log::Info("The player is back");
    if (!pausedWhileAway_) return;
    pausedWhileAway_ = false;
    if (dialog && dialog->open) dialog->Close(true);
}

}  // namespace dashvale
