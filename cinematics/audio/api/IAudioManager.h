#pragma once
// The audio layer, the game's one gateway to the sound engine: runs authored audio action lists, keeps the audio
// receivers and the default listener, posts and acts on events, loads banks, sets states, switches and parameters,
// and holds the player's music and effects volumes. Installed at boot as Singleton<IAudioManager>; main thread.
//
//     Singleton<IAudioManager>::Require().ExecuteActions(list, &handler);
//     Singleton<IAudioManager>::Require().SetMusicVolume(0.4f);   // stored, and saved at once

#include "cinematics/audio/api/AudioActionList.h"
#include "cinematics/audio/api/AudioContextDefinitionList.h"
#include "cinematics/audio/api/AudioUtils.h"
#include "cinematics/audio/api/IAudioActionHandler.h"
#include "cinematics/audio/api/IAudioReceiver.h"
#include "core/TagCat.h"
#include "engine/AsyncOperationHandle.h"

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Core
{
class LogGroup;
}
namespace Ruvadi::Engine
{
class GameObject;
}

namespace Ruvadi::Cinematics::Audio
{

class IAudioManager
{
public:
    using ContextList = std::vector<std::shared_ptr<const AudioActionContext>>;
    using FocusTags = std::vector<AudioContextFocusTags>;
    // Focus by focus, in the order of each focus's first match.
    using FocusContexts = std::vector<std::pair<AudioContextFocus, ContextList>>;

    // What a volume reads before it was ever set.
    static constexpr float kDefaultVolume = 1.0f;

    virtual ~IAudioManager() = default;

    [[nodiscard]] virtual const Core::LogGroup& Logger() const = 0;
    // The playing id that means nothing was posted (0).
    [[nodiscard]] virtual std::uint32_t InvalidAudioEventID() const = 0;
    // The receiver on the sound engine's object; none before start-up has finished.
    [[nodiscard]] virtual IAudioReceiver* GlobalReceiver() const = 0;
    [[nodiscard]] virtual const std::vector<IAudioReceiver*>& AudioReceivers() const = 0;
    // The receiver that most recently started listening; none before start-up has finished.
    [[nodiscard]] virtual IAudioReceiver* MostRecentActiveReceiver() const = 0;

    // The contexts the tag map holds under any of the tags (exact, case counts), mapping by mapping.
    [[nodiscard]] virtual ContextList GetAllAudioActionContextsByTags(const std::vector<std::string>& tags) const = 0;
    [[nodiscard]] virtual FocusContexts GetAllAudioActionContextsByTags(const FocusTags& focusTags) const = 0;

    virtual void RegisterReceiver(IAudioReceiver* receiver) = 0;
    virtual void DeregisterReceiver(IAudioReceiver* receiver) = 0;
    // Called by a receiver whose listening flag changed: moves the default listener to or away from it.
    virtual void UpdateReceiverListeningState(IAudioReceiver* receiver) = 0;

    // Whether the event was marked as played (on the target; on any target without one) this run.
    [[nodiscard]] virtual bool IsAudioEventPlaying(std::uint32_t eventId, const Engine::GameObject* target) const = 0;
    virtual void MarkEventAsBeingPlayed(std::uint32_t eventId, const Engine::GameObject* target) = 0;
    // The playing id, or InvalidAudioEventID when nothing was posted (no target, or the sound engine refused).
    virtual std::uint32_t PostAudioEvent(std::uint32_t eventId, Engine::GameObject* target, std::uint32_t callbackFlags,
                                         const AudioEventCallback& callback) = 0;
    virtual bool ExecuteActionOnAudioEvent(AudioEventActionType type, std::uint32_t eventId, Engine::GameObject* target,
                                           int transitionMs, TransitionCurve curve, ActionResultInfo& info) = 0;

    // bankRef: the sound engine's bank reference, untyped; another kind of value fails the operation.
    [[nodiscard]] virtual Engine::AsyncOperationHandle<ActionResultInfo>
    LoadAudioBank_Async(std::uint32_t bankId, const std::any& bankRef) = 0;
    // Starts the unload and answers Success at once, before it has happened.
    virtual bool UnloadAudioBank(std::uint32_t bankId, const std::any& bankRef, ActionResultInfo& info) = 0;
    [[nodiscard]] virtual Engine::AsyncOperationHandle<bool> UnloadAudioBank_Async(std::uint32_t bankId,
                                                                                   const std::any& bankRef) = 0;

    // The sound engine's result codes.
    virtual int SetAudioState(std::uint32_t stateGroupId, std::uint32_t stateId) = 0;
    virtual int SetAudioSwitch(std::uint32_t switchGroupId, std::uint32_t switchId, Engine::GameObject* target) = 0;
    // target none: the global parameter.
    virtual bool UpdateGameParameter(std::uint32_t parameterId, float value, Engine::GameObject* target,
                                     int transitionMs, TransitionCurve curve, ActionResultInfo& info) = 0;

    // Returns at once: the run goes on across frames from its first wait that does not complete at once. Before
    // start-up has finished the pair is queued and run when it has. The handler must outlive the run.
    virtual void ExecuteActions(const AudioActionList& list, const IAudioActionHandler* handler) = 0;

    // Stored as given (the sliders pass fractions of their maximum); 1 when never set. Setting one saves it at once
    // and hands it to the sound engine's global parameter.
    [[nodiscard]] virtual float MusicVolume() const = 0;
    virtual void SetMusicVolume(float volume) = 0;
    [[nodiscard]] virtual float SfxsVolume() const = 0;
    virtual void SetSfxsVolume(float volume) = 0;
    // Hands both stored volumes to the sound engine (music first).
    virtual void ApplyAudioSettings() = 0;
};

} // namespace Ruvadi::Cinematics::Audio
