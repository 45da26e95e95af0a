/*
 * Applies a JSON description of vehicles and riders to existing inventory items and returns the
 * names of the reward track. Each entry is matched to an item by its object's name, and
 * EntryReader then copies the fields one by one, so a bad field costs only itself and is logged.
 * What the document leaves out keeps the value the item already had. Items are changed in place
 * and none are created; the reward track is checked against the same item list.
 */
#include "content/vehicles/InventoryData.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

#include "config/JsonDocument.h"
#include "items/InventoryItem.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Log.h"

namespace dashvale::content {
namespace {

using Json = nlohmann::json;
using Collection = InventoryItem::CollectionType;
using Condition = InventoryItem::UnlockConditionType;
using Unlock = InventoryItem::UnlockType;

constexpr const char* SOURCE = "inventory_items.json";
constexpr double MAX_PRICE = 1.0e9;   ///< coins, gems or a level number
// The limit holds for both signs and is itself allowed, so -10000 and 10000 pass.
constexpr float MAX_POSE = 1.0e4f;    ///< canvas units, degrees or a scale

// The match is exact and case-sensitive: "coins" does not find "Coins".
template <class Enum, std::size_t N>
std::optional<Enum> Named(const std::array<std::pair<const char*, Enum>, N>& names, const std::string& text) {
    for (const auto& [name, value] : names) {
        if (text == name) return value;
    }
    return std::nullopt;
}

// The strings are the spellings the JSON must use, so changing one makes existing documents fail
// on that field. The array length must equal the number of rows, because a larger one would leave
// a null name for Named to compare with.
constexpr std::array<std::pair<const char*, Collection>, 7> COLLECTIONS = {{{"Classic", Collection::Classic},
                                                                            {"Wacky", Collection::Wacky},
                                                                            {"Special", Collection::Special},
                                                                            {"Skateboards", Collection::Skateboards},
                                                                            {"Beach", Collection::Beach},
                                                                            {"Secret", Collection::Secret},
                                                                            {"Glidenauts", Collection::Glidenauts}}};
constexpr std::array<std::pair<const char*, Condition>, 3> CONDITIONS = {
    {{"Currency", Condition::Currency}, {"Ad", Condition::Ad}, {"Free", Condition::Free}}};
constexpr std::array<std::pair<const char*, Unlock>, 3> UNLOCKS = {
    {{"AlwaysUnlocked", Unlock::AlwaysUnlocked}, {"AfterLevel", Unlock::AfterLevel}, {"AfterXpLevel", Unlock::AfterXpLevel}}};
constexpr std::array<std::pair<const char*, CurrencyType>, 2> CURRENCIES = {
    {{"Coins", CurrencyType::Coins}, {"Gems", CurrencyType::Gems}}};

/// Reads one entry's fields into its item, each on its own: a bad field is named and skipped.
class EntryReader {
public:
    // Only references are kept, so the entry and the item must both outlive the reader.
    EntryReader(const Json& entry, InventoryItem& item) : entry_(entry), item_(item) {}

    template <class Enum, std::size_t N>
    void ReadEnum(const char* field, const std::array<std::pair<const char*, Enum>, N>& names, Enum& target) const {
        const Json* value = Find(field);
        if (!value) return;
        // A value that is not a string ends up like an unknown name: the target stays as it was
        // and a warning is logged.
        const std::optional<Enum> read = value->is_string() ? Named(names, value->get<std::string>()) : std::nullopt;
        if (read) {
            target = *read;
        } else {
            Warn(field, "is not one of its names");
        }
    }

    void ReadPrice() const {
        const Json* value = Find("price");
        if (!value) return;
        // Anything but a number becomes -1, which the range check below rejects with the same
        // warning. 250 and 250.0 are accepted, 249.5 is not, and the upper limit keeps the cast to
        // int in range.
        const double price = value->is_number() ? value->get<double>() : -1.0;
        if (price < 0.0 || price > MAX_PRICE || std::floor(price) != price) {
            Warn("price", "is not a whole number from 0 to 1000000000");
            return;
        }
        item_.price = static_cast<int>(price);
    }

    void ReadSecret() const {
        const Json* value = Find("secret");
        if (!value) return;
        if (value->is_boolean()) {
            item_.isSecret = value->get<bool>();
        } else {
            Warn("secret", "is not true or false");
        }
    }

    void ReadPose(const char* field, ItemOrientation& pose) const {
        const Json* value = Find(field);
        if (!value) return;
        // Works on a copy so that a pose is taken whole or not at all. With a good position but a
        // rotation of two numbers, the item keeps its old position too.
        ItemOrientation read = pose;
        const bool ok = value->is_object() && Vector(*value, "position", read.position) &&
                        Vector(*value, "rotation", read.rotation) && Scale(*value, read.scale);
        if (ok) {
            pose = read;
        } else {
            Warn(field, "needs position and rotation of three numbers and a positive scale");
        }
    }

private:
    // Returns null for a missing field, which the readers treat as "keep the value" without a
    // warning. A JSON null is a present field and is reported as a bad one.
    const Json* Find(const char* field) const {
        const auto found = entry_.find(field);
        return found == entry_.end() ? nullptr : &*found;
    }
    void Warn(const char* field, const char* problem) const {
        korvel::Log::Warning(SOURCE, ": '", item_.gameObject()->name, "' field '", field, "' ", problem,
                             "; the item keeps its own");
    }
    static bool Number(const Json& value, float& target) {
        if (!value.is_number()) return false;
        const double read = value.get<double>();
        // Checked as a double before narrowing, and phrased so that a NaN fails as well.
        if (!(read >= -MAX_POSE && read <= MAX_POSE)) return false;
        target = static_cast<float>(read);
        return true;
    }
    /// A missing part keeps what the pose had.
    static bool Vector(const Json& pose, const char* key, korvel::Vector3& target) {
        const auto found = pose.find(key);
        if (found == pose.end()) return true;
        if (!found->is_array() || found->size() != 3) return false;
        // Collected apart from the target, so a bad second or third number leaves no half-written
        // vector behind.
        korvel::Vector3 read;
        for (int i = 0; i < 3; ++i) {
            if (!Number((*found)[static_cast<std::size_t>(i)], read[i])) return false;
        }
        target = read;
        return true;
    }
    static bool Scale(const Json& pose, float& target) {
        const auto found = pose.find("scale");
        if (found == pose.end()) return true;
        float read = 0.0f;
        // The sign is tested after narrowing to float, so a positive number too small for a float
        // becomes 0 and is refused as well.
        if (!Number(*found, read) || read <= 0.0f) return false;
        target = read;
        return true;
    }

    const Json& entry_;
    InventoryItem& item_;
};

// The keys "unlock" and "unlockType" fill different fields: the first sets the unlock condition,
// the second the unlock type.
void ApplyEntry(const Json& entry, InventoryItem& item) {
    const EntryReader reader(entry, item);
    reader.ReadEnum("collection", COLLECTIONS, item.collectionType);
    reader.ReadEnum("unlock", CONDITIONS, item.unlockCondition);
    reader.ReadEnum("unlockType", UNLOCKS, item.unlockType);
    reader.ReadEnum("currency", CURRENCIES, item.currencyType);
    reader.ReadPrice();
    reader.ReadSecret();
    reader.ReadPose("resultsPose", item.levelCompleteScreenOrientation);
    reader.ReadPose("prizePose", item.chestGamePrizeOrientation);
    reader.ReadPose("chestPose", item.chestGameChestOrientation);
}

// Null items are skipped. If two items share a name, the first in the list is the one found, and
// the other can never be described.
InventoryItem* ByName(const std::vector<InventoryItem*>& items, const std::string& name) {
    const auto found = std::find_if(items.begin(), items.end(), [&](const InventoryItem* item) {
        return item && item->gameObject()->name == name;
    });
    return found == items.end() ? nullptr : *found;
}

// Keeps the document's order, and a name listed twice appears twice. Unknown names and values that
// are not strings are dropped with a warning, while a missing list simply gives an empty track.
std::vector<std::string> RewardTrack(const Json& document, const std::vector<InventoryItem*>& items) {
    std::vector<std::string> track;
    const auto found = document.find("rewardTrack");
    if (found == document.end()) return track;
    if (!found->is_array()) {
        korvel::Log::Warning(SOURCE, ": 'rewardTrack' is not a list of names; no item is earned through experience");
        return track;
    }
    for (const Json& name : *found) {
        if (name.is_string() && ByName(items, name.get<std::string>())) {
            track.push_back(name.get<std::string>());
        } else {
            korvel::Log::Warning(SOURCE, ": the reward track names ", name.dump(), ", which the catalogue has not");
        }
    }
    return track;
}

}  // namespace

// The returned names follow the order of the reward track. If the document is not an object, no
// item is touched and the result is empty.
std::vector<std::string> ApplyInventoryData(std::string_view json, const std::vector<InventoryItem*>& items) {
    const Json document = JsonDocument::Parse(json);
    if (!document.is_object()) {
        korvel::Log::Error(SOURCE, " does not read as a JSON object; vehicles and riders keep their own prices "
                                   "and nothing is earned through experience");
        return {};
    }
    std::vector<const InventoryItem*> described;
    // Both lists are searched against all the items, so the list an entry stands in affects only
    // the warnings. When an item is described twice, the later entry's valid fields win.
    for (const char* list : {"vehicles", "riders"}) {
        const auto found = document.find(list);
        if (found == document.end()) continue;
        if (!found->is_array()) {
            korvel::Log::Warning(SOURCE, ": '", list, "' is not a list");
            continue;
        }
        for (const Json& entry : *found) {
            const auto name = entry.is_object() ? entry.find("name") : entry.end();
            // The object test comes first, so the iterator is read only when it came from a
            // successful search.
            if (!entry.is_object() || name == entry.end() || !name->is_string()) {
                korvel::Log::Warning(SOURCE, ": an entry of '", list, "' has no name and is skipped");
                continue;
            }
            InventoryItem* item = ByName(items, name->get<std::string>());
            if (!item) {
                korvel::Log::Warning(SOURCE, ": the catalogue has no item '", name->get<std::string>(), "'");
                continue;
            }
            ApplyEntry(entry, *item);
            // Counted as described even if each of its fields was refused, so the pass below names
            // only items without a matching entry.
            described.push_back(item);
        }
    }
    for (const InventoryItem* item : items) {
        if (item && std::find(described.begin(), described.end(), item) == described.end()) {
            korvel::Log::Warning(SOURCE, " says nothing of '", item->gameObject()->name, "'; it keeps its own values");
        }
    }
    return RewardTrack(document, items);
}

}  // namespace dashvale::content
