// The list controls and their layouts.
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
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Vector2.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "ui/controls/RUVADIGridLayoutGroup.h"
#include "ui/framework/controllers/BaseController.h"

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

class BenchController final : public Framework::BaseController
{
public:
    BenchController() : BaseController(kController) {}
};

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
