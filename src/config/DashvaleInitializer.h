#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "startup/GameInitializer.h"

namespace dashvale {

class ContentSet;
class Level;
class RemoteContentCatalogue;

/// Turns the tuning record's JSON documents into the run-time lists, once per process before the game scene
/// is loaded, and loads the game save after it. Its operations fill the slots of the start-up initializer;
/// the lists are static because they outlive every scene.
class DashvaleInitializer : public GameInitializer {
public:
    static constexpr std::string_view CURRENCY = "currencyAmount";  ///< key of the coin-amount array

    static std::vector<std::string> trackRhythms;        ///< normal tracks; empty = the built-in rhythm
    static std::vector<std::string> bonusTrackRhythms;   ///< bonus tracks; empty = the built-in rhythm
    static std::vector<int> randomCurrency;              ///< coin amounts of the chest game's ordinary prizes
    /// The remote content sets and tutorial levels as the catalogue resolved them; empty = the built-in ones.
    static std::vector<std::shared_ptr<ContentSet>> contentSets;
    static std::vector<std::shared_ptr<Level>> tutorialLevels;

    /// Resolves the remote content sets and tutorial levels; installed by the catalogue. Without one the
    /// documents are still read and their errors logged, and the built-in catalogue content is used.
    static RemoteContentCatalogue* remoteContentCatalogue;

    void ProcessJson(const std::string& dataList) override;
    void ApplyData() override;
    /// The remote content sets (ending with the coin amounts), the remote tutorial levels, then both rhythm
    /// lists, in that order.
    void InitializeGameBeforeLoading() override;
    /// Loads the game save, then sets `initialized`.
    void InitializeGameAfterLoading() override;
    void GatherAllLevels() override;

    /// The non-empty rhythm strings of a list document; empty, with the error logged, when there are none.
    /// A rhythm with a code the track does not know empties the list too (the built-in rhythm is used), with
    /// one warning naming the tuning field the document came from.
    static std::vector<std::string> GatherRhythms(std::string_view listJSONString, std::string_view fieldName);

    void GatherAllContentSets();
    void GatherAllTutorialLevels();
    /// Appends the amounts of the "currencyAmount" array of `amountJson` to `randomCurrency`.
    static void GatherRandomCurrency(std::string_view amountJson);
};

}  // namespace dashvale
