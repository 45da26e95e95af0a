/*
 * Converts parsed JSON values to record field types by checking the stored kind and range first
 * and assigning `out` last, which is what keeps it untouched on failure. The float overload builds
 * on the double one, and the keyed lookup passes a value it finds to the overload for the field's
 * type. Nothing here logs or keeps state, so reporting a refusal is left to the caller.
 */
#include "config/JsonValue.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

namespace dashvale {

bool JsonValue::Get(const nlohmann::json& value, int& out) {
    constexpr auto lowest = std::numeric_limits<int>::lowest();
    constexpr auto highest = std::numeric_limits<int>::max();
    // Has to come before the signed test, because is_number_integer is also true for unsigned
    // values. Read as signed, 18446744073709551615 would turn into -1 and pass the range check.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(highest)) return false;
        out = static_cast<int>(number);
        return true;
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number < lowest || number > highest) return false;
        out = static_cast<int>(number);
        return true;
    }
    if (value.is_number_float()) {
        // A writer that keeps every number as a double sends 20.0 for 20; that is still a whole number.
        const double number = value.get<double>();
        // The range test precedes the cast because converting an out-of-range double to int is
        // undefined. 20.0 passes as 20, 2.7 fails since its truncation is 2, and 3e9 fails as too
        // large.
        if (!std::isfinite(number) || std::trunc(number) != number || number < lowest || number > highest) {
            return false;
        }
        out = static_cast<int>(number);
        return true;
    }
    return false;
}

bool JsonValue::Get(const nlohmann::json& value, float& out) {
    double number = 0.0;
    if (!Get(value, number)) return false;
    // Outside the float range the conversion is undefined, so such a value is refused rather than narrowed.
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(number);
    return true;
}

bool JsonValue::Get(const nlohmann::json& value, double& out) {
    if (!value.is_number()) return false;
    out = value.get<double>();
    return true;
}

bool JsonValue::Get(const nlohmann::json& value, bool& out) {
    if (!value.is_boolean()) return false;
    out = value.get<bool>();
    return true;
}

bool JsonValue::Get(const nlohmann::json& value, std::string& out) {
    if (!value.is_string()) return false;
    out = value.get<std::string>();
    return true;
}

bool JsonValue::Get(const nlohmann::json& value, std::vector<std::string>& out) {
    if (!value.is_array()) return false;
    // Collected in a local vector, so a non-string halfway through the array leaves `out` as it
    // was.
    std::vector<std::string> strings;
    strings.reserve(value.size());
    for (const nlohmann::json& element : value) {
        if (!element.is_string()) return false;
        strings.push_back(element.get<std::string>());
    }
    out = std::move(strings);
    return true;
}

template <class T>
bool JsonValue::GetField(const nlohmann::json& object, const char* key, T& out) {
    // `find` also gives end() when `object` is not an object, so that counts as an absent key. A
    // key holding null is present and is refused by Get.
    const auto found = object.find(key);
    return found == object.end() || Get(*found, out);
}

// The template body lives in this source file, so a further field type needs its own line here to
// link from elsewhere.
template bool JsonValue::GetField(const nlohmann::json&, const char*, int&);
template bool JsonValue::GetField(const nlohmann::json&, const char*, float&);
template bool JsonValue::GetField(const nlohmann::json&, const char*, double&);
template bool JsonValue::GetField(const nlohmann::json&, const char*, bool&);
template bool JsonValue::GetField(const nlohmann::json&, const char*, std::string&);
template bool JsonValue::GetField(const nlohmann::json&, const char*, std::vector<std::string>&);

double JsonValue::FromFloat(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    // Both conversions are locale-independent, unlike strtod.
    char text[32];
    // Without a precision, to_chars writes the fewest digits that identify the float: 0.1f gives
    // "0.1", which reads back as the double 0.1, while a plain cast gives 0.10000000149011612.
    const auto written = std::to_chars(text, text + sizeof(text), value);
    double result = static_cast<double>(value);
    std::from_chars(text, written.ptr, result);
    return result;
}

}  // namespace dashvale
