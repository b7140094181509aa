#pragma once
// The avatar editor's tabs: the selected tab is scaled up and drawn in the selected colours (its images, texts,
// background and the background's shadow), the others in the unselected ones. Main thread only.

#include "engine/Color.h"
#include "ui/framework/controls/ButtonGroup.h"

namespace Ruvadi::UI::Framework
{

class AvatarEditorTabsButtonGroup final : public ButtonGroup
{
public:
    // The values the screen template sets.
    struct Style
    {
        float SelectedScaleFactor = 1.0f;
        float UnselectedScaleFactor = 1.0f;
        Engine::Color SelectedBgColor = Engine::Color::White();
        Engine::Color UnselectedBgColor = Engine::Color::White();
        Engine::Color SelectedImageColor = Engine::Color::White();
        Engine::Color UnselectedImageColor = Engine::Color::White();
        Engine::Color SelectedTextColor = Engine::Color::White();
        Engine::Color UnselectedTextColor = Engine::Color::White();
        Engine::Color SelectedBgShadowColor = Engine::Color::White();
        Engine::Color UnselectedBgShadowColor = Engine::Color::White();
    };

    explicit AvatarEditorTabsButtonGroup(const Style& style) : m_style(style) {}

protected:
    void Init() override {}
    void ShowEntry(const IButtonInGroup& entry, bool selected) override;

private:
    Style m_style;
};

} // namespace Ruvadi::UI::Framework
