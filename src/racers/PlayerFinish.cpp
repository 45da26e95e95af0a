#include "catalogue/ResourceManager.h"
#include "game/GameLogic.h"
#include "game/The.h"
#include "korvel/core/Engine.h"
#include "korvel/core/Transform.h"
#include "racers/Player.h"
#include "services/GameEffect.h"
#include "track/FinishTrackPiece.h"
#include "track/PathNode.h"
#include "track/Track.h"
#include "vehicles/GameCamera.h"
#include "vehicles/PawnEffects.h"
#include "world/World.h"

namespace dashvale {

void Player::CrossFinishline() {
    // Pushed back over the line and across it again, the player has still finished only once.
    if (raceFinished) return;
    Pawn::CrossFinishline();
    flipping = false;
    const ResourceManager* resources = The::resources.Get();
    const GameEffect* confetti = resources ? resources->effects.confettiLoop.Get() : nullptr;
    const World* world = The::world.Get();
    const Track* track = world ? world->track.Get() : nullptr;
    const FinishTrackPiece* finish = track ? track->finishPiece.Get() : nullptr;
    const PathNode* centre = finish ? finish->centerNode.Get() : nullptr;
    if (racePosition == 1 && confetti && centre) {
        victoryParticles = engine().Instantiate(confetti, centre->transform()->position(), korvel::math::Identity());
    }
    if (GameCamera* camera = The::camera.Get()) camera->StopSpeedParticles();
    if (GameEffect* flames = effects ? effects->boosterRound.Get() : nullptr) flames->StopAllParticleSystems();
    if (GameLogic* gameLogic = The::gameLogic.Get()) {
        // On the race flow's object: the end of the race waits for this, whatever becomes of the player.
        gameLogic->StartCoroutine(CloseFinishThrowWindow());
        gameLogic->LevelFinished();
    }
}

korvel::Routine Player::CloseFinishThrowWindow() {
    co_await korvel::NextFrame{};
    if (GameLogic* gameLogic = The::gameLogic.Get()) gameLogic->finishThrowTime = false;
}

}  // namespace dashvale
