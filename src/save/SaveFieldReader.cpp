/*
 * The non-template half of the save reader: key lookup, the text check and the log messages for
 * damaged values.
 */
#include "save/SaveFieldReader.h"

#include "korvel/core/Log.h"

namespace dashvale {

bool SaveFieldReader::ReadText(const nlohmann::json& value, std::string& out) {
    std::string text;
    if (!JsonValue::Get(value, text) || JsonDocument::HasBadText(text)) return false;
    out = std::move(text);
    return true;
}

const nlohmann::json* SaveFieldReader::Find(const char* key) const {
    const auto found = object_.find(key);
    // Null means a missing key, which callers pass over without a log; otherwise it points into
    // the borrowed JSON object.
    return found == object_.end() ? nullptr : &*found;
}

void SaveFieldReader::KeepDefault(std::string_view key) const {
    // For key "b" inside record "a" the prefix is "a.", so the log names a.b.
    korvel::Log::Warning("The save file in ", savePath_, " has a bad value for ", keyPrefix_, key,
                         "; it keeps its default");
}

void SaveFieldReader::LeaveOut(std::string_view key, std::size_t index) const {
    korvel::Log::Warning("The save file in ", savePath_, " has a bad entry ", index, " in ", keyPrefix_, key,
                         "; it is left out");
}

}  // namespace dashvale
