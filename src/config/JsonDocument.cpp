#include "config/JsonDocument.h"

#include <string>

#include "korvel/core/Log.h"

namespace dashvale {
namespace {

bool Within(unsigned byte, unsigned low, unsigned high) { return byte >= low && byte <= high; }

/// Length of the UTF-8 sequence at `at` when it is well formed (shortest form, no surrogates, at most
/// U+10FFFF: what the library accepts), else 0.
std::size_t Utf8Length(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0u; };
    const auto continuation = [&](std::size_t i) { return Within(byte(i), 0x80, 0xBF); };
    const unsigned lead = byte(0);
    if (lead < 0x80) return 1;
    if (Within(lead, 0xC2, 0xDF)) return continuation(1) ? 2 : 0;
    if (Within(lead, 0xE0, 0xEF)) {
        const unsigned low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned high = lead == 0xED ? 0x9F : 0xBF;
        return Within(byte(1), low, high) && continuation(2) ? 3 : 0;
    }
    if (Within(lead, 0xF0, 0xF4)) {
        const unsigned low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned high = lead == 0xF4 ? 0x8F : 0xBF;
        return Within(byte(1), low, high) && continuation(2) && continuation(3) ? 4 : 0;
    }
    return 0;
}

/// One pass over the text as JSON's lexer sees it (brackets inside strings do not count). False when the
/// nesting goes past `maxDepth`. With `marked` given, a copy with bad string bytes escaped as the mark is
/// left there if there were any.
bool Scan(std::string_view text, int maxDepth, std::string* marked) {
    static constexpr std::string_view markEscape = "\\u001a";
    static_assert(JsonDocument::BAD_TEXT_MARK == '\x1a');
    int depth = 0;
    bool inString = false;
    std::size_t copied = 0;  // text before this is already in `marked`
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        if (inString) {
            if (c == '\\') {
                at += 2;  // the escaped character cannot end the string
                continue;
            }
            if (c == '"') inString = false;
            if (static_cast<unsigned char>(c) >= 0x80) {
                const std::size_t length = Utf8Length(text, at);
                if (length == 0 && marked) {
                    marked->append(text.substr(copied, at - copied)).append(markEscape);
                    copied = at + 1;
                }
                at += length == 0 ? 1 : length;
                continue;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return false;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
        ++at;
    }
    if (marked && copied > 0) marked->append(text.substr(copied));
    return true;
}

}  // namespace

nlohmann::json JsonDocument::Parse(std::string_view text, const Options& options) {
    if (text.size() > options.maxBytes) {
        korvel::Log::Warning("A JSON document of ", text.size(), " bytes is over the limit of ", options.maxBytes,
                             " bytes and is not read");
        return nlohmann::json(nlohmann::json::value_t::discarded);
    }
    std::string marked;
    if (!Scan(text, options.maxDepth, options.markBadText ? &marked : nullptr)) {
        korvel::Log::Warning("A JSON document nested deeper than ", options.maxDepth, " levels is not read");
        return nlohmann::json(nlohmann::json::value_t::discarded);
    }
    return nlohmann::json::parse(marked.empty() ? text : std::string_view(marked), nullptr, false);
}

}  // namespace dashvale
