/*
 * Converts one tutorial level between JSON and RemoteLevel, reading piece by piece and giving up
 * at the first bad one. Writing uses the same keys, with the fields in a fixed order.
 */
#include "config/RemoteLevel.h"

#include <nlohmann/json.hpp>

#include "config/JsonValue.h"

namespace dashvale {
namespace {

bool ReadPiece(const nlohmann::json& value, RemoteLevel::RemoteTrackPiece& out) {
    return value.is_object() && JsonValue::GetField(value, "shape", out.shape) &&
           JsonValue::GetField(value, "enableRoof", out.enableRoof) &&
           JsonValue::GetField(value, "contentKey", out.contentKey);
}

}  // namespace

bool ReadJsonElement(const nlohmann::json& value, RemoteLevel& out) {
    if (!value.is_object()) return false;
    const auto pieces = value.find("trackPieces");
    // A level without the key is accepted and leaves out as it was.
    if (pieces == value.end()) return true;
    if (!pieces->is_array()) return false;
    out.trackPieces.clear();
    for (const nlohmann::json& piece : *pieces) {
        RemoteLevel::RemoteTrackPiece read;
        // The old pieces are already gone here, so after a failure out holds just the pieces
        // before the bad one.
        if (!ReadPiece(piece, read)) return false;
        out.trackPieces.push_back(std::move(read));
    }
    return true;
}

nlohmann::ordered_json WriteJsonElement(const RemoteLevel& value) {
    nlohmann::ordered_json pieces = nlohmann::ordered_json::array();
    for (const RemoteLevel::RemoteTrackPiece& piece : value.trackPieces) {
        // Each inner pair starts with a string, so the list becomes an object.
        pieces.push_back({{"shape", piece.shape}, {"enableRoof", piece.enableRoof}, {"contentKey", piece.contentKey}});
    }
    nlohmann::ordered_json element = nlohmann::ordered_json::object();
    element["trackPieces"] = std::move(pieces);
    return element;
}

}  // namespace dashvale
