// The list controls and their layouts.
//
// RecycleScrollPaired scrolls a vertical RECYCLE list of 10,000 rows through a window of 10 pooled rows from the
// top to the bottom and back, one frame a row with the content moved to its far end (the scroll view's value change
// recycles one row: a pooled object goes back, another comes with its label control registered again for its new
// row, and the canvas update lays the window out), in turns with as many bare element lookups by id through the UI
// manager. scroll_ms and lookup_ms are one pass of 9,990 each; event_ms is one such frame (goal: under 0.2). Before the
// timing one pass must move the window to the last row, and scrolling must make no row object (instantiated: the
// window's 10 taken at once, and the copies the pool's filler made besides, which it does not count against those), or
// the benchmark fails.
//
// GridLayoutPaired lays out 1,000 cells of 100 x 100 with a spacing of 10 in a rect 1,100 wide (10 columns, 100
// rows) through the self-sizing grid, in turns with the engine's grid layout group over the same children, each a
// whole immediate rebuild of its rect. ruvadi_ms and engine_ms are one rebuild each. Before the timing both grids
// must put every cell in the same place and the self-sizing grid must take the height of its 100 rows, or the
// benchmark fails.
//
// GridFrameUnchanged times one frame (the engine's frame with its canvas update, and the update pass) of that screen
// in which nothing changed; layout_steps counts the grids' layout steps in those frames and must stay 0.

#include "bench/AllocationCounter.h"
#include "bench/TakingTurns.h"
#include "bench/UIControlsBenchScreen.h"
#include "boot/services/IPoolingManager.h"
#include "boot/services/PoolObject.h"
#include "boot/services/PoolingManager.h"
#include "core/Singleton.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Vector2.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/controls/BasicTextUIControl.h"
#include "ui/controls/RUVADIGridLayoutGroup.h"
#include "ui/controls/ScrollingListUIControl.h"
#include "ui/framework/api/IUIElement.h"
#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/controllers/BaseSubController.h"
#include "ui/framework/controllers/UIManagerExtensions.h"
#include "ui/framework/elements/ListElement.h"
#include "ui/framework/elements/TextElement.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Ruvadi;
namespace Framework = UI::Framework;

constexpr const char* kController = "Bench_Controller";
constexpr int kCells = 1000;
constexpr float kGridWidth = 1100.0f;
constexpr Engine::Vector2 kCellSize{100, 100};
constexpr Engine::Vector2 kSpacing{10, 10};
constexpr float kGridHeight = 100 * 110.0f - 10.0f; // 100 rows of 100 and the spaces between them

constexpr const char* kList = "rows";
constexpr const char* kPrefix = "row_";
constexpr const char* kLabel = "label";
constexpr const char* kPoolType = "BenchRow";
constexpr int kRows = 10000;
constexpr int kWindow = 10;
constexpr float kRowHeight = 100.0f;
// Rows 40 apart: the window's content outgrows the viewport by more than two rows' steps, so a step towards the end
// does not at once meet the test for a step back.
constexpr float kRowSpacing = 40.0f;

class BenchController final : public Framework::BaseController
{
public:
    BenchController() : BaseController(kController) {}
};

// The copies of the rows' pool object made in a runtime.
struct RowCopies
{
    explicit RowCopies(Engine::Runtime& /*runtime*/) {}
    int Made = 0;
};

// The pooled row's label and its control: a pool copy carries only the components that copy themselves, so the row
// dresses each copy as it wakes.
class DressedRow final : public Engine::Component
{
protected:
    void Awake() override
    {
        auto& label = GetRuntime().CreateObject("label");
        (void)label.GetTransform().SetParent(&Owner().GetTransform());
        label.AddComponent<Engine::RectTransform>();
        label.AddComponent<Engine::Text>();
        label.AddComponent<UI::Controls::BasicTextUIControl>().SetId(kLabel);
        ++GetRuntime().Extension<RowCopies>().Made;
    }
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override { return std::make_shared<DressedRow>(); }
};

// A row of the recycled list: a sub-controller with its label.
class BenchRow final : public Framework::BaseSubController
{
public:
    explicit BenchRow(int row)
        : BaseSubController(std::string(kList) + "." + kPrefix + std::to_string(row)),
          Label(Framework::MakeElement<Framework::TextElement>(ElementId(kLabel), kController,
                                                               "Row " + std::to_string(row)))
    {
    }
    void Dispose() override {}
    std::shared_ptr<Framework::TextElement> Label;
};

// A vertical RECYCLE list of 10,000 rows through a window of 10 pooled rows (100 tall, 10 apart) in a viewport 1,000
// tall, registered through the scene root, with the pooling manager it takes its rows from.
class RecycleScreen : public Bench::UIControlsBenchScreen
{
public:
    RecycleScreen() : UIControlsBenchScreen(std::make_shared<BenchController>(), {})
    {
        auto rows = std::make_shared<std::vector<std::shared_ptr<Framework::ISubController>>>();
        for (int row = 0; row < kRows; ++row)
            rows->push_back(std::make_shared<BenchRow>(row));
        Rows = rows;
        Element = Framework::MakeElement<Framework::ListElement>(kList, kController);
        Element->SetListData(Rows);

        auto& listObject = Child(*Canvas, "list", {600, 1000});
        auto& viewport = Child(listObject, "viewport", {600, 1000});
        viewport.AddComponent<Engine::RectMask2D>();
        auto& content = Child(viewport, "content", {600, 0});
        auto& rect = *content.GetComponent<Engine::RectTransform>();
        (void)rect.SetPivot({0.5f, 1});
        auto& layout = content.AddComponent<Engine::VerticalLayoutGroup>();
        (void)layout.SetSpacing(kRowSpacing);
        layout.SetChildControlHeight(false);
        layout.SetChildForceExpandHeight(false);
        content.AddComponent<Engine::ContentSizeFitter>().SetVerticalFit(
            Engine::ContentSizeFitter::FitMode::PreferredSize);

        // The pool's template, under an inactive holder: its copies wake, and dress, as the pool makes them.
        auto& holder = Child(listObject, "template holder", {0, 0});
        holder.SetActive(false);
        auto& row = Child(holder, kPoolType, {600, kRowHeight});
        row.AddComponent<DressedRow>();
        auto& pooled = row.AddComponent<Boot::Services::PoolObject>();
        pooled.SetPoolTypeId(kPoolType);
        pooled.SetLifetime(0);

        // The camera the list measures its viewport with: orthographic over the screen.
        auto& cameraObject = Runtime().CreateObject(Engine::Camera::kMainCameraName);
        const auto width = static_cast<float>(Runtime().Screen().Width);
        const auto height = static_cast<float>(Runtime().Screen().Height);
        cameraObject.GetTransform().LocalPosition = {width * 0.5f, height * 0.5f, -10.0f};
        auto& camera = cameraObject.AddComponent<Engine::Camera>();
        camera.Orthographic = true;
        camera.OrthographicSize = height * 0.5f;

        List = &listObject.AddComponent<UI::Controls::ScrollingListUIControl>();
        List->SetViewport(viewport.GetComponent<Engine::RectTransform>());
        List->SetContent(&rect);
        List->SetHorizontal(false);
        List->SetMovementType(Engine::ScrollRect::MovementType::Clamped);
        List->SetInertia(false);
        List->SetMode(UI::Controls::ScrollingListUIControl::Mode::RECYCLE);
        List->SetWindowSize(kWindow);
        List->SetPoolObjectPrefab(&pooled);
        List->SetSubControllerPrefix(kPrefix);
        List->SetId(std::string(kController) + "." + kList);
        Frame();
        SceneRoot->RegisterUIControls();
        for (int frame = 0; frame <= kWindow; ++frame) // the pool's filler
            Frame();
    }

    // One scroll to the content's far end (the bottom when down) and the frame that sees it: the scroll view's late
    // step tells the value change, the list recycles one row, the canvas update lays the window out again.
    void Step(bool down)
    {
        (void)List->SetVerticalNormalizedPosition(down ? 0.0f : 1.0f);
        Frame();
    }
    // The row objects made: the window's, taken at once, and the pool filler's, one a frame up to the window.
    [[nodiscard]] int Made() { return Runtime().Extension<RowCopies>().Made; }

    std::shared_ptr<const std::vector<std::shared_ptr<Framework::ISubController>>> Rows;
    std::shared_ptr<Framework::ListElement> Element;
    UI::Controls::ScrollingListUIControl* List = nullptr;

private:
    Engine::GameObject& Child(Engine::GameObject& parent, const std::string& name, Engine::Vector2 size)
    {
        auto& object = Runtime().CreateObject(name);
        (void)object.GetTransform().SetParent(&parent.GetTransform());
        (void)object.AddComponent<Engine::RectTransform>().SetSizeDelta(size);
        return object;
    }

    Core::Singleton<Boot::Services::IPoolingManager>::Restore m_poolsSwap = InstallPools(Runtime());

    static Core::Singleton<Boot::Services::IPoolingManager>::Restore InstallPools(Engine::Runtime& runtime)
    {
        auto pools = std::make_shared<Boot::Services::PoolingManager>(runtime);
        pools->Initialize();
        return Core::Singleton<Boot::Services::IPoolingManager>::Temp(pools);
    }
};

void RecycleScrollPaired(benchmark::State& state)
{
    RecycleScreen screen;
    const int made = screen.Made();
    if (screen.List->WindowStart() != 0 ||
        screen.List->Content()->Owner().GetTransform().Children().size() != static_cast<std::size_t>(kWindow))
    {
        state.SkipWithError("the list did not show its first window of ten pooled rows");
        return;
    }
    // One pass from the top to the bottom: a value change per row recycled.
    constexpr int kEvents = kRows - kWindow;
    for (int event = 0; event < kEvents; ++event)
        screen.Step(true);
    if (screen.List->WindowStart() != kEvents)
    {
        state.SkipWithError(("a value change at the end did not recycle one row: window at " +
                             std::to_string(screen.List->WindowStart()) + " screen " +
                             std::to_string(screen.Runtime().Screen().Width))
                                .c_str());
        return;
    }
    std::vector<std::string> ids;
    for (int row = 0; row < kEvents; ++row)
        ids.push_back(std::string(kController) + "." + kList + "." + kPrefix + std::to_string(row) + "." + kLabel);
    std::int64_t found = 0;
    bool down = false; // back up first: the window is at the bottom
    std::int64_t events = 0;
    Bench::TakeTurns(
        state, "scroll_ms",
        [&]
        {
            for (int event = 0; event < kEvents; ++event)
                screen.Step(down);
            events += kEvents;
            down = !down;
        },
        "lookup_ms",
        [&]
        {
            for (const std::string& id : ids)
                found += Framework::UIManagerExtensions::GetElement<Framework::IUIElement<Framework::TextElementData>>(
                             id) != nullptr
                             ? 1
                             : 0;
            benchmark::DoNotOptimize(found);
        });
    state.counters["event_ms"] = state.counters["scroll_ms"].value / kEvents;
    state.counters["events"] = static_cast<double>(kEvents);
    state.counters["instantiated"] = screen.Made();
    state.counters["goal_event_ms"] = 0.2;
    state.SetItemsProcessed(events);
    if (screen.Made() != made || found != static_cast<std::int64_t>(state.iterations()) * kEvents)
        state.SkipWithError("scrolling made row objects, or a lookup found no element");
}
BENCHMARK(RecycleScrollPaired)->Unit(benchmark::kMillisecond);

// A grid that counts its layout steps.
template <typename Grid> class CountingGrid final : public Grid
{
public:
    void SetLayoutHorizontal() override
    {
        ++Steps;
        Grid::SetLayoutHorizontal();
    }
    void SetLayoutVertical() override
    {
        ++Steps;
        Grid::SetLayoutVertical();
    }
    std::int64_t Steps = 0;
};

// Two grids of 1,000 cells side by side on the screen's canvas: the self-sizing one and the engine's.
class GridScreen : public Bench::UIControlsBenchScreen
{
public:
    GridScreen() : UIControlsBenchScreen(std::make_shared<BenchController>(), {})
    {
        Ours = &MakeGrid<CountingGrid<UI::Controls::RUVADIGridLayoutGroup>>("ruvadi grid", OurCells);
        Theirs = &MakeGrid<CountingGrid<Engine::GridLayoutGroup>>("engine grid", TheirCells);
        Frame();
    }

    [[nodiscard]] bool SamePlaces() const
    {
        for (std::size_t n = 0; n < OurCells.size(); ++n)
        {
            const Engine::Vector2 a = OurCells[n]->AnchoredPosition();
            const Engine::Vector2 b = TheirCells[n]->AnchoredPosition();
            if (std::abs(a.x - b.x) > 0.01f || std::abs(a.y - b.y) > 0.01f)
                return false;
        }
        return true;
    }
    [[nodiscard]] std::int64_t Steps() const { return Ours->Steps + Theirs->Steps; }

    CountingGrid<UI::Controls::RUVADIGridLayoutGroup>* Ours = nullptr;
    CountingGrid<Engine::GridLayoutGroup>* Theirs = nullptr;
    std::vector<Engine::RectTransform*> OurCells;
    std::vector<Engine::RectTransform*> TheirCells;

private:
    template <typename Grid> Grid& MakeGrid(const char* name, std::vector<Engine::RectTransform*>& cells)
    {
        auto& object = Runtime().CreateObject(name);
        (void)object.GetTransform().SetParent(&Canvas->GetTransform());
        auto& rect = object.AddComponent<Engine::RectTransform>();
        (void)rect.SetAnchorMin({0, 1});
        (void)rect.SetAnchorMax({0, 1});
        (void)rect.SetPivot({0, 1});
        (void)rect.SetSizeDelta({kGridWidth, 100});
        auto& grid = object.AddComponent<Grid>();
        (void)grid.SetCellSize(kCellSize);
        (void)grid.SetSpacing(kSpacing);
        for (int n = 0; n < kCells; ++n)
        {
            auto& cell = Runtime().CreateObject("cell " + std::to_string(n));
            (void)cell.GetTransform().SetParent(&object.GetTransform());
            cells.push_back(&cell.AddComponent<Engine::RectTransform>());
            cell.AddComponent<Engine::Image>();
        }
        return grid;
    }
};

void GridLayoutPaired(benchmark::State& state)
{
    GridScreen screen;
    auto& ours = *screen.Ours->Owner().GetComponent<Engine::RectTransform>();
    auto& theirs = *screen.Theirs->Owner().GetComponent<Engine::RectTransform>();
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(ours);
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(theirs);
    if (!screen.SamePlaces() || std::abs(ours.GetRect().height - kGridHeight) > 0.01f || screen.Ours->Rows() != 100)
    {
        state.SkipWithError("the two grids do not agree on the cells, or the self-sizing grid is not 100 rows high");
        return;
    }
    std::int64_t allocations = 0;
    Bench::TakeTurns(
        state, "ruvadi_ms",
        [&]
        {
            const std::int64_t before = Bench::AllocationCount();
            Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(ours);
            allocations += Bench::AllocationCount() - before;
        },
        "engine_ms", [&] { Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(theirs); });
    state.counters["allocs/layout"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * 2 * kCells);
    if (!screen.SamePlaces())
        state.SkipWithError("the last layouts did not agree");
}
BENCHMARK(GridLayoutPaired)->Unit(benchmark::kMillisecond);

void GridFrameUnchanged(benchmark::State& state)
{
    GridScreen screen;
    screen.Frame();
    const std::int64_t before = screen.Steps();
    for (auto _ : state)
        screen.Frame();
    const std::int64_t steps = screen.Steps() - before;
    state.counters["layout_steps"] = static_cast<double>(steps);
    if (steps != 0)
        state.SkipWithError("a frame with nothing changed laid the grids out again");
}
BENCHMARK(GridFrameUnchanged)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
