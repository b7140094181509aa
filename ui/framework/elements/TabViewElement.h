#pragma once
// The model side of a tab view: the tab to show, and the feature code's listener of the tab the player moved to,
// which the tab view control reports through OnInteraction (no tutorial gate, no triggers). Main thread only.
//
//     auto tabs = MakeElement<TabViewElement>("tabs_store", controllerId, 0);
//     tabs->SetOnTabChanged([this](int index) { ShowTab(index); });

#include "ui/framework/api/IUIElementInteractable.h"
#include "ui/framework/elements/BaseElement.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace Ruvadi::UI::Framework
{

struct TabViewElementData : IElementData
{
    TabViewElementData() = default;
    explicit TabViewElementData(std::int32_t jumpToPageIndex) : JumpToPageIndex(jumpToPageIndex) {}

    std::int32_t JumpToPageIndex = 0; // the tab to show
};

class ITabViewElement
{
public:
    virtual ~ITabViewElement() = default;

    virtual void JumpToTab(int index) = 0;
    virtual void SetOnTabChanged(std::function<void(int)> onTabChanged) = 0;
};

class TabViewElement final : public BaseElement<TabViewElementData>,
                             public ITabViewElement,
                             public IUIElementInteractable<int>
{
public:
    static constexpr int DEFAULT_STARTING_INDEX = 0;

    TabViewElement(ElementKey key, std::string id, std::string controllerId,
                   int startingTabIndex = DEFAULT_STARTING_INDEX)
        : BaseElement(key, std::move(id), std::move(controllerId))
    {
        _data = TabViewElementData(startingTabIndex);
        TriggerUpdateDeferred();
    }

    void JumpToTab(int index) override
    {
        _data.JumpToPageIndex = index;
        TriggerUpdateDeferred();
    }
    void SetOnTabChanged(std::function<void(int)> onTabChanged) override { _onTabChanged = std::move(onTabChanged); }

    // The tab the control shows now. Stored without telling the control, which shows it already; the listener
    // hears only of a change of tab.
    void OnInteraction(int index) override
    {
        const std::int32_t previous = std::exchange(_data.JumpToPageIndex, index);
        if (index == previous)
            return;
        // A copy: the listener may set the next one while it runs.
        const std::function<void(int)> listener = _onTabChanged;
        if (listener)
            listener(index);
    }

private:
    std::function<void(int)> _onTabChanged;
};

} // namespace Ruvadi::UI::Framework
