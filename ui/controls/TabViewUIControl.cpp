/*
 * Keeps a tab view and its UI element in step, holding the view weakly and the last record in
 * _data. A new element attaches the listener and then jumps to the record's page; later records
 * are compared with _data, and page changes travel back through OnTabSelected. SetTabView belongs
 * before the element is bound, because only OnNewElement attaches the listener.
 */
#include "ui/controls/TabViewUIControl.h"

#include "core/LogGroup.h"
#include "engine/GameObject.h"
#include "ui/controls/TabView.h"
#include "ui/framework/api/IUIElementInteractable.h"

namespace Ruvadi::UI::Controls
{

const Core::LogGroup& TabViewUIControl::Log() const
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(kLogGroup, Core::LogLevel::Error);
    return s_log;
}

void TabViewUIControl::SetTabView(TabView* tabView)
{
    _tabView = Engine::MakeWeakRef(tabView);
}

void TabViewUIControl::Init()
{
    if (!_tabView.IsAlive())
        Log().Error("TabView not assigned for script TabViewUIControl; Name: {0}", Owner().Name());
}

void TabViewUIControl::OnNewElement()
{
    TabView* tabView = _tabView.Get();
    if (Element() == nullptr || tabView == nullptr)
        return;
    // A new binding replaces the listener of the one before, so each page change is reported once.
    StopListening();
    m_listenedView = Engine::MakeWeakRef(tabView);
    m_listener = tabView->OnTabSelected().AddListener([this](int index) { OnTabSelected(index); });
    _data = Element()->GetData();
    // The listener is already in place, so a page change raised by this call reaches the element
    // too.
    tabView->SetSelectedTabIndex(_data.JumpToPageIndex);
}

void TabViewUIControl::OnElementData()
{
    TabView* tabView = _tabView.Get();
    if (Element() == nullptr || tabView == nullptr)
        return;
    const Framework::TabViewElementData data = Element()->GetData();
    // After a jump to 2, another record with 2 leaves the user on whatever page they have opened
    // since; one with 3 moves the view.
    if (data.JumpToPageIndex != _data.JumpToPageIndex)
        tabView->SetSelectedTabIndex(data.JumpToPageIndex);
    _data = data;
}

void TabViewUIControl::OnTabSelected(int index)
{
    // The cast gives null for a missing element as well as for one that takes no int interaction,
    // and the report is then dropped.
    if (auto* element = dynamic_cast<Framework::IUIElementInteractable<int>*>(Element()))
        element->OnInteraction(index);
}

void TabViewUIControl::OnCleanup()
{
    StopListening();
    _tabView.Reset();
}

void TabViewUIControl::StopListening()
{
    // Uses the view that was listened to, not _tabView, which SetTabView may have replaced since.
    if (TabView* listened = m_listenedView.Get())
        listened->OnTabSelected().RemoveListener(m_listener);
    m_listenedView.Reset();
    m_listener = 0;
}

TabView* TabViewUIControl::GetTabView() const
{
    return _tabView.Get();
}

} // namespace Ruvadi::UI::Controls
