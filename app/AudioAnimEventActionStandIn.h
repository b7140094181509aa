#pragma once
// The audio animation-event actions' player until the sound engine exists: nothing is heard; every play is kept, in
// order, with the action's id, the name of the object it was played at and its attach flags, for tests and the
// road. Installed by a boot method under Animation::IAudioAnimEventActionPlayer. Main thread only.

#include "animation/api/IAudioAnimEventActionPlayer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Ruvadi::App
{

class AudioAnimEventActionStandIn final : public Animation::IAudioAnimEventActionPlayer
{
public:
    struct Played
    {
        std::string ActionId;
        std::string SourceName; // the object of the source transform
        std::int32_t AttachFlags = 0;
        bool HadContext = false;
        bool HadEvent = false;
        friend bool operator==(const Played&, const Played&) = default;
    };

    // The boot method: installs the stand-in.
    static void Create();

    void Play(const Animation::AudioAnimEventAction& action, Engine::Transform& source,
              const Animation::AnimEventContext* context, const Animation::AnimationEvent* animationEvent,
              std::int32_t attachFlags) override;

    [[nodiscard]] const std::vector<Played>& Plays() const { return m_plays; }

private:
    std::vector<Played> m_plays;
};

} // namespace Ruvadi::App
