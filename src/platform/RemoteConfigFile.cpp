#include "platform/RemoteConfigFile.h"

#include <optional>
#include <string>

#include "korvel/core/Log.h"
#include "korvel/storage/AtomicFile.h"

namespace dashvale {

NorvanGameConfig RemoteConfigFile::Load(const std::filesystem::path& namedFile,
                                        const std::filesystem::path& dataFolder) {
    NorvanGameConfig config;
    const bool named = !namedFile.empty();
    if (!named && dataFolder.empty()) return config;
    const std::filesystem::path path = named ? namedFile : dataFolder / FILE_NAME;
    const std::optional<std::string> text = korvel::AtomicFile::Read(path);
    if (!text) {
        if (named) korvel::Log::Error("Cannot read the tuning file ", path.string(), "; using the built-in tuning");
        return config;
    }
    if (!config.ApplyJson(*text)) {
        // the record has already said what is wrong with the text; this only names the file
        korvel::Log::Warning("The tuning file ", path.string(), " was not applied; using the built-in tuning");
        return config;
    }
    korvel::Log::Info("Tuning read from ", path.string());
    return config;
}

}  // namespace dashvale
