/*
 * Picks one font for the UI and keeps it for later calls. Preload and Default both go through
 * Load, which walks the search list once and not again until SetOverride resets it. Loading and
 * reporting are apart: Load leaves its outcome in the report and the next Default logs it, so a
 * preload on another thread does not announce the result. The cached font, the searched flag, the
 * override and the report are state shared between these calls.
 */
#include "korvel/ui/FontLibrary.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "korvel/core/Log.h"

namespace korvel {

namespace {

/// `Default` may meet `Preload` running on the start-up warm-up's thread.
std::mutex& LibraryLock() {
    static std::mutex lock;
    return lock;
}

/// What the last load found, for `Default` to say once: the file it opened, or everything it tried.
struct LoadReport {
    std::string opened, tried;
    bool said = true;
};

LoadReport& Report() {
    static LoadReport report;
    return report;
}

}  // namespace

FontPtr& FontLibrary::Cached() {
    static FontPtr font;
    return font;
}

// Kept apart from the cached pointer, since a null font can also mean that the search ran and
// found nothing; without the flag each Default would search the disk again.
bool& FontLibrary::Searched() {
    static bool searched = false;
    return searched;
}

std::string& FontLibrary::Override() {
    static std::string path;
    return path;
}

// Only forgets the old font; the next Load does the search. Whoever still holds the old FontPtr
// keeps that font alive.
void FontLibrary::SetOverride(const std::string& path) {
    const std::lock_guard<std::mutex> lock(LibraryLock());
    Override() = path;
    Cached() = nullptr;
    Searched() = false;
}

std::vector<std::string> FontLibrary::SearchList() {
    std::vector<std::string> list;
    if (!Override().empty()) list.push_back(Override());
    if (const char* env = std::getenv("DASHVALE_FONT"); env && *env) list.emplace_back(env);
    list.emplace_back("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
    // Noto's file names carry the weight; take whatever of them is installed, regular weights first.
    std::vector<std::string> noto;
    // With an error code, a missing directory gives an empty loop instead of an exception.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/usr/share/fonts/opentype/noto", error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("NotoSansCJK-") && name.ends_with(".ttc")) noto.push_back(entry.path().string());
    }
    // Regular goes before Bold here although B sorts before R; names that are alike in this
    // respect go alphabetically.
    std::sort(noto.begin(), noto.end(), [](const std::string& a, const std::string& b) {
        const bool aRegular = a.find("Regular") != std::string::npos, bRegular = b.find("Regular") != std::string::npos;
        return aRegular != bRegular ? aRegular : a < b;
    });
    list.insert(list.end(), noto.begin(), noto.end());
    list.emplace_back("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc");
    return list;
}

FontPtr FontLibrary::OpenFirst(const std::vector<std::string>& candidates, std::string& opened, std::string& tried) {
    for (const std::string& path : candidates) {
        std::error_code error;
        // Checked first so that paths which do not exist are passed over without Font::Load
        // logging an error for each.
        if (std::filesystem::is_regular_file(path, error)) {
            if (FontPtr font = Font::Load(path)) {
                opened = path;
                return font;
            }
        }
        tried += (tried.empty() ? "" : ", ") + path;
    }
    return nullptr;
}

namespace {

void Say(const std::string& opened, const std::string& tried) {
    if (!opened.empty()) {
        Log::Info("UI font: ", opened);
        return;
    }
    Log::Error("No UI font found (tried ", tried.empty() ? std::string("nothing") : tried,
               "); install fonts-wqy-microhei or set DASHVALE_FONT. Texts are left empty.");
}

}  // namespace

// Neither reads nor fills the cache, and logs its result at once.
FontPtr FontLibrary::LoadFirst(const std::vector<std::string>& candidates) {
    std::string opened, tried;
    FontPtr font = OpenFirst(candidates, opened, tried);
    Say(opened, tried);
    return font;
}

void FontLibrary::Load() {
    if (Searched()) return;
    LoadReport& report = Report();
    report = LoadReport{};
    Cached() = OpenFirst(SearchList(), report.opened, report.tried);
    report.said = false;
    Searched() = true;
}

void FontLibrary::Preload() {
    const std::lock_guard<std::mutex> lock(LibraryLock());
    Load();
}

FontPtr FontLibrary::Default() {
    const std::lock_guard<std::mutex> lock(LibraryLock());
    Load();
    LoadReport& report = Report();
    if (!report.said) {
        report.said = true;
        Say(report.opened, report.tried);
    }
    return Cached();
}

}  // namespace korvel
