#pragma once
// The model side of the tutorial overlay's highlight: the targets of the step on screen, the arrow and which target
// it points at, and the one-shot resets. The tutorial controller writes it; the highlight control
// (TutorialUIControl) reads it. Log group "ui.element.tutorial_pulse". Main thread only.
//
//     element->SetArrow(target.Arrow, target.Id, target.TargetType);   // deferred
//     element->SetUIInteractionElement(targets);                       // the same pass: one notification
//     element->ResetAllUIInteraction();                                // immediate

#include "protocol/world/Tutorial2.msg.h"
#include "ui/framework/elements/BaseElement.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Progression::Tutorial
{

using TargetList = std::vector<Protos::Gmt::UIElementData>;

struct TutorialElementData : UI::Framework::IElementData
{
    TutorialElementData() = default;
    explicit TutorialElementData(std::string id) : _id(std::move(id)) {}

    std::string _id;
    // Shared, not copied: the element replaces the list, never changes it.
    std::shared_ptr<const TargetList> _uiElementDataList;
    bool _resetAllElements = false;
    std::optional<std::string> _resetElementId;
    bool _showArrow = false;
    std::optional<Protos::Gmt::Arrow> _arrow;
    std::optional<std::string> _arrowTargetId;
    Protos::Gmt::TargetType _arrowTargetType = Protos::Gmt::TargetType::GUI;
};

class ITutorialElement
{
public:
    virtual ~ITutorialElement() = default;

    virtual void SetArrow(Protos::Gmt::Arrow arrow, std::string targetId, Protos::Gmt::TargetType targetType) = 0;
    virtual void ClearArrow() = 0;
    virtual void SetUIInteractionElement(TargetList elementData) = 0;
    virtual void ResetAllUIInteraction() = 0;
    virtual void ResetUIInteraction(std::string id) = 0;
};

class TutorialElement final : public UI::Framework::BaseElement<TutorialElementData>, public ITutorialElement
{
public:
    TutorialElement(UI::Framework::ElementKey key, std::string id, std::string controllerId)
        : BaseElement(key, std::move(id), std::move(controllerId))
    {
        _data = TutorialElementData(_id);
    }

    void SetArrow(Protos::Gmt::Arrow arrow, std::string targetId, Protos::Gmt::TargetType targetType) override
    {
        _data._arrow = std::move(arrow);
        _data._arrowTargetId = std::move(targetId);
        _data._arrowTargetType = targetType;
        _data._showArrow = true;
        TriggerUpdateDeferred();
    }
    void ClearArrow() override
    {
        _data._showArrow = false;
        TriggerUpdateDeferred();
    }
    void SetUIInteractionElement(TargetList elementData) override
    {
        _data._uiElementDataList = std::make_shared<const TargetList>(std::move(elementData));
        TriggerUpdateDeferred();
    }
    void ResetAllUIInteraction() override
    {
        _data._showArrow = false;
        _data._uiElementDataList.reset();
        _data._arrow.reset();
        _data._arrowTargetId.reset();
        Pulse(_data._resetAllElements, true, false);
    }
    void ResetUIInteraction(std::string id) override
    {
        Pulse(_data._resetElementId, std::optional<std::string>(std::move(id)), std::optional<std::string>());
    }
};

} // namespace Ruvadi::Progression::Tutorial
