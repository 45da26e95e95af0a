/*
 * Sets up the game's mixer and connects each listed sound field of the catalogue to its clips and
 * mixer group. A constant table drives the second step, pairing a field with the name looked up in
 * the sound library and a route. BuildGameMixer has to run first, because FillSoundCatalogue
 * attaches the groups it created. A new sound in the catalogue needs a row in the table, or its
 * field is left untouched here.
 */
#include "content/sound/SoundCatalogue.h"

#include "content/sound/SoundLibrary.h"
#include "korvel/core/Log.h"

namespace dashvale::sound {
namespace {

// Picks the mixer group of a sound. The switch in FillSoundCatalogue turns each value into a
// member of GameMixer, so a new route needs a case there, or its sounds get no group assigned.
enum class Route { Music, Effects, Engines, Interface };

struct Entry {
    // A pointer to member names the field without needing a Sounds object, which lets the table be
    // a compile-time constant. It is combined with the actual object only when the catalogue is
    // filled.
    AudioGroupPtr ResourceManager::Sounds::*field;
    // Lookup key in the sound library. It has to match the library's group name exactly; the
    // compiler checks the field beside it but not this text.
    const char* name;
    Route route;
};

using S = ResourceManager::Sounds;

// Every group of the catalogue, in its order, with where it is mixed.
constexpr Entry kEntries[] = {
    {&S::mainMenuLoop, "mainMenuLoop", Route::Music},
    {&S::slowMotion, "slowMotion", Route::Effects},
    {&S::chargePower, "chargePower", Route::Effects},
    {&S::raceWon, "raceWon", Route::Music},
    {&S::raceLost, "raceLost", Route::Music},
    {&S::raceStart, "raceStart", Route::Effects},
    {&S::speedBoostCharge, "speedBoostCharge", Route::Effects},
    {&S::speedBoostRamp, "speedBoostRamp", Route::Effects},
    {&S::landingBoost, "landingBoost", Route::Effects},
    {&S::rampTakeOff, "rampTakeOff", Route::Effects},
    {&S::vehicleLandSoft, "vehicleLandSoft", Route::Effects},
    {&S::vehicleLandHard, "vehicleLandHard", Route::Effects},
    {&S::vehicleKilled, "vehicleKilled", Route::Effects},
    {&S::vehicleCollsion, "vehicleCollsion", Route::Effects},
    {&S::enterWater, "enterWater", Route::Effects},
    {&S::enterWaterHard, "enterWaterHard", Route::Effects},
    {&S::leaveWater, "leaveWater", Route::Effects},
    {&S::driveGroundLoop, "driveGroundLoop", Route::Engines},
    {&S::skiddingLoop, "skiddingLoop", Route::Effects},
    {&S::driveWaterLoop, "driveWaterLoop", Route::Engines},
    {&S::midAirLoop, "midAirLoop", Route::Effects},
    {&S::drawSwords, "drawSwords", Route::Effects},
    {&S::swordSwing, "swordSwing", Route::Effects},
    {&S::startCarEngine, "startCarEngine", Route::Effects},
    {&S::carFlip, "carFlip", Route::Effects},
    {&S::throwObject, "throwObject", Route::Effects},
    {&S::grabObject, "grabObject", Route::Effects},
    {&S::pawnFall, "pawnFall", Route::Effects},
    {&S::skinChange, "skinChange", Route::Interface},
    {&S::currencyExplosion, "currencyExplosion", Route::Interface},
    {&S::collectCoin, "collectCoin", Route::Effects},
    {&S::currencyCount, "currencyCount", Route::Interface},
    {&S::collectMagnet, "collectMagnet", Route::Effects},
    {&S::collectCoinWithMagnet, "collectCoinWithMagnet", Route::Effects},
    {&S::collectSwords, "collectSwords", Route::Effects},
    {&S::collectChestKey, "collectChestKey", Route::Effects},
    {&S::countChestKey, "countChestKey", Route::Interface},
    {&S::getCrown, "getCrown", Route::Effects},
    {&S::loseCrown, "loseCrown", Route::Effects},
    {&S::click, "click", Route::Interface},
    {&S::upgrade, "upgrade", Route::Interface},
    {&S::notEnoughCoins, "notEnoughCoins", Route::Interface},
    {&S::progressBarBleep, "progressBarBleep", Route::Interface},
    {&S::fastSwish, "fastSwish", Route::Interface},
    {&S::awaySwish, "awaySwish", Route::Interface},
    {&S::rewardPopup, "rewardPopup", Route::Interface},
    {&S::gameCompRewardCountAppear, "gameCompRewardCountAppear", Route::Interface},
    {&S::rewardProgressAppear, "rewardProgressAppear", Route::Interface},
    {&S::rewardZoomIn, "rewardZoomIn", Route::Interface},
    {&S::rewardClaim, "rewardClaim", Route::Interface},
    {&S::chestAttention, "chestAttention", Route::Interface},
    {&S::chestGameScreenOpen, "chestGameScreenOpen", Route::Interface},
    {&S::chestGameGetBigReward, "chestGameGetBigReward", Route::Interface},
    {&S::openChest, "openChest", Route::Interface},
    {&S::chestJump, "chestJump", Route::Interface},
    {&S::chestLand, "chestLand", Route::Interface},
    {&S::bigChestOpen, "bigChestOpen", Route::Interface},
    {&S::chestNoKeys, "chestNoKeys", Route::Interface},
    {&S::chestGridAppear, "chestGridAppear", Route::Interface},
    {&S::shopTabOpen, "shopTabOpen", Route::Interface},
    {&S::shopClose, "shopClose", Route::Interface},
    {&S::shopSelect, "shopSelect", Route::Interface},
    {&S::shopEquip, "shopEquip", Route::Interface},
    {&S::shopBuy, "shopBuy", Route::Interface},
};

/// Drive loops heard at once: the player's own and the nearest couple of racers around it.
constexpr int ENGINE_VOICES = 3;

}  // namespace

// Creates the groups from the top down. Music, effects and interface are created without naming a
// parent, while engines are given effects as theirs, so effects has to exist before engines.
GameMixer BuildGameMixer() {
    GameMixer game;
    game.mixer = std::make_shared<korvel::AudioMixer>("Master");
    game.master = game.mixer->master();
    // Code that changes the overall volume finds it by this string, so a rename has to be made on
    // both sides.
    game.mixer->ExposeParameter("Volume", game.master);
    game.music = game.mixer->CreateGroup("Music");
    // The menu music sits about as loud as a race sounds, so neither jumps out when the game goes from one
    // to the other.
    game.music->SetVolume(-1.0f);
    game.effects = game.mixer->CreateGroup("Effects");
    game.engines = game.mixer->CreateGroup("Engines", game.effects);
    // The limit is set on the engines group alone, so drive loops compete with each other for the
    // three voices and not with landings or pickups, which are routed to effects.
    game.engines->SetVoiceLimit(ENGINE_VOICES);
    game.engines->SetVolume(-4.0f);  // a bed under the race's events: landings, boosts and pickups ride on top
    game.ui = game.mixer->CreateGroup("Interface");
    game.ui->SetVolume(-2.0f);
    return game;
}

// Builds a new group for each table row and puts it in the field, replacing whatever was there.
// Running it again therefore swaps in fresh groups instead of adding clips to the old ones.
void FillSoundCatalogue(ResourceManager::Sounds& sounds, const SoundLibrary& library, const GameMixer& mixer) {
    for (const Entry& entry : kEntries) {
        auto group = std::make_shared<AudioGroup>();
        group->clipList = library.Clips(entry.name);
        // A missing sound is reported but does not stop the loop. The field still receives a
        // group, one with an empty clip list and type One, so it is not left null. The random type
        // is kept for two clips or more, since avoiding the last clip needs another to choose.
        if (group->clipList.empty()) korvel::Log::Error("No sound made for the catalogue's ", entry.name);
        // Never the same variation twice running: repeated events (coins, hits) sound less mechanical.
        group->type = group->clipList.size() > 1 ? AudioGroup::Type::RandomNotLast : AudioGroup::Type::One;
        switch (entry.route) {
            case Route::Music: group->mixerAttach = mixer.music; break;
            case Route::Effects: group->mixerAttach = mixer.effects; break;
            case Route::Engines: group->mixerAttach = mixer.engines; break;
            case Route::Interface: group->mixerAttach = mixer.ui; break;
        }
        // The group is stored only once its clips, type and mixer group are set. After the move
        // the local pointer is empty and must not be used.
        sounds.*entry.field = std::move(group);
    }
}

}  // namespace dashvale::sound
