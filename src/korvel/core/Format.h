#pragma once

#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace korvel {

std::string FormatTexts(std::string_view pattern, std::span<const std::string> texts);

template <class T>
std::string ToText(const T& value) {
    // Whole numbers and strings skip the stream: a stream costs a locale set-up per call, and the HUD formats
    // its texts every frame. The results are what the stream would write.
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> &&
                  !std::is_same_v<T, signed char> && !std::is_same_v<T, unsigned char> &&
                  !std::is_same_v<T, wchar_t> && !std::is_same_v<T, char8_t> && !std::is_same_v<T, char16_t> &&
                  !std::is_same_v<T, char32_t>) {
        return std::to_string(value);
    } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) {
        return std::string(value);
    } else {
        std::ostringstream out;
        out << value;
        return out.str();
    }
}

/// Positional formatting with "{0}", "{1}" … placeholders, the form the game's fixed messages are written in.
/// A placeholder without a matching argument stays as written.
template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    const std::string texts[] = {ToText(args)..., std::string()};  // the extra entry keeps the array non-empty
    return FormatTexts(pattern, std::span<const std::string>(texts, sizeof...(Args)));
}

}  // namespace korvel
