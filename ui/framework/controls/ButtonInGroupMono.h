#pragma once
// A button group's entry placed as a component below the group; the group collects the enabled ones when its element
// asks it to (ButtonGroup::RefreshMonoButtonChildren). Main thread only.

#include "engine/Component.h"
#include "ui/framework/controls/IButtonInGroup.h"

#include <utility>

namespace Ruvadi::UI::Framework
{

class ButtonInGroupMono final : public Engine::Component, public ButtonInGroupLists
{
public:
    ButtonInGroupMono() = default;
    explicit ButtonInGroupMono(ButtonInGroupParts parts) : ButtonInGroupLists(std::move(parts)) {}
};

} // namespace Ruvadi::UI::Framework
