/*
 * Keeps two process-wide tables: one gives each property name a small integer id, the other holds
 * global floats, colours and textures under those ids. A name goes through PropertyToID, and the
 * id then serves both the setters and the getters. Each table is built on its first use.
 */
#include "korvel/render/Shader.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace korvel {
namespace {

/// Function-local statics, so ids resolved during static initialisation (the game's property-id
/// constants) find the table built.
struct PropertyTable {
    std::vector<std::string> names{""};  // id 0 is never handed out
    std::unordered_map<std::string, int> ids;
};

PropertyTable& Properties() {
    static PropertyTable table;
    return table;
}

struct Globals {
    std::unordered_map<int, float> floats;
    std::unordered_map<int, Color> colors;
    std::unordered_map<int, TexturePtr> textures;
};

Globals& GlobalValues() {
    static Globals globals;
    return globals;
}

}  // namespace

// The new id is the index the name is about to take in names, so the first name gets 1, the next
// 2, and names[id] leads back to the name. A known name returns its old id and adds nothing.
int Shader::PropertyToID(std::string_view name) {
    PropertyTable& table = Properties();
    const std::string key(name);
    if (auto it = table.ids.find(key); it != table.ids.end()) return it->second;
    const int id = static_cast<int>(table.names.size());
    table.names.push_back(key);
    table.ids.emplace(key, id);
    return id;
}

// An id of 0, a negative one or one not yet handed out gives the entry at index 0. The reference
// points into a vector, so it may dangle once PropertyToID adds another name.
const std::string& Shader::PropertyName(int id) {
    const PropertyTable& table = Properties();
    return id > 0 && static_cast<std::size_t>(id) < table.names.size() ? table.names[static_cast<std::size_t>(id)]
                                                                         : table.names[0];
}

void Shader::SetGlobalFloat(int id, float value) { GlobalValues().floats[id] = value; }

// Looks up with find, not [], so reading an unset global returns 0 without creating an entry.
float Shader::GetGlobalFloat(int id) {
    const auto& floats = GlobalValues().floats;
    auto it = floats.find(id);
    return it == floats.end() ? 0.0f : it->second;
}

void Shader::SetGlobalColor(int id, const Color& value) { GlobalValues().colors[id] = value; }

Color Shader::GetGlobalColor(int id) {
    const auto& colors = GlobalValues().colors;
    auto it = colors.find(id);
    return it == colors.end() ? Color::black() : it->second;
}

void Shader::SetGlobalTexture(int id, TexturePtr texture) { GlobalValues().textures[id] = std::move(texture); }

TexturePtr Shader::GetGlobalTexture(int id) {
    const auto& textures = GlobalValues().textures;
    auto it = textures.find(id);
    return it == textures.end() ? nullptr : it->second;
}

// Clears values only; the name table stays, so ids already held, such as those in ShaderIds,
// remain valid.
void Shader::ResetGlobals() {
    Globals& globals = GlobalValues();
    globals.floats.clear();
    globals.colors.clear();
    globals.textures.clear();
}

const int ShaderIds::FogStart = Shader::PropertyToID("_FogStart");
const int ShaderIds::FogEnd = Shader::PropertyToID("_FogEnd");
const int ShaderIds::SkyTexture = Shader::PropertyToID("_SkyTexture");
const int ShaderIds::WorldCurvature = Shader::PropertyToID("_WorldCurvature");
const int ShaderIds::CameraRoll = Shader::PropertyToID("_CameraRoll");
const int ShaderIds::CameraYaw = Shader::PropertyToID("_CameraYaw");
const int ShaderIds::Color = Shader::PropertyToID("_Color");
const int ShaderIds::MainTex = Shader::PropertyToID("_MainTex");
const int ShaderIds::EmissionColor = Shader::PropertyToID("_EmissionColor");
const int ShaderIds::Grayscale = Shader::PropertyToID("_Grayscale");
const int ShaderIds::Visibility = Shader::PropertyToID("_Visibility");
const int ShaderIds::DistanceVisibility = Shader::PropertyToID("_DistanceVisibility");
const int ShaderIds::Flash = Shader::PropertyToID("_Flash");
const int ShaderIds::CutOff = Shader::PropertyToID("_CutOff");

}  // namespace korvel
