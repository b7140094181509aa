#pragma once
// The model side of a button group: the selected button's index and two requests, to collect the group's buttons
// again and select an index, or to drop every button. The collect request stays set after its notification: the
// group acts on it at every notification while it is set. Made by MakeElement; main thread only.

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
        TriggerUpdateDeferred();
    }
};

} // namespace Ruvadi::UI::Framework
