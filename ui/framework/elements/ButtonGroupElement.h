#pragma once
// The model side of a button group: the selected button's index and two requests, to collect the group's buttons
// again and select an index, or to drop every button. The collect request stays set after its notification; each
// request is numbered, so that a group serves each request once although the flag stays. Made by MakeElement; main
// thread only.

#include "ui/framework/api/IElementData.h"
#include "ui/framework/elements/BaseElement.h"

#include <cstdint>
#include <string>
#include <utility>

namespace Ruvadi::UI::Framework
{

struct ButtonGroupElementData : IElementData
{
    ButtonGroupElementData() = default;
    ButtonGroupElementData(std::int32_t activeButtonIndex, std::pair<bool, std::int32_t> refreshChildButtonList,
                           bool unregisterButtonList)
        : ActiveButtonIndex(activeButtonIndex), RefreshChildButtonList(refreshChildButtonList),
          UnregisterButtonList(unregisterButtonList)
    {
    }

    std::int32_t ActiveButtonIndex = 0;
    std::pair<bool, std::int32_t> RefreshChildButtonList{false, 0}; // (pending, the index to select then)
    bool UnregisterButtonList = false;

    // The number of the newest collect request, 0 before the first.
    [[nodiscard]] std::uint64_t RefreshRequestNumber() const { return m_refreshRequestNumber; }

private:
    friend class ButtonGroupElement;

    std::uint64_t m_refreshRequestNumber = 0;
};

class IButtonGroupElement
{
public:
    virtual ~IButtonGroupElement() = default;

    virtual void SetButton(int index) = 0;
    virtual void RefreshChildButtonList(int desiredIndex) = 0;
};

class ButtonGroupElement final : public BaseElement<ButtonGroupElementData>, public IButtonGroupElement
{
public:
    ButtonGroupElement(ElementKey key, std::string id, std::string controllerId, int activeIndex)
        : BaseElement(key, std::move(id), std::move(controllerId))
    {
        _data = ButtonGroupElementData(activeIndex, {false, 0}, false);
        TriggerUpdateDeferred();
    }

    void SetButton(int index) override
    {
        _data.ActiveButtonIndex = index;
        TriggerUpdateDeferred();
    }
    void RefreshChildButtonList(int desiredIndex) override
    {
        _data.RefreshChildButtonList = {true, desiredIndex};
        ++_data.m_refreshRequestNumber;
        TriggerUpdateDeferred();
    }
};

} // namespace Ruvadi::UI::Framework
