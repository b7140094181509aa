#pragma once
// The header button of a tab view's page: its title text and icon take the active colour while its page is the one
// under the viewport, the inactive colour otherwise. Settings are set from code. Main thread only.
//
//     auto& button = header.AddComponent<TabButton>();
//     button.SetTitleText(&title);
//     button.SetColors(kActive, kInactive);

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/WeakRef.h"
#include "ui/controls/ITabButton.h"

namespace Ruvadi::Engine
{
class Image;
class Text;
} // namespace Ruvadi::Engine

namespace Ruvadi::UI::Controls
{

class TabButton final : public Engine::Component, public ITabButton
{
public:
    void SetTitleText(Engine::Text* text);
    void SetTitleIcon(Engine::Image* icon);
    void SetColors(Engine::Color active, Engine::Color inactive)
    {
        m_activeTextColor = active;
        m_inactiveTextColor = inactive;
    }
    [[nodiscard]] bool Selected() const { return m_selected; }

    void SetSelected(bool selected) override;

private:
    Engine::WeakRef<Engine::Text> m_titleText;
    Engine::WeakRef<Engine::Image> m_titleIcon;
    Engine::Color m_activeTextColor = Engine::Color::White();
    Engine::Color m_inactiveTextColor = Engine::Color::White();
    bool m_selected = true;
};

} // namespace Ruvadi::UI::Controls
