#include "platform/RemoteConfigFile.h"

#include "korvel/core/Log.h"
#include "korvel/storage/FileReader.h"

namespace dashvale {

NorvanGameConfig RemoteConfigFile::Load(const std::filesystem::path& namedFile,
                                        const std::filesystem::path& dataFolder) {
    NorvanGameConfig config;
    const bool named = !namedFile.empty();
    if (!named && dataFolder.empty()) return config;
    const std::filesystem::path path = named ? namedFile : dataFolder / FILE_NAME;
    // A file named on the command line may well be a link; the data folder's own file never is.
    const korvel::FileReader::Result file =
        korvel::FileReader::Read(path, {.maxBytes = MAX_FILE_BYTES, .followSymlinks = named});
    if (!file) {
        if (named || file.error != korvel::FileReader::Error::Missing) {
            korvel::Log::Error("Cannot read the tuning file ", path.string(), " (", file.reason,
                               "); using the built-in tuning");
        }
        return config;
    }
    if (!config.ApplyJson(file.text)) {
        // the record has already said what is wrong with the text; this only names the file
        korvel::Log::Warning("The tuning file ", path.string(), " was not applied; using the built-in tuning");
        return config;
    }
    korvel::Log::Info("Tuning read from ", path.string());
    return config;
}

}  // namespace dashvale
