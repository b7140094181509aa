/*
 * Runs lists of audio actions against the sound engine and looks after its scene object, its
 * listeners and the volume settings. Startup builds the object and is called again until the
 * engine and its banks are up; FinishStartup then sets _isInitialized and starts the lists that
 * ExecuteActions queued in the meantime. A list becomes a Run, and Continue looks up a processor
 * by action kind for each node, waiting for a pending operation before it takes the next.
 * Receivers report their state here, which moves the default listener between them and the global
 * one. Shutdown puts the state back so that Startup can begin anew.
 */
#include "cinematics/audio/SoundEngineAudioManager.h"

#include "cinematics/audio/AudioContextTagMap.h"
#include "cinematics/audio/AudioReceiver.h"
#include "cinematics/audio/SoundEngineAudioSettings.h"
#include "cinematics/audio/SoundEngineHelperComponent.h"
#include "cinematics/audio/api/IAudioActionHandler.h"
#include "cinematics/audio/api/SceneReceiverAudioActionHandler.h"
#include "core/Format.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/SystemHelper.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/WeakRef.h"
#include "engine/sound/SoundEngine.h"
#include "engine/sound/SoundInitializer.h"
#include "engine/sound/SoundListener.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace Ruvadi::Cinematics::Audio
{
namespace
{

// The group is made on the first call and kept in a function-local static, so it is there for
// whichever code logs first.
const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("audio", Core::LogLevel::Error);
    return s_log;
}

// Gives back an operation that is already done. Processors that finish within their call return
// this, which lets Continue go on to the next node in the same loop.
Engine::AsyncOperation Completed(std::string error = {})
{
    Engine::AsyncOperation done;
    done.Complete(nullptr, std::move(error));
    return done;
}

// Completes a handle with a value it also keeps alive: the shared pointer travels with the raw one
// as its owner.
template <typename T> void CompleteWith(const Engine::AsyncOperationHandle<T>& handle, T value)
{
    auto kept = std::make_shared<T>(std::move(value));
    // Read before the move below. Taken inside the call it could come out null, because the order
    // in which arguments are evaluated is not fixed.
    T* raw = kept.get();
    handle.Complete(raw, {}, std::move(kept));
}

std::string TargetName(const Engine::GameObject* target)
{
    return target != nullptr ? target->Name() : std::string("NULL");
}

// The context as the processor of its kind needs it; a context of another class under that kind is an authoring
// fault that fails the run.
template <typename T> const T& As(const AudioActionContext& context)
{
    // The cast is checked at run time because the processor was picked by the action kind alone,
    // and the kind does not prove the class. The exception below is caught in Continue, which logs
    // it and drops the rest of the list.
    const auto* typed = dynamic_cast<const T*>(&context);
    if (typed == nullptr)
        throw std::invalid_argument(Core::Format("{0} is not the context its kind needs", context.ToString()));
    return *typed;
}

} // namespace

// One run of a list: its own copy, the handler (watched when it is a component, so a run outliving it stops) and
// the next node.
struct SoundEngineAudioManager::Run
{
    // A copy, so the caller's list may go while an operation is pending. The node references taken
    // in Continue point into it.
    AudioActionList List;
    // Not owned. A handler that is no component cannot be watched, so it has to outlive the run.
    const IAudioActionHandler* Handler = nullptr;
    Engine::WeakRef<Engine::Component> HandlerComponent;
    // Tells a handler that was a component and is gone from one that was none to begin with; the
    // weak reference is not alive in either case.
    bool HandlerIsComponent = false;
    // Index of the node to run next. It is moved on before a node runs, so a run resumed after a
    // wait does not repeat that node.
    std::size_t Next = 0;
};

void SoundEngineAudioManager::Create()
{
    Core::Singleton<IAudioManager>::Set(std::make_shared<SoundEngineAudioManager>());
}

// Fills the table from action kind to processor. The processors take the manager as their first
// argument, which is why Continue passes *this. A kind without an entry here stops the list that
// contains it, so a new action kind needs a line in this table.
SoundEngineAudioManager::SoundEngineAudioManager(Options options) : m_options(options)
{
    _actionProcessors.emplace(AudioAction::PostEvent, &SoundEngineAudioManager::PostEvent);
    _actionProcessors.emplace(AudioAction::LoadBank, &SoundEngineAudioManager::LoadBank);
    _actionProcessors.emplace(AudioAction::UpdateEvent, &SoundEngineAudioManager::UpdateEvent);
    _actionProcessors.emplace(AudioAction::UnloadBank, &SoundEngineAudioManager::UnloadBank);
    _actionProcessors.emplace(AudioAction::UpdateState, &SoundEngineAudioManager::UpdateState);
    _actionProcessors.emplace(AudioAction::UpdateSwitch, &SoundEngineAudioManager::UpdateSwitch);
    _actionProcessors.emplace(AudioAction::UpdateGameParameter, &SoundEngineAudioManager::UpdateParameter);
    Log().Trace("SoundEngineAudioManager created");
    if (m_options.RegisterAsSystem)
    {
        Core::SystemHelper::Register(*this, SoundEngineManagerName);
        Core::SystemHelper::AddDependency(*this, "addressables_manager");
    }
}

// Clears the flag that pending callbacks watch through a weak pointer. They capture a bare this,
// so both checks count: the flag covers a callback that fires while the members are being
// destroyed, the expired pointer covers those that come later.
SoundEngineAudioManager::~SoundEngineAudioManager()
{
    *m_alive = false;
}

const Core::LogGroup& SoundEngineAudioManager::Logger() const
{
    return Log();
}

Engine::Runtime* SoundEngineAudioManager::TheRuntime() const
{
    return Core::Singleton<Engine::Runtime>::Get(); // a boot test has no engine
}

// Null when there is no runtime. Callers turn that into an invalid event id, a NotInitialized
// result or no action at all.
Engine::SoundEngine* SoundEngineAudioManager::TheEngine() const
{
    auto* runtime = TheRuntime();
    return runtime != nullptr ? &Engine::SoundEngine::Of(*runtime) : nullptr;
}

// Without a runtime, values go to the manager's own store, so the volume methods work there too.
// Once a runtime exists, reads and writes use its store instead. The cast is needed because a
// const method hands out a store that can be written.
Engine::PlayerPrefs& SoundEngineAudioManager::Prefs() const
{
    auto* runtime = TheRuntime();
    return runtime != nullptr ? runtime->Prefs() : const_cast<Engine::PlayerPrefs&>(m_ownPrefs);
}

// The pointer alone cannot tell whether the object still exists, so the life token is asked first.
// Code that reaches for the object or its components later on should come through here.
Engine::GameObject* SoundEngineAudioManager::SoundEngineObject() const
{
    return m_objectLife.expired() ? nullptr : _soundEngineObject;
}

// --- Start-up and shutdown

void SoundEngineAudioManager::MakeSoundEngineObject(Engine::Runtime& runtime)
{
    Log().Info("SoundEngineAudioManager: start-up begins");
    // The template and the object share one name. The template is expected to carry the
    // initializer and, where banks have to be awaited, the helper component.
    const auto* initializerTemplate = runtime.LoadResource<Engine::ObjectTemplate>(_soundEngineInitializerObjectName);
    Engine::GameObject* object = nullptr;
    if (initializerTemplate != nullptr)
        object = &initializerTemplate->Instantiate(runtime);
    else
    {
        Log().Error("SoundEngineAudioManager: no built-in template {0}; the sound engine has no initializer",
                    _soundEngineInitializerObjectName);
        // A bare object still gives the routine host a place to live. With no initializer on it
        // IsSoundEngineReady stays false, so Startup runs to its limit and names the initializer
        // as missing.
        object = &runtime.CreateObject(_soundEngineInitializerObjectName);
    }
    object->SetName(_soundEngineInitializerObjectName);
    _soundEngineObject = object;
    m_objectLife = object->LifeToken();
    // Either lookup may give null. A missing initializer blocks readiness, while a missing helper
    // just means there are no further banks to wait for.
    _soundEngineInitializer = object->GetComponent<Engine::SoundInitializer>();
    _helper = object->GetComponent<SoundEngineHelperComponent>();
    // The host comes before the loader, which takes a reference to it. PollAfterLimit runs its
    // routine on the same host.
    m_host = &object->AddComponent<Engine::RoutineHost>();
    m_loader = std::make_unique<SoundbankLoader>(runtime, *m_host);
    _playOnceEvents.clear();
    // The object carries the global receiver and listener and the bank routines, so it has to
    // survive a change of scene.
    runtime.DontDestroyOnLoad(*object);
    // The limit counts from here and not from the first Startup call, so calls made while there
    // was no runtime use up none of it.
    m_startupBeganAt = runtime.RealtimeSinceStartup();
}

// Ready means that the object lives, it has an initializer, the engine is initialised, the init
// bank is in and the helper, if there is one, has its banks. The object is checked before _helper
// is used, because the helper is a component of it.
bool SoundEngineAudioManager::IsSoundEngineReady() const
{
    const auto* engine = TheEngine();
    if (engine == nullptr || SoundEngineObject() == nullptr || _soundEngineInitializer == nullptr)
        return false;
    if (!engine->IsInitialized() || !engine->Banks().IsInitBankLoaded())
        return false;
    return _helper == nullptr || _helper->AreBanksLoaded();
}

// Builds the text for the time-out message by asking about the parts that IsSoundEngineReady waits
// for. With the initializer not started and a bank called Music not loaded, it gives "the
// initializer's start, the bank Music".
std::string SoundEngineAudioManager::MissingForStartup() const
{
    std::vector<std::string> missing;
    const auto* engine = TheEngine();
    if (_soundEngineInitializer == nullptr)
        missing.emplace_back(Core::Format("the initializer of {0}", _soundEngineInitializerObjectName));
    else if (!_soundEngineInitializer->HasStarted())
        missing.emplace_back("the initializer's start");
    if (engine != nullptr && !engine->Banks().IsInitBankLoaded())
    {
        const auto init = Engine::SoundBankManager::InitBank();
        missing.emplace_back(Core::Format("the init bank {0} ({1})", init.Name,
                                          Engine::SoundBankLoadStateName(engine->Banks().State(init))));
    }
    if (_helper != nullptr)
        for (const auto& bank : _helper->BanksNotLoaded())
            missing.emplace_back(Core::Format("the bank {0}", bank));
    std::string text;
    for (const auto& item : missing)
    {
        if (!text.empty())
            text += ", ";
        text += item;
    }
    // Nothing listed means that the parts named above are in place and the engine itself has not
    // reported that it is initialised.
    return text.empty() ? std::string("the sound engine") : text;
}

// One step of start-up, to be called until it returns Done. Done does not prove that there is
// sound: it is also returned when the limit has passed, so that the rest of start-up is not held
// up by the sound engine.
Core::RepeatCall SoundEngineAudioManager::Startup(float /*deltaTime*/)
{
    // Covers calls made after either ending, so a late call neither builds a second object nor
    // starts a second polling routine.
    if (_isInitialized || m_reportedDoneWithoutEngine)
        return Core::RepeatCall::Done;
    auto* runtime = TheRuntime();
    if (runtime == nullptr)
        return Core::RepeatCall::Again;
    // Both have to be missing. An object that was made without an initializer is kept and waited
    // for, not made again at each call.
    if (_soundEngineInitializer == nullptr && SoundEngineObject() == nullptr)
        MakeSoundEngineObject(*runtime);
    if (IsSoundEngineReady())
    {
        FinishStartup();
        return Core::RepeatCall::Done;
    }
    // With a limit of 10 s and an object made at 5.0, a call at 14.9 asks for another and a call
    // at 15.0 gives up waiting. Realtime is used, so game time plays no part in the wait.
    if (runtime->RealtimeSinceStartup() - m_startupBeganAt < m_options.StartupLimitSeconds)
    {
        Log().Trace("SoundEngineAudioManager: waiting for the sound engine");
        return Core::RepeatCall::Again;
    }
    Log().Error("SoundEngineAudioManager: the sound engine is not up after {0} s: missing {1}; start-up goes on "
                "without sound and the manager keeps looking once a second",
                m_options.StartupLimitSeconds, MissingForStartup());
    // Set so that further Startup calls return Done while the routine below goes on looking.
    // _isInitialized stays false, so lists are still queued and not run.
    m_reportedDoneWithoutEngine = true;
    PollAfterLimit();
    return Core::RepeatCall::Done;
}

// Takes over from Startup once the limit has passed: a routine on the sound engine object checks
// about once a second and calls FinishStartup when the engine is there. It also ends when the
// manager is gone or start-up has been finished some other way.
void SoundEngineAudioManager::PollAfterLimit()
{
    if (m_host == nullptr || SoundEngineObject() == nullptr)
        return;
    std::weak_ptr<bool> alive = m_alive;
    m_host->StartRoutine(
        [this, alive, first = true]() mutable
        {
            // The alive test has to come first, since _isInitialized is read through this, which
            // may no longer exist.
            if (alive.expired() || !*alive.lock() || _isInitialized)
                return Engine::RoutineWait::Finish();
            // The first pass just waits, because Startup looked a moment ago. It also keeps
            // FinishStartup from running inside StartRoutine, should the host run the first pass
            // at once.
            if (!first && IsSoundEngineReady())
            {
                Log().Info("SoundEngineAudioManager: the sound engine came up late");
                FinishStartup();
                return Engine::RoutineWait::Finish();
            }
            first = false;
            return Engine::RoutineWait::ForRealSeconds(kLatePollSeconds);
        });
}

// Reached from Startup or from the late poll, once the engine is ready. The order counts: volumes
// first, then the global receiver and listener, then the flag, then the waiting lists, so that the
// first event is posted with all of these in place.
void SoundEngineAudioManager::FinishStartup()
{
    Log().Info("SoundEngineAudioManager: initialised");
    ApplyAudioSettings();
    if (_soundEngineObject->GetComponent<SceneReceiverAudioActionHandler>() == nullptr)
        _soundEngineObject->AddComponent<SceneReceiverAudioActionHandler>();
    _globalAudioReceiver = &_soundEngineObject->AddComponent<AudioReceiver>();
    // Replaces whatever was held before. A scene receiver that became active before start-up may
    // have lent its own listener as the global one, and from here on the sound engine object's
    // listener has that part.
    _globalAudioListener = _soundEngineObject->GetComponent<Engine::SoundListener>();
    if (_globalAudioListener == nullptr)
        _globalAudioListener = &_soundEngineObject->AddComponent<Engine::SoundListener>();
    // Set before the queue is worked through, so a list handed in by one of the queued lists
    // starts at once and does not join the queue again.
    _isInitialized = true;
    // The queue is moved to a local, so calls back into the manager cannot change the sequence
    // being walked. The clear that follows is there because a moved-from container has no promised
    // content.
    auto queued = std::move(_queuedAudioActions);
    _queuedAudioActions.clear();
    for (auto& pair : queued)
    {
        // Start-up can take long enough for a handler to be destroyed. A handler that was no
        // component passes this test unchecked.
        if (pair.HandlerIsComponent && !pair.HandlerComponent.IsAlive())
        {
            Log().Warning("SoundEngineAudioManager: the handler of a list that waited for start-up is gone; the list "
                          "is not run");
            continue;
        }
        StartRun(pair.List, pair.Handler, std::move(pair.HandlerComponent), pair.HandlerIsComponent);
    }
}

// Destroys the global receiver ahead of the object that carries it. SoundEngineObject is asked
// before the receiver is touched, because a receiver whose object is gone must not be
// dereferenced, not even to ask whether it was destroyed.
void SoundEngineAudioManager::BeforeShutdown()
{
    if (_globalAudioReceiver != nullptr && SoundEngineObject() != nullptr && !_globalAudioReceiver->IsDestroyed())
        _globalAudioReceiver->GetRuntime().Destroy(*_globalAudioReceiver);
}

// Destroys the sound engine object and drops every pointer to its components, which would dangle
// otherwise. The processor table is kept, since the constructor alone fills it.
Core::RepeatCall SoundEngineAudioManager::Shutdown(float /*deltaTime*/)
{
    if (auto* object = SoundEngineObject(); object != nullptr && !object->IsDestroyed())
        object->GetRuntime().Destroy(*object);
    _soundEngineObject = nullptr;
    m_objectLife.reset();
    _helper = nullptr;
    _soundEngineInitializer = nullptr;
    _globalAudioReceiver = nullptr;
    _mostRecentActiveAudioReceiver = nullptr;
    _globalAudioListener = nullptr;
    m_host = nullptr;
    m_loader.reset();
    _audioReceivers.clear();
    _playOnceEvents.clear();
    // Lists still waiting for the engine are discarded here without being run.
    _queuedAudioActions.clear();
    _isInitialized = false;
    // Both flags have to be cleared, or the next Startup would return Done at once and build
    // nothing.
    m_reportedDoneWithoutEngine = false;
    m_startupBeganAt = -1;
    return Core::RepeatCall::Done;
}

// --- Receivers and the default listener

IAudioReceiver* SoundEngineAudioManager::GlobalReceiver() const
{
    return _globalAudioReceiver;
}

IAudioReceiver* SoundEngineAudioManager::MostRecentActiveReceiver() const
{
    return _mostRecentActiveAudioReceiver;
}

// Keeps the first of two equal receivers and ignores the second, as well as null. The pointers are
// not owned, so a receiver has to be taken out before it dies.
void SoundEngineAudioManager::RegisterReceiver(IAudioReceiver* receiver)
{
    if (receiver == nullptr)
        return;
    if (std::any_of(_audioReceivers.begin(), _audioReceivers.end(),
                    [receiver](const IAudioReceiver* known) { return known->Equals(receiver); }))
        return;
    _audioReceivers.push_back(receiver);
}

// Removes by equality, so another pointer to an equal receiver works as well. Outside the
// initialised state it changes nothing; ForgetReceiver has no such condition.
void SoundEngineAudioManager::DeregisterReceiver(IAudioReceiver* receiver)
{
    if (!_isInitialized)
    {
        Log().Warning("SoundEngineAudioManager: not initialised or already destroyed; the receiver stays registered");
        return;
    }
    if (receiver == nullptr)
        return;
    std::erase_if(_audioReceivers, [receiver](const IAudioReceiver* known) { return known->Equals(receiver); });
}

// Removes by address, whatever the start-up state, and also clears the other pointers to the
// receiver, so none is left to an object about to go. Unlike DeregisterReceiver it does not call
// Equals on the entries.
void SoundEngineAudioManager::ForgetReceiver(const IAudioReceiver* receiver)
{
    std::erase(_audioReceivers, receiver);
    // Falls back to the global receiver, or to null when that is the very one being forgotten.
    // This is decided before _globalAudioReceiver is cleared below, while the comparison still
    // holds.
    if (_mostRecentActiveAudioReceiver == receiver)
        _mostRecentActiveAudioReceiver = _globalAudioReceiver != receiver ? _globalAudioReceiver : nullptr;
    if (_globalAudioReceiver == receiver)
        _globalAudioReceiver = nullptr;
}

// A listener that is marked destroyed counts as none, so the switching code does not enable or
// disable it.
Engine::SoundListener* SoundEngineAudioManager::GlobalListener() const
{
    return _globalAudioListener != nullptr && !_globalAudioListener->IsDestroyed() ? _globalAudioListener : nullptr;
}

// Called after a receiver's flag has changed; the flag decides which way the listener moves. Null
// and receivers of another class fail the cast and are ignored.
void SoundEngineAudioManager::UpdateReceiverListeningState(IAudioReceiver* receiver)
{
    auto* audioReceiver = dynamic_cast<AudioReceiver*>(receiver);
    if (audioReceiver == nullptr)
        return;
    if (audioReceiver->IsActivelyListening())
    {
        _mostRecentActiveAudioReceiver = audioReceiver;
        HandleAudioReceiverActivation(*audioReceiver);
        return;
    }
    // Only the receiver that became active last hands its place back to the global one. When A and
    // then B became active and A stops, B stays the most recent.
    if (_mostRecentActiveAudioReceiver != nullptr && _mostRecentActiveAudioReceiver->Equals(audioReceiver))
        _mostRecentActiveAudioReceiver = _globalAudioReceiver;
    HandleAudioReceiverDeactivation(*audioReceiver);
}

// Makes the listener on the receiver's object the default one. A receiver whose object has no
// listener changes nothing here, although it still counts as the most recent active one.
void SoundEngineAudioManager::HandleAudioReceiverActivation(AudioReceiver& receiver)
{
    auto* listener = receiver.Owner() != nullptr ? receiver.Owner()->GetComponent<Engine::SoundListener>() : nullptr;
    if (listener == nullptr)
        return;
    // Before start-up is finished there may be no global listener yet, so the first one found
    // takes its place. The next test then returns, as there is nothing to switch over from.
    if (GlobalListener() == nullptr && !_isInitialized)
        _globalAudioListener = listener;
    if (listener == GlobalListener())
        return;
    // The global listener is switched off before the new one goes on, so the two are not both
    // default at any point.
    if (auto* global = GlobalListener())
    {
        global->SetEnabled(false);
        global->SetIsDefaultListener(false);
    }
    listener->SetEnabled(true);
    listener->SetIsDefaultListener(true);
}

// The reverse of the activation, in the same order: the receiver's listener goes off first and the
// global one comes back. The global listener itself is left on, so its own receiver going quiet
// does not silence the scene.
void SoundEngineAudioManager::HandleAudioReceiverDeactivation(AudioReceiver& receiver)
{
    auto* listener = receiver.Owner() != nullptr ? receiver.Owner()->GetComponent<Engine::SoundListener>() : nullptr;
    if (listener == nullptr || listener == GlobalListener())
        return;
    listener->SetEnabled(false);
    listener->SetIsDefaultListener(false);
    if (auto* global = GlobalListener())
    {
        global->SetEnabled(true);
        global->SetIsDefaultListener(true);
    }
}

// --- Tag queries

IAudioManager::ContextList
SoundEngineAudioManager::GetAllAudioActionContextsByTags(const std::vector<std::string>& tags) const
{
    const auto* object = SoundEngineObject(); // none before start-up: no tag map yet
    const auto* map = object != nullptr ? object->GetComponent<AudioContextTagMap>() : nullptr;
    // An object without a tag map gives the same empty result as no object at all.
    return map != nullptr ? map->GetAllAudioActionContextsByTags(tags) : ContextList{};
}

IAudioManager::FocusContexts SoundEngineAudioManager::GetAllAudioActionContextsByTags(const FocusTags& focusTags) const
{
    const auto* object = SoundEngineObject(); // none before start-up: no tag map yet
    const auto* map = object != nullptr ? object->GetComponent<AudioContextTagMap>() : nullptr;
    return map != nullptr ? map->GetAllAudioActionContextsByTags(focusTags) : FocusContexts{};
}

// --- Play-once tracking

bool SoundEngineAudioManager::IsAudioEventPlaying(std::uint32_t eventId, const Engine::GameObject* target) const
{
    const auto found = _playOnceEvents.find(eventId);
    if (found == _playOnceEvents.end())
        return false;
    if (target == nullptr)
        return true;
    return found->second.contains(target->InstanceId());
}

// The mark stays until the sound engine object is made anew or Shutdown runs. Without a target the
// event gets an entry with no objects in it, which is found only by a question without a target.
void SoundEngineAudioManager::MarkEventAsBeingPlayed(std::uint32_t eventId, const Engine::GameObject* target)
{
    auto& targets = _playOnceEvents[eventId];
    if (target != nullptr)
        targets.insert(target->InstanceId());
}

// --- Events, banks, states, switches and parameters

std::uint32_t SoundEngineAudioManager::PostAudioEvent(std::uint32_t eventId, Engine::GameObject* target,
                                                      std::uint32_t /*callbackFlags*/,
                                                      const AudioEventCallback& /*callback*/)
{
    // No engine and no target both give the invalid id, which is the value the PostEvent processor
    // tests for.
    auto* engine = TheEngine();
    if (target == nullptr || engine == nullptr)
        return InvalidAudioEventID();
    const auto playing = engine->PostEvent(eventId, target);
    Log().Trace("PostAudioEvent {0} on {1}", eventId, target->Name());
    return playing;
}

// Fills info on both outcomes, so the caller can log it whatever the return value is.
bool SoundEngineAudioManager::ExecuteActionOnAudioEvent(AudioEventActionType type, std::uint32_t eventId,
                                                        Engine::GameObject* target, int transitionMs,
                                                        TransitionCurve curve, ActionResultInfo& info)
{
    auto* engine = TheEngine();
    // The action type is cast straight to the engine's enumeration, so the enumerators of the two
    // must keep equal values. A missing engine is reported as NotInitialized and then handled like
    // any other failure.
    const auto result = engine != nullptr
                            ? engine->ExecuteActionOnEvent(eventId, static_cast<Engine::SoundEventAction>(type), target,
                                                           transitionMs, curve)
                            : Engine::SoundResult::NotInitialized;
    const bool succeeded = result == Engine::SoundResult::Success;
    info.result = succeeded ? ActionResult::Success : ActionResult::Fail;
    info.resultMsg = Core::Format("ExecuteActionOnAudioEvent {0}: event {1}, result {2}",
                                  succeeded ? "SUCCEEDED" : "FAILED", eventId, Engine::SoundResultName(result));
    return succeeded;
}

// Turns the loader's result into a message and a three-way outcome. The operation fails when there
// is no loader or the load itself failed; a load that ended in doubt completes normally with
// Unknown, and the caller has to read info.result to see it.
Engine::AsyncOperationHandle<ActionResultInfo> SoundEngineAudioManager::LoadAudioBank_Async(std::uint32_t bankId,
                                                                                            const std::any& bankRef)
{
    Engine::AsyncOperationHandle<ActionResultInfo> done;
    if (m_loader == nullptr)
    {
        done.Complete(nullptr, "SoundEngineAudioManager: no sound engine object to load banks from");
        return done;
    }
    // The lambda completes its own copy of done, and the caller holds the returned one; both stand
    // for the same operation.
    m_loader->Load_Async(bankId, bankRef)
        .OnCompleted(
            [done, bankId](const Engine::AsyncOperationHandle<LoadingResult>& load)
            {
                if (load.Status() == Engine::AsyncOperationStatus::Failed || load.Result() == nullptr)
                {
                    done.Complete(nullptr, load.Error());
                    return;
                }
                const LoadingResult result = *load.Result();
                ActionResultInfo info;
                // A bank that was loaded before counts as success, so repeating a load action in a
                // later list does no harm.
                if (result == LoadingResult::AlreadyLoaded || result == LoadingResult::Loaded)
                    info = {ActionResult::Success, Core::Format("SoundBank {0} loaded", bankId)};
                else if (result == LoadingResult::Timeout)
                    info = {ActionResult::Unknown,
                            Core::Format("Unable to determine if SoundBank {0} was loaded (Timeout). LoadState: {1}",
                                         bankId, LoadingResultName(result))};
                else
                    info = {ActionResult::Unknown,
                            Core::Format("Unable to determine if SoundBank {0} was loaded. LoadState: {1}", bankId,
                                         LoadingResultName(result))};
                CompleteWith(done, std::move(info));
            });
    return done;
}

// Asks for the unload and returns without waiting. The true it returns stands for the request; how
// the unload ended is seen only in the log, through the callback.
bool SoundEngineAudioManager::UnloadAudioBank(std::uint32_t bankId, const std::any& bankRef, ActionResultInfo& info)
{
    if (m_loader != nullptr)
    {
        const auto bank = SoundbankLoader::BankOf(bankRef);
        // The name is copied out for the callback, which may run after bankRef is gone. A
        // reference that holds no bank is logged as "?".
        const std::string name = bank ? bank->Name : std::string("?");
        m_loader->Unload_Async(bankRef).OnCompleted(
            [name](const Engine::AsyncOperationHandle<LoadingResult>& unload)
            {
                if (unload.Status() == Engine::AsyncOperationStatus::Failed)
                    Log().Warning("The unload of SoundBank {0} failed: {1}", name, unload.Error());
                else if (unload.Result() != nullptr && *unload.Result() == LoadingResult::Timeout)
                    Log().Warning("The unload of SoundBank {0} timed out; the request stays with the bank manager",
                                  name);
            });
    }
    info = {ActionResult::Success, Core::Format("SoundBank {0} unload requested: Success", bankId)};
    return true;
}

// The variant to wait on. The operation fails when the unload fails, and otherwise carries true
// for Unloaded and false for any other result, a time-out for example.
Engine::AsyncOperationHandle<bool> SoundEngineAudioManager::UnloadAudioBank_Async(std::uint32_t /*bankId*/,
                                                                                  const std::any& bankRef)
{
    Engine::AsyncOperationHandle<bool> done;
    if (m_loader == nullptr)
    {
        done.Complete(nullptr, "SoundEngineAudioManager: no sound engine object to unload banks from");
        return done;
    }
    m_loader->Unload_Async(bankRef).OnCompleted(
        [done](const Engine::AsyncOperationHandle<LoadingResult>& unload)
        {
            if (unload.Status() == Engine::AsyncOperationStatus::Failed || unload.Result() == nullptr)
            {
                done.Complete(nullptr, unload.Error());
                return;
            }
            CompleteWith(done, *unload.Result() == LoadingResult::Unloaded);
        });
    return done;
}

// Gives the engine's result code as a plain number, which the UpdateState processor compares with
// Success. A missing engine gives the NotInitialized code.
int SoundEngineAudioManager::SetAudioState(std::uint32_t stateGroupId, std::uint32_t stateId)
{
    auto* engine = TheEngine();
    return static_cast<int>(engine != nullptr ? engine->SetState(stateGroupId, stateId)
                                              : Engine::SoundResult::NotInitialized);
}

int SoundEngineAudioManager::SetAudioSwitch(std::uint32_t switchGroupId, std::uint32_t switchId,
                                            Engine::GameObject* target)
{
    auto* engine = TheEngine();
    return static_cast<int>(engine != nullptr ? engine->SetSwitch(switchGroupId, switchId, target)
                                              : Engine::SoundResult::NotInitialized);
}

// Works like ExecuteActionOnAudioEvent: info is filled on both outcomes, and a missing engine
// counts as a failure with NotInitialized.
bool SoundEngineAudioManager::UpdateGameParameter(std::uint32_t parameterId, float value, Engine::GameObject* target,
                                                  int transitionMs, TransitionCurve curve, ActionResultInfo& info)
{
    auto* engine = TheEngine();
    const auto result = engine != nullptr ? engine->SetRTPCValue(parameterId, value, target, transitionMs, curve)
                                          : Engine::SoundResult::NotInitialized;
    const bool succeeded = result == Engine::SoundResult::Success;
    info.result = succeeded ? ActionResult::Success : ActionResult::Fail;
    info.resultMsg = Core::Format("UpdateGameParameter {0}: parameter {1}, result {2}",
                                  succeeded ? "SUCCEEDED" : "FAILED", parameterId, Engine::SoundResultName(result));
    return succeeded;
}

// --- Running lists

void SoundEngineAudioManager::ExecuteActions(const AudioActionList& list, const IAudioActionHandler* handler)
{
    // Whether the handler is a component is asked now, while it is sure to be there.
    const auto* component = dynamic_cast<const Engine::Component*>(handler);
    // Left empty for a handler that is no component; the flag passed along with it says so.
    Engine::WeakRef<Engine::Component> watched;
    if (component != nullptr)
        watched = Engine::MakeWeakRef(const_cast<Engine::Component*>(component));
    // Until start-up is finished the list is copied into the queue with its handler, and
    // FinishStartup runs the queue in the order of arrival.
    if (!_isInitialized)
    {
        // The limit keeps the queue from growing without end when the engine does not come up. The
        // oldest list gives way, as it is the one most likely to be out of date.
        if (_queuedAudioActions.size() >= kMaxQueuedLists)
        {
            Log().Warning("SoundEngineAudioManager: {0} lists wait for the sound engine; the oldest is dropped",
                          kMaxQueuedLists);
            _queuedAudioActions.erase(_queuedAudioActions.begin());
        }
        _queuedAudioActions.push_back({list, handler, std::move(watched), component != nullptr});
        return;
    }
    StartRun(list, handler, std::move(watched), component != nullptr);
}

// Puts the run into shared ownership, because a pending operation's callback has to keep it after
// this call has returned. A run that waits for nothing is released as soon as Continue is through.
void SoundEngineAudioManager::StartRun(const AudioActionList& list, const IAudioActionHandler* handler,
                                       Engine::WeakRef<Engine::Component> handlerComponent, bool handlerIsComponent)
{
    auto run = std::make_shared<Run>();
    run->List = list;
    run->Handler = handler;
    run->HandlerComponent = std::move(handlerComponent);
    run->HandlerIsComponent = handlerIsComponent;
    Continue(run);
}

// Runs nodes until the list ends, a node fails or an operation is pending. For a bank load
// followed by a post, the load sets Next to 1 and is still pending, so the method returns; its
// callback calls Continue again, which posts the event from index 1. Lists do not wait for each
// other, so several runs can be under way at once.
void SoundEngineAudioManager::Continue(const std::shared_ptr<Run>& run)
{
    while (run->Next < run->List.audioActions.size())
    {
        const AudioActionNode& node = run->List.audioActions[run->Next++];
        const AudioActionContext* context = node.ActionContext();
        // A node without a context is skipped and does not stop the list.
        if (context == nullptr)
            continue;
        // Asked again for each node, since the handler may have been destroyed during a wait or by
        // the node before. It comes before GetActionTarget, which calls into the handler.
        if (run->HandlerIsComponent && !run->HandlerComponent.IsAlive())
        {
            Log().Warning("The handler of a running audio list is gone; the rest of the list is not run");
            return;
        }
        Log().Info("Executing {0}", context->ToString());
        const auto processor = _actionProcessors.find(context->Action());
        if (processor == _actionProcessors.end())
        {
            Log().Error("No processor for {0}: the list stops here (lists are context-processed before they run)",
                        context->ToString());
            return;
        }
        Engine::AsyncOperation task;
        // Covers the handler's choice of target as well as the processor. An exception therefore
        // ends this list and does not reach the code that started it.
        try
        {
            // Without a handler the target is null, and the processor decides what that means: a
            // post fails, while bank and state actions do not use the target.
            Engine::GameObject* target = run->Handler != nullptr ? run->Handler->GetActionTarget(*this, node) : nullptr;
            task = processor->second(*this, *context, target);
        }
        catch (const std::exception& e)
        {
            Log().Error("{0} failed: {1}; the list stops here", context->ToString(), e.what());
            return;
        }
        // Operations that are already done fall through to the loop and do not take the callback
        // way, so a long list of immediate actions does not nest calls.
        if (!task.IsDone())
        {
            std::weak_ptr<bool> alive = m_alive;
            std::string text = context->ToString();
            task.OnCompleted(
                [this, alive, run, text](const Engine::AsyncOperation& done)
                {
                    // The operation may finish after the manager is gone, so this is tested before
                    // Continue is called on it.
                    if (alive.expired() || !*alive.lock())
                        return;
                    if (done.Status() == Engine::AsyncOperationStatus::Failed)
                    {
                        Log().Error("{0} failed: {1}; the list stops here", text, done.Error());
                        return;
                    }
                    Continue(run);
                });
            return;
        }
        // The same rule as in the callback, for an operation that had already failed when the
        // processor returned it.
        if (task.Status() == Engine::AsyncOperationStatus::Failed)
        {
            Log().Error("{0} failed: {1}; the list stops here", context->ToString(), task.Error());
            return;
        }
    }
}

// --- The processors

Engine::AsyncOperation SoundEngineAudioManager::PostEvent(SoundEngineAudioManager& manager,
                                                          const AudioActionContext& context, Engine::GameObject* target)
{
    const auto& post = As<AudioEventActionContext>(context);
    const std::uint32_t id = post.AudioIDTarget().Id();
    if (post.OnlyOnce() && manager.IsAudioEventPlaying(id, target))
    {
        Log().Info("Failed to post audio event {0}. Already playing ...", id);
        return Completed();
    }
    const auto playing = manager.PostAudioEvent(id, target, 0, {});
    if (playing == manager.InvalidAudioEventID())
    {
        Log().Error("Failed to post audio event {0}.", id);
        return Completed();
    }
    // Marked after the post has succeeded, so a failed attempt leaves no mark and a later list can
    // try again.
    if (post.OnlyOnce())
    {
        Log().Info("OnlyOnce event requested: {0} on target: {1}", id, TargetName(target));
        manager.MarkEventAsBeingPlayed(id, target);
    }
    Log().Info("Succeeded: posted audio event {0}.", id);
    return Completed();
}

// Returns an operation that stays pending until the load ends, which makes the list wait, so an
// event posted by the next node finds the load finished.
Engine::AsyncOperation SoundEngineAudioManager::LoadBank(SoundEngineAudioManager& manager,
                                                         const AudioActionContext& context,
                                                         Engine::GameObject* /*target*/)
{
    const auto& bank = As<AudioBankActionContext>(context);
    const std::uint32_t id = bank.AudioIDTarget().Id();
    Engine::AsyncOperation done;
    manager.LoadAudioBank_Async(id, std::any(bank.BankRef()))
        .OnCompleted(
            [done, id](const Engine::AsyncOperationHandle<ActionResultInfo>& load)
            {
                if (load.Status() == Engine::AsyncOperationStatus::Failed || load.Result() == nullptr)
                {
                    // A failed load stops the list through Continue.
                    done.Complete(nullptr, load.Error());
                    return;
                }
                const ActionResultInfo& info = *load.Result();
                if (info.result == ActionResult::Success)
                    Log().Info("{0}: loaded audiobank {1}. Details: {2}", ToString(info.result), id, info.resultMsg);
                else
                    Log().Error("{0}: load audiobank of {1}. \nDetails: {2}", ToString(info.result), id,
                                info.resultMsg);
                // Reached for Unknown too, a time-out for example: the error is logged and the
                // list still goes on, in contrast to the failed load above.
                done.Complete(nullptr);
            });
    return done;
}

// Does not hold up the list: the next node runs as soon as the unload has been requested.
Engine::AsyncOperation SoundEngineAudioManager::UnloadBank(SoundEngineAudioManager& manager,
                                                           const AudioActionContext& context,
                                                           Engine::GameObject* /*target*/)
{
    const auto& bank = As<AudioBankActionContext>(context);
    const std::uint32_t id = bank.AudioIDTarget().Id();
    ActionResultInfo info;
    if (manager.UnloadAudioBank(id, std::any(bank.BankRef()), info))
        Log().Info("Succeeded: unloaded audiobank {0}. Result: {1} Msg: {2}", id, ToString(info.result),
                   info.resultMsg);
    else
        Log().Error("Failed to unload audiobank {0}. Result: {1} Msg: {2}", id, ToString(info.result), info.resultMsg);
    return Completed();
}

// A failed update is logged with the target's name, or NULL without one, and the list goes on.
Engine::AsyncOperation SoundEngineAudioManager::UpdateEvent(SoundEngineAudioManager& manager,
                                                            const AudioActionContext& context,
                                                            Engine::GameObject* target)
{
    const auto& update = As<AudioUpdateEventActionContext>(context);
    const std::uint32_t id = update.AudioIDTarget().Id();
    ActionResultInfo info;
    const bool succeeded = manager.ExecuteActionOnAudioEvent(
        update.UpdateEventAction(), id, target, update.TransitionTimeMs(), update.TransitioningCurve(), info);
    if (succeeded)
        Log().Info("{0}: updated event {1}, on target {2},With {3} updateMsg: {4}", ToString(info.result), id,
                   TargetName(target), ToString(update.UpdateEventAction()), info.resultMsg);
    else
        Log().Error("{0}: could not update event {1} on target {2}.With {3} updateMsg: {4}", ToString(info.result), id,
                    TargetName(target), ToString(update.UpdateEventAction()), info.resultMsg);
    return Completed();
}

Engine::AsyncOperation SoundEngineAudioManager::UpdateSwitch(SoundEngineAudioManager& manager,
                                                             const AudioActionContext& context,
                                                             Engine::GameObject* target)
{
    const auto& change = As<AudioSwitchActionContext>(context);
    // The id is fetched as its specific type because the switch group is needed as well as the
    // switch.
    const auto& id = change.GetSpecificAudioIDTarget<AudioSwitchID>();
    const int result = manager.SetAudioSwitch(id.GroupId(), id.Id(), target);
    if (result != static_cast<int>(Engine::SoundResult::Success))
        Log().Error("Failed: set switch {0} with error code: {1}", id.Id(), result);
    else
        Log().Info("Succeeded: set switch {0}.", id.Id());
    return Completed();
}

// Like UpdateSwitch but without a target, since SetAudioState takes a group and a state and no
// object.
Engine::AsyncOperation SoundEngineAudioManager::UpdateState(SoundEngineAudioManager& manager,
                                                            const AudioActionContext& context,
                                                            Engine::GameObject* /*target*/)
{
    const auto& change = As<AudioStateActionContext>(context);
    const auto& id = change.GetSpecificAudioIDTarget<AudioStateID>();
    const int result = manager.SetAudioState(id.GroupId(), id.Id());
    if (result != static_cast<int>(Engine::SoundResult::Success))
        Log().Error("Failed: set state {0} with error code: {1}", id.Id(), result);
    else
        Log().Info("Succeeded: set state {0}.", id.Id());
    return Completed();
}

// Passes the value with its transition time and curve to UpdateGameParameter. As with the other
// updates, a failure is logged and does not stop the list.
Engine::AsyncOperation SoundEngineAudioManager::UpdateParameter(SoundEngineAudioManager& manager,
                                                                const AudioActionContext& context,
                                                                Engine::GameObject* target)
{
    const auto& change = As<AudioGameParameterActionContext>(context);
    const std::uint32_t id = change.AudioIDTarget().Id();
    ActionResultInfo info;
    if (manager.UpdateGameParameter(id, change.ParameterValue(), target, change.TransitionTimeMs(),
                                    change.TransitioningCurve(), info))
        Log().Info("{0}: updated parameter {1}, on target {2},With value {3} updateMsg: {4}", ToString(info.result), id,
                   TargetName(target), change.ParameterValue(), info.resultMsg);
    else
        Log().Error("{0}: could not update event {1} on target {2}.With value {3} updateMsg: {4}",
                    ToString(info.result), id, TargetName(target), change.ParameterValue(), info.resultMsg);
    return Completed();
}

// --- Volumes

void SoundEngineAudioManager::SetParameter(std::string_view parameter, float value) const
{
    if (auto* engine = TheEngine())
        (void)engine->SetRTPCValue(Engine::SoundIdFromName(parameter), value, nullptr);
}

float SoundEngineAudioManager::MusicVolume() const
{
    return SoundEngineAudioSettings::MusicVolume(Prefs());
}

// Passes SetParameter along as a callback, so the settings code needs to know neither the manager
// nor the engine.
void SoundEngineAudioManager::SetMusicVolume(float volume)
{
    (void)SoundEngineAudioSettings::SetMusicVolume(
        Prefs(), volume, [this](std::string_view parameter, float value) { SetParameter(parameter, value); });
}

float SoundEngineAudioManager::SfxsVolume() const
{
    return SoundEngineAudioSettings::SfxsVolume(Prefs());
}

void SoundEngineAudioManager::SetSfxsVolume(float volume)
{
    (void)SoundEngineAudioSettings::SetSfxsVolume(
        Prefs(), volume, [this](std::string_view parameter, float value) { SetParameter(parameter, value); });
}

// Works from the store that Prefs gives at the time of the call. FinishStartup calls it before it
// starts any queued list.
void SoundEngineAudioManager::ApplyAudioSettings()
{
    SoundEngineAudioSettings::ApplyAudioSettings(Prefs(), [this](std::string_view parameter, float value)
                                                 { SetParameter(parameter, value); });
}

} // namespace Ruvadi::Cinematics::Audio
