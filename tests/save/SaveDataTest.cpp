/*
 * Checks how the game save and the settings are written, read back and repaired. The tests put
 * text in the save folder or values in the shared records, call Load or Save, and then look at
 * three things: the record in memory, the file on disk and the log. Damage is handled at two
 * levels: a file that is not a JSON object is set aside and the record starts over, while a single
 * bad field only loses its own value. Loading also runs the version migration and the
 * start-vehicle check, so a load may itself write the file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "save/SaveFixture.h"

namespace dashvale {
namespace {

using korvel::LogLevel;
using Strings = std::vector<std::string>;
using testing::SaveTest;

// Builds the full log text with the path, so a match also proves which of the two files was
// reported.
std::string InvalidMessage(const std::filesystem::path& file) {
    return "The save file in " + file.string() + " was invalid!";
}

// Lists the keys in file order, which works because ordered_json keeps the order of insertion; the
// plain json type would sort them by name.
Strings Keys(const nlohmann::ordered_json& object) {
    Strings keys;
    for (const auto& [key, value] : object.items()) keys.push_back(key);
    return keys;
}

// With no file, the record has its defaults and no version, so the migration clears freshInstall
// before the start vehicle is checked. That is why Wheel is added beside the default Skateboard
// here, instead of replacing it as on a fresh install.
TEST_F(SaveTest, FirstLaunchWritesAMigratedSaveThatOwnsTheStartVehicle) {
    Var::gameSaveData.Load();

    const auto file = ReadJson(GameFile());
    EXPECT_EQ(file["saveVersion"], "0.3");
    EXPECT_EQ(file["freshInstall"], false);
    EXPECT_EQ(file["unlockedVehicles"], (Strings{"Skateboard", "Wheel"}));
    EXPECT_EQ(file["currentSkinName"], "Skateboard");
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(SaveTest, FilesArePrettyPrintedWithKeysInDeclarationOrder) {
    Var::gameSaveData.unlockedAdSkins = {"Rocket"};
    // The default list holds only Coins, so this opens a Gems entry behind it, which fixes the
    // order expected in the file.
    Var::gameSaveData.AddCurrency(CurrencyType::Gems, 3);
    Var::gameSaveData.Save();
    Var::settingsSaveData.Save();

    const std::string text = ReadFile(GameFile());
    EXPECT_NE(text.find("{\n    \"coins\": "), std::string::npos) << text;
    const auto file = ReadJson(GameFile());
    EXPECT_EQ(Keys(file), (Strings{"coins", "saveVersion", "levelPack", "playerName", "currentSkinName",
                                   "currentCharSkinName", "experience", "xpLevel", "freshInstall",
                                   "chestGamesPlayed", "keyCount", "chestGameFirstPlay", "environmentStageId",
                                   "environmentId", "transitionLevelActive", "currency", "unlockedAdSkins",
                                   "unlockedVehicles", "unlockedCharSkins", "unlockedEmotes",
                                   "randomizedContentSets", "showedRateUs", "speedUpgradeLevel",
                                   "flipRewardUpgradeLevel", "startBoostUpgradeLevel", "playerSkill"}));
    EXPECT_EQ(Keys(file["levelPack"]),
              (Strings{"overallLevel", "tutorialLevel", "allTutorialsFinished", "basicLevel", "lostInARow",
                       "levelBuffer"}));
    EXPECT_EQ(file["levelPack"]["levelBuffer"], nlohmann::ordered_json::array());
    // Currency types are stored as numbers, Coins as 0 and Gems as 1, so renumbering the enum
    // would change the meaning of existing saves.
    EXPECT_EQ(file["currency"].dump(), R"([{"currencyType":0,"amount":0.0},{"currencyType":1,"amount":3.0}])");
    EXPECT_EQ(file["playerSkill"].dump(), "1.0");
    EXPECT_EQ(ReadFile(SettingsFile()), "{\n    \"audioEnabled\": true,\n    \"vibrationsEnabled\": false\n}");
    // No temporary file may remain beside the save once it has been written.
    EXPECT_FALSE(std::filesystem::exists(GameFile().string() + ".tmp"));
}

TEST_F(SaveTest, EveryFieldSurvivesASaveAndALoad) {
    Var::GameSaveData& save = Var::gameSaveData;
    save.coins = 12.25;
    // Filled by position, so this list depends on the declaration order of the LevelPack fields.
    save.levelPack = {7, 3, true, 4, 2, {"a", "b"}};
    save.playerName = "Zoë";
    save.currentSkinName = "Wheel";
    save.currentCharSkinName = "Robot";
    save.experience = 55;
    save.xpLevel = 6;
    save.freshInstall = false;
    save.chestGamesPlayed = 9;
    save.keyCount = 2;
    save.chestGameFirstPlay = false;
    save.environmentStageId = 1;
    save.environmentId = 3;
    save.transitionLevelActive = true;
    save.currency = {{CurrencyType::Gems, 40.5}, {CurrencyType::Coins, 1e9}};
    save.unlockedAdSkins = {"Rocket"};
    // Wheel, the start vehicle, is already owned and freshInstall is false, so the check made
    // while loading has nothing to add or reorder.
    save.unlockedVehicles = {"Wheel", "Skateboard"};
    save.unlockedCharSkins = {"Robot"};
    save.unlockedEmotes = {};
    save.randomizedContentSets = {"ContentSet20", "ContentSet10"};
    save.showedRateUs = true;
    save.speedUpgradeLevel = 4;
    save.flipRewardUpgradeLevel = 5;
    save.startBoostUpgradeLevel = 6;
    save.playerSkill = 0.95f;
    save.Save();
    // Taken before the load, which may write the file again; the text must then be the same byte
    // for byte.
    const std::string written = ReadFile(GameFile());

    // Puts the defaults back first, so the name and skill checked below can only come from the
    // file.
    Var::gameSaveData = Var::GameSaveData();
    Var::gameSaveData.Load();
    EXPECT_EQ(ReadFile(GameFile()), written);
    EXPECT_EQ(Var::gameSaveData.levelPack, save.levelPack);
    EXPECT_EQ(Var::gameSaveData.currency, save.currency);
    EXPECT_EQ(Var::gameSaveData.playerName, "Zoë");
    EXPECT_EQ(Var::gameSaveData.playerSkill, 0.95f);
    // Widened to a double, 0.95f would print as 0.949999988079071, so this looks for the short
    // form.
    EXPECT_NE(written.find("\"playerSkill\": 0.95\n"), std::string::npos) << "floats are written as they read";
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(SaveTest, MissingKeysKeepTheirDefaultsAndUnknownKeysAreIgnored) {
    // The nested levelPack object follows the same rule as the outer one: basicLevel is taken from
    // the text and overallLevel beside it keeps its default of 0.
    ASSERT_TRUE(Var::gameSaveData.ApplyDataString(R"({"keyCount": 2, "levelPack": {"basicLevel": 4}, "old": 1})"));
    const Var::GameSaveData& save = Var::gameSaveData;
    EXPECT_EQ(save.keyCount, 2);
    EXPECT_EQ(save.levelPack.basicLevel, 4);
    EXPECT_EQ(save.levelPack.overallLevel, 0);
    EXPECT_EQ(save.playerName, "Player");
    EXPECT_EQ(save.saveVersion, "");
    EXPECT_EQ(save.currency, (std::vector<Var::Currency>{{CurrencyType::Coins, 0.0}}));
    EXPECT_EQ(save.unlockedVehicles, Strings{"Skateboard"});
    EXPECT_EQ(save.unlockedEmotes, Strings{"DefaultEmote"});
    EXPECT_EQ(save.playerSkill, 1.0f);
    EXPECT_TRUE(save.freshInstall);
    EXPECT_EQ(save.GetSavePath(), GameFile().string());
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(SaveTest, AFileThatIsNotASaveIsKeptAsideAndTheSaveStartsOver) {
    Var::gameSaveData.levelPack.overallLevel = 12;
    Var::gameSaveData.Save();
    const std::string good = ReadFile(GameFile());
    // Covers an empty file, a save cut off halfway, binary data, valid JSON that is not an object,
    // and very deep nesting. The binary text is given its length of 12, because it starts with a
    // zero byte and would otherwise end up empty.
    const std::string cases[] = {
        "",
        good.substr(0, good.size() / 2),
        std::string("\x00\x01\xfe\xff\x7f binary", 12),
        "[1, 2, 3]",
        "42",
        "\"SaveData\"",
        "null",
        std::string(100000, '['),
    };
    for (const std::string& text : cases) {
        WriteFile(GameFile(), text);
        // Set again for each case, so the 0 expected below proves that the load reset the record
        // instead of leaving it alone.
        Var::gameSaveData.levelPack.overallLevel = 12;
        log.Clear();
        Var::gameSaveData.Load();

        EXPECT_TRUE(log.Contains(LogLevel::Error, InvalidMessage(GameFile()))) << text.substr(0, 40);
        // The copy keeps the exact bytes of the bad file, and each case replaces the copy made by
        // the one before.
        EXPECT_EQ(ReadFile(GameFile().string() + ".invalid"), text);
        // A reset record is a fresh install: the start vehicle replaces the default one.
        const auto file = ReadJson(GameFile());
        EXPECT_EQ(file["levelPack"]["overallLevel"], 0);
        EXPECT_EQ(file["saveVersion"], "0.3");
        EXPECT_EQ(file["freshInstall"], false);
        EXPECT_EQ(file["unlockedVehicles"], Strings{"Wheel"});
        EXPECT_EQ(file["currentSkinName"], "Wheel");
        EXPECT_EQ(Var::gameSaveData.levelPack.overallLevel, 0);
    }
}

TEST_F(SaveTest, ADamagedFieldKeepsItsDefaultAndSparesTheRest) {
    // Values are not converted: "3" is no number, true is no skill, 2.5 is no whole level, and
    // 99999999999 does not fit in an int. Each of these falls back to its default, while good
    // neighbours such as experience 40 and basicLevel 4 are kept.
    WriteFile(GameFile(), R"({
        "saveVersion": "0.3", "freshInstall": false,
        "keyCount": "3", "experience": 40, "playerSkill": true, "xpLevel": 2.5, "coins": null,
        "levelPack": {"overallLevel": "x", "basicLevel": 4, "levelBuffer": 5},
        "unlockedVehicles": ["Skateboard", 5, "Truck", null],
        "currency": [{"currencyType": 1, "amount": "lots"}, {"currencyType": 0, "amount": 12}, 3, {"amount": 2}],
        "environmentStageId": 99999999999, "randomizedContentSets": "ContentSet0"})");
    Var::gameSaveData.Load();

    const Var::GameSaveData& save = Var::gameSaveData;
    EXPECT_FALSE(log.Contains(LogLevel::Error, "was invalid"));
    EXPECT_EQ(save.keyCount, 0);
    EXPECT_EQ(save.experience, 40);
    EXPECT_EQ(save.playerSkill, 1.0f);
    EXPECT_EQ(save.xpLevel, 0);
    EXPECT_EQ(save.coins, 0.0);
    EXPECT_EQ(save.levelPack.overallLevel, 0);
    EXPECT_EQ(save.levelPack.basicLevel, 4);
    EXPECT_TRUE(save.levelPack.levelBuffer.empty());
    // The number and the null are dropped and the order of the rest is kept; Wheel comes last
    // because the start-vehicle check adds it after reading.
    EXPECT_EQ(save.unlockedVehicles, (Strings{"Skateboard", "Truck", "Wheel"}));
    // An entry with an unreadable amount is dropped whole, so no Gems balance appears. An entry
    // without a type is kept and takes the default type, which is why {"amount": 2} becomes a
    // second Coins balance.
    EXPECT_EQ(save.currency, (std::vector<Var::Currency>{{CurrencyType::Coins, 12}, {CurrencyType::Coins, 2}}));
    EXPECT_EQ(save.environmentStageId, 0);
    EXPECT_TRUE(save.randomizedContentSets.empty());

    const std::string prefix = "The save file in " + GameFile().string() + " has a bad ";
    // Fields inside levelPack are named with their path, so the warning points at the right
    // object.
    for (const char* key : {"keyCount", "playerSkill", "xpLevel", "coins", "levelPack.overallLevel",
                            "levelPack.levelBuffer", "environmentStageId", "randomizedContentSets"}) {
        EXPECT_TRUE(log.Contains(LogLevel::Warning, prefix + "value for " + key + "; it keeps its default")) << key;
    }
    // The numbers are positions in the file's list, counted from 0 with bad entries included, so
    // the null after "Truck" is entry 3.
    for (const char* entry : {"entry 1 in unlockedVehicles", "entry 3 in unlockedVehicles", "entry 0 in currency",
                              "entry 2 in currency"}) {
        EXPECT_TRUE(log.Contains(LogLevel::Warning, prefix + entry + "; it is left out")) << entry;
    }
}

TEST_F(SaveTest, AnUnreadableSettingsFileTurnsSoundOnAndVibrationOffAndStartsOver) {
    int preferenceClears = 0;
    std::vector<std::pair<bool, bool>> applied;
    bool audio = false;
    Var::links.clearPreferences = [&] { ++preferenceClears; };
    Var::links.applyAudioEnabled = [&](bool on) { audio = on; };
    // Stores the vibration switch together with the latest audio switch, so one pair shows both as
    // they stood at that moment.
    Var::links.applyVibrationEnabled = [&](bool on) { applied.emplace_back(audio, on); };
    // Both switches start opposite to their defaults, so the values expected below show a real
    // reset.
    Var::settingsSaveData.audioEnabled = false;
    Var::settingsSaveData.vibrationsEnabled = true;
    WriteFile(SettingsFile(), "{ audioEnabled: false");

    Var::settingsSaveData.Load();

    EXPECT_TRUE(log.Contains(LogLevel::Error, InvalidMessage(SettingsFile())));
    EXPECT_TRUE(Var::settingsSaveData.audioEnabled);
    EXPECT_FALSE(Var::settingsSaveData.vibrationsEnabled);
    EXPECT_EQ(ReadJson(SettingsFile()).dump(), R"({"audioEnabled":true,"vibrationsEnabled":false})");
    EXPECT_EQ(preferenceClears, 1);
    // Calling back() on an empty vector is undefined, so the test stops here if no switch was
    // applied.
    ASSERT_FALSE(applied.empty());
    EXPECT_EQ(applied.back(), std::make_pair(true, false));
}

TEST_F(SaveTest, SettingsApplyTheirSwitchesWhenLoadedAndWhenSaved) {
    std::vector<std::pair<bool, bool>> applied;
    bool audio = true;
    Var::links.applyAudioEnabled = [&](bool on) { audio = on; };
    Var::links.applyVibrationEnabled = [&](bool on) { applied.emplace_back(audio, on); };
    WriteFile(SettingsFile(), R"({"audioEnabled": false, "vibrationsEnabled": true})");
    Var::settingsSaveData.Load();
    Var::settingsSaveData.audioEnabled = true;
    Var::settingsSaveData.Save();
    // Exactly one pair for the load and one for the save. Each pair holds the new audio value, so
    // audio has to be applied before vibration.
    EXPECT_EQ(applied, (std::vector<std::pair<bool, bool>>{{false, true}, {true, true}}));
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(SaveTest, WithoutADataFolderNothingIsReadAndASaveIsRefused) {
    // An empty path stands for having no data folder. Both loads must cope with it, and the folder
    // the fixture made must stay empty.
    Var::SetDataFolder({});
    Var::gameSaveData.Load();
    Var::settingsSaveData.Load();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "There is no data folder to save in"));
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST_F(SaveTest, AFailedWriteLeavesPlayRunning) {
    // The path is still set but its folder is gone, so opening the file for writing fails. The
    // error is logged and the value in memory survives for the rest of the session.
    std::filesystem::remove_all(folder);
    Var::gameSaveData.keyCount = 3;
    Var::gameSaveData.Save();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot write"));
    EXPECT_EQ(Var::gameSaveData.keyCount, 3);
}

TEST_F(SaveTest, TheStartVehicle) {
    struct Case {
        const char* name;
        bool freshInstall;
        std::string startVehicle;
        Strings rewardItems;
        Strings unlockedVehicles;
        Strings unlockedAdSkins;
        Strings expectedVehicles;
        Strings expectedAdSkins;
        std::string expectedSkin;
    };
    // Normally the start vehicle is added to the end of the list, unless it is already there, and
    // the chosen skin stays. On a fresh install it replaces the whole list and becomes the current
    // skin. Rocket is not in the catalogue, so nothing is unlocked, though freshInstall is still
    // cleared. A pending Wheel leaves the pending list only if it is among the reward items, since
    // it is then owned already; otherwise its entry stays.
    const Case cases[] = {
        {"owned from now on", false, "Wheel", {}, {"Skateboard"}, {}, {"Skateboard", "Wheel"}, {}, "Skateboard"},
        {"already owned", false, "Wheel", {}, {"Wheel", "Skateboard"}, {}, {"Wheel", "Skateboard"}, {},
         "Skateboard"},
        {"fresh install", true, "Wheel", {}, {"Skateboard", "Bus"}, {}, {"Wheel"}, {}, "Wheel"},
        {"not in the catalogue", true, "Rocket", {}, {"Skateboard"}, {}, {"Skateboard"}, {}, "Skateboard"},
        {"pending reward", false, "Wheel", {"Bus", "Wheel"}, {"Skateboard"}, {"Bus", "Wheel"},
         {"Skateboard", "Wheel"}, {"Bus"}, "Skateboard"},
        {"pending but no reward", false, "Wheel", {"Bus"}, {"Skateboard"}, {"Wheel"}, {"Skateboard", "Wheel"},
         {"Wheel"}, "Skateboard"},
    };
    for (const Case& c : cases) {
        // Removes the previous case's file, so the list read back at the end must have been
        // written by this case.
        std::filesystem::remove(GameFile());
        tuning.config.startVehicle = c.startVehicle;
        Var::links.catalogueRewardItems = [&] { return c.rewardItems; };
        Var::gameSaveData = Var::GameSaveData();
        Var::gameSaveData.freshInstall = c.freshInstall;
        Var::gameSaveData.unlockedVehicles = c.unlockedVehicles;
        Var::gameSaveData.unlockedAdSkins = c.unlockedAdSkins;

        Var::AddDefaultsSkinToList();

        EXPECT_FALSE(Var::gameSaveData.freshInstall) << c.name;
        EXPECT_EQ(Var::gameSaveData.unlockedVehicles, c.expectedVehicles) << c.name;
        EXPECT_EQ(Var::gameSaveData.unlockedAdSkins, c.expectedAdSkins) << c.name;
        EXPECT_EQ(Var::gameSaveData.currentSkinName, c.expectedSkin) << c.name;
        EXPECT_EQ(ReadJson(GameFile())["unlockedVehicles"], c.expectedVehicles) << c.name;
    }
}

TEST_F(SaveTest, EffectsRangeAroundTheCamera) {
    using korvel::Vector3;
    EXPECT_FALSE(Var::WithinEffectsRange(Vector3(0, 0, 0))) << "no camera, nothing to see or hear";
    struct Case {
        Vector3 camera;
        Vector3 position;
        bool within;
    };
    // The limit is 300 units from the camera and excludes 300 itself, in front, behind and to the
    // side alike. The fifth row lies far from the world's origin but only about 100 units from its
    // camera, so the distance must be measured from the camera.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 299.9f}, true},
        {{0, 0, 0}, {0, 0, 300}, false},
        {{0, 0, 0}, {0, 0, -299}, true},
        {{0, 0, 0}, {300, 0, 0}, false},
        {{1000, 0, 1000}, {1000, 10, 1100}, true},
        {{1000, 0, 1000}, {0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        // Replaces the empty answer used above with a real camera position; the optional is what
        // lets the game say that there is no camera.
        Var::links.cameraPosition = [&] { return std::optional<Vector3>(c.camera); };
        EXPECT_EQ(Var::WithinEffectsRange(c.position), c.within) << c.position.x << " " << c.position.z;
    }
}

}  // namespace
}  // namespace dashvale
