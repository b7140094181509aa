/*
 * Ties the handler's Execute to the clicks of the button beside it, looked up in Awake and once
 * more in Start if that found none.
 */
#include "cinematics/audio/ui/UIButtonAudioActionHandler.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"

namespace Ruvadi::Cinematics::Audio
{

void UIButtonAudioActionHandler::Awake()
{
    Listen();
}

void UIButtonAudioActionHandler::Start()
{
    // A button found in Awake already has the listener; adding another would run the list twice
    // per click.
    if (button == nullptr)
        Listen();
}

void UIButtonAudioActionHandler::Listen()
{
    button = Owner().GetComponent<Engine::Button>();
    if (button != nullptr)
        m_clickListener = button->OnClick().AddListener([this] { Execute(); });
}

void UIButtonAudioActionHandler::OnDestroy()
{
    // The listener captures this and must not outlast it on a living button.
    if (button != nullptr && !button->IsDestroyed())
        button->OnClick().RemoveListener(m_clickListener);
    button = nullptr;
    Engine::RoutineHost::OnDestroy();
}

std::shared_ptr<Engine::Component> UIButtonAudioActionHandler::Clone() const
{
    auto copy = std::make_shared<UIButtonAudioActionHandler>();
    CopyAuthoredTo(*copy);
    return copy;
}

} // namespace Ruvadi::Cinematics::Audio
