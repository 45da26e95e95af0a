#pragma once

#include "platform/NorvanSdk.h"

namespace korvel {
class CommandLine;
}

namespace dashvale {

/// Adds --consent accept|decline: the answer to the SDK's data-processing consent question, given before it
/// is asked, for runs where nobody can press the dialog's buttons.
void AddConsentOption(korvel::CommandLine& commandLine, NorvanSdk::Consent& target);

}  // namespace dashvale
