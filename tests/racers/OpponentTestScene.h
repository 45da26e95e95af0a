#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "game/GameLogic.h"
#include "game/The.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Transform.h"
#include "korvel/render/Camera.h"
#include "racers/Opponent.h"
#include "racers/Player.h"
#include "vehicles/GameCamera.h"
#include "vehicles/PawnTestContext.h"

namespace dashvale::testing {

/// The pawn scene (a long straight pipe, a race, no physics world) with the race in play and a camera that
/// stays where a test puts it, so opponents can be placed against the player and the camera by the unit.
class OpponentTest : public PawnTest {
protected:
    static constexpr int PIECES = 40;  ///< 1600 units of track

    void SetUp() override {
        PawnTest::SetUp();
        tuning.config.opponentMinDrag = 1.1f;
        tuning.config.opponentMaxDrag = 1.3f;
        BuildChain(PIECES);
        // Places are handed out by the tests themselves; a standings update would draw new drags behind their back.
        race->gameObject()->SetActive(false);
        // Only the state is needed; kept inactive so the menu music and settings stay out of it.
        korvel::GameObject* flow = engine.CreateGameObject("GameLogic");
        flow->SetActive(false);
        logic = flow->AddComponent<GameLogic>();
        logic->currentGameState = GameLogic::GameState::Gameplay;
        The::gameLogic = logic;
        korvel::GameObject* eye = engine.CreateGameObject("Camera");
        eye->AddComponent<korvel::Camera>();
        camera = eye->AddComponent<GameCamera>();
        eye->SetActive(false);  // held still, its chase stopped: tests move it by hand
        The::camera = camera;
        MoveCamera(korvel::Vector3(0.0f, 0.0f, -1000.0f));
    }

    void TearDown() override {
        The::gameLogic = nullptr;
        The::camera = nullptr;
        PawnTest::TearDown();
    }

    /// Puts the pawn's node pair around `z` at once, instead of letting it catch up a node per step.
    template <class T>
    T& Place(float z, float x = 0.0f) {
        T& pawn = Spawn<T>(z);
        const auto index = static_cast<std::size_t>(z / NODE_SPACING);
        pawn.previousPathNode = track->pathNodes.at(index);
        pawn.nextPathNode = track->pathNodes.at(index + 1);
        pawn.position.x = x;
        pawn.FindNearbyTrackPieces();
        return pawn;
    }

    Opponent& Racing(float z, float x = 0.0f) {
        Opponent& opponent = Place<Opponent>(z, x);
        opponent.driving = true;
        return opponent;
    }

    void MoveCamera(const korvel::Vector3& at) {
        camera->transform()->SetPositionAndRotation(at, korvel::math::Identity());
    }

    static bool LabelShown(const Opponent& opponent) {
        return opponent.racePlaceCanvas && opponent.racePlaceCanvas->activeSelf();
    }

    GameLogic* logic = nullptr;
    GameCamera* camera = nullptr;
};

}  // namespace dashvale::testing
