#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "config/ScopedGameConfig.h"
#include "korvel/core/Log.h"
#include "korvel/storage/AtomicFile.h"
#include "save/Var.h"

namespace dashvale::testing {

/// Save links that answer like a small catalogue: the default and the start vehicle, no reward items, one
/// environment and no tutorial levels, no camera; the switches go nowhere. Tests set the entries they look at.
inline VarLinks FakeLinks() {
    VarLinks links;
    links.catalogueVehicleSkins = [] { return VarLinks::Names{"Skateboard", "Wheel"}; };
    links.catalogueRewardItems = [] { return VarLinks::Names{}; };
    links.catalogueEnvironmentCount = [] { return 1; };
    links.tutorialLevelCount = [] { return 0; };
    links.randomizedContentLevel = [] { return 0; };
    links.cameraPosition = [] { return std::optional<korvel::Vector3>(); };
    links.applyAudioEnabled = [](bool) {};
    links.applyVibrationEnabled = [](bool) {};
    links.clearPreferences = [] {};
    return links;
}

/// A data folder of its own, fresh save records, fake links and a tuning record per test; the log is
/// captured so tests can check the fixed messages.
class SaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "dashvale-save-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        Var::SetDataFolder(folder);
        ResetStatics();
    }

    void TearDown() override {
        ResetStatics();
        Var::SetDataFolder({});
        std::filesystem::remove_all(folder);
    }

    static void ResetStatics() {
        Var::links = FakeLinks();
        Var::gameSaveData = Var::GameSaveData();
        Var::settingsSaveData = Var::SettingsSaveData();
    }

    std::filesystem::path GameFile() const { return folder / Var::GameSaveData::FILE_NAME; }
    std::filesystem::path SettingsFile() const { return folder / Var::SettingsSaveData::FILE_NAME; }

    static void WriteFile(const std::filesystem::path& path, const std::string& text) {
        ASSERT_TRUE(korvel::AtomicFile::Write(path, text));
    }
    static std::string ReadFile(const std::filesystem::path& path) {
        return korvel::AtomicFile::Read(path).value_or("<missing>");
    }
    /// The file as written, keys in file order; a file that does not parse fails the test.
    static nlohmann::ordered_json ReadJson(const std::filesystem::path& path) {
        const nlohmann::ordered_json document = nlohmann::ordered_json::parse(ReadFile(path), nullptr, false);
        EXPECT_TRUE(document.is_object()) << path << " holds: " << ReadFile(path);
        return document;
    }

    std::filesystem::path folder;
    ScopedGameConfig tuning;
    korvel::LogCapture log;
};

}  // namespace dashvale::testing
