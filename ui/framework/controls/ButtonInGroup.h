#pragma once
// A button group's entry listed in the group's template: a plain value holding its four lists. Main thread only.

#include "ui/framework/controls/IButtonInGroup.h"

#include <utility>

namespace Ruvadi::UI::Framework
{

class ButtonInGroup final : public IButtonInGroup
{
public:
    explicit ButtonInGroup(ButtonInGroupParts parts) : m_parts(std::move(parts)) {}

    [[nodiscard]] const ButtonList& Buttons() const override { return m_parts.Buttons; }
    [[nodiscard]] const ImageList& Images() const override { return m_parts.Images; }
    [[nodiscard]] const TextList& Texts() const override { return m_parts.Texts; }
    [[nodiscard]] const ImageList& ButtonBgImages() const override { return m_parts.ButtonBgImages; }

private:
    ButtonInGroupParts m_parts;
};

} // namespace Ruvadi::UI::Framework
