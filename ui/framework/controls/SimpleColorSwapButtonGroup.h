#pragma once
// A button group that tints the selected entry's images and texts in one colour and the others in another. Main
// thread only.

#include "engine/Color.h"
#include "ui/framework/controls/ButtonGroup.h"

namespace Ruvadi::UI::Framework
{

class SimpleColorSwapButtonGroup final : public ButtonGroup
{
public:
    SimpleColorSwapButtonGroup(Engine::Color selectedColor, Engine::Color unselectedColor)
        : _selectedColor(selectedColor), _unselectedColor(unselectedColor)
    {
    }

protected:
    void Init() override {}
    void ShowEntry(const IButtonInGroup& entry, bool selected) override;

private:
    Engine::Color _selectedColor;
    Engine::Color _unselectedColor;
};

} // namespace Ruvadi::UI::Framework
