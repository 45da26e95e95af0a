#include "platform/ConsentStore.h"

#include <string>

#include <nlohmann/json.hpp>

#include "config/JsonDocument.h"
#include "korvel/core/Log.h"
#include "korvel/storage/AtomicFile.h"
#include "korvel/storage/FileReader.h"

namespace dashvale {
namespace {

constexpr const char* KEY = "dataProcessingConsent";

}  // namespace

ConsentStore::ConsentStore(std::filesystem::path dataFolder)
    : path_(dataFolder.empty() ? std::filesystem::path() : dataFolder / FILE_NAME) {
    if (path_.empty()) return;
    const korvel::FileReader::Result read = korvel::FileReader::Read(path_);
    if (read.error == korvel::FileReader::Error::Missing) return;
    if (!read) {
        // Asking again is the safe reading of an answer that cannot be read; the file is left as it is.
        korvel::Log::Error("The consent file ", path_.string(), " cannot be read (", read.reason,
                           "); consent is not assumed");
        return;
    }
    const nlohmann::json document = JsonDocument::Parse(read.text);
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
