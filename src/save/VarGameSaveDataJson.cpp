/*
 * Turns the game record into JSON text and back. ToJsonText fills an ordered object, so the file
 * keeps the order of the assignments, while ApplyDataString reads a parsed document into a fresh
 * record and hands it to `Var::gameSaveData` only at the end. The two sides are tied by key names
 * alone, so a key renamed on one side comes back as its default. The version gets a reader of its
 * own because it decides whether ProcessSaveVersion rewrites the coin balance.
 */
#include <nlohmann/json.hpp>

#include "config/JsonDocument.h"
#include "config/JsonValue.h"
#include "korvel/core/Log.h"
#include "save/SaveFieldReader.h"
#include "save/Var.h"

namespace dashvale {
namespace {

using Json = nlohmann::ordered_json;

Json ToJson(const Var::LevelPack& levelPack) {
    Json object = Json::object();
    object["overallLevel"] = levelPack.overallLevel;
    object["tutorialLevel"] = levelPack.tutorialLevel;
    object["allTutorialsFinished"] = levelPack.allTutorialsFinished;
    object["basicLevel"] = levelPack.basicLevel;
    object["lostInARow"] = levelPack.lostInARow;
    object["levelBuffer"] = levelPack.levelBuffer;
    return object;
}

Json ToJson(const std::vector<Var::Currency>& balances) {
    Json list = Json::array();
    for (const Var::Currency& balance : balances) {
        Json entry = Json::object();
        // The file holds the enumerator's number, so renumbering CurrencyType would change the
        // meaning of balances already saved.
        entry["currencyType"] = static_cast<int>(balance.currencyType);
        entry["amount"] = balance.amount;
        list.push_back(std::move(entry));
    }
    return list;
}

/// Progress counters only count up from 0; a negative one (an edited file) starts again from 0.
void ReadCounter(const SaveFieldReader& reader, const char* key, int& counter) {
    reader.Read(key, counter);
    if (counter >= 0) return;
    korvel::Log::Warning("Save field ", key, " is ", counter, "; it starts again from 0");
    counter = 0;
}

void ReadLevelPack(const SaveFieldReader& reader, Var::LevelPack& levelPack) {
    ReadCounter(reader, "overallLevel", levelPack.overallLevel);
    ReadCounter(reader, "tutorialLevel", levelPack.tutorialLevel);
    reader.Read("allTutorialsFinished", levelPack.allTutorialsFinished);
    ReadCounter(reader, "basicLevel", levelPack.basicLevel);
    ReadCounter(reader, "lostInARow", levelPack.lostInARow);
    reader.Read("levelBuffer", levelPack.levelBuffer);
}

// False when the entry is not an object or either field fails. The number goes into a plain int
// first and reaches the enum only after both reads succeed, so a rejected entry leaves the type as
// it was.
bool ReadBalance(const nlohmann::json& value, Var::Currency& balance) {
    int type = static_cast<int>(balance.currencyType);
    if (!value.is_object() || !JsonValue::GetField(value, "currencyType", type) ||
        !JsonValue::GetField(value, "amount", balance.amount)) {
        return false;
    }
    balance.currencyType = static_cast<CurrencyType>(type);
    return true;
}

/// A damaged version must not read as no version at all (an empty text included): that would migrate the
/// save and overwrite its coin balance with the old single field. A number still names a version (0.3
/// written as a number); anything else becomes a text that stops the migration and keeps the save as read.
/// Never the value's JSON text: the value is the file's, of any size.
void ReadVersion(const nlohmann::json& document, Var::GameSaveData& record) {
    const auto version = document.find("saveVersion");
    // Without the key the version stays empty and ProcessSaveVersion makes it "0"; that is older
    // than 0.2, so the old coins field becomes the coin balance.
    if (version == document.end()) return;
    std::string text;
    if (SaveFieldReader::ReadText(*version, text) && !text.empty()) {
        record.saveVersion = std::move(text);
        return;
    }
    if (version->is_number()) {
        // The number 0.3 becomes "0.3", which equals SAVE_VERSION, so nothing is migrated.
        record.saveVersion = version->dump();  // a number has no inside to recurse into
    } else if (version->is_string()) {
        record.saveVersion = version->get_ref<const std::string&>().empty() ? "(empty)" : "(not UTF-8)";
    } else {
        // Gives a short word such as "(null)" or "(array)", however large the value is. The
        // opening bracket is no blank, sign or digit, so ParsePart refuses it and the migration
        // stops, as with the two texts above.
        record.saveVersion = "(" + std::string(version->type_name()) + ")";
    }
    korvel::Log::Warning("The save file in ", record.GetSavePath(),
                         " has a bad value for saveVersion; it is read as ", record.saveVersion);
}

}  // namespace

std::string Var::GameSaveData::ToJsonText() const {
    Json data = Json::object();
    data["coins"] = coins;
    data["saveVersion"] = saveVersion;
    data["levelPack"] = ToJson(levelPack);
    data["playerName"] = playerName;
    data["currentSkinName"] = currentSkinName;
    data["currentCharSkinName"] = currentCharSkinName;
    data["experience"] = experience;
    data["xpLevel"] = xpLevel;
    data["freshInstall"] = freshInstall;
    data["chestGamesPlayed"] = chestGamesPlayed;
    data["keyCount"] = keyCount;
    data["chestGameFirstPlay"] = chestGameFirstPlay;
    data["environmentStageId"] = environmentStageId;
    data["environmentId"] = environmentId;
    data["transitionLevelActive"] = transitionLevelActive;
    data["currency"] = ToJson(currency);
    data["unlockedAdSkins"] = unlockedAdSkins;
    data["unlockedVehicles"] = unlockedVehicles;
    data["unlockedCharSkins"] = unlockedCharSkins;
    data["unlockedEmotes"] = unlockedEmotes;
    data["randomizedContentSets"] = randomizedContentSets;
    data["showedRateUs"] = showedRateUs;
    data["speedUpgradeLevel"] = speedUpgradeLevel;
    data["flipRewardUpgradeLevel"] = flipRewardUpgradeLevel;
    data["startBoostUpgradeLevel"] = startBoostUpgradeLevel;
    // Assigned directly, the float would widen to double and 0.975 would be written as
    // 0.9750000238418579.
    data["playerSkill"] = JsonValue::FromFloat(playerSkill);
    // A name typed by the player is not checked for valid UTF-8; replacing bad bytes beats failing the save.
    return data.dump(4, ' ', false, Json::error_handler_t::replace);
}

bool Var::GameSaveData::ApplyDataString(std::string_view dataString) {
    const nlohmann::json document = JsonDocument::Parse(dataString, {.markBadText = true});
    if (!document.is_object()) return false;

    // Starts from defaults and not from the current record, so a key absent from the file cannot
    // leave an earlier value behind.
    GameSaveData record;
    const SaveFieldReader reader(document, record.savePath);
    reader.Read("coins", record.coins);
    ReadVersion(document, record);
    reader.ReadObject("levelPack", [&](const SaveFieldReader& nested) { ReadLevelPack(nested, record.levelPack); });
    reader.Read("playerName", record.playerName);
    reader.Read("currentSkinName", record.currentSkinName);
    reader.Read("currentCharSkinName", record.currentCharSkinName);
    reader.Read("experience", record.experience);
    reader.Read("xpLevel", record.xpLevel);
    reader.Read("freshInstall", record.freshInstall);
    reader.Read("chestGamesPlayed", record.chestGamesPlayed);
    reader.Read("keyCount", record.keyCount);
    reader.Read("chestGameFirstPlay", record.chestGameFirstPlay);
    // AdvanceLevel checks these two only against their upper bounds, so a negative value would
    // survive there; -4 in the file starts again from 0 here.
    ReadCounter(reader, "environmentStageId", record.environmentStageId);
    ReadCounter(reader, "environmentId", record.environmentId);
    reader.Read("transitionLevelActive", record.transitionLevelActive);
    // When the key is missing, the default coin entry of 0.0 stays and the migration has an entry
    // to fill: an unversioned save with coins at 250 ends with a coin balance of 250.
    reader.ReadList("currency", record.currency, ReadBalance);
    reader.Read("unlockedAdSkins", record.unlockedAdSkins);
    reader.Read("unlockedVehicles", record.unlockedVehicles);
    reader.Read("unlockedCharSkins", record.unlockedCharSkins);
    reader.Read("unlockedEmotes", record.unlockedEmotes);
    reader.Read("randomizedContentSets", record.randomizedContentSets);
    reader.Read("showedRateUs", record.showedRateUs);
    reader.Read("speedUpgradeLevel", record.speedUpgradeLevel);
    reader.Read("flipRewardUpgradeLevel", record.flipRewardUpgradeLevel);
    reader.Read("startBoostUpgradeLevel", record.startBoostUpgradeLevel);
    reader.Read("playerSkill", record.playerSkill);

    // Replaces the whole record in one step, including savePath, unsaved and keepFile, which take
    // the new record's values. References into the old strings and lists must not be kept across
    // this call.
    gameSaveData = std::move(record);
    return true;
}

}  // namespace dashvale
