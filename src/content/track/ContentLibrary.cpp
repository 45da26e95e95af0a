/*
 * Gathers the authored templates group by group into one list and finds them again by their
 * object's name, the key that other tables use.
 */
#include "content/track/ContentLibrary.h"

#include "content/track/ContentBuilder.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Log.h"

namespace dashvale::track {

ContentLibrary ContentLibrary::Build(korvel::Engine& engine) {
    ContentLibrary library;
    library.AddObstacles(engine);
    library.AddRampsAndJumps(engine);
    library.AddCoins(engine);
    library.AddVoids(engine);
    library.AddShaped(engine);
    library.AddFinishLines(engine);
    return library;
}

void ContentLibrary::Add(ContentBuilder& builder) { all.push_back(builder.Build()); }

// Linear search that skips empty refs; if two templates shared a name, the one added first would
// win.
korvel::Ref<TrackPieceContent> ContentLibrary::Named(const std::string& name) const {
    for (const auto& content : all) {
        if (content && content->gameObject()->name == name) return content;
    }
    korvel::Log::Error("No track content named ", name);
    return {};
}

}  // namespace dashvale::track
