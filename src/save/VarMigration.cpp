#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>

#include "korvel/core/Log.h"
#include "save/Var.h"

namespace dashvale {
namespace {

/// One version part as a 32-bit integer, read the way the versions were always written and parsed: blanks
/// around it and a sign are allowed, nothing else.
std::optional<int> ParsePart(std::string_view part) {
    const auto isBlank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    while (!part.empty() && isBlank(part.front())) part.remove_prefix(1);
    while (!part.empty() && isBlank(part.back())) part.remove_suffix(1);
    bool negative = false;
    if (!part.empty() && (part.front() == '+' || part.front() == '-')) {
        negative = part.front() == '-';
        part.remove_prefix(1);
    }
    if (part.empty() || !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    std::int64_t magnitude = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), magnitude);
    if (error != std::errc() || end != part.data() + part.size()) return std::nullopt;
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<int>::lowest() || value > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(value);
}

/// Every part between the dots, or none when one does not parse ("0..3" and "0." included).
std::optional<std::vector<int>> ParseVersion(std::string_view version) {
    std::vector<int> parts;
    for (;;) {
        const std::size_t dot = version.find('.');
        const std::optional<int> part = ParsePart(version.substr(0, dot));
        if (!part) return std::nullopt;
        parts.push_back(*part);
        if (dot == std::string_view::npos) return parts;
        version.remove_prefix(dot + 1);
    }
}

}  // namespace

bool Var::GameSaveData::VersionSmallerThan(std::string_view versionToCompare, std::span<const int> realVersionNumbers) {
    const std::optional<std::vector<int>> compared = ParseVersion(versionToCompare);
    if (!compared) {
        korvel::Log::Error("Invalid Game Version, cannot parse");
        return false;
    }
    for (std::size_t i = 0; i < compared->size(); ++i) {
        if (i >= realVersionNumbers.size()) return true;
        if ((*compared)[i] != realVersionNumbers[i]) return realVersionNumbers[i] < (*compared)[i];
    }
    return false;
}

void Var::GameSaveData::ProcessSaveVersion() {
    GameSaveData& save = gameSaveData;
    if (save.saveVersion == SAVE_VERSION) return;
    // A save without a version predates versioning. (assign, not = "0": g++ 12 warns falsely on the latter.)
    if (save.saveVersion.empty()) save.saveVersion.assign(1, '0');

    const std::optional<std::vector<int>> version = ParseVersion(save.saveVersion);
    if (!version) {
        // Nothing is migrated or written: the record stays as read, and play goes on with it.
        korvel::Log::Error("Invalid Save Version, cannot parse");
        return;
    }
    if (VersionSmallerThan("0.2", *version)) {
        // Before 0.2 the coin balance was a single field; it becomes the coin entry of the balance list.
        const auto isCoins = [](const Currency& balance) { return balance.currencyType == CurrencyType::Coins; };
        const auto coinBalance = std::ranges::find_if(save.currency, isCoins);
        if (coinBalance != save.currency.end()) {
            coinBalance->amount = save.coins;
        } else {
            save.currency.emplace_back(CurrencyType::Coins, save.coins);
        }
    }
    if (VersionSmallerThan("0.3", *version)) save.freshInstall = false;
    save.Save();
}

}  // namespace dashvale
