#pragma once
// The audio system over the sound engine, under IAudioManager for the whole run: it makes the persistent sound
// engine object from the built-in template SoundEngineInitializer, waits for the engine, its init bank and the
// template's banks, then applies the volumes, adds the global receiver and its listener and runs the lists queued
// so far; from then on lists run at once, node by node, each through the processor of its kind, pausing at waits
// that do not complete at once (bank loads). Start-up that is not done after StartupLimitSeconds of unscaled time
// logs an Error naming what is missing and reports done, so the boot goes on without sound; the manager keeps
// looking once a second and comes up (draining the queue) when the engine does. The queue before start-up holds
// at most kMaxQueuedLists lists, the oldest dropped with a warning. Main thread only.
//
//     SoundEngineAudioManager::Create();                       // the boot method
//     Singleton<IAudioManager>::Require().ExecuteActions(list, &handler);

#include "cinematics/audio/SoundbankLoader.h"
#include "cinematics/audio/api/IAudioManager.h"
#include "core/ISystem.h"
#include "engine/PlayerPrefs.h"
#include "engine/RoutineHost.h"
#include "engine/WeakRef.h"

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class GameObject;
class Runtime;
class SoundEngine;
class SoundInitializer;
class SoundListener;
} // namespace Ruvadi::Engine

namespace Ruvadi::Cinematics::Audio
{

class AudioReceiver;
class SoundEngineHelperComponent;

class SoundEngineAudioManager final : public Core::ISystem, public IAudioManager
{
public:
    static constexpr const char* SoundEngineManagerName = "SoundEngineAudioManager";
    static constexpr const char* kSoundEngineInitializerName = "SoundEngineInitializer";
    static constexpr std::size_t kMaxQueuedLists = 256;
    static constexpr double kDefaultStartupLimitSeconds = 10.0;
    static constexpr double kLatePollSeconds = 1.0;

    // What one action of a list does: a task done when the action is.
    using ActionProcessor =
        std::function<Engine::AsyncOperation(SoundEngineAudioManager&, const AudioActionContext&, Engine::GameObject*)>;

    struct Options
    {
        // Unscaled seconds start-up waits for the sound engine before it reports done without it.
        double StartupLimitSeconds = kDefaultStartupLimitSeconds;
        // Register with the system manager in the locator (the boot's manager; tests drive the steps themselves).
        bool RegisterAsSystem = true;
    };

    // The boot method: constructs the manager and installs it under IAudioManager.
    static void Create();

    SoundEngineAudioManager() : SoundEngineAudioManager(Options{}) {}
    explicit SoundEngineAudioManager(Options options);
    SoundEngineAudioManager(const SoundEngineAudioManager&) = delete;
    SoundEngineAudioManager& operator=(const SoundEngineAudioManager&) = delete;
    ~SoundEngineAudioManager() override;

    // ISystem.
    Core::RepeatCall Startup(float deltaTime) override;
    Core::RepeatCall Shutdown(float deltaTime) override;
    void AfterStartup() override {}
    void BeforeShutdown() override;

    // IAudioManager.
    [[nodiscard]] const Core::LogGroup& Logger() const override;
    [[nodiscard]] std::uint32_t InvalidAudioEventID() const override { return _invalidSoundEngineID; }
    [[nodiscard]] IAudioReceiver* GlobalReceiver() const override;
    [[nodiscard]] const std::vector<IAudioReceiver*>& AudioReceivers() const override { return _audioReceivers; }
    [[nodiscard]] IAudioReceiver* MostRecentActiveReceiver() const override;
    [[nodiscard]] ContextList GetAllAudioActionContextsByTags(const std::vector<std::string>& tags) const override;
    [[nodiscard]] FocusContexts GetAllAudioActionContextsByTags(const FocusTags& focusTags) const override;
    void RegisterReceiver(IAudioReceiver* receiver) override;
    void DeregisterReceiver(IAudioReceiver* receiver) override;
    void UpdateReceiverListeningState(IAudioReceiver* receiver) override;
    [[nodiscard]] bool IsAudioEventPlaying(std::uint32_t eventId, const Engine::GameObject* target) const override;
    void MarkEventAsBeingPlayed(std::uint32_t eventId, const Engine::GameObject* target) override;
    std::uint32_t PostAudioEvent(std::uint32_t eventId, Engine::GameObject* target, std::uint32_t callbackFlags,
                                 const AudioEventCallback& callback) override;
    bool ExecuteActionOnAudioEvent(AudioEventActionType type, std::uint32_t eventId, Engine::GameObject* target,
                                   int transitionMs, TransitionCurve curve, ActionResultInfo& info) override;
    [[nodiscard]] Engine::AsyncOperationHandle<ActionResultInfo> LoadAudioBank_Async(std::uint32_t bankId,
                                                                                     const std::any& bankRef) override;
    bool UnloadAudioBank(std::uint32_t bankId, const std::any& bankRef, ActionResultInfo& info) override;
    [[nodiscard]] Engine::AsyncOperationHandle<bool> UnloadAudioBank_Async(std::uint32_t bankId,
                                                                           const std::any& bankRef) override;
    int SetAudioState(std::uint32_t stateGroupId, std::uint32_t stateId) override;
    int SetAudioSwitch(std::uint32_t switchGroupId, std::uint32_t switchId, Engine::GameObject* target) override;
    bool UpdateGameParameter(std::uint32_t parameterId, float value, Engine::GameObject* target, int transitionMs,
                             TransitionCurve curve, ActionResultInfo& info) override;
    void ExecuteActions(const AudioActionList& list, const IAudioActionHandler* handler) override;
    [[nodiscard]] float MusicVolume() const override;
    void SetMusicVolume(float volume) override;
    [[nodiscard]] float SfxsVolume() const override;
    void SetSfxsVolume(float volume) override;
    void ApplyAudioSettings() override;

    // Whether start-up has finished (the engine is up and the queue drained).
    [[nodiscard]] bool IsInitialized() const { return _isInitialized; }
    // Lists waiting for start-up.
    [[nodiscard]] std::size_t QueuedCount() const { return _queuedAudioActions.size(); }
    [[nodiscard]] Engine::GameObject* SoundEngineObject() const;
    // A receiver that is going: forgotten whatever the state (a destroyed receiver must not stay in the list).
    void ForgetReceiver(const IAudioReceiver* receiver);

private:
    // A list that waits for start-up, with its handler watched when that is a component: one that is gone by then
    // must not be asked for targets.
    struct QueuedList
    {
        AudioActionList List;
        const IAudioActionHandler* Handler = nullptr;
        Engine::WeakRef<Engine::Component> HandlerComponent;
        bool HandlerIsComponent = false;
    };
    struct Run;

    [[nodiscard]] Engine::Runtime* TheRuntime() const;
    [[nodiscard]] Engine::SoundEngine* TheEngine() const;
    [[nodiscard]] Engine::PlayerPrefs& Prefs() const;
    [[nodiscard]] bool IsSoundEngineReady() const;
    [[nodiscard]] std::string MissingForStartup() const;
    void MakeSoundEngineObject(Engine::Runtime& runtime);
    void FinishStartup();
    void PollAfterLimit();
    void Continue(const std::shared_ptr<Run>& run);
    // Runs a list now: its own copy, the handler watched as queued.
    void StartRun(const AudioActionList& list, const IAudioActionHandler* handler,
                  Engine::WeakRef<Engine::Component> handlerComponent, bool handlerIsComponent);
    void HandleAudioReceiverActivation(AudioReceiver& receiver);
    void HandleAudioReceiverDeactivation(AudioReceiver& receiver);
    [[nodiscard]] Engine::SoundListener* GlobalListener() const;
    void SetParameter(std::string_view parameter, float value) const;

    // The seven processors.
    static Engine::AsyncOperation PostEvent(SoundEngineAudioManager& manager, const AudioActionContext& context,
                                            Engine::GameObject* target);
    static Engine::AsyncOperation LoadBank(SoundEngineAudioManager& manager, const AudioActionContext& context,
                                           Engine::GameObject* target);
    static Engine::AsyncOperation UpdateEvent(SoundEngineAudioManager& manager, const AudioActionContext& context,
                                              Engine::GameObject* target);
    static Engine::AsyncOperation UnloadBank(SoundEngineAudioManager& manager, const AudioActionContext& context,
                                             Engine::GameObject* target);
    static Engine::AsyncOperation UpdateState(SoundEngineAudioManager& manager, const AudioActionContext& context,
                                              Engine::GameObject* target);
    static Engine::AsyncOperation UpdateSwitch(SoundEngineAudioManager& manager, const AudioActionContext& context,
                                               Engine::GameObject* target);
    static Engine::AsyncOperation UpdateParameter(SoundEngineAudioManager& manager, const AudioActionContext& context,
                                                  Engine::GameObject* target);

    Options m_options;
    const std::uint32_t _invalidSoundEngineID = 0;
    std::string _soundEngineInitializerObjectName = kSoundEngineInitializerName;
    bool _isInitialized = false;
    // The persistent object and its components: owned by the object; held weakly so a destroyed one reads as gone.
    std::weak_ptr<const void> m_objectLife;
    Engine::GameObject* _soundEngineObject = nullptr;
    SoundEngineHelperComponent* _helper = nullptr;
    Engine::SoundInitializer* _soundEngineInitializer = nullptr;
    AudioReceiver* _globalAudioReceiver = nullptr;
    IAudioReceiver* _mostRecentActiveAudioReceiver = nullptr;
    Engine::SoundListener* _globalAudioListener = nullptr;
    Engine::RoutineHost* m_host = nullptr;
    std::unique_ptr<SoundbankLoader> m_loader;
    // From construction, so a receiver registered before the first start-up step is kept.
    std::vector<IAudioReceiver*> _audioReceivers;
    std::map<std::uint64_t, std::set<std::uint64_t>> _playOnceEvents;
    std::vector<QueuedList> _queuedAudioActions;
    std::map<AudioAction, ActionProcessor> _actionProcessors;
    double m_startupBeganAt = -1;
    bool m_reportedDoneWithoutEngine = false;
    Engine::PlayerPrefs m_ownPrefs; // a boot without an engine keeps the volumes here
    // Runs and waits that outlive the manager check this first.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace Ruvadi::Cinematics::Audio
