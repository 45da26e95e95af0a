/*
 * Lays a remote JSON document over the tuning record and writes the record back out, both driven
 * by one table of key, member pointer and range. Reading looks up each row's key, converts the
 * value strictly to the member's type, stores it, and then pulls a number back into its range. A
 * row that fails is logged and skipped without stopping the rest. Because `std::visit` picks the
 * code for the member's type, a new field of a type already covered needs just its member and a
 * table row.
 */
#include "config/NorvanGameConfig.h"

#include <charconv>
#include <type_traits>
#include <variant>

#include <nlohmann/json.hpp>

#include "config/JsonDocument.h"
#include "config/JsonValue.h"
#include "korvel/core/Log.h"

namespace dashvale {
namespace {

using FieldPointer =
    std::variant<int NorvanGameConfig::*, float NorvanGameConfig::*, std::string NorvanGameConfig::*>;
using Range = NorvanGameConfig::Range;
using OutOfRange = Range::OutOfRange;

/// A number field cannot be listed without its range; strings have none and are checked where they are read.
struct Field {
    // Strings use this two-argument form and leave `range` empty; the template below demands a
    // range for numbers, which is what lets KeepInRange dereference it unchecked.
    Field(const char* name, std::string NorvanGameConfig::*text) : key(name), pointer(text) {}
    template <class T>
    Field(const char* name, T NorvanGameConfig::*number, Range numberRange)
        : key(name), pointer(number), range(numberRange) {}

    // Not owned: the rows pass string literals, which live as long as the program.
    const char* key;
    // Says both where the value lives and which type it has; the conversion, the error text and
    // the output format are all chosen from it.
    FieldPointer pointer;
    std::optional<Range> range;
};

// Ranges shared by fields of one kind.
constexpr Range kChance{0, 1};
// Same bounds as kChance but used on int fields, so a delivered 5 becomes 1 and -1 becomes 0.
constexpr Range kSwitch{0, 1};
constexpr Range kLevel{0, 100000};  ///< overall level thresholds
// Used for int fields such as bigRewardCurrency and for the float tutorialCoins; the bounds are
// doubles, which hold the limits of both kinds.
constexpr Range kCoins{0, 1000000};
constexpr Range kGems{0, 100000};
constexpr Range kShowings{0, 100};  ///< showings an offer stays
constexpr Range kRespawn{0, 10};    ///< s; a longer respawn leaves a racer out of the race
// Generated pieces, up to five times the default; with the plain ends a track stays near a hundred pieces, so
// that even the slowest pawn finishes within a few minutes.
constexpr Range kTrackLength{1, 100};
// Applied to the intro and the outro separately, so the two together reach at most 20.
constexpr Range kTrackEnds{0, 10};

// One row per field, in declaration order: the one place that ties a remote key to its field and its range.
const Field kFields[] = {
    {"adUpgradeHaveCoins", &NorvanGameConfig::adUpgradeHaveCoins, kChance},
    {"adUpgradeNoCoins", &NorvanGameConfig::adUpgradeNoCoins, kChance},
    {"adUpgradeStayCount", &NorvanGameConfig::adUpgradeStayCount, kShowings},
    {"advancedMainMenuAfterLvl", &NorvanGameConfig::advancedMainMenuAfterLvl, kLevel},
    {"airSteerSensitivity", &NorvanGameConfig::airSteerSensitivity, {0, 10}},
    {"autoAccelerate", &NorvanGameConfig::autoAccelerate, kSwitch},
    {"bigRewardCurrency", &NorvanGameConfig::bigRewardCurrency, kCoins},
    {"bonusBaseAdReward", &NorvanGameConfig::bonusBaseAdReward, kCoins},
    {"chestRewardChanceFirstTry", &NorvanGameConfig::chestRewardChanceFirstTry, kChance},
    {"chestRewardChanceSecondTry", &NorvanGameConfig::chestRewardChanceSecondTry, kChance},
    {"comboModeTime", &NorvanGameConfig::comboModeTime, {0, 60}},
    {"contentSetList", &NorvanGameConfig::contentSetList},
    {"downhillMaxSpeedDegradation", &NorvanGameConfig::downhillMaxSpeedDegradation, {0, 1000}},
    {"enableDebugMenu", &NorvanGameConfig::enableDebugMenu, kSwitch},
    {"environmentChangeGap", &NorvanGameConfig::environmentChangeGap, {0, 100}},
    {"environmentStageCount", &NorvanGameConfig::environmentStageCount, {1, 20}},
    {"flipBoostMultiplierIncrease", &NorvanGameConfig::flipBoostMultiplierIncrease, {0, 10}},
    {"flippingEnabled", &NorvanGameConfig::flippingEnabled, kSwitch},
    {"gemsForAdCount", &NorvanGameConfig::gemsForAdCount, kGems},
    {"groundSteerSensitivity", &NorvanGameConfig::groundSteerSensitivity, {0.1, 10}},
    {"initialFlipCoinReward", &NorvanGameConfig::initialFlipCoinReward, {0, 10000}},
    {"keyCollectCapOnTrack", &NorvanGameConfig::keyCollectCapOnTrack, {0, 100}},
    {"keySpawnLevel", &NorvanGameConfig::keySpawnLevel, kLevel},
    {"landingBoost", &NorvanGameConfig::landingBoost, {0, 100}},
    {"magnetDuration", &NorvanGameConfig::magnetDuration, {0, 60}},
    {"magnetRange", &NorvanGameConfig::magnetRange, {0, 200}},
    {"maxCombo", &NorvanGameConfig::maxCombo, {1, 1000}},
    {"meleeRingDuration", &NorvanGameConfig::meleeRingDuration, {0, 30}},
    {"menuAttentionButtonGemCount", &NorvanGameConfig::menuAttentionButtonGemCount, kGems},
    {"menuAttentionButtonShowChance", &NorvanGameConfig::menuAttentionButtonShowChance, kChance},
    {"menuAttentionStayCount", &NorvanGameConfig::menuAttentionStayCount, kShowings},
    {"minSpeedDistanceModifier", &NorvanGameConfig::minSpeedDistanceModifier, {0.1, 2}},
    {"noThanksButtonTimeout", &NorvanGameConfig::noThanksButtonTimeout, {0, 30}},
    {"opponentAccelerationSpeed", &NorvanGameConfig::opponentAccelerationSpeed, {0.25, 10}},
    {"opponentMaxDrag", &NorvanGameConfig::opponentMaxDrag, {0, 10}},
    {"opponentMinDrag", &NorvanGameConfig::opponentMinDrag, {0, 10}},
    {"opponentRespawnTime", &NorvanGameConfig::opponentRespawnTime, kRespawn},
    {"opponentSpawnGap", &NorvanGameConfig::opponentSpawnGap, {1, 50}},
    {"opponentSpawnMaxPadding", &NorvanGameConfig::opponentSpawnMaxPadding, {0, 100}},
    {"opponentSpawnMinPadding", &NorvanGameConfig::opponentSpawnMinPadding, {0, 100}},
    // Slower than half the default a long track takes many minutes; a standing pawn never finishes.
    {"pawnSpeedBase", &NorvanGameConfig::pawnSpeedBase, {50, 500}},
    {"pawnSpeedDownhillMax", &NorvanGameConfig::pawnSpeedDownhillMax, {0, 500}},
    {"pawnSpeedTempBoost", &NorvanGameConfig::pawnSpeedTempBoost, {0, 500}},
    {"playerAccelerationSpeed", &NorvanGameConfig::playerAccelerationSpeed, {0.25, 10}},
    {"playerRespawnTime", &NorvanGameConfig::playerRespawnTime, kRespawn},
    {"playerSpeedStartBoostMax", &NorvanGameConfig::playerSpeedStartBoostMax, {0, 500}},
    {"playerSpeedStartBoostMultiplier", &NorvanGameConfig::playerSpeedStartBoostMultiplier, {0, 1000}},
    {"playerSpeedUpgradeMax", &NorvanGameConfig::playerSpeedUpgradeMax, {0, 500}},
    {"playerSpeedUpgradeMultiplier", &NorvanGameConfig::playerSpeedUpgradeMultiplier, {0, 1000}},
    {"powerUpCollectCap", &NorvanGameConfig::powerUpCollectCap, {0, 100}},
    {"powerUpSpawnGap", &NorvanGameConfig::powerUpSpawnGap, {0, 100}},
    {"raceXpReward", &NorvanGameConfig::raceXpReward, {0, 100000}},
    {"randomCurrencyAmountJson", &NorvanGameConfig::randomCurrencyAmountJson},
    {"rate_us_after_level", &NorvanGameConfig::rate_us_after_level, kLevel},
    {"rate_us_stars", &NorvanGameConfig::rate_us_stars, {0, 5}},
    {"reward1stPlace", &NorvanGameConfig::reward1stPlace, kGems},
    {"reward2ndPlace", &NorvanGameConfig::reward2ndPlace, kGems},
    {"reward3rdPlace", &NorvanGameConfig::reward3rdPlace, kGems},
    {"rewardGoal", &NorvanGameConfig::rewardGoal, {1, 1000000}},
    {"shopGemOfferValue", &NorvanGameConfig::shopGemOfferValue, kGems},
    {"shopCoinOfferValue", &NorvanGameConfig::shopCoinOfferValue, kCoins},
    {"shopOfferChangeFrequency", &NorvanGameConfig::shopOfferChangeFrequency, {1, 100}},
    // 0 or less has always counted as one second, which is what the default gives.
    {"singleSwordDuration", &NorvanGameConfig::singleSwordDuration, {0.1, 10, OutOfRange::UseDefault}},
    {"speedUpgradeModifier", &NorvanGameConfig::speedUpgradeModifier, {0, 100}},
    {"startVehicle", &NorvanGameConfig::startVehicle},
    {"swordCount", &NorvanGameConfig::swordCount, {1, 64}},
    {"trackBonusLength", &NorvanGameConfig::trackBonusLength, kTrackLength},
    {"trackIntroLength", &NorvanGameConfig::trackIntroLength, kTrackEnds},
    {"trackLengthIncreaseBy", &NorvanGameConfig::trackLengthIncreaseBy, {0, 50}},
    {"trackLengthIncreasePeriod", &NorvanGameConfig::trackLengthIncreasePeriod, {0, 1000}},
    {"trackMaxLength", &NorvanGameConfig::trackMaxLength, kTrackLength},
    {"trackMinLength", &NorvanGameConfig::trackMinLength, kTrackLength},
    {"trackOutroLength", &NorvanGameConfig::trackOutroLength, kTrackEnds},
    {"trackRhythmList", &NorvanGameConfig::trackRhythmList},
    {"trackBonusRhythmList", &NorvanGameConfig::trackBonusRhythmList},
    {"trackSideCollidersEnabled", &NorvanGameConfig::trackSideCollidersEnabled, kSwitch},
    {"tutorialCoins", &NorvanGameConfig::tutorialCoins, kCoins},
    {"tutorialList", &NorvanGameConfig::tutorialList},
    {"waitForGDPR", &NorvanGameConfig::waitForGDPR, kSwitch},
};

const char* TypeName(const FieldPointer& pointer) {
    // Indexed by the variant's alternative, so the order must match FieldPointer: int, float,
    // string. Reordering one without the other would make the log name the wrong type.
    static constexpr const char* names[] = {"a whole number", "a number", "a string"};
    return names[pointer.index()];
}

/// The offending value, cut short so that a stray document in a number field cannot flood the log. Arrays and
/// objects are only named: printing one recurses once per level of nesting, and a hostile document can nest
/// deeper than the stack.
std::string Excerpt(const nlohmann::json& value) {
    constexpr std::size_t kMaximum = 60;
    std::string text;
    switch (value.type()) {
        case nlohmann::json::value_t::object: return "an object";
        case nlohmann::json::value_t::array: return "an array";
        case nlohmann::json::value_t::binary: return "binary data";
        case nlohmann::json::value_t::string: {
            // Cut before quoting, so that a huge string is not escaped whole only to be thrown away.
            const std::string& whole = value.get_ref<const std::string&>();
            // One byte more than the maximum is kept so that the length test below still sees an
            // overlong string. From 100 letters "a", 61 are kept and quoted to 63 characters, then
            // cut to the opening quote, 59 letters and the dots.
            const nlohmann::json head = whole.substr(0, kMaximum + 1);
            // The cut above may fall inside a multi-byte character; `replace` turns the broken
            // tail into U+FFFD where the default handler would throw.
            text = head.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            break;
        }
        // What is left is numbers, booleans and null, which have no nesting to recurse into.
        default: text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); break;
    }
    if (text.size() > kMaximum) text = text.substr(0, kMaximum) + "...";
    return text;
}

/// A number as a designer writes it: no exponent, no trailing zeros.
template <class T>
std::string NumberText(T number) {
    // Room enough for fixed notation: the largest float takes 39 digits, plus a sign.
    char text[64];
    std::to_chars_result written{};
    if constexpr (std::is_integral_v<T>) {
        written = std::to_chars(text, text + sizeof(text), number);
    } else {
        // Without `fixed`, to_chars picks the shorter form, and the upper bound of tutorialCoins
        // would be logged as 1e+06 instead of 1000000.
        written = std::to_chars(text, text + sizeof(text), number, std::chars_format::fixed);
    }
    return written.ec == std::errc() ? std::string(text, written.ptr) : std::string("?");
}

/// Brings a delivered number back into its field's range, with one warning naming the field, its range, the
/// value used instead and the default.
template <class T>
void KeepInRange(const Field& field, T NorvanGameConfig::*member, NorvanGameConfig& config) {
    // The visitor is compiled for each alternative of the variant, strings included; this test
    // leaves the string version empty, since its comparisons with doubles would not compile.
    if constexpr (std::is_arithmetic_v<T>) {
        // Built once per number type and kept, as the source of the fallback value and of the
        // default named in the warning.
        static const NorvanGameConfig defaults;
        const Range& range = *field.range;
        T& value = config.*member;
        // Both bounds are inclusive, and a float is compared as a double. A delivered 0.1 is
        // stored as 0.1f, slightly above 0.1, so it still meets a lower bound of 0.1.
        if (value >= range.lowest && value <= range.highest) return;
        // Copied first because `value` refers to the field itself and is overwritten before the
        // warning is written.
        const T delivered = value;
        const T fallback = defaults.*member;
        if (range.fix == OutOfRange::UseDefault) {
            // Applies on both sides of the range: singleSwordDuration becomes 1 whether 0 or 20 is
            // delivered, not 0.1 or 10.
            value = fallback;
        } else {
            // For trackMinLength with its range 1 .. 100, a delivered 500 becomes 100 and -3
            // becomes 1.
            value = static_cast<T>(delivered < range.lowest ? range.lowest : range.highest);
        }
        const std::string lowest = NumberText(static_cast<T>(range.lowest));
        const std::string highest = NumberText(static_cast<T>(range.highest));
        korvel::Log::Warning("Tuning field ", field.key, " is ", NumberText(delivered), ", outside ", lowest, " .. ",
                             highest, "; using ", NumberText(value), " (default ", NumberText(fallback), ")");
    }
}

}  // namespace

// The return value tells only whether the text was a JSON object. It is true even if some fields
// were refused or clamped; those show up in the log alone.
bool NorvanGameConfig::ApplyJson(std::string_view jsonText) {
    // Parsed with the default options, so a string that is not valid UTF-8 in any one field fails
    // the whole document, and no field changes.
    const nlohmann::json document = JsonDocument::Parse(jsonText);
    if (!document.is_object()) {
        korvel::Log::Error("The tuning record is not a JSON object; every field keeps its value");
        return false;
    }
    // Walks the table rather than the document, so unknown keys are never looked at and cause no
    // message.
    for (const Field& field : kFields) {
        const auto found = document.find(field.key);
        if (found == document.end()) continue;
        // The member's type selects the Get overload. An int field takes 20 or 20.0 but refuses
        // 2.5, and a switch sent as true is refused because a boolean is not a number.
        const bool read = std::visit([&](auto member) { return JsonValue::Get(*found, this->*member); },
                                     field.pointer);
        if (!read) {
            korvel::Log::Error("Tuning field ", field.key, " is not ", TypeName(field.pointer), " (",
                               Excerpt(*found), "); it keeps its value");
            // Get left the field untouched, so it still holds its earlier value, and the range
            // check has nothing new to look at.
            continue;
        }
        // Runs after the store, so the field briefly holds the raw number; a reader on another
        // thread could see it before it is corrected.
        std::visit([&](auto member) { KeepInRange(field, member, *this); }, field.pointer);
    }
    return true;
}

std::optional<NorvanGameConfig::Range> NorvanGameConfig::RangeOf(std::string_view key) {
    for (const Field& field : kFields) {
        // A string field returns its empty range here, so the caller cannot tell it from an
        // unknown key.
        if (key == field.key) return field.range;
    }
    return std::nullopt;
}

NorvanGameConfig NorvanGameConfig::FromJson(std::string_view jsonText) {
    NorvanGameConfig config;
    // The result is ignored on purpose of the contract: text that is not a JSON object yields the
    // plain defaults, with the error already logged.
    config.ApplyJson(jsonText);
    return config;
}

std::string NorvanGameConfig::ToJson(bool prettyPrint) const {
    // The ordered variant keeps keys as they are inserted, so the output follows the table's rows;
    // the plain json type would sort them by name.
    nlohmann::ordered_json document = nlohmann::ordered_json::object();
    for (const Field& field : kFields) {
        std::visit(
            [&](auto member) {
                const auto& value = this->*member;
                if constexpr (std::is_same_v<std::decay_t<decltype(value)>, float>) {
                    // Assigned directly, 0.6f would widen to a double and be written as
                    // 0.6000000238418579; this way the document shows 0.6.
                    document[field.key] = JsonValue::FromFloat(value);
                } else {
                    document[field.key] = value;
                }
            },
            field.pointer);
    }
    // Strings may hold any bytes, and `replace` writes invalid UTF-8 as U+FFFD instead of
    // throwing.
    return document.dump(prettyPrint ? 4 : -1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace dashvale
