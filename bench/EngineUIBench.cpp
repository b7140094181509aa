// The UI toolkit's hot paths over a 500-element screen (100 rows in a vertical group with a content size fitter; each
// row a rect with a layout element and an image, holding a nested horizontal group of a text and an icon): a full
// layout rebuild against a hand-written loop that stacks the same rects (goal: under 0.5 ms), a frame with nothing
// changed against an empty frame (no layout work), and one tap hit-tested and dispatched against a plain loop of 500
// point-in-rect tests (goal: under 50 us). Beside them: the meshes of the 200 images rebuilt with the UI effects
// (shadow, gradient, grayscale) on every row against the same rebuild without them, and a sprite sheet of 1000
// sprites read into an atlas.

#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/SpriteSheet.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputState.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEffect.h"
#include "engine/ui/UIGradient.h"
#include "engine/ui/UIShadow.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Ruvadi::Engine;

// Sets the screen's size, the item counts of the two layout benchmarks and, at two images per row,
// the 200 meshes of the mesh benchmark.
constexpr int kRows = 100;

// The screen and the empty-frame reference both build their runtime from this, so the difference
// between their times comes from the screen's objects and not from the start-up settings.
Ruvadi::Engine::AppInfo NoFirstScene()
{
    AppInfo app;
    app.FirstScene.clear();
    return app;
}

// The runtime and its screen; the canvas fills a 1080 x 2340 screen at scale 1.
struct Screen
{
    // Declared before Engine because Engine's initialiser reads it. The runtime shares this clock,
    // and it moves only when Frame advances it.
    std::shared_ptr<ManualClock> Clock = std::make_shared<ManualClock>();
    std::unique_ptr<Runtime> Engine = std::make_unique<Runtime>(Clock, NoFirstScene(), DeviceInfo{});
    // These pointers do not own anything: the components are made through Engine, and nothing here
    // removes an object while a benchmark uses them.
    RectTransform* Content = nullptr;
    std::vector<RectTransform*> Rows;
    // Two entries per row, in build order: the image of row i is at 2 * i and its icon at 2 * i +
    // 1.
    std::vector<Image*> Images;
    // Raised by the button of whichever row is clicked; the tap benchmark compares it with its
    // iteration count.
    int Clicks = 0;

    // Hooks the object under its parent before adding the rect, so the returned rect already sits
    // in the hierarchy. A null parent leaves the object at the root, as for the canvas.
    RectTransform& Make(const std::string& name, RectTransform* parent)
    {
        GameObject& object = Engine->CreateObject(name);
        if (parent != nullptr)
            object.GetTransform().SetParent(&parent->Owner().GetTransform());
        return object.AddComponent<RectTransform>();
    }

    explicit Screen(bool effects = false)
    {
        RectTransform& canvas = Make("Canvas", nullptr);
        canvas.Owner().AddComponent<Canvas>();
        canvas.Owner().AddComponent<GraphicRaycaster>();
        // Anchored along the canvas's top edge with no size delta, the content is as wide as the
        // canvas. The pivot on the top edge keeps that edge in place when the fitter changes the
        // height.
        Content = &Make("Content", &canvas);
        (void)Content->SetAnchors({0, 1}, {1, 1});
        (void)Content->SetPivot({0.5f, 1});
        (void)Content->SetSizeDelta({0, 0});
        auto& column = Content->Owner().AddComponent<VerticalLayoutGroup>();
        (void)column.SetSpacing(4);
        // With force-expand off, spare height is not shared out among the rows, so they keep the
        // 20 units that the hand-written loop also gives them.
        column.SetChildForceExpandHeight(false);
        Content->Owner().AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
        for (int i = 0; i < kRows; ++i)
        {
            RectTransform& row = Make("Row " + std::to_string(i), Content);
            (void)row.Owner().AddComponent<LayoutElement>().SetPreferredHeight(20);
            Images.push_back(&row.Owner().AddComponent<Image>());
            // The effects go on the row's own object only, so with them on, 100 of the 200 images
            // carry effects and the icons stay plain.
            if (effects)
            {
                row.Owner().AddComponent<UIShadow>();
                (void)row.Owner().AddComponent<UIGradient>().SetColor1({1, 0, 0, 1});
                row.Owner().AddComponent<UIEffect>().SetEffectMode(EffectMode::Grayscale);
            }
            // The listener captures this, so a Screen has to stay at the address where it was
            // built; moving it would leave the buttons counting into the old object.
            row.Owner().AddComponent<Button>().OnClick().AddListener([this] { ++Clicks; });
            RectTransform& group = Make("Group", &row);
            (void)group.SetAnchors({0, 0}, {1, 1});
            (void)group.SetSizeDelta({0, 0});
            auto& line = group.Owner().AddComponent<HorizontalLayoutGroup>();
            (void)line.SetSpacing(8);
            auto& text = Make("Text", &group).Owner().AddComponent<Text>();
            text.SetText("Row " + std::to_string(i));
            (void)text.SetFontSize(16);
            // The icon has no text to give it a width, so the layout element tells the horizontal
            // group to prefer 20 units.
            auto& icon = Make("Icon", &group).Owner().AddComponent<LayoutElement>();
            (void)icon.SetPreferredWidth(20);
            Images.push_back(&icon.Owner().AddComponent<Image>());
            Rows.push_back(&row);
        }
        // These frames let the work left over from building run before any timed loop. QuietFrame
        // takes its rebuild count right after construction, so a layout still pending here would
        // be held against it.
        Frame();
        Frame();
    }
    // The clock advances before the tick, so each tick sees a thirtieth of a second gone by,
    // without waiting in real time.
    void Frame()
    {
        Clock->Advance(1.0 / 30);
        Engine->Tick();
    }
};

void FullLayoutRebuild(benchmark::State& state)
{
    Screen screen;
    for (auto _ : state)
    {
        // The rebuild runs inside this call, so no Frame is needed and the rest of the tick stays
        // out of the time.
        LayoutRebuilder::ForceRebuildLayoutImmediate(*screen.Content);
        benchmark::DoNotOptimize(screen.Content->GetRect());
    }
    state.SetItemsProcessed(state.iterations() * kRows * 5);
}
BENCHMARK(FullLayoutRebuild)->Unit(benchmark::kMicrosecond);

void HandStackedRects(benchmark::State& state)
{
    Screen screen;
    for (auto _ : state)
    {
        float top = 0;
        for (RectTransform* row : screen.Rows)
        {
            (void)row->SetInsetAndSizeFromParentEdge(RectEdge::Top, top, 20);
            (void)row->SetInsetAndSizeFromParentEdge(RectEdge::Left, 0, 1080);
            // The step is the row height of 20 plus the spacing of 4. Row 99 starts at 2376 and
            // top ends at 2400; taking off the last gap gives a content height of 2396, which is
            // 100 * 20 + 99 * 4.
            top += 24;
        }
        (void)screen.Content->SetSizeWithCurrentAnchors(RectAxis::Vertical, top - 4);
        benchmark::DoNotOptimize(screen.Content->GetRect());
    }
    state.SetItemsProcessed(state.iterations() * kRows * 5);
}
BENCHMARK(HandStackedRects)->Unit(benchmark::kMicrosecond);

void QuietFrame(benchmark::State& state)
{
    Screen screen;
    // Read after the constructor's frames and compared once after the loop, so the check adds
    // nothing to the timed frames.
    const auto before = screen.Engine->Extension<LayoutRebuilder>().RebuildCount();
    for (auto _ : state)
        screen.Frame();
    if (screen.Engine->Extension<LayoutRebuilder>().RebuildCount() != before)
        state.SkipWithError("a quiet frame rebuilt the layout");
}
BENCHMARK(QuietFrame)->Unit(benchmark::kMicrosecond);

// Advances the clock by the same step as Screen::Frame, so the reference tick differs only in
// having no screen to visit.
void EmptyFrame(benchmark::State& state)
{
    auto clock = std::make_shared<ManualClock>();
    Runtime runtime(clock, NoFirstScene(), DeviceInfo{});
    for (auto _ : state)
    {
        clock->Advance(1.0 / 30);
        runtime.Tick();
    }
}
BENCHMARK(EmptyFrame)->Unit(benchmark::kMicrosecond);

void TapHitTestedAndDispatched(benchmark::State& state)
{
    Screen screen;
    auto& input = screen.Engine->Extension<InputState>();
    auto& events = screen.Engine->Extension<EventSystem>();
    // The 50th row, in screen pixels.
    const auto corners = screen.Rows[50]->GetWorldCorners();
    // Corners 0 and 2 lie diagonally opposite, so their midpoint is the row's centre.
    const Vector2 point((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
    input.Play(InputScript().Tap(1, point));
    for (auto _ : state)
    {
        // The script is set once and its steps are replayed in every iteration, with an event pass
        // after the first and second. The engine is not ticked, so layout and mesh work stay out
        // of the measurement.
        input.Apply(1);
        events.Process();
        input.Apply(2);
        events.Process();
        input.Apply(3);
    }
    // Clicks starts at zero, so a tap that misses, or one that clicks twice, turns the run into an
    // error instead of a misleading time.
    if (screen.Clicks != static_cast<int>(state.iterations()))
        state.SkipWithError("the tap did not click once per iteration");
}
BENCHMARK(TapHitTestedAndDispatched)->Unit(benchmark::kMicrosecond);

void PlainPointInRectLoop(benchmark::State& state)
{
    std::vector<Rect> rects;
    // Ten columns by fifty rows; the integer division gives the row. The point (455, 1010) falls
    // in column 4 (400 to 490) and row 25 (1000 to 1030), so only rect 254 is hit.
    for (int i = 0; i < 500; ++i)
        rects.emplace_back(static_cast<float>(i % 10) * 100, static_cast<float>(i / 10) * 40, 90, 30);
    const Vector2 point(455, 1010);
    for (auto _ : state)
    {
        int hits = 0;
        for (const Rect& r : rects)
            hits += point.x >= r.x && point.x <= r.x + r.width && point.y >= r.y && point.y <= r.y + r.height ? 1 : 0;
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(PlainPointInRectLoop)->Unit(benchmark::kMicrosecond);

void MeshRebuild(benchmark::State& state)
{
    Screen screen(state.range(0) != 0);
    for (auto _ : state)
    {
        // Marking the vertices only queues the work; the meshes are rebuilt in the frame that
        // follows, so the time includes a whole tick.
        for (Image* image : screen.Images)
            image->SetVerticesDirty();
        screen.Frame();
        benchmark::DoNotOptimize(screen.Images.front()->Mesh().CurrentVertCount());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(screen.Images.size()));
}
// 0: plain images; 1: every row image with a shadow, a gradient and grayscale.
BENCHMARK(MeshRebuild)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void SpriteSheetRead(benchmark::State& state)
{
    const auto image = std::make_shared<Texture2D>(1024, 1024);
    std::string json = R"({"sprites": [)";
    // Sprites fill a grid of 32 columns, each cell 32 pixels wide. Sprite 999 lands at x = 7 * 32
    // = 224 and y = 31 * 32 = 992, so its lower edge at 1024 still fits the texture.
    for (int i = 0; i < 1000; ++i)
    {
        // Every entry but the first begins with a comma, which keeps the array valid JSON.
        json += i > 0 ? R"(, {"name": "s)" : R"({"name": "s)";
        json += std::to_string(i);
        json += R"(", "rect": [)";
        json += std::to_string(i % 32 * 32);
        json += ", ";
        json += std::to_string(i / 32 * 32);
        json += R"(, 32, 32], "border": [2, 2, 2, 2]})";
    }
    json += "]}";
    for (auto _ : state)
        benchmark::DoNotOptimize(SpriteSheet::Parse(json, image, "atlas"));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(json.size()));
}
BENCHMARK(SpriteSheetRead)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
