#pragma once
// An authored animation-event action that plays a list of audio actions at the transform that raised it: a clip's
// event, or a feature such as a map entity entering a distance band. The action names its list by Id; the player
// installed under IAudioAnimEventActionPlayer plays it (nothing plays in a build without one). Main thread only.
//
//     if (onEnter != nullptr)
//         onEnter->OnEvent(&Owner().GetTransform(), nullptr, nullptr, AudioAnimEventAction::kAttachFlagsMapEntity);

#include "animation/api/IAudioAnimEventActionPlayer.h"
#include "core/Singleton.h"

#include <cstdint>
#include <string>
#include <utility>

namespace Ruvadi::Engine
{
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::Animation
{

class AudioAnimEventAction
{
public:
    // The attach flags a map entity plays its band sounds with.
    static constexpr std::int32_t kAttachFlagsMapEntity = 2048;

    AudioAnimEventAction() = default;
    explicit AudioAnimEventAction(std::string id) : Id(std::move(id)) {}

    // Plays the action at the source transform; a missing source plays nothing.
    void OnEvent(Engine::Transform* source, const AnimEventContext* context, const AnimationEvent* animationEvent,
                 std::int32_t attachFlags) const
    {
        auto* player = Core::Singleton<IAudioAnimEventActionPlayer>::Get(); // none: a build without sound
        if (player != nullptr && source != nullptr)
            player->Play(*this, *source, context, animationEvent, attachFlags);
    }

    // The authored audio action list's name.
    std::string Id;
};

} // namespace Ruvadi::Animation
