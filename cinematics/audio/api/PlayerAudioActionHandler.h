#pragma once
// The audio handler features play their own lists through (a screen's sequences, the scene receiver): Execute
// replaces the held list with a copy of the one given and runs it on the installed audio manager. Without a manager
// the list is kept and nothing plays. Main thread only.
//
//     auto& player = object.AddComponent<PlayerAudioActionHandler>();
//     player.Execute(onShowStarAudio[i]);

#include "cinematics/audio/api/BasicAudioActionHandler.h"

#include <memory>

namespace Ruvadi::Cinematics::Audio
{

class PlayerAudioActionHandler : public BasicAudioActionHandler
{
public:
    // A run already under way keeps the list it was given.
    void Execute(const AudioActionList& list)
    {
        _audioActions = list;
        ExecuteActions();
    }
    using BasicAudioActionHandler::Execute;
    [[nodiscard]] const AudioActionList& Current() const { return _audioActions; }

protected:
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override
    {
        auto copy = std::make_shared<PlayerAudioActionHandler>();
        CopyAuthoredTo(*copy);
        return copy;
    }
};

} // namespace Ruvadi::Cinematics::Audio
