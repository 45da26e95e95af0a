#pragma once

#include "game/GameLogic.h"
#include "game/The.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Time.h"
#include "korvel/input/Input.h"
#include "korvel/input/ScriptedInput.h"
#include "racers/Player.h"
#include "startup/GameInitializer.h"
#include "vehicles/PawnSkin.h"
#include "vehicles/PawnTestContext.h"

namespace dashvale::testing {

/// The pawn scene (a long straight pipe, a race, no physics world) in the middle of a race: a game logic in
/// the gameplay state, the player driving on the floor a little way down the pipe wearing a bare vehicle
/// that may flip, and a 540x960 screen whose pointer tests drive through the scripted input.
class PlayerTest : public PawnTest {
protected:
    static constexpr int PIECES = 20;  ///< 800 units of track
    static constexpr float SCREEN_WIDTH = 540.0f;
    static constexpr float SCREEN_HEIGHT = 960.0f;

    void SetUp() override {
        PawnTest::SetUp();
        GameInitializer::initialized = true;
        input.SetScreenSize(static_cast<int>(SCREEN_WIDTH), static_cast<int>(SCREEN_HEIGHT));
        BuildChain(PIECES);
        logic = engine.CreateGameObject("GameLogic")->AddComponent<GameLogic>();
        logic->SetEnabled(false);  // its first frame would open the menus; its routines still run
        logic->currentGameState = GameLogic::GameState::Gameplay;
        player = &Spawn<Player>(5.0f);
        Step();  // the player's first frame
        vehicle = engine.CreateGameObject("Vehicle", player->transform())->AddComponent<PawnSkin>();
        player->vehicleSkin = vehicle;
        player->StartRacing();
    }

    void TearDown() override {
        GameInitializer::initialized = false;
        The::gameLogic = nullptr;
        korvel::Time::timeScale = 1.0f;
        PawnTest::TearDown();
    }

    /// A point on the screen in screen widths from the bottom-left corner, as pixels.
    static korvel::Vector2 At(float x, float y = 0.5f) { return korvel::Vector2(x * SCREEN_WIDTH, y * SCREEN_WIDTH); }

    void Press(float x) { script.Press(At(x), korvel::ScriptedInput::Now()); }
    void MoveTo(float x) { script.MoveTo(At(x), korvel::ScriptedInput::Now()); }
    void Release() { script.Release(At(0.5f), korvel::ScriptedInput::Now()); }

    /// Lifts the player high over the floor of the pipe and holds it there, falling no further, for `steps`.
    void HoldAloft(int steps) {
        for (int i = 0; i < steps; ++i) {
            player->position.y = 20.0f;
            player->velocity.y = 0.0f;
            Step();
        }
    }

    void Launch() {
        player->LeaveGround(Pawn::PhysicsMode::Normal);
        player->position.y = 20.0f;
    }

    double Balance() const { return Var::gameSaveData.GetCurrency(CurrencyType::Coins); }

    korvel::Input input{engine};
    korvel::ScriptedInput script{input};
    GameLogic* logic = nullptr;
    Player* player = nullptr;
    PawnSkin* vehicle = nullptr;
};

}  // namespace dashvale::testing
