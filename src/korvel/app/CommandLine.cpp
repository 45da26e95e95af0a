/*
 * Turns argument strings into values written straight to the caller's variables. The typed Add
 * methods store a rule whose parser holds its target by reference, so the targets must outlive the
 * last Parse. Parse matches an argument to a rule, finds its value and hands it to the parser,
 * where an empty answer means accepted; the first problem ends the parsing with an error. Usage
 * walks the same rules in the order they were added.
 */
#include "korvel/app/CommandLine.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace korvel {
namespace {

/// Appends into one string; `"text" + str` trips a false -Wrestrict in g++ 12's optimiser.
template <class... Parts>
std::string Cat(const Parts&... parts) {
    std::string out;
    ((out += parts), ...);
    return out;
}

bool ParseInt(std::string_view text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, out);
    // The whole text must be used up, so "12x" fails, as does a number too large for an int.
    // from_chars also takes no leading space or plus sign.
    return error == std::errc() && ptr == end && !text.empty();
}

bool ParseDouble(std::string_view text, double& out) {
    // strtod needs a terminating null, which a string_view does not promise.
    const std::string copy(text);
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it, so an older error would otherwise
    // fail a good number.
    errno = 0;
    out = std::strtod(copy.c_str(), &end);
    // strtod also reads "inf" and "nan"; isfinite turns them away.
    return !copy.empty() && end == copy.c_str() + copy.size() && errno == 0 && std::isfinite(out);
}

}  // namespace

CommandLine::CommandLine(std::string program, std::string summary)
    : program_(std::move(program)), summary_(std::move(summary)) {}

void CommandLine::AddFlag(std::string name, std::string help, bool& target) {
    options_.push_back({std::move(name), "", std::move(help), [&target](std::string_view) {
                          target = true;
                          return std::string();
                      }});
}

void CommandLine::AddOption(std::string name, std::string valueName, std::string help, Parser parser) {
    options_.push_back({std::move(name), std::move(valueName), std::move(help), std::move(parser)});
}

void CommandLine::AddInt(std::string name, std::string valueName, std::string help, int& target, int minimum,
                         int maximum) {
    AddOption(std::move(name), std::move(valueName), std::move(help), [&target, minimum, maximum](std::string_view v) {
        // Parsed into a local first, so a rejected value leaves the target as it was.
        int value = 0;
        if (!ParseInt(v, value)) return Cat("'", v, "' is not a whole number");
        if (value < minimum || value > maximum) {
            return Cat("must be between ", std::to_string(minimum), " and ", std::to_string(maximum));
        }
        target = value;
        return std::string();
    });
}

void CommandLine::AddDouble(std::string name, std::string valueName, std::string help, double& target,
                            double minimum) {
    AddOption(std::move(name), std::move(valueName), std::move(help), [&target, minimum](std::string_view v) {
        double value = 0.0;
        if (!ParseDouble(v, value)) return Cat("'", v, "' is not a number");
        if (value < minimum) {
            std::ostringstream message;
            message << "must be at least " << minimum;
            return message.str();
        }
        target = value;
        return std::string();
    });
}

void CommandLine::AddString(std::string name, std::string valueName, std::string help, std::string& target) {
    AddOption(std::move(name), std::move(valueName), std::move(help), [&target](std::string_view v) {
        if (v.empty()) return std::string("must not be empty");
        target = std::string(v);
        return std::string();
    });
}

void CommandLine::AddSize(std::string name, std::string help, int& width, int& height, int minimum) {
    AddOption(std::move(name), "WxH", std::move(help), [&width, &height, minimum](std::string_view v) {
        const std::size_t x = v.find('x');
        int w = 0;
        int h = 0;
        // The npos test must come first: npos + 1 wraps to 0. "540x960" splits into 540 and 960,
        // while "540x" fails on its empty second half and "540x960x2" on "960x2".
        if (x == std::string_view::npos || !ParseInt(v.substr(0, x), w) || !ParseInt(v.substr(x + 1), h)) {
            return Cat("'", v, "' is not of the form WIDTHxHEIGHT, e.g. 540x960");
        }
        if (w < minimum || h < minimum || w > 16384 || h > 16384) {
            return Cat("each side must be between ", std::to_string(minimum), " and 16384");
        }
        width = w;
        height = h;
        return std::string();
    });
}

const CommandLine::OptionRule* CommandLine::FindOption(std::string_view name) const {
    for (const OptionRule& option : options_) {
        if (option.name == name) return &option;
    }
    return nullptr;
}

// Values are stored as the arguments are read, so targets set before a failing argument keep their
// new values. An option given twice runs its parser twice, and for the typed options the later
// value wins.
CommandLine::Result CommandLine::Parse(const std::vector<std::string>& arguments) const {
    Result result;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            result.helpRequested = true;
            // Parsing goes on after a help request, so a bad argument further along still returns
            // an error, and that result has helpRequested false.
            continue;
        }
        if (argument.rfind("--", 0) != 0) {
            return Result{false, false, Cat("unexpected argument '", argument, "'")};
        }
        const std::size_t equals = argument.find('=');
        // Only the first equals sign splits. In "--size=540x960" it stands at 6, so the name is
        // the 4 characters from 2; a value may itself contain equals signs.
        const std::string name = argument.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
        const OptionRule* option = FindOption(name);
        if (!option) return Result{false, false, Cat("unknown option '--", name, "'")};
        std::string value;
        if (option->valueName.empty()) {
            if (equals != std::string::npos) return Result{false, false, Cat("--", name, " takes no value")};
        } else if (equals != std::string::npos) {
            value = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size()) {
            // The next argument is taken whatever it looks like, so a negative number works as a
            // value, and so would text starting with two dashes. The increment keeps the loop from
            // reading it again as an option.
            value = arguments[++i];
        } else {
            return Result{false, false, Cat("--", name, " needs a value (", option->valueName, ")")};
        }
        if (std::string problem = option->parser(value); !problem.empty()) {
            return Result{false, false, Cat("--", name, ": ", problem)};
        }
    }
    return result;
}

CommandLine::Result CommandLine::Parse(int argc, char** argv) const {
    std::vector<std::string> arguments;
    // Starts at 1 because argv[0] is by convention the program's name.
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    return Parse(arguments);
}

std::string CommandLine::Usage() const {
    std::ostringstream out;
    out << "Usage: " << program_ << " [options]\n" << summary_ << "\n\nOptions:\n";
    std::vector<std::string> left;
    // Starting from the help option's own length keeps the subtraction in its line below from
    // wrapping around when the other options are shorter or there are none.
    std::size_t width = std::string("--help").size();
    for (const OptionRule& option : options_) {
        left.push_back(Cat("--", option.name, option.valueName.empty() ? "" : " ", option.valueName));
        width = std::max(width, left.back().size());
    }
    for (std::size_t i = 0; i < options_.size(); ++i) {
        // Pads to the widest left column plus a gap of 2. With "--size WxH" as the widest at 10
        // characters, a 6-character entry gets 6 spaces.
        out << "  " << left[i] << std::string(width - left[i].size() + 2, ' ') << options_[i].help << "\n";
    }
    out << "  --help" << std::string(width - 6 + 2, ' ') << "show this text\n";
    return out.str();
}

}  // namespace korvel
