/*
 * Fills numbered placeholders in one left-to-right pass; inserted text is never scanned again, so
 * braces inside an argument stay literal.
 */
#include "korvel/core/Format.h"

namespace korvel {

std::string FormatTexts(std::string_view pattern, std::span<const std::string> texts) {
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        std::size_t close = pattern[i] == '{' ? pattern.find('}', i) : std::string_view::npos;
        // Needs one to three characters between the braces, which keeps `index` at 999 or below;
        // `{}` and `{1000}` are copied as written.
        if (close != std::string_view::npos && close > i + 1 && close - i <= 4) {
            std::size_t index = 0;
            bool digits = true;
            for (std::size_t k = i + 1; k < close && digits; ++k) {
                digits = pattern[k] >= '0' && pattern[k] <= '9';
                index = index * 10 + static_cast<std::size_t>(pattern[k] - '0');
            }
            if (digits && index < texts.size()) {
                out += texts[index];
                i = close;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

}  // namespace korvel
