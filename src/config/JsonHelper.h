#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace dashvale {

// Element conversions for the envelope's arrays. A reader returns false when the element does not have the
// expected shape; each record type declares its pair beside itself.
bool ReadJsonElement(const nlohmann::json& value, std::string& out);
nlohmann::ordered_json WriteJsonElement(const std::string& value);

/// The envelope of the remote list documents: an object whose key "Items" holds the array of elements.
class JsonHelper {
public:
    JsonHelper() = delete;

    static constexpr const char* ITEMS = "Items";

    /// The elements, or none when the text is not JSON, has no "Items" array or an element has the wrong
    /// shape: a half-read list would silently replace the built-in content. Throws nothing.
    template <class T>
    static std::optional<std::vector<T>> FromJson(std::string_view json) {
        const std::optional<nlohmann::json> items = ParseItems(json);
        if (!items) return std::nullopt;
        std::vector<T> elements;
        elements.reserve(items->size());
        for (const nlohmann::json& item : *items) {
            T element{};
            if (!ReadJsonElement(item, element)) return std::nullopt;
            elements.push_back(std::move(element));
        }
        return elements;
    }

    template <class T>
    static std::string ToJson(const std::vector<T>& array, bool prettyPrint = false) {
        nlohmann::ordered_json items = nlohmann::ordered_json::array();
        for (const T& element : array) items.push_back(WriteJsonElement(element));
        return Dump(items, prettyPrint);
    }

private:
    static std::optional<nlohmann::json> ParseItems(std::string_view json);
    static std::string Dump(nlohmann::ordered_json items, bool prettyPrint);
};

}  // namespace dashvale
