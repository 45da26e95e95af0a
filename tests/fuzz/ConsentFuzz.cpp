// The stored data-processing consent: any bytes in consent.json. Consent is never assumed from a file that
// does not say so, and an answer the game stores reads back.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/ConsentStore.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path& folder = dashvale::fuzz::ScratchFolder();
    const std::filesystem::path file = folder / dashvale::ConsentStore::FILE_NAME;
    dashvale::fuzz::ClearScratchFolder();
    dashvale::fuzz::QuietLog().Clear();
    const std::string_view text = dashvale::fuzz::AsText(data, size);
    dashvale::fuzz::WriteRaw(file, text);

    dashvale::ConsentStore store(folder);
    if (store.HasConsent() && text.find("true") == std::string_view::npos) {
        dashvale::fuzz::Fail("consent was read from a file that does not grant it");
    }
    const bool answer = !store.HasConsent();
    if (answer) {
        store.Grant();
    } else {
        store.Decline();
    }
    if (dashvale::ConsentStore(folder).HasConsent() != answer) {
        dashvale::fuzz::Fail("the stored answer did not read back");
    }
    return 0;
}
