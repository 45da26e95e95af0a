/*
 * Picks the button to press on the chest game and results screens, and closes some simulated
 * advertisements early. Choose hands the open screen to its own method, and both methods pass
 * their offers to Offer, which remembers by name what was drawn, pressed and seen until NewResults
 * clears it. Waits are measured from the first call that saw something, so the caller has to keep
 * asking with one steady clock. Buttons are returned for the caller to press; only an
 * advertisement is closed directly.
 */
#include "autopilot/ResultsPilot.h"

#include <vector>

#include "korvel/core/GameObject.h"
#include "korvel/core/Log.h"
#include "korvel/ui/Button.h"
#include "platform/NorvanSdk.h"
#include "platform/SimulatedAdProvider.h"
#include "ui/ChestButton.h"
#include "ui/ChestGameScreen.h"
#include "ui/LevelCompleteScreen.h"
#include "ui/MenuScreen.h"

namespace dashvale::autopilot {
namespace {

bool Usable(const korvel::Button* button) {
    return button && button->interactable && button->enabled() && button->gameObject()->activeInHierarchy();
}

bool Shown(const korvel::GameObject* object) { return object && object->activeInHierarchy(); }

// The cast gives null for any other kind of provider, and AnswerAdvertisement then reports that
// nothing is showing.
SimulatedAdProvider* SimulatedAds() {
    NorvanSdk* sdk = NorvanSdk::Instance();
    return sdk ? dynamic_cast<SimulatedAdProvider*>(&sdk->ads()) : nullptr;
}

/// Spreads small seeds over the generator's range: the first draws of a linear congruential generator follow
/// its seed closely, and the run's seed is usually a small number.
std::uint32_t Scrambled(std::uint32_t seed) {
    // Without the added constant a seed of 0 would stay 0 through every step below. Unsigned
    // overflow simply wraps.
    std::uint32_t x = seed + 0x9E3779B9u;
    x = (x ^ (x >> 16)) * 0x85EBCA6Bu;
    x = (x ^ (x >> 13)) * 0xC2B2AE35u;
    x ^= x >> 16;
    return x % 2147483646u + 1u;  // minstd needs a state in 1 .. 2^31 - 2
}

}  // namespace

ResultsPilot::ResultsPilot(std::uint32_t seed) : random_(Scrambled(seed)) {}

// Both ends can come up, exactly 1 included, so a caller that scales the result to an index must
// guard the top.
float ResultsPilot::Chance() {
    return static_cast<float>(random_() - random_.min()) / static_cast<float>(random_.max() - random_.min());
}

void ResultsPilot::NewResults() {
    decisions_.clear();
    tried_.clear();
    declineSeen_.clear();
}

bool ResultsPilot::AnswerAdvertisement(double now) {
    SimulatedAdProvider* ads = SimulatedAds();
    if (!ads || !ads->IsShowing()) {
        adSince_.reset();
        return false;
    }
    // The mood is drawn once per advertisement, on the first call that sees it; drawing on every
    // call would soon close nearly all of them.
    if (!adSince_) {
        adSince_ = now;
        closeThisAd_ = Chance() < CLOSE_AD_CHANCE;
        korvel::Log::Debug("Autopilot: ", closeThisAd_ ? "closes" : "watches", " the advertisement");
    }
    if (closeThisAd_ && now - *adSince_ >= CLOSE_AD_AFTER) {
        ads->Close();
        adSince_.reset();
    }
    // Also true on the call that closes the advertisement, so no other button is tapped in that
    // same call.
    return true;
}

/// The screen of that type when it is open. Not the last opened screen: the chest game closes the results
/// as it opens, and a close leaves no screen marked as the last opened one.
template <class T>
const T* OpenScreen() {
    const T* screen = MenuScreen::FindMenuScreen<T>();
    return screen && screen->IsOpen() ? screen : nullptr;
}

bool ResultsPilot::Handles() { return OpenScreen<ChestGameScreen>() || OpenScreen<LevelCompleteScreen>(); }

const korvel::Button* ResultsPilot::Choose(double now) {
    if (const auto* chests = OpenScreen<ChestGameScreen>()) return ChooseOnChestGame(*chests, now);
    if (const auto* results = OpenScreen<LevelCompleteScreen>()) return ChooseOnResults(*results, now);
    return nullptr;
}

// Handing out the offer counts as pressing it, so the caller must tap what it gets: every later
// call under that name heads for the decline button.
const korvel::Button* ResultsPilot::Offer(const std::string& name, const korvel::Button* offer,
                                          const korvel::Button* decline, float chance, double now) {
    auto decided = decisions_.find(name);
    if (decided == decisions_.end()) {
        decided = decisions_.emplace(name, Chance() < chance).first;
        korvel::Log::Debug("Autopilot: ", decided->second ? "takes" : "turns down", " the offer ", name);
    }
    if (decided->second && !tried_[name]) {
        tried_[name] = true;
        return offer;
    }
    // Turned down, or taken and not granted: the way out once it has shown for a moment.
    if (!Usable(decline)) return nullptr;
    // emplace leaves an existing entry alone, so this stays the first sighting: seen at 20.0, the
    // button is returned from 21.0 on.
    const double seen = declineSeen_.emplace(name, now).first->second;
    return now - seen >= HESITATE ? decline : nullptr;
}

const korvel::Button* ResultsPilot::ChooseOnResults(const LevelCompleteScreen& screen, double now) {
    if (Usable(screen.continueButton.Get())) return screen.continueButton.Get();
    const struct {
        const char* name;
        const korvel::Button* offer;
        const korvel::Button* decline;
        float chance;
    } offers[] = {
        {"double gems", screen.doubleButton.Get(), screen.doubleNoThanksButton.Get(), TAKE_OFFER_CHANCE},
        {"bonus coins", screen.bonusLevelAdButton.Get(), screen.bonusNoThanksButton.Get(), TAKE_OFFER_CHANCE},
        {"reward item", screen.getRewardButton.Get(), screen.rewardNoThanksButton.Get(), CLAIM_ITEM_CHANCE},
    };
    // The first offer with a usable button settles the call, even when Offer answers null because
    // it is still waiting.
    for (const auto& offer : offers) {
        if (Usable(offer.offer)) return Offer(offer.name, offer.offer, offer.decline, offer.chance, now);
    }
    return nullptr;
}

const korvel::Button* ResultsPilot::ChooseOnChestGame(const ChestGameScreen& screen, double now) {
    if (Usable(screen.getRewardButton.Get())) {
        ++chestGames_;
        // Offer names repeat from one chest game to the next, so the old answers must go before
        // "more keys" can be drawn again.
        NewResults();
        korvel::Log::Info("Autopilot: chest game ", chestGames_);
        return screen.getRewardButton.Get();
    }
    if (Shown(screen.bigReward.Get())) {
        if (!prizeSince_) prizeSince_ = now;
        const bool admired = now - *prizeSince_ >= ADMIRE_PRIZE;
        return admired && Usable(screen.claimButton.Get()) ? screen.claimButton.Get() : nullptr;
    }
    // With the panel gone the wait starts over, so the next main prize gets its full time.
    prizeSince_.reset();
    if (Usable(screen.continueButton.Get())) return screen.continueButton.Get();
    if (Usable(screen.moreKeysButton.Get())) {
        // The second round needs its own name: under the first one, an offer already tried would
        // be declined without a new draw.
        const std::string phase = screen.firstAdWatched ? "more keys again" : "more keys";
        return Offer(phase, screen.moreKeysButton.Get(), screen.noThanksButton.Get(), TAKE_OFFER_CHANCE, now);
    }
    if (!screen.canOpenChests || screen.keyCount <= 0) return nullptr;
    std::vector<const korvel::Button*> closed;
    for (const korvel::Ref<ChestButton>& chest : screen.chestButtons) {
        const ChestButton* live = chest.Get();
        const korvel::Button* button = live ? live->GetComponent<korvel::Button>() : nullptr;
        if (live && !live->opened && Usable(button)) closed.push_back(button);
    }
    if (closed.empty()) return nullptr;
    // With three closed chests a draw of 0.5 gives index 1, while a draw of 1 gives 3, which the
    // next line brings back to 2.
    const auto pick = static_cast<std::size_t>(Chance() * static_cast<float>(closed.size()));
    return closed[pick < closed.size() ? pick : closed.size() - 1];
}

}  // namespace dashvale::autopilot
