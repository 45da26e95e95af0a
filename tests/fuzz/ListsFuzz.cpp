// The list documents the tuning record carries as JSON text: content sets, tutorial levels, both rhythm
// lists and the chest game's coin amounts. Every reader gets every input, through the initializer as at
// start-up and through the list reader directly.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/ContentSet.h"
#include "catalogue/Level.h"
#include "catalogue/RemoteContentResolver.h"
#include "config/ContentSetStruct.h"
#include "config/DashvaleInitializer.h"
#include "config/JsonHelper.h"
#include "config/RemoteLevel.h"
#include "korvel/core/Engine.h"
#include "track/TrackPieceContent.h"
#include "FuzzSupport.h"

namespace {

using dashvale::ContentSetStruct;
using dashvale::DashvaleInitializer;
using dashvale::JsonHelper;
using dashvale::RemoteLevel;

/// A catalogue of a few named contents, as the real one resolves remote names against its own.
struct Catalogue {
    // Two sets are handed to the resolver, the general one and a list holding the finish set, so
    // an input that names one of these four contents can get past name lookup into the code behind
    // it.
    Catalogue() {
        all = std::make_shared<dashvale::ContentSet>();
        all->Initialize(0, false, {Make("ConeSlalom"), Make("CoinZigZag"), Make("RampOverHole")});
        auto finish = std::make_shared<dashvale::ContentSet>();
        finish->Initialize(0, false, {Make("FinishCoinShower")});
        resolver = std::make_unique<dashvale::RemoteContentResolver>(all, std::vector<dashvale::ContentSetPtr>{finish});
    }
    korvel::Ref<dashvale::TrackPieceContent> Make(const std::string& name) {
        return engine.CreateTemplate(name)->AddComponent<dashvale::TrackPieceContent>();
    }

    // Declared first and therefore destroyed last, after the sets and the resolver whose contents
    // were created in it.
    korvel::Engine engine;
    dashvale::ContentSetPtr all;
    std::unique_ptr<dashvale::RemoteContentResolver> resolver;
};

// The three overloads let CheckRoundTrip compare elements of each list type it is used with.
bool Same(const std::string& a, const std::string& b) { return a == b; }

bool Same(const ContentSetStruct& a, const ContentSetStruct& b) {
    return a.startLevel == b.startLevel && a.useInRandomizedList == b.useInRandomizedList && a.contents == b.contents;
}

bool Same(const RemoteLevel& a, const RemoteLevel& b) {
    // Sizes are compared first because the loop indexes both lists with the length of the first.
    if (a.trackPieces.size() != b.trackPieces.size()) return false;
    for (std::size_t i = 0; i < a.trackPieces.size(); ++i) {
        const RemoteLevel::RemoteTrackPiece& x = a.trackPieces[i];
        const RemoteLevel::RemoteTrackPiece& y = b.trackPieces[i];
        if (x.shape != y.shape || x.enableRoof != y.enableRoof || x.contentKey != y.contentKey) return false;
    }
    return true;
}

/// A list the reader accepts is written back as a document that reads as the same list.
template <class T>
void CheckRoundTrip(std::string_view text) {
    const std::optional<std::vector<T>> read = JsonHelper::FromJson<T>(text);
    // A refused text is a normal outcome for a fuzzer and leaves nothing to compare.
    if (!read) return;
    const std::optional<std::vector<T>> again = JsonHelper::FromJson<T>(JsonHelper::ToJson(*read));
    // Fail does not return, so the loop below can rely on both lists having the same length.
    if (!again || again->size() != read->size()) dashvale::fuzz::Fail("a list does not round-trip");
    for (std::size_t i = 0; i < read->size(); ++i) {
        if (!Same((*read)[i], (*again)[i])) dashvale::fuzz::Fail("a list element does not round-trip");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Static, so the engine and its templates are built once per process and not again for each
    // input.
    static Catalogue catalogue;
    static dashvale::fuzz::FuzzGameConfig tuning;
    dashvale::fuzz::QuietLog().Clear();
    const std::string text(dashvale::fuzz::AsText(data, size));

    tuning.config.contentSetList = text;
    tuning.config.tutorialList = text;
    tuning.config.trackRhythmList = text;
    tuning.config.trackBonusRhythmList = text;
    tuning.config.randomCurrencyAmountJson = text;
    // A raw pointer kept in static state; it stays valid between inputs because the catalogue is
    // static too.
    DashvaleInitializer::remoteContentCatalogue = catalogue.resolver.get();
    // This list is static and outlives an input, so it is emptied before the next one is read.
    DashvaleInitializer::randomCurrency.clear();
    DashvaleInitializer initializer;
    initializer.InitializeGameBeforeLoading();

    for (const std::string& rhythm : DashvaleInitializer::trackRhythms) {
        if (rhythm.empty()) dashvale::fuzz::Fail("an empty rhythm was kept");
    }
    for (const auto& set : DashvaleInitializer::contentSets) {
        // The null test comes first so that a missing set is reported and not dereferenced.
        if (!set || set->contents.empty()) dashvale::fuzz::Fail("a content set without contents was kept");
    }
    for (const auto& level : DashvaleInitializer::tutorialLevels) {
        // A track needs at least two pieces: a level with one must have been dropped by the
        // initializer, a level with two may stay.
        if (!level || level->trackPieces.size() < 2) dashvale::fuzz::Fail("a tutorial level too short to race");
    }
    // The same text is read as each element type in turn, whatever the initializer made of it.
    // Text that suits one type is usually refused by the others.
    CheckRoundTrip<ContentSetStruct>(text);
    CheckRoundTrip<RemoteLevel>(text);
    CheckRoundTrip<std::string>(text);
    return 0;
}
