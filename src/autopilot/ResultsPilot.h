#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>

namespace korvel {
class Button;
}

namespace dashvale {
class ChestGameScreen;
class LevelCompleteScreen;
}  // namespace dashvale

namespace dashvale::autopilot {

/// How the autopilot gets through the results and the chest game, as a player of a few moods would: it
/// takes some advertisement offers and turns others down, claims the reward item more often than not, opens
/// chests at random and claims what they hold. With simulated advertisements it sits through one or, now and
/// then, closes it early. It only chooses; the autopilot taps.
class ResultsPilot {
public:
    static constexpr float TAKE_OFFER_CHANCE = 0.5f;    ///< double gems, bonus coins, more keys
    static constexpr float CLAIM_ITEM_CHANCE = 0.8f;    ///< the reward item or the gem purse
    static constexpr float CLOSE_AD_CHANCE = 0.25f;     ///< of closing a simulated advertisement early
    static constexpr double CLOSE_AD_AFTER = 1.0;       ///< s of real time an advertisement is watched first
    static constexpr double ADMIRE_PRIZE = 2.5;         ///< s of real time the main prize is looked at before the claim
    static constexpr double HESITATE = 1.0;             ///< s of real time before an offer is turned down

    /// `seed` drives the pilot's moods; the game's shared random numbers are not touched.
    explicit ResultsPilot(std::uint32_t seed);

    /// A race has ended: the offers of the last results are forgotten.
    void NewResults();
    /// Handles a simulated advertisement on the screen (`now` in real seconds); true while one shows, when
    /// nothing else may be tapped.
    bool AnswerAdvertisement(double now);
    /// The results or the chest game is the screen on top: `Choose` decides there, and nothing else should.
    static bool Handles();
    /// The button to press on the open results or chest game screen now (`now` in real seconds), or none.
    const korvel::Button* Choose(double now);

private:
    const korvel::Button* ChooseOnResults(const LevelCompleteScreen& screen, double now);
    const korvel::Button* ChooseOnChestGame(const ChestGameScreen& screen, double now);
    /// The offer's button, or its way out; decided once per offer, and an offer already tried is declined.
    const korvel::Button* Offer(const std::string& name, const korvel::Button* offer, const korvel::Button* decline,
                                float chance, double now);
    float Chance();

    std::minstd_rand random_;
    std::map<std::string, bool> decisions_;  ///< offer name → take it
    std::map<std::string, bool> tried_;      ///< offers already pressed once
    std::map<std::string, double> declineSeen_;  ///< when each offer's way out was first seen
    std::optional<double> adSince_;          ///< when the showing advertisement was first seen
    std::optional<double> prizeSince_;       ///< when the main-prize panel was first seen
    bool closeThisAd_ = false;
    int chestGames_ = 0;
};

}  // namespace dashvale::autopilot
