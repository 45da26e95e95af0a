/*
 * Reads one remote content set from JSON and writes it back under the same three keys. Reading
 * stops at the first field that fails, so after false the output may be partly filled and should
 * be discarded.
 */
#include "config/ContentSetStruct.h"

#include <nlohmann/json.hpp>

#include "config/JsonValue.h"

namespace dashvale {

bool ReadJsonElement(const nlohmann::json& value, ContentSetStruct& out) {
    return value.is_object() && JsonValue::GetField(value, "startLevel", out.startLevel) &&
           JsonValue::GetField(value, "useInRandomizedList", out.useInRandomizedList) &&
           JsonValue::GetField(value, "contents", out.contents);
}

nlohmann::ordered_json WriteJsonElement(const ContentSetStruct& value) {
    nlohmann::ordered_json element = nlohmann::ordered_json::object();
    element["startLevel"] = value.startLevel;
    element["useInRandomizedList"] = value.useInRandomizedList;
    element["contents"] = value.contents;
    return element;
}

}  // namespace dashvale
