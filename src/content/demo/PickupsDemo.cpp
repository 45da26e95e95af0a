#include "content/demo/PickupsDemo.h"

#include <algorithm>
#include <cmath>

#include "catalogue/ResourceManager.h"
#include "content/BootScenes.h"
#include "game/GameLogic.h"
#include "game/The.h"
#include "korvel/core/Engine.h"
#include "korvel/core/Log.h"
#include "korvel/core/Time.h"
#include "korvel/core/Transform.h"
#include "racers/Player.h"
#include "save/Var.h"
#include "track/Track.h"
#include "ui/GameUI.h"
#include "world/World.h"

namespace dashvale::demo {
namespace {

constexpr float kLift = 1.5f;        ///< units over the floor the pickups hover at
constexpr float kMagnetAhead = 30.0f;
constexpr float kCoinsFrom = 60.0f;  ///< track units ahead of the player the coin line starts
constexpr float kCoinSpacing = 5.0f;
constexpr float kCoinSway = 4.0f;    ///< units the line snakes either side of the middle
constexpr float kKeyAhead = 45.0f;

Track* RaceTrack() {
    const World* world = The::world.Get();
    return world ? world->track.Get() : nullptr;
}

/// A copy of a catalogue pickup `ahead` track units in front of the player, `across` off the centre line.
template <class T>
T* Lay(const T* pickup, float ahead, float across = 0.0f) {
    const Player* player = The::player.Get();
    const Track* track = RaceTrack();
    if (!pickup || !player || !track) return nullptr;
    const auto [point, rotation] = track->GetPointAtPosition(player->position.z + ahead);
    const korvel::Vector3 at = point + rotation * korvel::Vector3(across, kLift, 0.0f);
    return player->engine().Instantiate(pickup, at, korvel::math::Identity());
}

}  // namespace

void BuildPickupsDemo(korvel::Engine& engine) {
    BuildGameScene(engine);
    engine.CreateGameObject("PickupsDemoDirector")->AddComponent<PickupsDemoDirector>();
    korvel::Log::Info("Pickups demo ready");
}

// Before the world's first frame builds the level: past the tutorials, with one key held already.
void PickupsDemoDirector::Awake() {
    Var::LevelPack& pack = Var::gameSaveData.levelPack;
    if (!pack.allTutorialsFinished) {
        pack.allTutorialsFinished = true;
        pack.overallLevel = std::max(pack.overallLevel, DEMO_LEVEL);
        pack.basicLevel = std::max(pack.basicLevel, DEMO_LEVEL);
    }
    Var::gameSaveData.keyCount = 1;
}

void PickupsDemoDirector::Update() {
    GameLogic* gameLogic = The::gameLogic.Get();
    if (!gameLogic || !The::player || !RaceTrack()) return;
    if (gameLogic->CurrentGameState() == GameLogic::GameState::MainMenu) {
        if (readySince_ < 0.0f) readySince_ = korvel::Time::time;
        if (korvel::Time::time - readySince_ >= START_DELAY) gameLogic->StartGame();
        return;
    }
    if (gameLogic->CurrentGameState() != GameLogic::GameState::Gameplay) return;
    if (raceSince_ < 0.0f) {
        raceSince_ = korvel::Time::time;
        // Nobody drags here: the steering hint goes as it goes for a player who does.
        if (GameUI* gameUI = The::gameUI.Get()) gameUI->ShowInGameTutorial();
    }
    const float racing = korvel::Time::time - raceSince_;
    if (!magnetLaid_ && racing >= MAGNET_AT) LayMagnetAndCoins();
    if (!keyLaid_ && racing >= KEY_AT) LayKey();
}

void PickupsDemoDirector::LayMagnetAndCoins() {
    magnetLaid_ = true;
    const ResourceManager* resources = The::resources.Get();
    Track* track = RaceTrack();
    if (!resources || !track) return;
    for (const auto& item : resources->templates.powerUps) {
        if (!item || item->type != PowerUp::PowerUpType::Magnet) continue;
        if (PowerupItem* laid = Lay(item.Get(), kMagnetAhead)) track->powerUps.push_back(laid);
        break;
    }
    for (int i = 0; i < COIN_LINE; ++i) {
        const float ahead = kCoinsFrom + kCoinSpacing * static_cast<float>(i);
        const float across = kCoinSway * std::sin(static_cast<float>(i) * 0.35f);
        if (Coin* coin = Lay(resources->templates.coin.Get(), ahead, across)) track->coins.push_back(coin);
    }
}

void PickupsDemoDirector::LayKey() {
    keyLaid_ = true;
    const ResourceManager* resources = The::resources.Get();
    Track* track = RaceTrack();
    if (!resources || !track) return;
    if (KeyPickup* key = Lay(resources->templates.key.Get(), kKeyAhead)) track->keys.push_back(key);
}

}  // namespace dashvale::demo
