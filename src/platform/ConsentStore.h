#pragma once

#include <filesystem>

namespace dashvale {

/// The user's data-processing consent, kept in the data folder so it is asked for once. The file is only
/// written when the answer changes; without a data folder the answer lasts for the run.
class ConsentStore {
public:
    static constexpr const char* FILE_NAME = "consent.json";

    explicit ConsentStore(std::filesystem::path dataFolder);

    bool HasConsent() const { return granted_; }
    void Grant() { Store(true); }
    void Withdraw() { Store(false); }

private:
    void Store(bool granted);

    std::filesystem::path path_;  ///< empty without a data folder
    bool granted_ = false;
};

}  // namespace dashvale
