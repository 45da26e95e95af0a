#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace dashvale {

/// Strict conversions from JSON values to the field types of the game's records. Each returns false and
/// leaves `out` untouched when the value does not fit, so a reader can keep the field's default and name the
/// bad key, instead of the library's silent truncation (2.7 read as an int) or its exceptions.
class JsonValue {
public:
    JsonValue() = delete;

    static bool Get(const nlohmann::json& value, int& out);     ///< whole numbers in the 32-bit range
    static bool Get(const nlohmann::json& value, float& out);   ///< numbers within the float range
    static bool Get(const nlohmann::json& value, double& out);  ///< numbers
    static bool Get(const nlohmann::json& value, bool& out);    ///< true and false only
    static bool Get(const nlohmann::json& value, std::string& out);
    static bool Get(const nlohmann::json& value, std::vector<std::string>& out);  ///< all elements strings

    /// `object[key]` into `out` when the key is there; an absent key keeps `out` (its default) and counts as
    /// read. For the types `Get` takes.
    template <class T>
    static bool GetField(const nlohmann::json& object, const char* key, T& out);

    /// The double with the fewest decimal digits that reads back as `value`, so a float field such as 0.95f is
    /// written as 0.95 rather than 0.949999988079071.
    static double FromFloat(float value);
};

}  // namespace dashvale
