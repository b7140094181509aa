/*
 * Forwards clicks on a button to a static event channel and switches that button's object on and
 * off. Attach finds the button and stores it; Start relies on that reference to add the listener,
 * and OnDestroy removes it. Visibility lives in the button's object, not in a field here.
 */
#include "cinematics/ui/SkipCinematicUI.h"

#include "cinematics/api/CinematicEvents.h"
#include "core/LogGroup.h"
#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutPaths.h"

#include <string>

namespace Ruvadi::Cinematics::UI
{

SkipCinematicUI* SkipCinematicUI::Attach(Engine::GameObject& root)
{
    std::string error;
    // The lookup comes before AddComponent, so a failure leaves nothing to undo.
    auto* button = Engine::LayoutPaths::Find<Engine::Button>(root, "Button", &error);
    if (button == nullptr)
    {
        static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.dialogue", Core::LogLevel::Error);
        s_log.Error("skip button {0}: {1}", root.Name(), error);
        return nullptr;
    }
    auto& skip = root.AddComponent<SkipCinematicUI>();
    skip._skipButton = Engine::MakeWeakRef(button);
    return &skip;
}

void SkipCinematicUI::Start()
{
    Engine::Button* button = _skipButton.Get();
    // A nonzero id means the listener is already there; a second one would send the event twice
    // for one click.
    if (button == nullptr || m_clickListener != 0)
        return;
    // The lambda captures nothing, so it needs no check that the component still exists.
    m_clickListener = button->OnClick().AddListener([] { Core::StaticCh<EvtSkipCinematicPressed>::Send({}); });
}

void SkipCinematicUI::OnDestroy()
{
    if (Engine::Button* button = _skipButton.Get(); button != nullptr && m_clickListener != 0)
        button->OnClick().RemoveListener(m_clickListener);
    m_clickListener = 0;
}

void SkipCinematicUI::SetVisibility(bool visible)
{
    if (Engine::Button* button = _skipButton.Get())
        button->Owner().SetActive(visible);
}

bool SkipCinematicUI::IsVisible() const
{
    const Engine::Button* button = _skipButton.Get();
    return button != nullptr && button->Owner().ActiveInHierarchy();
}

} // namespace Ruvadi::Cinematics::UI
