#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace korvel {

/// A small long-option parser ("--name value" or "--name=value") that also writes the usage text, so the
/// options and their help cannot drift apart.
class CommandLine {
public:
    /// Returns an empty string when the value is accepted, otherwise what is wrong with it.
    using Parser = std::function<std::string(std::string_view value)>;

    CommandLine(std::string program, std::string summary);

    void AddFlag(std::string name, std::string help, bool& target);
    void AddOption(std::string name, std::string valueName, std::string help, Parser parser);
    void AddInt(std::string name, std::string valueName, std::string help, int& target, int minimum, int maximum);
    void AddDouble(std::string name, std::string valueName, std::string help, double& target, double minimum);
    void AddString(std::string name, std::string valueName, std::string help, std::string& target);
    /// "WxH" with both at least `minimum`.
    void AddSize(std::string name, std::string help, int& width, int& height, int minimum);

    struct Result {
        bool ok = true;
        bool helpRequested = false;
        std::string error;
    };
    Result Parse(const std::vector<std::string>& arguments) const;
    Result Parse(int argc, char** argv) const;

    std::string Usage() const;

private:
    struct OptionRule {
        std::string name;
        std::string valueName;  ///< empty for a flag
        std::string help;
        Parser parser;
    };
    const OptionRule* FindOption(std::string_view name) const;

    std::string program_;
    std::string summary_;
    std::vector<OptionRule> options_;
};

}  // namespace korvel
