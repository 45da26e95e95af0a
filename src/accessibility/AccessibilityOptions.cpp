/*
 * Keeps three on/off choices in step between memory, a small JSON file and what is on screen.
 * Construction loads the file and then applies the result; after that a change goes through `Set`,
 * which stores, logs, saves and applies it in that order. One table of keys and members drives
 * both reading and writing, so text from `ToJsonText` parses back to the same choices. A failed
 * read or write is logged and leaves the choices in memory usable.
 */
#include "accessibility/AccessibilityOptions.h"

#include <nlohmann/json.hpp>

#include "accessibility/AccessibleLook.h"
#include "config/JsonDocument.h"
#include "korvel/core/Engine.h"
#include "korvel/core/Log.h"
#include "korvel/storage/AtomicFile.h"
#include "korvel/storage/FileReader.h"
#include "korvel/ui/UiSettings.h"

namespace dashvale {
namespace {

struct Field {
    const char* key;
    bool AccessibilityOptions::Choices::*value;
};

// The keys are the file's format: after renaming one, a file written earlier loses that choice,
// because `Parse` passes over keys it does not find. A new choice needs a row here to be read or
// saved at all.
constexpr Field kFields[] = {
    {"reducedMotion", &AccessibilityOptions::Choices::reducedMotion},
    {"colorBlindTrack", &AccessibilityOptions::Choices::colorBlindTrack},
    {"largerText", &AccessibilityOptions::Choices::largerText},
};

void LogChoices(const AccessibilityOptions::Choices& choices) {
    korvel::Log::Info("Accessibility: reduced motion ", choices.reducedMotion ? "on" : "off", ", colour-blind track ",
                      choices.colorBlindTrack ? "on" : "off", ", larger text ", choices.largerText ? "on" : "off");
}

}  // namespace

AccessibilityOptions::AccessibilityOptions(korvel::Engine& engine, const std::filesystem::path& dataFolder,
                                           korvel::UiSettings* ui)
    : PerEngine<AccessibilityOptions>(engine, this),
      engine_(engine),
      ui_(ui),
      path_(dataFolder.empty() ? std::filesystem::path() : dataFolder / FILE_NAME) {
    // Loading comes first, so that `Apply` works from the stored choices and not from the
    // defaults.
    Load();
    Apply();
}

AccessibilityOptions::Choices AccessibilityOptions::ChoicesOf(const korvel::Engine& engine) {
    const AccessibilityOptions* options = PerEngine<AccessibilityOptions>::Of(engine);
    // Returned by value: a copy the caller holds does not follow a later `Set`.
    return options ? options->choices() : Choices{};
}

AccessibilityOptions::Choices AccessibilityOptions::Parse(std::string_view text, const std::string& where) {
    Choices choices;
    const nlohmann::json document = JsonDocument::Parse(text);
    if (!document.is_object()) {
        korvel::Log::Warning("The accessibility options in ", where, " are not a JSON object; every option is off");
        return choices;
    }
    for (const Field& field : kFields) {
        const auto found = document.find(field.key);
        // An absent key stays off without a warning, so a file that lacks a newer option still
        // loads quietly.
        if (found == document.end()) continue;
        // A bad value costs only its own option: {"reducedMotion": 1, "largerText": true} warns
        // about the first, since 1 is a number and not a boolean, and still turns larger text on.
        if (!found->is_boolean()) {
            korvel::Log::Warning("The accessibility option ", field.key, " in ", where,
                                 " is not true or false; it stays off");
            continue;
        }
        choices.*field.value = found->get<bool>();
    }
    return choices;
}

std::string AccessibilityOptions::ToJsonText(const Choices& choices) {
    // The ordered variant writes the keys in the order of `kFields`; the plain json type would
    // sort them by name.
    nlohmann::ordered_json document = nlohmann::ordered_json::object();
    for (const Field& field : kFields) document[field.key] = choices.*field.value;
    return document.dump(2) + "\n";
}

void AccessibilityOptions::Load() {
    if (path_.empty()) return;
    korvel::FileReader::Options limits;
    limits.maxBytes = MAX_FILE_BYTES;
    const korvel::FileReader::Result file = korvel::FileReader::Read(path_, limits);
    // No file is the ordinary state until a choice is first saved, so it gets no warning, unlike a
    // file that exists but fails to read.
    if (file.error == korvel::FileReader::Error::Missing) return;
    if (!file) {
        korvel::Log::Warning("The accessibility options in ", path_.string(), " cannot be read (", file.reason,
                             "); every option is off");
        return;
    }
    choices_ = Parse(file.text, path_.string());
    if (choices_ != Choices{}) LogChoices(choices_);
}

void AccessibilityOptions::Save() const {
    if (path_.empty()) return;
    const korvel::AtomicFile::WriteResult written = korvel::AtomicFile::Write(path_, ToJsonText(choices_));
    if (!written) {
        korvel::Log::Error("The accessibility options cannot be written to ", path_.string(), " (", written.error,
                           "); they last for this run");
    }
}

void AccessibilityOptions::Set(const Choices& choices) {
    // Setting equal choices does nothing: no log line, no write and no pass over the scene.
    if (choices == choices_) return;
    choices_ = choices;
    LogChoices(choices_);
    // `Save` only logs a failure, so the new choices still reach the screen when the disk refuses
    // them.
    Save();
    Apply();
}

void AccessibilityOptions::Apply() const {
    // The scale is written in both cases, because switching larger text off has to undo an earlier
    // 1.3.
    if (ui_) ui_->textScale = choices_.largerText ? LARGER_TEXT_SCALE : 1.0f;
    // Inactive parts too: a speed lane switched on later must already look right.
    for (AccessibleLook* look : engine_.FindObjectsOfType<AccessibleLook>(true)) look->Refresh(choices_);
}

}  // namespace dashvale
