#pragma once
// The hit pause: the model's animation slows to the action's time scale for a few frames, when the player has hit
// pauses switched on in the game settings. Main thread only.

#include "animation/events/IAnimEventAction.h"

namespace Ruvadi::Animation::Events
{

class AnimationPauseAction final : public IAnimEventAction
{
public:
    // numFrames at 30 frames per second.
    explicit AnimationPauseAction(float timeScale = 0.0f, int numFrames = 5);

    // With hit pause enabled and a SimpleAnimationComponent on the source: its SetTimeScale(timeScale, numFrames).
    void OnEvent(Engine::Transform* src, IAnimEventContextList* ctx, const Engine::FiredAnimationEvent* e,
                 Avatar::Mesh::AttachPoint defaultAttach) const override;

private:
    float _timeScale;
    int _numFrames;
};

} // namespace Ruvadi::Animation::Events
