#include "config/DashvaleInitializer.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "catalogue/ContentSet.h"
#include "catalogue/Level.h"
#include "config/ContentSetStruct.h"
#include "config/GameConfigSource.h"
#include "config/JsonDocument.h"
#include "config/JsonHelper.h"
#include "config/JsonValue.h"
#include "config/RemoteContentCatalogue.h"
#include "config/RemoteLevel.h"
#include "korvel/core/Log.h"
#include "save/Var.h"
#include "track/TrackRhythm.h"

namespace dashvale {

std::vector<std::string> DashvaleInitializer::trackRhythms;
std::vector<std::string> DashvaleInitializer::bonusTrackRhythms;
std::vector<int> DashvaleInitializer::randomCurrency;
std::vector<std::shared_ptr<ContentSet>> DashvaleInitializer::contentSets;
std::vector<std::shared_ptr<Level>> DashvaleInitializer::tutorialLevels;
RemoteContentCatalogue* DashvaleInitializer::remoteContentCatalogue = nullptr;

namespace {

/// Reads one list document and hands its elements to `add` in order. Every way the document can fail ends
/// in its one fixed message; elements handed over before a failure stay where `add` put them.
template <class T, class Add>
void ReadRemoteList(std::string_view document, const char* emptyMessage, const char* errorMessage, Add add) {
    if (document.empty()) {
        korvel::Log::Error(emptyMessage);
        return;
    }
    try {
        const std::optional<std::vector<T>> elements = JsonHelper::FromJson<T>(document);
        if (!elements) {
            korvel::Log::Error(errorMessage);
            return;
        }
        for (const T& element : *elements) add(element);
    } catch (const std::exception& error) {
        korvel::Log::Error(errorMessage);
        korvel::Log::Debug(error.what());
    } catch (...) {
        korvel::Log::Error(errorMessage);
    }
}

/// The amounts of the "currencyAmount" array: none when the text is not such a document, an empty list when
/// the key is missing. Fractions are cut off, as a general reader's integer view does.
std::optional<std::vector<int>> ReadAmounts(std::string_view amountJson) {
    const nlohmann::json document = JsonDocument::Parse(amountJson);
    if (!document.is_object()) return std::nullopt;
    const auto found = document.find(DashvaleInitializer::CURRENCY);
    if (found == document.end()) return std::vector<int>{};
    if (!found->is_array()) return std::nullopt;
    std::vector<int> amounts;
    for (const nlohmann::json& element : *found) {
        double number = 0.0;
        if (!JsonValue::Get(element, number)) return std::nullopt;
        number = std::trunc(number);
        if (number < std::numeric_limits<int>::lowest() || number > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
        amounts.push_back(static_cast<int>(number));
    }
    return amounts;
}

/// Text from a document, quoted and cut short for the log, with control bytes escaped.
std::string Quoted(const std::string& text) {
    constexpr std::size_t kMaximum = 40;
    const nlohmann::json head = text.substr(0, kMaximum);
    return head.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + (text.size() > kMaximum ? "..." : "");
}

}  // namespace

void DashvaleInitializer::ProcessJson(const std::string& dataList) {
    // This game delivers its data through the tuning record; the base's data-list path stays unused.
    GameInitializer::ProcessJson(dataList);
}

void DashvaleInitializer::ApplyData() {}

void DashvaleInitializer::GatherAllLevels() {}

void DashvaleInitializer::InitializeGameBeforeLoading() {
    // A second start-up (the game scene opened on its own) must not add the remote lists twice.
    contentSets.clear();
    tutorialLevels.clear();
    GatherAllContentSets();
    GatherAllTutorialLevels();
    const NorvanGameConfig& config = GameConfigSource::Current();
    trackRhythms = GatherRhythms(config.trackRhythmList, "trackRhythmList");
    bonusTrackRhythms = GatherRhythms(config.trackBonusRhythmList, "trackBonusRhythmList");
}

void DashvaleInitializer::InitializeGameAfterLoading() {
    Var::gameSaveData.Load();
    initialized = true;
}

std::vector<std::string> DashvaleInitializer::GatherRhythms(std::string_view listJSONString,
                                                            std::string_view fieldName) {
    std::vector<std::string> rhythms;
    ReadRemoteList<std::string>(listJSONString, "RHYTHM LIST FROM REMOTE IS EMPTY",
                                "ERROR PARSING RHYTHM LIST FROM REMOTE", [&](const std::string& rhythm) {
                                    if (!rhythm.empty()) rhythms.push_back(rhythm);
                                });
    for (const std::string& rhythm : rhythms) {
        const auto unknown = std::ranges::find_if_not(rhythm, TrackRhythm::IsKnownCode);
        if (unknown == rhythm.end()) continue;
        // A mistyped code would quietly become a plain piece; the designer's list as a whole is suspect.
        korvel::Log::Warning("Tuning field ", fieldName, " holds the rhythm ", Quoted(rhythm),
                             " with the unknown code ", Quoted(std::string(1, *unknown)),
                             "; the built-in rhythm is used");
        return {};
    }
    return rhythms;
}

void DashvaleInitializer::GatherAllContentSets() {
    const NorvanGameConfig& config = GameConfigSource::Current();
    ReadRemoteList<ContentSetStruct>(config.contentSetList, "CONTENT SET LIST FROM REMOTE IS EMPTY",
                                     "ERROR PARSING CONTENT SET LIST FROM REMOTE",
                                     [](const ContentSetStruct& remote) {
                                         if (remoteContentCatalogue) remoteContentCatalogue->AddContentSet(remote);
                                     });
    GatherRandomCurrency(config.randomCurrencyAmountJson);
}

void DashvaleInitializer::GatherAllTutorialLevels() {
    ReadRemoteList<RemoteLevel>(GameConfigSource::Current().tutorialList, "TUTORIAL LEVEL LIST FROM REMOTE IS EMPTY",
                                "ERROR PARSING TUTORIAL LEVEL LIST FROM REMOTE", [](const RemoteLevel& remote) {
                                    if (remoteContentCatalogue) remoteContentCatalogue->AddTutorialLevel(remote);
                                });
}

void DashvaleInitializer::GatherRandomCurrency(std::string_view amountJson) {
    if (amountJson.empty()) return;
    std::optional<std::vector<int>> amounts = ReadAmounts(amountJson);
    if (!amounts) {
        // Without amounts the chest game would have no ordinary prize to draw, so the built-in ones stand in.
        korvel::Log::Error("ERROR PARSING CURRENCY AMOUNT LIST FROM REMOTE; using the built-in amounts");
        amounts = ReadAmounts(NorvanGameConfig().randomCurrencyAmountJson);
    }
    // Allowed, but worth a word: the chest game then has no ordinary coin prize to draw.
    if (amounts->empty()) korvel::Log::Warning("CURRENCY AMOUNT LIST FROM REMOTE IS EMPTY");
    randomCurrency.insert(randomCurrency.end(), amounts->begin(), amounts->end());
}

}  // namespace dashvale
