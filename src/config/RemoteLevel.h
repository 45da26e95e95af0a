#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace dashvale {

/// One tutorial level of the remote tutorial document, before the catalogue resolves its content names.
struct RemoteLevel {
    struct RemoteTrackPiece {
        int shape = 0;  ///< a track shape number (Start 0, Finish 1, Flat 2, ...)
        bool enableRoof = false;
        std::string contentKey;  ///< object name of the content on the piece; empty = none
    };

    std::vector<RemoteTrackPiece> trackPieces;  ///< in track order
};

bool ReadJsonElement(const nlohmann::json& value, RemoteLevel& out);
nlohmann::ordered_json WriteJsonElement(const RemoteLevel& value);

}  // namespace dashvale
