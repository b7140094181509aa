#pragma once
// The audio handler a screen's sequences play their authored sound lists through: Execute replaces the handler's
// current list with a copy of the one given and runs it at once on the installed audio manager (the recording
// stand-in until the sound engine is in), with the handler as the Self target. Without an installed manager the
// list is kept and nothing plays. Main thread only.
//
//     auto& player = object.AddComponent<PlayerAudioActionHandler>();
//     player.Execute(onShowStarAudio[i]);

#include "cinematics/api/AudioActionList.h"
#include "cinematics/api/IAudioManager.h"
#include "core/Singleton.h"
#include "engine/Component.h"
#include "engine/GameObject.h"

#include <string>

namespace Ruvadi::Cinematics
{

class PlayerAudioActionHandler final : public Engine::Component, public IAudioActionHandler
{
public:
    void Execute(const AudioActionList& list)
    {
        m_current = list;
        if (auto* manager = Core::Singleton<IAudioManager>::Get())
            manager->ExecuteActions(m_current, this);
    }

    [[nodiscard]] std::string HandlerName() const override { return IsDestroyed() ? std::string() : Owner().Name(); }
    [[nodiscard]] const AudioActionList& Current() const { return m_current; }

private:
    AudioActionList m_current;
};

} // namespace Ruvadi::Cinematics
