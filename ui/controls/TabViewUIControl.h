#pragma once
// The view of a tab view element: the element's jump index selects a page of the bound tab view, and every page the
// view moves to is reported back to the element. The first index after a binding is always applied; later records
// select a page only when their index differs from the one applied last. Main thread only.
//
//     auto& control = object.AddComponent<TabViewUIControl>();
//     control.SetTabView(&tabs);
//     control.SetId("Store_Controller.tabs_store");
//     control.Register(/*registerFromList*/ false);

#include "engine/WeakRef.h"
#include "ui/framework/controls/AbstractUIControl.h"
#include "ui/framework/elements/TabViewElement.h"

#include <cstdint>

namespace Ruvadi::UI::Controls
{

class TabView;

class TabViewUIControl final : public Framework::AbstractUIControl<Framework::TabViewElementData>
{
public:
    static constexpr const char* kLogGroup = "ui.tab_view_ui_control";

    void SetTabView(TabView* tabView);
    [[nodiscard]] TabView* GetTabView() const;

    // Reports the page the view moved to to the element.
    void OnTabSelected(int index);

protected:
    [[nodiscard]] const Core::LogGroup& Log() const override;
    void Init() override;
    void OnNewElement() override;
    void OnElementData() override;
    void OnCleanup() override;

private:
    void StopListening();

    Engine::WeakRef<TabView> _tabView;
    Framework::TabViewElementData _data;
    // The view this control listens to and its listener there.
    Engine::WeakRef<TabView> m_listenedView;
    std::uint64_t m_listener = 0;
};

} // namespace Ruvadi::UI::Controls
