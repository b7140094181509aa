#pragma once
// A button group's entry placed as a component below the group; the group collects the enabled ones when its element
// asks it to (ButtonGroup::RefreshMonoButtonChildren). It copies itself into a copy of its object (a pooled row), its
// buttons, images and texts in the copied tree becoming the copy's. Main thread only.

#include "engine/CloneMap.h"
#include "engine/Component.h"
#include "ui/framework/controls/IButtonInGroup.h"

#include <memory>
#include <utility>

namespace Ruvadi::UI::Framework
{

class ButtonInGroupMono final : public Engine::Component, public ButtonInGroupLists
{
public:
    ButtonInGroupMono() = default;
    explicit ButtonInGroupMono(ButtonInGroupParts parts) : ButtonInGroupLists(std::move(parts)) {}

    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override
    {
        return std::make_shared<ButtonInGroupMono>(ButtonInGroupParts{Buttons(), Images(), Texts(), ButtonBgImages()});
    }

protected:
    void OnCloned(const Engine::CloneMap& copies) override
    {
        ButtonInGroupParts& parts = Parts();
        const auto remap = [&copies](auto& list)
        {
            for (auto& entry : list)
                entry = copies.Remap(entry);
        };
        remap(parts.Buttons);
        remap(parts.Images);
        remap(parts.Texts);
        remap(parts.ButtonBgImages);
    }
};

} // namespace Ruvadi::UI::Framework
