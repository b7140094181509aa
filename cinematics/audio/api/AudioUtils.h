#pragma once
// The small vocabulary between the audio manager and the sound engine: what an operation came to (a result and a
// message for the logs), the actions an event takes, the fade curves (the sound engine's own, handed to it
// unchanged) and the callback shapes of event posts and bank loads. Plain values; any thread.

#include "engine/sound/TransitionCurve.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Ruvadi::Engine
{
class GameObject;
}

namespace Ruvadi::Cinematics::Audio
{

enum class ActionResult
{
    Success = 0,
    Fail = 1,
    Cancelled = 2,
    Unknown = 3,
    Other = 4,
};

struct ActionResultInfo
{
    ActionResult result = ActionResult::Unknown;
    std::string resultMsg;
};

enum class AudioEventActionType : std::int32_t
{
    Stop = 0,
    Pause = 1,
    Resume = 2,
    Break = 3,
    Release_Envelope = 4,
};

// The fade curves are the sound engine's own: the audio layer hands them to it unchanged.
using TransitionCurve = Engine::TransitionCurve;

// Flags of what a post or a load would call back for.
enum class CallbackFlag : std::uint32_t
{
    None = 0,
    EndOfAudioEvent = 1,
    MarkerInAudioEvent = 2,
    AudioEventDurationDetermined = 4,
    BankLoaded = 8,
    BankUnloaded = 16,
};

struct AudioEventCallbackInfo
{
    ActionResultInfo resultInfo;
    Engine::GameObject* actionTarget = nullptr;
    std::uint32_t callbackFlags = 0;
    std::uint32_t spawnedAudioEventID = 0;
    std::uint32_t requestedAudioEventID = 0;
};

struct BankEventCallbackInfo
{
    ActionResultInfo resultInfo;
    std::uint32_t bankID = 0;
    std::uint32_t callbackFlags = 0;
};

// Declared for event and bank callbacks; the manager takes them and calls neither.
using AudioEventCallback = std::function<void(const AudioEventCallbackInfo&)>;
using AudioBankCallback = std::function<void(const BankEventCallbackInfo&)>;

// The names the log lines give the values.
[[nodiscard]] constexpr const char* ToString(ActionResult result)
{
    switch (result)
    {
    case ActionResult::Success:
        return "Success";
    case ActionResult::Fail:
        return "Fail";
    case ActionResult::Cancelled:
        return "Cancelled";
    case ActionResult::Unknown:
        return "Unknown";
    case ActionResult::Other:
        return "Other";
    }
    return "Unknown";
}

[[nodiscard]] constexpr const char* ToString(AudioEventActionType type)
{
    switch (type)
    {
    case AudioEventActionType::Stop:
        return "Stop";
    case AudioEventActionType::Pause:
        return "Pause";
    case AudioEventActionType::Resume:
        return "Resume";
    case AudioEventActionType::Break:
        return "Break";
    case AudioEventActionType::Release_Envelope:
        return "Release_Envelope";
    }
    return "Unknown";
}

} // namespace Ruvadi::Cinematics::Audio
