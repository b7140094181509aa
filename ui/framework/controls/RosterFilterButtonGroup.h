#pragma once
// A button group that shows the selected entry's images and hides the others', and draws the selected entry's texts
// with their own font material. Main thread only.

#include "engine/Material.h"
#include "ui/framework/controls/ButtonGroup.h"

#include <memory>
#include <utility>

namespace Ruvadi::UI::Framework
{

class RosterFilterButtonGroup final : public ButtonGroup
{
public:
    RosterFilterButtonGroup(std::shared_ptr<Engine::Material> defaultTextMaterial,
                            std::shared_ptr<Engine::Material> selectedTextMaterial)
        : _defaultTextMaterial(std::move(defaultTextMaterial)), _selectedTextMaterial(std::move(selectedTextMaterial))
    {
    }

protected:
    void Init() override {}
    void ShowEntry(const IButtonInGroup& entry, bool selected) override;

private:
    std::shared_ptr<Engine::Material> _defaultTextMaterial;
    std::shared_ptr<Engine::Material> _selectedTextMaterial;
};

} // namespace Ruvadi::UI::Framework
