/*
 * Registers the --consent option, whose callback turns the given word into a Consent value or
 * returns an error text.
 */
#include "platform/ConsentOption.h"

#include <string>
#include <string_view>

#include "korvel/app/CommandLine.h"

namespace dashvale {

// The callback keeps a reference to target, so target must still exist when the command line is
// parsed. An unknown word leaves it unchanged.
void AddConsentOption(korvel::CommandLine& commandLine, NorvanSdk::Consent& target) {
    commandLine.AddOption("consent", "accept|decline",
                          "answer the data-processing consent question ahead of time (stored like the dialog's "
                          "answer)",
                          [&target](std::string_view value) {
                              if (value == "accept") {
                                  target = NorvanSdk::Consent::Accept;
                              } else if (value == "decline") {
                                  target = NorvanSdk::Consent::Decline;
                              } else {
                                  return "unknown consent answer '" + std::string(value) +
                                         "' (there is accept, decline)";
                              }
                              // Empty text means the value was taken. It is spelled as a
                              // std::string because both returns of the lambda must deduce the
                              // same type.
                              return std::string();
                          });
}

}  // namespace dashvale
