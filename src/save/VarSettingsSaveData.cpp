/*
 * Keeps the audio and vibration switches as a small JSON record, supplying the steps that the base
 * record's load and save call on. A load passes the file's text to ApplyDataString, or falls back
 * to defaults through Reset or UseDefaultsKeepingFile. All three replace the shared
 * settingsSaveData as a whole. Loading and saving both end in RefreshSettingsValues.
 */
#include <nlohmann/json.hpp>

#include "config/JsonDocument.h"
#include "save/SaveFieldReader.h"
#include "save/Var.h"

namespace dashvale {

Var::SettingsSaveData::SettingsSaveData() : SaveData(FILE_NAME) {}

void Var::SettingsSaveData::Save() {
    SaveData::Save();
    RefreshSettingsValues();
}

void Var::SettingsSaveData::Load() {
    // A missing file returns early from the base load with the record unchanged, so the refresh
    // then works from the current values.
    SaveData::Load();
    RefreshSettingsValues();
}

void Var::SettingsSaveData::Reset() {
    VarLinks::Tell(links.clearPreferences);
    settingsSaveData = SettingsSaveData();
    settingsSaveData.Save();
}

void Var::SettingsSaveData::UseDefaultsKeepingFile() {
    // The preference store stays too: it is emptied only with a settings file that is replaced.
    settingsSaveData = SettingsSaveData();
    // Set after the assignment, which would otherwise overwrite it. While it is set, Write returns
    // at once and the unreadable file stays as it is.
    settingsSaveData.keepFile = true;
}

bool Var::SettingsSaveData::ApplyDataString(std::string_view dataString) {
    const nlohmann::json document = JsonDocument::Parse(dataString);
    // False tells the base load that the text is no record: the file is then renamed aside and the
    // settings are reset.
    if (!document.is_object()) return false;

    // Filled separately and moved in at the end, so rejected text leaves the current settings
    // untouched.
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
    return data.dump(4, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace dashvale
