#pragma once
// A button group's entry listed in the group's template: a plain value holding its four lists. Main thread only.

#include "ui/framework/controls/IButtonInGroup.h"

#include <utility>

namespace Ruvadi::UI::Framework
{

class ButtonInGroup final : public ButtonInGroupLists
{
public:
    explicit ButtonInGroup(ButtonInGroupParts parts) : ButtonInGroupLists(std::move(parts)) {}
};

} // namespace Ruvadi::UI::Framework
