#pragma once
// What plays an audio animation-event action's audio list: the sound engine once it exists (the app installs a
// recording stand-in until then). AudioAnimEventAction::OnEvent reaches it through the service locator. Main
// thread only.

#include <cstdint>

namespace Ruvadi::Engine
{
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::Animation
{

class AudioAnimEventAction;
class AnimEventContext;
struct AnimationEvent;

class IAudioAnimEventActionPlayer
{
public:
    virtual ~IAudioAnimEventActionPlayer() = default;

    // Plays the action's audio list at the source transform; context and animation event may be absent (an action
    // started by a feature rather than by a clip's event).
    virtual void Play(const AudioAnimEventAction& action, Engine::Transform& source, const AnimEventContext* context,
                      const AnimationEvent* animationEvent, std::int32_t attachFlags) = 0;
};

} // namespace Ruvadi::Animation
