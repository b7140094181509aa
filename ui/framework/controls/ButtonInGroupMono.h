#pragma once
// A button group's entry placed as a component below the group; the group collects the enabled ones when its element
// asks it to (ButtonGroup::RefreshMonoButtonChildren). Main thread only.

#include "engine/Component.h"
#include "ui/framework/controls/IButtonInGroup.h"

#include <utility>

namespace Ruvadi::UI::Framework
{

class ButtonInGroupMono final : public Engine::Component, public IButtonInGroup
{
public:
    ButtonInGroupMono() = default;
    explicit ButtonInGroupMono(ButtonInGroupParts parts) : m_parts(std::move(parts)) {}

    [[nodiscard]] const ButtonList& Buttons() const override { return m_parts.Buttons; }
    [[nodiscard]] const ImageList& Images() const override { return m_parts.Images; }
    [[nodiscard]] const TextList& Texts() const override { return m_parts.Texts; }
    [[nodiscard]] const ImageList& ButtonBgImages() const override { return m_parts.ButtonBgImages; }

private:
    ButtonInGroupParts m_parts;
};

} // namespace Ruvadi::UI::Framework
