#pragma once

#include <span>
#include <sstream>
#include <string>
#include <string_view>

namespace korvel {

std::string FormatTexts(std::string_view pattern, std::span<const std::string> texts);

template <class T>
std::string ToText(const T& value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

/// Positional formatting with "{0}", "{1}" … placeholders, the form the game's fixed messages are written in.
/// A placeholder without a matching argument stays as written.
template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    const std::string texts[] = {ToText(args)..., std::string()};  // the extra entry keeps the array non-empty
    return FormatTexts(pattern, std::span<const std::string>(texts, sizeof...(Args)));
}

}  // namespace korvel
