#pragma once

#include <string>
#include <vector>

#include "korvel/ui/Font.h"

namespace korvel {

/// Finds the UI's font. The game ships no font: it takes a CJK-capable system font, the first readable file of
/// the search list, which is: the path given to `SetOverride`, then the `DASHVALE_FONT` environment variable,
/// then WenQuanYi Micro Hei and the Noto Sans CJK collections where Debian installs them. With none found it
/// logs one clear error and texts draw nothing (their layout is empty), never a crash.
class FontLibrary {
public:
    /// The default font, loaded once and shared; null when there is none.
    static FontPtr Default();
    /// Loads the default font now, on any thread and without a word, so that the first text laid out finds
    /// it loaded; `Default` still says, on its own thread, which font it is or that there is none.
    static void Preload();
    /// Uses this file first from now on (empty: back to the search list). Texts pick it up on their next
    /// layout.
    static void SetOverride(const std::string& path);
    static std::vector<std::string> SearchList();
    /// The first candidate that opens as a font; null and the error (naming what was tried) when none does.
    static FontPtr LoadFirst(const std::vector<std::string>& candidates);

private:
    /// The first candidate that opens, and what was tried when none does; says nothing.
    static FontPtr OpenFirst(const std::vector<std::string>& candidates, std::string& opened, std::string& tried);
    /// Loads the default font unless it is loaded; the caller holds the library's lock.
    static void Load();
    static FontPtr& Cached();
    static bool& Searched();
    static std::string& Override();
};

}  // namespace korvel
