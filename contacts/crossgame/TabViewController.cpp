/*
 * Feeds a recycling list with one cell per tab blueprint and keeps a progress indicator in step
 * with it. Initialize makes this object the list's delegate, and the list then gets the cell
 * count, width and views from the three Get methods. The current tab is not stored here:
 * CurrentDataIndex reads it from the indicator, which is moved both by the list's snap event and
 * by JumpBy. OnDestroy takes back the listener and the delegate.
 */
#include "contacts/crossgame/TabViewController.h"

#include "contacts/crossgame/CrossGameSocialLog.h"
#include "contacts/crossgame/SelectedTabIndicator.h"
#include "core/Format.h"
#include "engine/GameObject.h"
#include "engine/ui/RecyclingListCellView.h"
#include "engine/ui/RecyclingListView.h"

#include <cmath>

namespace Corvane::Platform::CrossGameSocial::Internal
{

namespace
{
// Refuses NaN, infinities, zero and negative widths. Both callers check before they change
// anything, so a refused width leaves the earlier tabs and width in place.
bool UsableWidth(float width)
{
    if (std::isfinite(width) && width > 0.0f)
        return true;
    Debugging::Log::ErrorToChannel(kCrossGameSocialLogChannel, "A tab width of {0} is refused", width);
    return false;
}
} // namespace

void TabViewController::SetScroller(Ruvadi::Engine::RecyclingListView* scroller)
{
    m_scroller = Ruvadi::Engine::MakeWeakRef(scroller);
}

void TabViewController::SetSelectedTabIndicator(SelectedTabIndicator* indicator)
{
    m_selectedTabIndicator = Ruvadi::Engine::MakeWeakRef(indicator);
}

void TabViewController::Initialize(std::vector<TabBlueprint> tabBlueprints, int startingTabIndex, float tabWidth)
{
    if (!UsableWidth(tabWidth))
        return;
    // The blueprints and the width are stored before the list is given its delegate and reloaded,
    // because the delegate methods read them.
    m_tabBlueprints = std::move(tabBlueprints);
    m_cellViewWidth = tabWidth;
    if (auto* indicator = m_selectedTabIndicator.Get())
        indicator->Initialize(static_cast<int>(m_tabBlueprints.size()), startingTabIndex);
    auto* scroller = m_scroller.Get();
    if (scroller == nullptr)
    {
        Debugging::Log::ErrorToChannel(kCrossGameSocialLogChannel, "The tab view has no scroller: no tab is shown");
        return;
    }
    scroller->SetDelegate(this);
    scroller->ReloadData(0.0f);
    // The listener is removed from the list it was added to, which may differ from m_scroller
    // after SetScroller. Without this, a second Initialize would leave two listeners for snaps.
    if (auto* previous = m_subscribedTo.Get())
        previous->OnSnapped().RemoveListener(m_snapListener);
    m_subscribedTo = m_scroller;
    // The indicator is looked up at each snap, so one set later is followed without subscribing
    // again. The data index is used because it is the position in the blueprints.
    m_snapListener = scroller->OnSnapped().AddListener(
        [self = Ruvadi::Engine::MakeWeakRef(this)](int /*cellIndex*/, int dataIndex)
        {
            auto* tabs = self.Get();
            auto* indicator = tabs != nullptr ? tabs->m_selectedTabIndicator.Get() : nullptr;
            if (indicator != nullptr)
                indicator->SetIndex(dataIndex);
        });
}

void TabViewController::OnScreenResize(float newWidth)
{
    if (!UsableWidth(newWidth))
        return;
    m_cellViewWidth = newWidth;
    if (auto* scroller = m_scroller.Get())
        scroller->ReloadData();
}

int TabViewController::CurrentDataIndex() const
{
    const auto* indicator = m_selectedTabIndicator.Get();
    return indicator != nullptr ? indicator->CurrentIndex() : 0;
}

void TabViewController::JumpBy(int step)
{
    auto* scroller = m_scroller.Get();
    if (scroller == nullptr)
        return;
    const int target = CurrentDataIndex() + step;
    // There is no wrap-around: with 3 tabs, Next at 2 gives 3 and Back at 0 gives -1, and both are
    // ignored.
    if (target < 0 || target >= static_cast<int>(m_tabBlueprints.size()))
        return;
    scroller->JumpToDataIndex(target);
    // Moves the marks at once instead of waiting for a snap. A later snap to the same index does
    // no harm, since SetIndex turns that mark off and on again.
    if (auto* indicator = m_selectedTabIndicator.Get())
        indicator->SetIndex(target);
}

void TabViewController::Next()
{
    JumpBy(1);
}

void TabViewController::Back()
{
    JumpBy(-1);
}

int TabViewController::GetNumberOfCells(Ruvadi::Engine::RecyclingListView& /*list*/)
{
    return static_cast<int>(m_tabBlueprints.size());
}

float TabViewController::GetCellViewSize(Ruvadi::Engine::RecyclingListView& /*list*/, int /*dataIndex*/)
{
    return m_cellViewWidth;
}

Ruvadi::Engine::RecyclingListCellView* TabViewController::GetCellView(Ruvadi::Engine::RecyclingListView& list,
                                                                      int dataIndex, int /*cellIndex*/)
{
    if (dataIndex < 0 || dataIndex >= static_cast<int>(m_tabBlueprints.size()))
        return nullptr;
    const TabBlueprint& blueprint = m_tabBlueprints[static_cast<std::size_t>(dataIndex)];
    if (blueprint.CellTemplate == nullptr)
        return nullptr;
    Ruvadi::Engine::RecyclingListCellView* cell = list.GetCellView(*blueprint.CellTemplate);
    if (cell == nullptr)
        return nullptr;
    // The list may hand back a cell used before, so the name and the initializer are applied on
    // every request. An initializer has to set whatever could be left from an earlier use.
    cell->Owner().SetName(Ruvadi::Core::Format("Cell {0}", dataIndex));
    if (blueprint.TabInitializer)
        blueprint.TabInitializer(*cell);
    return cell;
}

void TabViewController::OnDestroy()
{
    if (auto* scroller = m_subscribedTo.Get())
    {
        scroller->OnSnapped().RemoveListener(m_snapListener);
        // The delegate is cleared only if it is still this object, so another owner's registration
        // survives; left in place, it would point to a destroyed object.
        if (scroller->Delegate() == this)
            scroller->SetDelegate(nullptr);
    }
}

} // namespace Corvane::Platform::CrossGameSocial::Internal
