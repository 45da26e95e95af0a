#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace dashvale {

/// One content set of the remote content-set document, before the catalogue resolves its names.
struct ContentSetStruct {
    int startLevel = 0;                 ///< overall level from which the set may be used
    bool useInRandomizedList = true;
    std::vector<std::string> contents;  ///< object names of track-piece contents; a repeated name counts again
};

bool ReadJsonElement(const nlohmann::json& value, ContentSetStruct& out);
nlohmann::ordered_json WriteJsonElement(const ContentSetStruct& value);

}  // namespace dashvale
