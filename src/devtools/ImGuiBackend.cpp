/*
 * Runs a private Dear ImGui context between the engine's input events and its overlay list. Events
 * wait in a queue until `NewFrame` turns them into ImGui's input state; the caller then builds its
 * windows, and `Render` converts the resulting triangles and records whether ImGui wants the
 * pointer or the keyboard. The engine counts y upwards and ImGui downwards, so positions are
 * flipped on the way in and again on the way out. The font atlas becomes an engine texture whose
 * address travels through ImGui as its texture id.
 */
#include "devtools/ImGuiBackend.h"

#include <imgui.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "korvel/core/Log.h"
#include "korvel/render/RenderOverlay.h"
#include "korvel/render/Texture2D.h"
#include "korvel/storage/FileReader.h"
#include "korvel/ui/FontLibrary.h"

namespace dashvale::devtools {
namespace {

using korvel::InputEvent;
using korvel::KeyCode;

// 64 MiB, the largest font file `BuildFont` will read; it also keeps the size well within the
// `int` that ImGui takes.
constexpr std::size_t kMaxFontBytes = std::size_t{64} << 20;

/// The button or key whose state the event changes: 0 for the pointer's button, 1 + the code for a key, -1
/// for an event that changes no state (a move, text).
int ControlOf(const InputEvent& event) {
    switch (event.type) {
        case InputEvent::Type::PointerDown:
        case InputEvent::Type::PointerUp: return 0;
        case InputEvent::Type::KeyDown:
        // The 1 added keeps a key whose code is 0 apart from the pointer's button.
        case InputEvent::Type::KeyUp: return 1 + static_cast<int>(event.key);
        default: return -1;
    }
}

}  // namespace

ImGuiBackend::ImGuiBackend(float fontPixels) {
    IMGUI_CHECKVERSION();
    // The context that was current is put back at the end, so making a backend does not redirect
    // ImGui calls meant for another one.
    ImGuiContext* previous = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    // Nothing on disk: window places are the code's, and the game's data folder keeps only the game's files.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.BackendPlatformName = "dashvale";
    io.BackendRendererName = "dashvale-overlay";
    // Lets ImGui put more vertices in one list than a 16-bit index can reach, by giving commands a
    // vertex offset. `Render` must therefore go on adding `VtxOffset` to each index.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    // ImGui looks each of these keys up in `KeysDown` at the slot named here. `Apply` writes that
    // array by `KeyCode`, so both sides must use the same numbers.
    io.KeyMap[ImGuiKey_Tab] = static_cast<int>(KeyCode::Tab);
    io.KeyMap[ImGuiKey_LeftArrow] = static_cast<int>(KeyCode::LeftArrow);
    io.KeyMap[ImGuiKey_RightArrow] = static_cast<int>(KeyCode::RightArrow);
    io.KeyMap[ImGuiKey_UpArrow] = static_cast<int>(KeyCode::UpArrow);
    io.KeyMap[ImGuiKey_DownArrow] = static_cast<int>(KeyCode::DownArrow);
    io.KeyMap[ImGuiKey_Backspace] = static_cast<int>(KeyCode::Backspace);
    io.KeyMap[ImGuiKey_Space] = static_cast<int>(KeyCode::Space);
    io.KeyMap[ImGuiKey_Enter] = static_cast<int>(KeyCode::Return);
    io.KeyMap[ImGuiKey_Escape] = static_cast<int>(KeyCode::Escape);
    io.KeyMap[ImGuiKey_A] = static_cast<int>(KeyCode::A);
    io.KeyMap[ImGuiKey_C] = static_cast<int>(KeyCode::C);
    io.KeyMap[ImGuiKey_V] = static_cast<int>(KeyCode::V);
    io.KeyMap[ImGuiKey_X] = static_cast<int>(KeyCode::X);
    io.KeyMap[ImGuiKey_Y] = static_cast<int>(KeyCode::Y);
    io.KeyMap[ImGuiKey_Z] = static_cast<int>(KeyCode::Z);

    ImGui::StyleColorsDark();
    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowRounding = 8.0f;
    style.FrameRounding = 5.0f;
    style.GrabRounding = 5.0f;
    style.ScrollbarRounding = 6.0f;
    style.WindowBorderSize = 0.0f;
    style.Colors[ImGuiCol_WindowBg].w = 0.88f;
    // Comes after the sizes above so that they grow too: 26 pixel text gives a factor of 2 and a
    // window rounding of 16. Text under 13 pixels leaves the sizes as they are.
    style.ScaleAllSizes(std::max(fontPixels / 13.0f, 1.0f));
    // Works on the current context, so it must run before the previous one is restored.
    BuildFont(fontPixels);
    ImGui::SetCurrentContext(previous);
}

// The members are destroyed after this body, so the font bytes and the texture are still there
// while the context and its atlas go.
ImGuiBackend::~ImGuiBackend() {
    if (ImGui::GetCurrentContext() == context_) ImGui::SetCurrentContext(nullptr);
    ImGui::DestroyContext(context_);
}

// Takes the first font in the search list that can be read and that ImGui accepts, then copies the
// finished atlas into a texture. Expects this backend's context to be current.
void ImGuiBackend::BuildFont(float fontPixels) {
    ImGuiIO& io = ImGui::GetIO();
    // The UI's own font when there is one; ImGui's small built-in one otherwise.
    for (const std::string& candidate : korvel::FontLibrary::SearchList()) {
        korvel::FileReader::Options options;
        options.maxBytes = kMaxFontBytes;
        options.followSymlinks = true;  // the system's font folders are full of links
        korvel::FileReader::Result file = korvel::FileReader::Read(candidate, options);
        if (!file) continue;
        // Moved into the member before ImGui sees it, because the atlas keeps a pointer to these
        // bytes and does not copy them.
        fontData_ = std::move(file.text);
        ImFontConfig config;
        // The bytes belong to `fontData_`; without this the atlas would free memory that the
        // string also frees.
        config.FontDataOwnedByAtlas = false;
        config.OversampleH = 2;
        if (io.Fonts->AddFontFromMemoryTTF(fontData_.data(), static_cast<int>(fontData_.size()), fontPixels, &config)) break;
        fontData_.clear();
    }
    if (io.Fonts->Fonts.empty()) {
        ImFontConfig config;
        config.SizePixels = std::max(13.0f, fontPixels);
        io.Fonts->AddFontDefault(&config);
    }
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    // Builds the atlas and returns four bytes per pixel, which is where the 4 in the copy below
    // comes from.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    font_ = std::make_unique<korvel::Texture2D>(width, height, korvel::Color::clear());
    font_->name = "ImGui-Font";
    font_->mipmaps = false;
    font_->wrapMode = korvel::Texture2D::WrapMode::Clamp;
    // Row for row as ImGui has them: its v runs down the rows, the texture's up, so its coordinates apply as
    // they are.
    std::memcpy(font_->mutablePixels().data(), pixels, static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    font_->Apply();
    // ImGui hands this pointer back in its draw commands, and `Render` casts it to a texture
    // again, so any other id given to ImGui must be a `Texture2D` too.
    io.Fonts->SetTexID(static_cast<ImTextureID>(font_.get()));
    // Frees ImGui's own copy of the pixels, so it must follow the copy above; `pixels` is not
    // valid afterwards.
    io.Fonts->ClearTexData();
}

void ImGuiBackend::Feed(const InputEvent& event) {
    if (event.type == InputEvent::Type::Resize) height_ = std::max(event.height, 1);
    pending_.push_back(event);
}

void ImGuiBackend::Apply(const InputEvent& event) {
    ImGuiIO& io = ImGui::GetIO();
    switch (event.type) {
        case InputEvent::Type::PointerDown:
        case InputEvent::Type::PointerMove:
        case InputEvent::Type::PointerUp:
            // ImGui measures from the top: in a window 720 high, an event at y 100 becomes 620.
            io.MousePos = ImVec2(event.position.x, static_cast<float>(height_) - event.position.y);
            if (event.type != InputEvent::Type::PointerMove) io.MouseDown[0] = event.type == InputEvent::Type::PointerDown;
            break;
        case InputEvent::Type::KeyDown:
        case InputEvent::Type::KeyUp: {
            const bool down = event.type == InputEvent::Type::KeyDown;
            const auto index = static_cast<std::size_t>(event.key);
            // A code beyond the end of ImGui's array is dropped rather than written outside it.
            if (index < IM_ARRAYSIZE(io.KeysDown)) io.KeysDown[index] = down;
            if (event.key == KeyCode::LeftShift) io.KeyShift = down;
            break;
        }
        case InputEvent::Type::Text: io.AddInputCharactersUTF8(event.text.c_str()); break;
        case InputEvent::Type::PadConnected:
        case InputEvent::Type::PadDisconnected:
        case InputEvent::Type::PadButtonDown:
        case InputEvent::Type::PadButtonUp:
        case InputEvent::Type::PadAxisMotion:
        case InputEvent::Type::FocusGained:
        case InputEvent::Type::FocusLost:
        case InputEvent::Type::Minimized:
        case InputEvent::Type::Restored:
        case InputEvent::Type::Resize: break;
        case InputEvent::Type::Quit: break;
    }
}

void ImGuiBackend::NewFrame(int width, int height, float seconds) {
    ImGui::SetCurrentContext(context_);
    height_ = std::max(height, 1);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    // ImGui expects time to move forward, so a step of zero or less counts as one frame at 60 per
    // second.
    io.DeltaTime = seconds > 0.0f ? seconds : 1.0f / 60.0f;
    // A button or key that already went down (or up) this frame waits, with everything after it, for the
    // next: ImGui reads states, so a tap within one frame would otherwise never be seen.
    std::vector<int> changed;
    // Down, up and down of one key arriving together are spread over three frames. Text between a
    // press and its release goes with the press, so the order of events is kept.
    while (!pending_.empty()) {
        const InputEvent& event = pending_.front();
        const int control = ControlOf(event);
        if (control >= 0) {
            if (std::find(changed.begin(), changed.end(), control) != changed.end()) break;
            changed.push_back(control);
        }
        Apply(event);
        // `event` refers to the front of the queue, so it may go only after it has been applied.
        pending_.pop_front();
    }
    ImGui::NewFrame();
}

// Works on the context that `NewFrame` made current, which must still be current here.
void ImGuiBackend::Render(korvel::OverlayList& list) {
    ImGui::Render();
    const ImGuiIO& io = ImGui::GetIO();
    // Copied before the early return below, so the answers are fresh even when there is nothing to
    // draw.
    wantsPointer_ = io.WantCaptureMouse;
    wantsKeyboard_ = io.WantCaptureKeyboard || io.WantTextInput;
    const ImDrawData* data = ImGui::GetDrawData();
    if (!data) return;
    const float height = data->DisplaySize.y;
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* commands = data->CmdLists[n];
        // The list may already hold vertices, while ImGui's indices start from 0 in each of its
        // own lists; this is the distance between the two.
        const auto base = static_cast<std::uint32_t>(list.vertices.size());
        for (const ImDrawVert& vertex : commands->VtxBuffer) {
            korvel::OverlayVertex out;
            out.position = korvel::Vector2(vertex.pos.x - data->DisplayPos.x, height - (vertex.pos.y - data->DisplayPos.y));
            out.uv = korvel::Vector2(vertex.uv.x, vertex.uv.y);
            // ImGui packs red into the lowest byte and alpha into the highest: 0xFF0000FF is
            // opaque red.
            out.color = korvel::Color32{static_cast<std::uint8_t>(vertex.col & 0xFF), static_cast<std::uint8_t>((vertex.col >> 8) & 0xFF),
                                        static_cast<std::uint8_t>((vertex.col >> 16) & 0xFF), static_cast<std::uint8_t>((vertex.col >> 24) & 0xFF)};
            list.vertices.push_back(out);
        }
        for (const ImDrawCmd& command : commands->CmdBuffer) {
            // User callbacks are skipped, not called, so a window that relies on one gets nothing
            // from it.
            if (command.UserCallback || command.ElemCount == 0) continue;
            // ImGui gives the clip rectangle as two corners, not as a corner and a size. It is cut
            // to the display here, and a command left with no area is dropped.
            const float left = std::max(command.ClipRect.x - data->DisplayPos.x, 0.0f);
            const float top = std::max(command.ClipRect.y - data->DisplayPos.y, 0.0f);
            const float right = std::min(command.ClipRect.z - data->DisplayPos.x, data->DisplaySize.x);
            const float bottom = std::min(command.ClipRect.w - data->DisplayPos.y, height);
            if (right <= left || bottom <= top) continue;
            korvel::OverlayBatch batch;
            batch.texture = static_cast<const korvel::Texture2D*>(command.TextureId);
            batch.firstIndex = static_cast<std::uint32_t>(list.indices.size());
            batch.indexCount = command.ElemCount;
            batch.clip = true;
            batch.clipX = static_cast<int>(left);
            // The clip rectangle starts from its lower edge: with a height of 720, top 100 and
            // bottom 300 give a `clipY` of 420 and a height of 200.
            batch.clipY = static_cast<int>(height - bottom);
            batch.clipWidth = static_cast<int>(right - left);
            batch.clipHeight = static_cast<int>(bottom - top);
            for (unsigned i = 0; i < command.ElemCount; ++i) {
                // With 400 vertices already in the list and no command offset, ImGui's index 7
                // becomes 407.
                list.indices.push_back(base + command.VtxOffset + commands->IdxBuffer[static_cast<int>(command.IdxOffset + i)]);
            }
            list.batches.push_back(batch);
        }
    }
}


}  // namespace dashvale::devtools
