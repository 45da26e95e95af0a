#pragma once

#include <cstddef>
#include <string_view>

#include <nlohmann/json.hpp>

namespace dashvale {

/// The one way the game parses JSON it did not build itself: saves, settings, the tuning file and the
/// documents inside the tuning record. The library's writer, comparison and copy recurse once per level, so
/// a small file of deeply nested brackets would overflow the stack wherever the value is used; such a
/// document, and one past the size limit, is refused before the library sees it. Throws nothing.
class JsonDocument {
public:
    JsonDocument() = delete;

    static constexpr int MAX_DEPTH = 64;  ///< arrays and objects inside each other; the game's own use 4
    static constexpr std::size_t MAX_BYTES = std::size_t{8} << 20;

    /// Put in place of each byte of a string that is not UTF-8, when the options ask for it.
    static constexpr char BAD_TEXT_MARK = '\x1a';

    struct Options {
        int maxDepth = MAX_DEPTH;
        std::size_t maxBytes = MAX_BYTES;
        /// false: a string that is not UTF-8 fails the whole document, as the library does. true: its bad
        /// bytes read as BAD_TEXT_MARK, so a record reader can drop just that field (a player name with a
        /// stray byte must not cost the whole save).
        bool markBadText = false;
    };

    /// The document, or a discarded value (`is_discarded()`, not an object, not an array) when it is not
    /// JSON, is too deep or too large. The last two are logged as a warning naming the limit; callers log
    /// their own message for every failure.
    static nlohmann::json Parse(std::string_view text, const Options& options);
    static nlohmann::json Parse(std::string_view text) { return Parse(text, Options{}); }

    /// Whether `text` holds a mark put in by `markBadText`.
    static bool HasBadText(std::string_view text) { return text.find(BAD_TEXT_MARK) != std::string_view::npos; }
};

}  // namespace dashvale
