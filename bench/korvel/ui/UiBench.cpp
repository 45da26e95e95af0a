// A busy screen, like the shop's list of items: 20 rows of a panel, an icon, a name (half of them Chinese),
// a price with an inline coin and a buy button, about 200 elements and 500 glyphs on a 1080x1920 screen.
// Measured: laying it out and building its vertices per frame with the texts unchanged (the usual frame), with
// every text changed (a worst case), and how long a new Chinese string takes to reach the glyph atlas.

#include <benchmark/benchmark.h>

#include <string>

#include "korvel/core/Engine.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Log.h"
#include "korvel/core/Transform.h"
#include "korvel/render/RenderOverlay.h"
#include "korvel/ui/Button.h"
#include "korvel/ui/Canvas.h"
#include "korvel/ui/FontLibrary.h"
#include "korvel/ui/Image.h"
#include "korvel/ui/RectTransform.h"
#include "korvel/ui/Text.h"
#include "korvel/ui/TextLayout.h"
#include "korvel/ui/UiBuilder.h"
#include "korvel/ui/UiSprites.h"

namespace {

using namespace korvel;

// The scene that both helpers below measure. The engine member holds the objects, while canvas and
// texts are plain pointers to them, good only as long as this struct lives. texts gathers the
// name, price and label of each row, 60 in all, for rewriting and for counting glyphs.
struct BusyScreen {
    Engine engine;
    Canvas* canvas = nullptr;
    std::vector<Text*> texts;
    int elements = 0;

    BusyScreen() {
        canvas = UiBuilder::CreateCanvas(engine, "Canvas");
        const UiSprites& sprites = UiSprites::Builtin();
        const char* names[] = {"Red Rocket Deluxe", "练习关卡 第一章", "Golden Hoverboard", "冠军骑手 限定版", "Night Racer Turbo"};
        for (int row = 0; row < 20; ++row) {
            // Rows step down by 92 units for panels 86 high, which leaves a gap of 6; row 0 sits
            // at -40 and row 19 at -1788.
            const Vector2 at(0.0f, -40.0f - 92.0f * static_cast<float>(row));
            Image* panel = UiBuilder::CreateImage(canvas->transform(), "Row", sprites.Get("panel"), Vector2(0.5f, 1.0f),
                                                  Vector2(1000.0f, 86.0f), at);
            Transform* p = panel->transform();
            UiBuilder::CreateImage(p, "Icon", sprites.Get("chest"), Vector2(0.0f, 0.5f), Vector2(80.0f, 80.0f), Vector2(10.0f, 0.0f));
            UiBuilder::CreateImage(p, "Badge", sprites.Get("star"), Vector2(0.0f, 0.5f), Vector2(40.0f, 40.0f), Vector2(80.0f, 20.0f));
            texts.push_back(UiBuilder::CreateText(p, "Name", names[row % 5], 40.0f, Vector2(0.0f, 0.5f), Vector2(420.0f, 80.0f),
                                                  Vector2(130.0f, 0.0f)));
            Text* price = UiBuilder::CreateText(p, "Price", "<sprite=Coins> <size=44>12,500</size>", 36.0f, Vector2(0.5f),
                                                Vector2(260.0f, 80.0f), Vector2(120.0f, 0.0f));
            price->icons = Text::CurrencyIcons();
            price->outlineWidth = 2.0f;
            texts.push_back(price);
            Button* buy = UiBuilder::CreateButton(p, "Buy", sprites.Get("button"), Vector2(1.0f, 0.5f), Vector2(160.0f, 72.0f),
                                                  Vector2(-10.0f, 0.0f));
            texts.push_back(UiBuilder::CreateText(buy->transform(), "Label", "BUY 购买", 32.0f, Vector2(0.5f), Vector2(150.0f, 70.0f)));
            Image* bar = UiBuilder::CreateImage(p, "Bar", sprites.Get("pill"), Vector2(0.0f, 0.0f), Vector2(300.0f, 12.0f),
                                                Vector2(130.0f, 6.0f));
            Image* fill = UiBuilder::CreateImage(bar->transform(), "Fill", sprites.Get("pill"), Vector2(0.5f), Vector2(300.0f, 12.0f));
            fill->type = Image::Type::Filled;
            // Runs from 0 on row 0 to 0.95 on row 19, so the bars are cut at different lengths,
            // the first empty and none quite full.
            fill->fillAmount = 0.05f * static_cast<float>(row);
            UiBuilder::CreateImage(p, "Lock", sprites.Get("lock"), Vector2(1.0f, 1.0f), Vector2(36.0f, 36.0f), Vector2(-180.0f, -4.0f));
            // Kept by hand: one for each UiBuilder call in the loop body, from the panel to the
            // lock, which gives 200 after 20 rows. Change it with the row's contents, or the
            // elements counter will be wrong.
            elements += 10;
        }
    }
    // Lays every text out again at the width of its own rectangle and a common height of 80. The
    // caller does this after its timed loop, so the cost stays out of the figures and the count is
    // of the strings the last frame left.
    int Glyphs() {
        int glyphs = 0;
        for (Text* text : texts) glyphs += text->layout(text->GetComponent<RectTransform>()->rect().width, 80.0f, 1.0f).glyphs;
        return glyphs;
    }
};

void BusyScreenFrame(benchmark::State& state, bool changeTexts) {
    if (!FontLibrary::Default()) {
        state.SkipWithError("no font installed");
        return;
    }
    // Built afresh on each call and ahead of the loop, so construction is not timed.
    BusyScreen screen;
    OverlayList list;
    int frame = 0;
    for (auto _ : state) {
        if (changeTexts) {
            ++frame;
            // Frame 1 gives "价格 1" and frame 2 "Price 2", so a text differs from the frame before
            // even when the number wraps from 999 to 0. All the texts get the same string, the
            // coin markup is replaced too, and making the strings is part of the measured time.
            for (Text* text : screen.texts) text->text = (frame % 2 ? "价格 " : "Price ") + std::to_string(frame % 1000);
        }
        // The list outlives the frame; emptying it first lets the quads and batches read after the
        // loop describe one frame, not the sum of them.
        list.Clear();
        screen.canvas->BuildOverlay(list, 1080, 1920);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    state.counters["elements"] = screen.elements;
    state.counters["glyphs"] = screen.Glyphs();
    state.counters["quads"] = static_cast<double>(list.vertices.size() / 4);
    state.counters["batches"] = static_cast<double>(list.batches.size());
}

/// The layout alone, as every frame runs it headless: nothing moving, one row sliding, or from scratch each time.
enum class LayoutWork { Still, OneRowMoving, FromScratch };

void BusyScreenLayout(benchmark::State& state, LayoutWork work) {
    BusyScreen screen;
    RectTransform* row = screen.canvas->transform()->GetChild(3)->gameObject()->GetComponent<RectTransform>();
    const Vector2 home = row->anchoredPosition();
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        // The offset is added to home, not to the last position, so the row does not drift: it
        // goes from 1 to 49 units and then back to 0. Neighbouring frames always differ, so there
        // is a real move to lay out each time.
        if (work == LayoutWork::OneRowMoving) row->SetAnchoredPosition(home + Vector2(static_cast<float>(frame % 50), 0.0f));
        if (work == LayoutWork::FromScratch) screen.canvas->InvalidateLayout();
        screen.canvas->Layout(1080, 1920);
        benchmark::DoNotOptimize(row->rect());
    }
    state.counters["elements"] = screen.elements;
}

// BENCHMARK registers functions that take only the state, so each of these fixes the second
// argument of a shared body.
void BM_BusyScreen_LayoutAndVertices(benchmark::State& state) { BusyScreenFrame(state, false); }
void BM_BusyScreen_LayoutStill(benchmark::State& state) { BusyScreenLayout(state, LayoutWork::Still); }
void BM_BusyScreen_LayoutOneRowMoving(benchmark::State& state) { BusyScreenLayout(state, LayoutWork::OneRowMoving); }
void BM_BusyScreen_LayoutFromScratch(benchmark::State& state) { BusyScreenLayout(state, LayoutWork::FromScratch); }
void BM_BusyScreen_EveryTextChanged(benchmark::State& state) { BusyScreenFrame(state, true); }

/// Eight Chinese characters never seen before per string, at a label's size on a phone screen.
void BM_NewChineseStringIntoTheAtlas(benchmark::State& state) {
    const std::vector<std::string> list = FontLibrary::SearchList();
    FontPtr font;
    for (const std::string& path : list) {
        // A path that fails to load leaves font null and the search goes on; the first that loads
        // is used.
        if ((font = Font::Load(path))) break;
    }
    if (!font) {
        state.SkipWithError("no font installed");
        return;
    }
    char32_t next = 0x4E00;
    TextLayout::Settings settings;
    settings.fontSize = 48.0f;
    settings.width = 1000.0f;
    settings.height = 100.0f;
    for (auto _ : state) {
        std::string text;
        for (int i = 0; i < 8; ++i) TextLayout::AppendUtf8(text, next++);
        // Each pass takes the next eight code points. The test comes after the string is built, so
        // the last string before the restart covers 0x9FA0 to 0x9FA7. That makes 2613 strings, or
        // 20904 characters, before the same ones come round again.
        if (next > 0x9FA0) next = 0x4E00;
        benchmark::DoNotOptimize(TextLayout::Build(text, font.get(), settings).quads.data());
    }
    state.counters["atlasRows"] = font->atlas()->height();
}

}  // namespace

BENCHMARK(BM_BusyScreen_LayoutAndVertices)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BusyScreen_LayoutStill)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BusyScreen_LayoutOneRowMoving)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BusyScreen_LayoutFromScratch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BusyScreen_EveryTextChanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NewChineseStringIntoTheAtlas)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
