#include "racers/Opponent.h"

#include "catalogue/ResourceManager.h"
#include "config/GameConfigSource.h"
#include "game/The.h"
#include "korvel/core/Format.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Transform.h"
#include "korvel/math/Random.h"
#include "korvel/ui/CanvasGroup.h"
#include "korvel/ui/Text.h"
#include "racers/DriverAI.h"
#include "racers/OpponentLabel.h"
#include "ui/OrdinalSuffix.h"
#include "vehicles/PawnEffects.h"
#include "vehicles/PawnSkin.h"
#include "world/World.h"

namespace dashvale {
namespace {

/// The place number big, its suffix at about half its size.
constexpr const char* PLACE_FORMAT = "{0}<size=40>{1}</size>";

const Environment::EnvironmentVariation* CurrentVariation() {
    const World* world = The::world.Get();
    return world ? world->currentVariation.get() : nullptr;
}

}  // namespace

void Opponent::VisitReferences(korvel::ReferenceVisitor& visit) {
    Pawn::VisitReferences(visit);
    visit(racePlaceCanvas);
    visit(racePlaceCanvasGroup);
    visit(racePlaceText);
    visit(nameText);
}

void Opponent::Start() {
    Pawn::Start();
    // The first team colour belongs to the player; with only that one, opponents share it.
    const ResourceManager* resources = The::resources.Get();
    if (resources && !resources->teamSkins.empty()) {
        const int count = static_cast<int>(resources->teamSkins.size());
        const int pick = count > 1 ? korvel::Random::Range(1, count) : 0;
        SetTeamSkin(resources->teamSkins[static_cast<std::size_t>(pick)].get());
    }
    SetSkin(PawnSkin::GetRandomPawnSkin());
    if (!racePlaceCanvas) {
        // A template without an authored label still gets one, hidden until the camera comes near.
        OpponentLabel* label = OpponentLabel::Build(transform(), Environment::EnvironmentVariation{}.pawnInfoColor);
        racePlaceCanvas = label->gameObject();
        racePlaceCanvasGroup = label->group;
        racePlaceText = label->placeText;
        nameText = label->nameText;
        label->gameObject()->SetActive(false);
    }
    ColourLabel();
    if (korvel::Text* name = nameText.Get()) name->text = pawnName;
    if (racePosition > 0) ShowPlace();
    accelerationSpeed = GameConfigSource::Current().opponentAccelerationSpeed;
}

// The place takes the stage's colour; the name stays white with a dark rim in that colour's shade, so it reads
// on every palette.
void Opponent::ColourLabel() {
    const Environment::EnvironmentVariation* variation = CurrentVariation();
    if (!variation) return;
    const korvel::Color colour = variation->pawnInfoColor;
    if (korvel::Text* place = racePlaceText.Get()) place->color = colour;
    if (korvel::Text* name = nameText.Get()) name->outlineColor = (colour * 0.35f).WithAlpha(0.95f);
}

void Opponent::GotoNextPathNode() {
    Pawn::GotoNextPathNode();
    randomDirection = korvel::Random::Range(-DriverAI::RANDOM_DIRECTION_RANGE, DriverAI::RANDOM_DIRECTION_RANGE);
}

void Opponent::Death(const korvel::Vector3& ragdollVelocity, DeathType type) { Pawn::Death(ragdollVelocity, type); }

void Opponent::LandingFeedback(const korvel::Vector3& point, const korvel::Quaternion& rotation, bool) {
    // Nobody watches an opponent land in the menus, and its riders never play the landing pose.
    if (InGameplay()) Pawn::LandingFeedback(point, rotation, false);
}

void Opponent::CrossFinishline() {
    Pawn::CrossFinishline();
    PawnEffects* own = effects.Get();
    if (!own) return;
    // Effects that sit on the racer's own object are switched off alone, or the racer would vanish with them.
    if (own->gameObject() == gameObject()) {
        own->SetEnabled(false);
    } else {
        own->gameObject()->SetActive(false);
    }
}

void Opponent::OnPathNodeEnter(PathNode&) {}

void Opponent::SetRacePosition(int newPos, bool) {
    if (raceFinished) return;
    const int oldPos = racePosition;
    Pawn::SetRacePosition(newPos, false);
    ShowPlace();
    if (racePosition != oldPos) SetZDamping(false);
}

void Opponent::ShowPlace() {
    korvel::Text* place = racePlaceText.Get();
    if (!place || (racePosition == shownPlace_ && racePlaceText.id == shownPlaceOn_)) return;
    place->text = korvel::Format(PLACE_FORMAT, racePosition, OrdinalSuffix(racePosition));
    shownPlace_ = racePosition;
    shownPlaceOn_ = racePlaceText.id;
}

void Opponent::SetPawnName(const std::string& newName) {
    pawnName = newName;
    if (korvel::Text* name = nameText.Get()) name->text = newName;
    gameObject()->name = "Opponent " + newName;
}

}  // namespace dashvale
