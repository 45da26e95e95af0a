#pragma once

#include <string>
#include <string_view>

#include "korvel/core/Component.h"
#include "korvel/core/Ref.h"

namespace korvel {
class InputField;
}

namespace dashvale {

/// The player's name as the pawn shows it, edited in a text field: it opens with the saved name and keeps
/// whatever the player ends the editing with.
class NameInputField final : public korvel::Component {
public:
    static constexpr int MAX_NAME_CHARACTERS = 16;

    korvel::Ref<korvel::InputField> inputField;

    void Start() override;
    /// Stores the field's text as the player's name and saves. A name of nothing but spaces is no name: the
    /// one before stays, and the field shows it again.
    void SavePlayerName();

    void VisitReferences(korvel::ReferenceVisitor& visit) override;

    /// `typed` without spaces at either end.
    static std::string Tidied(std::string_view typed);
};

}  // namespace dashvale
