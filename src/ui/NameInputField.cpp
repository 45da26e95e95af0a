/*
 * Puts the saved player name into a text field and writes the edited one back. SavePlayerName
 * trims the text through Tidied, then either restores the old name or stores the new one.
 */
#include "ui/NameInputField.h"

#include "korvel/core/Log.h"
#include "korvel/ui/InputField.h"
#include "save/Var.h"

namespace dashvale {

void NameInputField::Start() {
    if (inputField) inputField->text = Var::gameSaveData.playerName;
}

// Only the ends are cut: "  Al B " has first 2 and last 5, which gives "Al B".
std::string NameInputField::Tidied(std::string_view typed) {
    const auto first = typed.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = typed.find_last_not_of(" \t");
    return std::string(typed.substr(first, last - first + 1));
}

void NameInputField::SavePlayerName() {
    korvel::InputField* field = inputField.Get();
    if (!field) return;
    const std::string name = Tidied(field->text);
    if (name.empty()) {
        korvel::Log::Info("An empty player name is not kept; the name stays ", Var::gameSaveData.playerName);
        field->text = Var::gameSaveData.playerName;
        return;
    }
    field->text = name;
    // The field already shows the trimmed text; an unchanged name needs no write.
    if (name == Var::gameSaveData.playerName) return;
    Var::gameSaveData.playerName = name;
    Var::gameSaveData.Save();
}

void NameInputField::VisitReferences(korvel::ReferenceVisitor& visit) {
    Component::VisitReferences(visit);
    visit(inputField);
}

}  // namespace dashvale
