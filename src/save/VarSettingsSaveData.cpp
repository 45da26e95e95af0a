#include <nlohmann/json.hpp>

#include "save/SaveFieldReader.h"
#include "save/Var.h"

namespace dashvale {

Var::SettingsSaveData::SettingsSaveData() : SaveData(FILE_NAME) {}

void Var::SettingsSaveData::Save() {
    SaveData::Save();
    RefreshSettingsValues();
}

void Var::SettingsSaveData::Load() {
    SaveData::Load();
    RefreshSettingsValues();
}

void Var::SettingsSaveData::Reset() {
    VarLinks::Tell(links.clearPreferences);
    settingsSaveData = SettingsSaveData();
    settingsSaveData.Save();
}

bool Var::SettingsSaveData::ApplyDataString(std::string_view dataString) {
    const nlohmann::json document = nlohmann::json::parse(dataString, nullptr, false);
    if (!document.is_object()) return false;

    SettingsSaveData record;
    const SaveFieldReader reader(document, record.savePath);
    reader.Read("audioEnabled", record.audioEnabled);
    reader.Read("vibrationsEnabled", record.vibrationsEnabled);

    settingsSaveData = std::move(record);
    return true;
}

std::string Var::SettingsSaveData::ToJsonText() const {
    nlohmann::ordered_json data = nlohmann::ordered_json::object();
    data["audioEnabled"] = audioEnabled;
    data["vibrationsEnabled"] = vibrationsEnabled;
    return data.dump(4);
}

}  // namespace dashvale
