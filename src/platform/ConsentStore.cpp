#include "platform/ConsentStore.h"

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "config/JsonDocument.h"
#include "korvel/core/Log.h"
#include "korvel/storage/AtomicFile.h"

namespace dashvale {
namespace {

constexpr const char* KEY = "dataProcessingConsent";

}  // namespace

ConsentStore::ConsentStore(std::filesystem::path dataFolder)
    : path_(dataFolder.empty() ? std::filesystem::path() : dataFolder / FILE_NAME) {
    if (path_.empty()) return;
    const std::optional<std::string> text = korvel::AtomicFile::Read(path_);
    if (!text) return;
    const nlohmann::json document = JsonDocument::Parse(*text);
    const auto found = document.is_object() ? document.find(KEY) : document.end();
    if (document.is_object() && found != document.end() && found->is_boolean()) {
        answer_ = found->get<bool>() ? Answer::Granted : Answer::Declined;
    } else {
        // Asking again is the safe reading of an answer that cannot be read.
        korvel::Log::Error("The consent file ", path_.string(), " cannot be read; consent is not assumed");
    }
}

void ConsentStore::Store(bool granted) {
    answer_ = granted ? Answer::Granted : Answer::Declined;
    korvel::Log::Info(granted ? "Data-processing consent granted" : "Data-processing consent declined");
    if (path_.empty()) return;
    if (!korvel::AtomicFile::Write(path_, nlohmann::json{{KEY, granted}}.dump() + "\n")) {
        korvel::Log::Error("Cannot write the consent file ", path_.string());
    }
}

}  // namespace dashvale
