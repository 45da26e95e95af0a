#pragma once

#include <filesystem>

namespace dashvale {

/// The user's answer to the data-processing consent question, kept in the data folder so it is asked for
/// once. The file is written whenever an answer is given; without a data folder the answer lasts for the run.
class ConsentStore {
public:
    static constexpr const char* FILE_NAME = "consent.json";

    enum class Answer { None = 0, Granted = 1, Declined = 2 };

    explicit ConsentStore(std::filesystem::path dataFolder);

    Answer answer() const { return answer_; }
    bool IsAnswered() const { return answer_ != Answer::None; }
    bool HasConsent() const { return answer_ == Answer::Granted; }
    void Grant() { Store(true); }
    /// Also how a consent given earlier is withdrawn.
    void Decline() { Store(false); }

private:
    void Store(bool granted);

    std::filesystem::path path_;  ///< empty without a data folder
    Answer answer_ = Answer::None;
};

}  // namespace dashvale
