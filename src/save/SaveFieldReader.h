#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/JsonDocument.h"
#include "config/JsonValue.h"

namespace dashvale {

/// Reads a save record's fields from its JSON object one by one. A missing key keeps the field's default; a
/// value of the wrong type keeps it too and is logged with the file and key, so one damaged field costs
/// nothing else. A damaged entry of a list is left out, keeping the rest of the list (owned items). Text that
/// was not UTF-8 in the file (marked by the parse) counts as damaged.
class SaveFieldReader {
public:
    SaveFieldReader(const nlohmann::json& object, std::string_view savePath, std::string keyPrefix = {})
        : object_(object), savePath_(savePath), keyPrefix_(std::move(keyPrefix)) {}

    template <class T>
    void Read(const char* key, T& field) const {
        const nlohmann::json* value = Find(key);
        if (value && !JsonValue::Get(*value, field)) KeepDefault(key);
    }

    void Read(const char* key, std::string& field) const {
        const nlohmann::json* value = Find(key);
        if (value && !ReadText(*value, field)) KeepDefault(key);
    }

    void Read(const char* key, std::vector<std::string>& field) const { ReadList(key, field, ReadText); }

    /// A list whose entries `readEntry(value, entry)` fills, returning false for a damaged one.
    template <class T, class ReadEntry>
    void ReadList(const char* key, std::vector<T>& field, ReadEntry readEntry) const {
        const nlohmann::json* value = Find(key);
        if (!value) return;
        if (!value->is_array()) {
            KeepDefault(key);
            return;
        }
        std::vector<T> entries;
        entries.reserve(value->size());
        for (std::size_t index = 0; index < value->size(); ++index) {
            T entry{};
            if (readEntry((*value)[index], entry)) {
                entries.push_back(std::move(entry));
            } else {
                LeaveOut(key, index);
            }
        }
        field = std::move(entries);
    }

    /// A nested record: `readFields(reader)` reads its fields with a reader of its own.
    template <class ReadFields>
    void ReadObject(const char* key, ReadFields readFields) const {
        const nlohmann::json* value = Find(key);
        if (!value) return;
        if (!value->is_object()) {
            KeepDefault(key);
            return;
        }
        readFields(SaveFieldReader(*value, savePath_, keyPrefix_ + key + "."));
    }

    /// A string that was UTF-8 in the file; false, with `out` untouched, for anything else.
    static bool ReadText(const nlohmann::json& value, std::string& out);

private:
    const nlohmann::json* Find(const char* key) const;
    void KeepDefault(std::string_view key) const;
    void LeaveOut(std::string_view key, std::size_t index) const;

    const nlohmann::json& object_;
    std::string_view savePath_;
    std::string keyPrefix_;  ///< where a nested record sits, for the log
};

}  // namespace dashvale
