/*
 * Unwraps and writes the list envelope for the header's templates, which convert the elements one
 * by one between the two steps.
 */
#include "config/JsonHelper.h"

#include "config/JsonDocument.h"
#include "config/JsonValue.h"

namespace dashvale {

bool ReadJsonElement(const nlohmann::json& value, std::string& out) { return JsonValue::Get(value, out); }

nlohmann::ordered_json WriteJsonElement(const std::string& value) { return value; }

std::optional<nlohmann::json> JsonHelper::ParseItems(std::string_view json) {
    nlohmann::json document = JsonDocument::Parse(json);
    if (!document.is_object()) return std::nullopt;
    const auto items = document.find(ITEMS);
    if (items == document.end() || !items->is_array()) return std::nullopt;
    // Moves the array out of the local document, so a long list is not copied element by element.
    return std::move(*items);
}

std::string JsonHelper::Dump(nlohmann::ordered_json items, bool prettyPrint) {
    nlohmann::ordered_json envelope = nlohmann::ordered_json::object();
    envelope[ITEMS] = std::move(items);
    // With `replace`, a string that is not valid UTF-8 is written with U+FFFD instead of making
    // dump throw; an indent of -1 puts everything on one line.
    return envelope.dump(prettyPrint ? 4 : -1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace dashvale
