#include "korvel/ui/FontLibrary.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "korvel/core/Log.h"

namespace korvel {

FontPtr& FontLibrary::Cached() {
    static FontPtr font;
    return font;
}

bool& FontLibrary::Searched() {
    static bool searched = false;
    return searched;
}

std::string& FontLibrary::Override() {
    static std::string path;
    return path;
}

void FontLibrary::SetOverride(const std::string& path) {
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
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/usr/share/fonts/opentype/noto", error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("NotoSansCJK-") && name.ends_with(".ttc")) noto.push_back(entry.path().string());
    }
    std::sort(noto.begin(), noto.end(), [](const std::string& a, const std::string& b) {
        const bool aRegular = a.find("Regular") != std::string::npos, bRegular = b.find("Regular") != std::string::npos;
        return aRegular != bRegular ? aRegular : a < b;
    });
    list.insert(list.end(), noto.begin(), noto.end());
    list.emplace_back("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc");
    return list;
}

FontPtr FontLibrary::LoadFirst(const std::vector<std::string>& candidates) {
    std::string tried;
    for (const std::string& path : candidates) {
        std::error_code error;
        if (std::filesystem::is_regular_file(path, error)) {
            if (FontPtr font = Font::Load(path)) {
                Log::Info("UI font: ", path);
                return font;
            }
        }
        tried += (tried.empty() ? "" : ", ") + path;
    }
    Log::Error("No UI font found (tried ", tried.empty() ? std::string("nothing") : tried,
               "); install fonts-wqy-microhei or set DASHVALE_FONT. Texts are left empty.");
    return nullptr;
}

FontPtr FontLibrary::Default() {
    if (!Searched()) {
        Cached() = LoadFirst(SearchList());
        Searched() = true;
    }
    return Cached();
}

}  // namespace korvel
