#pragma once
// The model side of a scene-object control: a one-shot request to enable or disable the children of the control's
// object. Made by MakeElement; main thread only.

#include "ui/framework/api/IElementData.h"
#include "ui/framework/elements/BaseElement.h"

#include <string>
#include <utility>

namespace Ruvadi::UI::Framework
{

struct GameObjectElementData : IElementData
{
    // (pending, enabled): pending only during the notification of the request; enabled keeps the last request.
    std::pair<bool, bool> SetChildrenEnabled{false, false};
};

class IGameObjectElement
{
public:
    virtual ~IGameObjectElement() = default;

    virtual void SetChildrenEnabled(bool enabled) = 0;
};

class GameObjectElement final : public BaseElement<GameObjectElementData>, public IGameObjectElement
{
public:
    GameObjectElement(ElementKey key, std::string id, std::string controllerId)
        : BaseElement(key, std::move(id), std::move(controllerId))
    {
        TriggerUpdateDeferred();
    }

    void SetChildrenEnabled(bool enabled) override
    {
        Pulse(_data.SetChildrenEnabled, std::pair{true, enabled}, std::pair{false, enabled});
    }
};

} // namespace Ruvadi::UI::Framework
