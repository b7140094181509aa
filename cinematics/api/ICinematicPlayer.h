#pragma once
// A running cinematic. Playback starts on its own; the owner subscribes to OnPlayComplete (fired at most once per
// playback, with this player) and disposes the player when it fires. Disposing it earlier ends the playback without
// a completion. Main thread only.
//
//     const int token = player->AddOnPlayComplete([](ICinematicPlayer& done) { done.Dispose(); });
//     player->RemoveOnPlayComplete(token);

#include <functional>
#include <string>

namespace Ruvadi::Cinematics
{

class ICinematicPlayer
{
public:
    using CompleteDelegate = std::function<void(ICinematicPlayer&)>;

    virtual ~ICinematicPlayer() = default;
    // For a cutscene: the name of its object.
    [[nodiscard]] virtual std::string CutsceneId() const = 0;
    // A token for RemoveOnPlayComplete.
    virtual int AddOnPlayComplete(CompleteDelegate onComplete) = 0;
    virtual void RemoveOnPlayComplete(int token) = 0;
    // A second call does nothing.
    virtual void Dispose() = 0;
};

} // namespace Ruvadi::Cinematics
