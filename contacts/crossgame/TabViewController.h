#pragma once
// A row of tabs over a horizontal recycling list that snaps to its cells: one cell per tab blueprint (made from the
// blueprint's cell template and filled by its initializer), each as wide as the view says, and the selected-tab
// indicator following the cell the list settles on. The controller is the list's delegate. Main thread only.
//
//     tabs.SetScroller(&list);
//     tabs.SetSelectedTabIndicator(&indicator);
//     tabs.Initialize({{.CellTemplate = first, .TabInitializer = fillFirst}, {.CellTemplate = second,
//                      .TabInitializer = fillSecond}}, 0, viewWidth);

#include "engine/Component.h"
#include "engine/WeakRef.h"
#include "engine/ui/IRecyclingListDelegate.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Ruvadi::Engine
{
class ObjectTemplate;
class RecyclingListCellView;
class RecyclingListView;
} // namespace Ruvadi::Engine

namespace Corvane::Platform::CrossGameSocial::Internal
{

class SelectedTabIndicator;

// One tab: the cell template (its root carries a RecyclingListCellView) and what fills a made cell.
struct TabBlueprint
{
    std::shared_ptr<const Ruvadi::Engine::ObjectTemplate> CellTemplate;
    std::function<void(Ruvadi::Engine::RecyclingListCellView&)> TabInitializer;
};

class TabViewController final : public Ruvadi::Engine::Component, public Ruvadi::Engine::IRecyclingListDelegate
{
public:
    // Set on the template.
    void SetScroller(Ruvadi::Engine::RecyclingListView* scroller);
    void SetSelectedTabIndicator(SelectedTabIndicator* indicator);

    // Keeps the blueprints and the width, initialises the indicator with the blueprint count and the starting
    // index, becomes the list's delegate, reloads it at the start and follows its snaps. A width that is not a
    // positive number is refused with an error (nothing is shown).
    void Initialize(std::vector<TabBlueprint> tabBlueprints, int startingTabIndex, float tabWidth);
    // A new cell width; the list reloads keeping its normalized position. A width that is not a positive number is
    // refused with an error.
    void OnScreenResize(float newWidth);
    // The list's next and back cell (nothing past either end).
    void Next();
    void Back();
    [[nodiscard]] float CellViewWidth() const { return m_cellViewWidth; }

    int GetNumberOfCells(Ruvadi::Engine::RecyclingListView& list) override;
    float GetCellViewSize(Ruvadi::Engine::RecyclingListView& list, int dataIndex) override;
    Ruvadi::Engine::RecyclingListCellView* GetCellView(Ruvadi::Engine::RecyclingListView& list, int dataIndex,
                                                       int cellIndex) override;

protected:
    void OnDestroy() override;

private:
    [[nodiscard]] int CurrentDataIndex() const;
    void JumpBy(int step);

    Ruvadi::Engine::WeakRef<Ruvadi::Engine::RecyclingListView> m_scroller;
    Ruvadi::Engine::WeakRef<SelectedTabIndicator> m_selectedTabIndicator;
    float m_cellViewWidth = 0.0f;
    std::vector<TabBlueprint> m_tabBlueprints;
    std::uint64_t m_snapListener = 0;
    Ruvadi::Engine::WeakRef<Ruvadi::Engine::RecyclingListView> m_subscribedTo;
};

} // namespace Corvane::Platform::CrossGameSocial::Internal
