#include "progression/tutorial/TutorialManager.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/SystemHelper.h"
#include "engine/AssetTable.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "platform/network/IGameRpc.h"
#include "progression/TemplateIds.h"
#include "progression/api/TutorialEvents.h"
#include "progression/tutorial/ITutorialRoadObserver.h"
#include "progression/tutorial/ITutorialScreen.h"
#include "progression/tutorial/TutorialInterruption.h"
#include "protocol/gamerpc/TutorialRpc.msg.h"
#include "protocol/inventory/CompletedTutorial.msg.h"
#include "protocol/runtime/EnumNames.h"
#include "state/api/EvtGmtReceived.h"
#include "state/api/IConditionalManager.h"
#include "state/api/IGmtManager.h"
#include "state/api/IInventoryManager.h"
#include "state/rules/ExpressionException.h"
#include "state/rules/IInterruptManager.h"
#include "state/rules/ITriggerManager.h"
#include "state/rules/TriggerHelpers.h"
#include "ui/framework/api/IController.h"
#include "ui/framework/api/IUIControl.h"
#include "ui/framework/api/IUIManager.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace Ruvadi::Progression::Tutorial
{
namespace
{

using Protos::Gmt::Tutorial2Proto;
using DisplayCase = Tutorial2Proto::DisplayTypeOneofCase;
using ResolutionCase = TutorialManager::ResolutionCase;
using ActionCase = Protos::Gmt::CompletionAction::ActionTypeOneofCase;
using EntryCase = Protos::Gmt::ActionNextTutorial::EntryTypeOneofCase;
using ContextCase = Protos::Gmt::SpecificUIInteraction::ContextOneofCase;

const std::vector<Protos::Gmt::CompletionAction>& CompletionActionsOf(const Tutorial2Proto& proto)
{
    static const std::vector<Protos::Gmt::CompletionAction> s_none;
    switch (proto.DisplayTypeCase())
    {
    case DisplayCase::Dialogue:
        return proto.Dialogue().ActionOnComplete;
    case DisplayCase::UiInteraction:
        return proto.UiInteraction().ActionOnComplete;
    default:
        return s_none;
    }
}

ITutorialRoadObserver* Road()
{
    return TutorialRoad::Observer(); // none outside the app's road
}

void SendResolved(bool success, std::string id)
{
    Core::StaticCh<EvtTutorialResolved>::Send(EvtTutorialResolved{.Success = success, .Id = std::move(id)});
}

} // namespace

const Core::LogGroup& TutorialManager::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("tut.tutorial_manager", Core::LogLevel::Error);
    return s_log;
}

TutorialManager::TutorialManager(Options options)
    : m_options(std::move(options)), m_self(std::make_shared<TutorialManager*>(this))
{
    (void)Log();
}

TutorialManager::TutorialManager(RegisterAsSystem, Options options) : TutorialManager(std::move(options))
{
    Core::SystemHelper::Register(*this, kSystemName);
    for (const std::string_view dependency : kDependencies)
        Core::SystemHelper::AddDependency(*this, dependency);
}

TutorialManager::~TutorialManager()
{
    Dispose();
}

void TutorialManager::Create()
{
    Core::Singleton<ITutorialManager>::Set(std::make_shared<TutorialManager>(RegisterAsSystem{}));
}

std::string TutorialManager::TrimId(std::string_view tutorialId)
{
    return RemoveIdPrefix(tutorialId, kTutorialIdPrefix);
}

const Tutorial2Proto* TutorialManager::GetTutorialProto(std::string_view tutorialId)
{
    if (tutorialId.empty())
    {
        Log().Error("Passed in tutorial id is null or empty.");
        return nullptr;
    }
    const auto* gmt = Core::Singleton<State::IGmtManager>::Get(); // none: no template can be found
    return gmt != nullptr ? gmt->TryGet<Tutorial2Proto>(TrimId(tutorialId)) : nullptr;
}

// --- The system

Core::RepeatCall TutorialManager::Startup(float /*deltaTime*/)
{
    if (m_started)
        return Core::RepeatCall::Done;
    m_started = true;
    m_gmtChannel.Dispose();
    m_gmtChannel =
        Core::StaticCh<State::EvtGmtReceived>::Subscribe([this](const State::EvtGmtReceived&) { BuildTutorialMap(); });
    if (auto* triggers = Core::Singleton<State::Rules::ITriggerManager>::Get()) // none: no trigger offers a step
    {
        triggers->RegisterActionForAllTriggers(*this);
        m_registeredOnBus = true;
    }
    BuildTutorialMap();
    return Core::RepeatCall::Done;
}

void TutorialManager::AfterStartup()
{
    if (!m_options.InstantiateScreen)
        LoadScreenTemplate();
    else if (!m_options.InstantiateScreen())
        Log().Fatal("The tutorial screen template {0} was not instantiated.", ASSET_ID);
    if (m_options.FindScreen)
    {
        _tutorialController = m_options.FindScreen();
        return;
    }
    const auto* ui = Core::Singleton<UI::Framework::IUIManager>::Get(); // none: steps run without a screen
    _tutorialController =
        ui != nullptr ? dynamic_cast<ITutorialScreen*>(ui->GetController(TUTORIAL_CONTROLLER_ID)) : nullptr;
}

void TutorialManager::LoadScreenTemplate()
{
    auto* runtime = Core::Singleton<Engine::Runtime>::Get(); // none: steps run without a screen
    if (runtime == nullptr || m_screenToken != nullptr)
        return;
    m_screenToken = std::make_shared<int>(0);
    auto load = runtime->Content().InstantiateAsync(ASSET_ID, nullptr, false);
    load.OnCompleted(
        [this, runtime,
         token = std::weak_ptr<int>(m_screenToken)](const Engine::AsyncOperationHandle<Engine::GameObject>& done)
        {
            Engine::GameObject* instance =
                done.Status() == Engine::AsyncOperationStatus::Succeeded ? done.Result() : nullptr;
            if (token.expired())
            {
                if (instance != nullptr)
                    runtime->Content().ReleaseInstance(*instance);
                return;
            }
            if (instance == nullptr)
            {
                Log().Fatal("The tutorial screen template {0} was not instantiated.", ASSET_ID);
                return;
            }
            runtime->DontDestroyOnLoad(*instance);
            for (auto* control :
                 instance->GetComponentsInChildren<UI::Framework::IUIControl>(Engine::IncludeInactive::Yes))
                if (auto registered = control->Register(false); !registered)
                    Log().Error("tutorial screen: control {0} not registered: {1}", control->Id(),
                                registered.Error().Message);
            m_screenInstance = instance->InstanceId();
        });
}

void TutorialManager::ReleaseScreenTemplate()
{
    m_screenToken.reset();
    auto* runtime = Core::Singleton<Engine::Runtime>::Get(); // gone first: the engine released it
    Engine::GameObject* instance =
        runtime != nullptr && m_screenInstance != 0 ? runtime->FindByInstanceId(m_screenInstance) : nullptr;
    m_screenInstance = 0;
    if (instance == nullptr || instance->IsDestroyed())
        return;
    for (auto* control : instance->GetComponentsInChildren<UI::Framework::IUIControl>(Engine::IncludeInactive::Yes))
        control->Dispose();
    runtime->Content().ReleaseInstance(*instance);
}

void TutorialManager::BeforeShutdown()
{
    m_gmtChannel.Dispose();
}

Core::RepeatCall TutorialManager::Shutdown(float /*deltaTime*/)
{
    Dispose();
    return Core::RepeatCall::Done;
}

void TutorialManager::Dispose()
{
    m_gmtChannel.Dispose();
    _tutorialMap.clear();
    _devSkipTutorialsList.clear();
    _tutorialController = nullptr;
    if (m_registeredOnBus)
    {
        if (auto* triggers = Core::Singleton<State::Rules::ITriggerManager>::Get()) // gone first: nothing to undo
            triggers->UnregisterTriggerAction(*this);
        m_registeredOnBus = false;
    }
    ClearCache();
    ReleaseScreenTemplate();
    m_started = false;
}

// --- The trigger index

void TutorialManager::BuildTutorialMap()
{
    _tutorialMap.clear();
    const auto* gmt = Core::Singleton<State::IGmtManager>::Get(); // none: an empty index
    if (gmt == nullptr)
        return;
    for (const auto& [id, proto] : gmt->GetAll<Tutorial2Proto>())
    {
        // A step without a trigger message is offered by no trigger; it still runs when started or chained by id.
        if (!proto.Trigger.HasValue())
        {
            Log().Warning("Tutorial {0} has no trigger; it is left out of the trigger index.", id);
            continue;
        }
        const TriggerKind kind = proto.Trigger->TriggerTypeCase();
        auto list = std::find_if(_tutorialMap.begin(), _tutorialMap.end(),
                                 [kind](const auto& entry) { return entry.first == kind; });
        if (list == _tutorialMap.end())
            list = _tutorialMap.insert(_tutorialMap.end(), {kind, {}});
        list->second.emplace_back(id);
    }
}

const std::vector<std::string>* TutorialManager::IndexOf(TriggerKind kind) const
{
    const auto list = std::find_if(_tutorialMap.begin(), _tutorialMap.end(),
                                   [kind](const auto& entry) { return entry.first == kind; });
    return list != _tutorialMap.end() ? &list->second : nullptr;
}

// --- Triggers

void TutorialManager::TriggerAction(const Protos::Common::TriggerProto& triggerProto)
{
    if (IsTutorialCurrentlyRunning())
    {
        Log().Warning("Tutorial already exists and is not completed {0}", *_currentTutorialId);
        return;
    }
    (void)EvaluateTutorialsWithTrigger(triggerProto);
}

bool TutorialManager::EvaluateTutorialsWithTrigger(const Protos::Common::TriggerProto& triggerProto)
{
    const auto* ids = IndexOf(triggerProto.TriggerTypeCase());
    if (ids == nullptr)
    {
        Log().Warning("Could not find any tutorials with given trigger: {0}",
                      Protocol::EnumNameOrNumber(triggerProto.TriggerTypeCase()));
        return false;
    }
    const auto* conditions = Core::Singleton<State::IConditionalManager>::Get(); // none: conditions do not hold
    for (const std::string& id : *ids)
    {
        const Tutorial2Proto* proto = GetTutorialProto(id);
        if (proto == nullptr)
        {
            Log().Error("Could not find tutorial proto with id: {0}", id);
            continue;
        }
        if (!proto->Trigger.HasValue() || !State::Rules::TriggerHelpers::IsEquivalent(triggerProto, *proto->Trigger))
            continue;
        if (!proto->RefCondConditional.empty())
        {
            if (conditions == nullptr)
                continue;
            const auto holds = conditions->Evaluate(proto->RefCondConditional, this);
            if (!holds)
            {
                Log().Error("The condition {0} of tutorial {1} could not be evaluated: {2}", proto->RefCondConditional,
                            id, holds.Error().Message);
                continue;
            }
            if (!*holds)
                continue;
        }
        const std::string trimmed = TrimId(id);
        if (auto* interruptions = Core::Singleton<State::Rules::IInterruptManager>::Get()) // none: nothing queues
            interruptions->AddInterruption(std::make_shared<TutorialInterruption>(trimmed));
        return true;
    }
    return false;
}

double TutorialManager::GetDoubleValue(std::string_view /*variable*/) const
{
    throw State::Rules::ExpressionException("Tutorial Manager does not create variables for expression.");
}

std::string TutorialManager::GetStringValue(std::string_view /*variable*/) const
{
    throw State::Rules::ExpressionException("Tutorial Manager does not create variables for expression.");
}

// --- Starting and clearing

void TutorialManager::ClearCache()
{
    _currentTutorialId.reset();
    _specificUIInteraction.reset();
    _specificMapEntityInteractionId.reset();
    _onTutorialCompleteCallback = nullptr;
    _onTutorialComplete = nullptr;
    _currentResolutionType = ResolutionCase::None;
    _currentCheckpoint = -1;
    _didTutorialChange = false;
    _isTutorialRequestProcessing = false;
    // A reply to a request sent before the clear answers a step that no longer runs.
    ++m_requestGeneration;
    Log().Trace("Cache has been cleared.");
}

void TutorialManager::StartTutorial(std::string tutorialId, std::function<void()> onTutorialComplete)
{
    ClearCache();
    const Tutorial2Proto* proto = GetTutorialProto(tutorialId);
    if (proto == nullptr)
    {
        // Nothing becomes current, so a step that cannot show refuses no later trigger; the resolved event ends
        // the step's interruption (the queue moves on) and tells a direct starter that the step failed.
        Log().Error("No tutorial GMT found for id {0}", tutorialId);
        SendResolved(false, std::move(tutorialId));
        return;
    }
    _onTutorialComplete = std::move(onTutorialComplete);
    _didTutorialChange = true;
    _currentTutorialId = tutorialId;
    _currentCheckpoint = proto->Checkpoint;
    _currentResolutionType = proto->ResolutionCondCase();
    if (_currentResolutionType == ResolutionCase::MapEntityInteraction)
        _specificMapEntityInteractionId = proto->MapEntityInteraction();
    else if (_currentResolutionType == ResolutionCase::SpecificUiInteraction)
        _specificUIInteraction = proto->SpecificUiInteraction();
    Log().Trace("Displaying Tutorial {0}", tutorialId);
    Core::StaticCh<EvtTutorialReady>::Send(EvtTutorialReady{.Proto = *proto, .Id = std::move(tutorialId)});
}

std::optional<std::string> TutorialManager::CurrentTutorialId() const
{
    return _currentTutorialId;
}

bool TutorialManager::IsTutorialCurrentlyRunning() const
{
    return _currentTutorialId.has_value() && !_currentTutorialId->empty();
}

ITutorialScreen* TutorialManager::Screen() const
{
    return _tutorialController;
}

void TutorialManager::CloseTutorialUI()
{
    if (auto* screen = Screen())
        screen->Cleanup();
}

void TutorialManager::LogRewards(const std::vector<Protos::Rpc::AwardedItemProto>& items) const
{
    Log().Trace("Tutorial {0} awarded {1} items", _currentTutorialId.value_or(std::string()), items.size());
}

void TutorialManager::ClearTutorial()
{
    ClearCache();
    CloseTutorialUI();
}

void TutorialManager::HideTutorialUI(bool hide)
{
    auto* screen = Screen();
    if (screen == nullptr)
    {
        Log().Warning("Tutorial controller is null! Could not hide or show tutorial UI.");
        return;
    }
    screen->HideTutorialUI(hide);
    Log().Trace("Tutorial UI has been {0}.", hide ? "hidden" : "set active");
}

// --- Interactions and completion

bool TutorialManager::ShouldResolveTutorial(std::string_view targetId, InteractionType uiInteractionType,
                                            int listIdx) const
{
    if (!IsTutorialCurrentlyRunning())
        return false;
    switch (_currentResolutionType)
    {
    case ResolutionCase::None:
        return false;
    case ResolutionCase::AnyUiInteraction:
        return targetId != DIALOGUE_NEXT_BTN_ID;
    case ResolutionCase::SpecificUiInteraction:
    {
        if (!_specificUIInteraction)
            return false;
        const auto& specific = *_specificUIInteraction;
        if (targetId != specific.Id || uiInteractionType != specific.InteractionType)
            return false;
        return specific.ContextCase() != ContextCase::ListIndex || specific.ListIndex() == listIdx;
    }
    case ResolutionCase::InputBlockerInteraction:
        return targetId == INPUT_BLOCKER_ELEMENT_ID;
    case ResolutionCase::MapEntityInteraction:
        return _specificMapEntityInteractionId && targetId == *_specificMapEntityInteractionId;
    }
    // A resolution kind this client does not know (a newer server's) resolves nothing.
    Log().Error("Tutorial {0} has the unknown resolution case {1}.", *_currentTutorialId,
                static_cast<int>(_currentResolutionType));
    return false;
}

void TutorialManager::TryTutorialComplete(std::string_view targetId, std::function<void()> callback,
                                          InteractionType uiInteractionType, int listIdx,
                                          bool autoRequestTutorialComplete)
{
    // A view of the id, not a copy: the gate runs for every tap and must not allocate.
    const std::string_view current = _currentTutorialId ? std::string_view(*_currentTutorialId) : std::string_view();
    if (_isTutorialRequestProcessing)
    {
        Log().Trace("Tutorial {0} is already being processed. Cannot resolve another.", current);
        return;
    }
    const bool complete = autoRequestTutorialComplete || ShouldResolveTutorial(targetId, uiInteractionType, listIdx);
    if (!complete)
    {
        Log().Trace("Tutorial does not need to be resolved here. Current Tutorial is {0}", current);
        if (callback)
            callback();
        return;
    }
    Log().Trace("Tutorial Completed requested. Current Tutorial is {0}", current);
    _onTutorialCompleteCallback = std::move(callback);
    _isTutorialRequestProcessing = true;
    if (uiInteractionType == InteractionType::DEFAULT_INTERACTION)
        Core::StaticCh<EvtDefaultInteractionTutorialResolve>::Send(
            EvtDefaultInteractionTutorialResolve{.Element_Id = std::string(targetId)});
    // A listener of the event may have cleared or replaced the step: then there is nothing left to complete.
    if (!_isTutorialRequestProcessing)
        return;
    if (!IsTutorialCurrentlyRunning())
    {
        // An automatic request with no step running: there is nothing the server could record.
        _isTutorialRequestProcessing = false;
        _onTutorialCompleteCallback = nullptr;
        return;
    }
    SendCompletion(*_currentTutorialId);
}

void TutorialManager::SendCompletion(const std::string& currentId)
{
    Protos::Rpc::CompleteTutorialRequestProto request;
    request.RefTutTutorialDataId = TrimId(currentId);
    const std::uint64_t generation = m_requestGeneration;
    const std::weak_ptr<TutorialManager*> self = m_self;
    auto* rpc = Core::Singleton<Platform::Network::IGameRpc>::Get(); // none: reported as a failed request below
    if (rpc == nullptr)
    {
        OnTutorialCompleteFailed(generation, "no game RPC client", false);
        return;
    }
    const auto sent = rpc->Send<Protos::Rpc::CompleteTutorialResultsProto>(
        request,
        [self, generation](const Protos::Rpc::CompleteTutorialResultsProto& reply)
        {
            if (const auto alive = self.lock())
                (*alive)->OnTutorialCompleteSucceeded(generation, reply);
        },
        [self, generation](const Platform::Network::RpcException& error)
        {
            if (const auto alive = self.lock())
                (*alive)->OnTutorialCompleteFailed(generation, error.what(), true);
        });
    if (!sent)
        OnTutorialCompleteFailed(generation, sent.Error().Message, false);
}

void TutorialManager::OnTutorialCompleteSucceeded(std::uint64_t generation,
                                                  const Protos::Rpc::CompleteTutorialResultsProto& reply)
{
    const std::string current = _currentTutorialId.value_or(std::string());
    if (generation != m_requestGeneration)
    {
        // The step was cleared or replaced while the request travelled: the reply answers nothing that runs.
        if (!IsTutorialCurrentlyRunning())
            Log().Warning("Current tutorial id is null. Could not resolve based on type case.");
        return;
    }
    const std::string status = Protocol::EnumNameOrNumber(reply.Status);
    if (auto* road = Road())
        road->OnCompleteTutorialReply(TrimId(current), status, false);
    // Only the server's SUCCESS records the step; any other status is a failed completion.
    if (reply.Status != Protos::StatusCode::SUCCESS)
    {
        OnTutorialCompleteFailed(generation, status, false);
        return;
    }
    Log().Trace("Tutorial Completed Succeeded. Current Tutorial is {0}", current);
    LogRewards(reply.Items);
    if (!IsTutorialCurrentlyRunning())
    {
        Log().Warning("Current tutorial id is null. Could not resolve based on type case.");
        _isTutorialRequestProcessing = false;
        return;
    }
    const Tutorial2Proto* proto = GetTutorialProto(current);
    // The server recorded the step even when its template has gone since: it completes without follow-up actions.
    if (proto == nullptr)
        Log().Error("Could not resolve tutorial with id {0} because the proto is null.", current);
    const std::vector<Protos::Gmt::CompletionAction> actions =
        proto != nullptr ? CompletionActionsOf(*proto) : std::vector<Protos::Gmt::CompletionAction>{};

    // Taken before the resolved event: a step the queue starts on it clears the state these live in.
    auto interactionCallback = std::move(_onTutorialCompleteCallback);
    auto startAction = std::move(_onTutorialComplete);
    _onTutorialCompleteCallback = nullptr;
    _onTutorialComplete = nullptr;

    _didTutorialChange = false;
    SendResolved(true, current);
    CloseTutorialUI();
    if (actions.empty() && !_didTutorialChange)
        _currentTutorialId.reset();
    if (interactionCallback)
        interactionCallback();
    if (startAction)
        startAction();
    if (!_didTutorialChange)
        _isTutorialRequestProcessing = false;
    if (RunNextTutorialAction(actions))
        return;
    if (!_didTutorialChange)
        ClearCache();
}

bool TutorialManager::RunNextTutorialAction(const std::vector<Protos::Gmt::CompletionAction>& actions)
{
    for (const auto& action : actions)
    {
        if (action.ActionTypeCase() != ActionCase::ActionNextTutorial)
            continue;
        const auto& next = action.ActionNextTutorial();
        const std::string nextId =
            next.EntryTypeCase() == EntryCase::TutorialId ? next.TutorialId().RefTutTutorialId : std::string();
        SendResolved(true, nextId);
        auto* interruptions = Core::Singleton<State::Rules::IInterruptManager>::Get(); // none: nothing chains
        bool queued = false;
        if (next.EntryTypeCase() == EntryCase::Trigger)
            queued = EvaluateTutorialsWithTrigger(next.Trigger());
        else if (next.EntryTypeCase() == EntryCase::TutorialId)
        {
            if (GetTutorialProto(nextId) != nullptr && interruptions != nullptr)
            {
                interruptions->AddInterruption(std::make_shared<TutorialInterruption>(nextId));
                queued = true;
            }
            else
                Log().Error("Could not find next tutorial to display with id {0}.", nextId);
        }
        // A chain that brings up no next step ends here: the finished step must not stay current, or every later
        // trigger would be refused as if it still ran.
        if (!queued && !_didTutorialChange)
            ClearCache();
        if (interruptions != nullptr)
            interruptions->ProcessTriggerInterruptions(nullptr);
        return true;
    }
    return false;
}

void TutorialManager::OnTutorialCompleteFailed(std::uint64_t generation, std::string_view message,
                                               bool transportFailure)
{
    if (generation != m_requestGeneration)
        return;
    const std::string current = _currentTutorialId.value_or(std::string());
    if (auto* road = Road(); road != nullptr && transportFailure)
        road->OnCompleteTutorialReply(TrimId(current), message, true);
    Log().Error("Tutorial with id {0} was not resolved. Closing tutorial windows now. ({1})", current, message);
    // The step stays incomplete on the server and may be offered again; on the client it is over, so the next
    // trigger is heard.
    ClearCache();
    SendResolved(false, current);
    CloseTutorialUI();
}

// --- Developer checkpoints and skipping

std::int32_t TutorialManager::DevGetCurrentCheckpoint() const
{
    return _currentCheckpoint;
}

std::int32_t TutorialManager::DevGetMaxCheckpoint() const
{
    std::int32_t highest = -1;
    for (const auto& [kind, ids] : _tutorialMap)
        for (const std::string& id : ids)
            if (const auto* proto = GetTutorialProto(id))
                highest = std::max(highest, proto->Checkpoint);
    return highest;
}

void TutorialManager::DevSkipTutorial(std::int32_t checkpoint)
{
    const Tutorial2Proto* current = GetTutorialProto(_currentTutorialId.value_or(std::string()));
    if (current == nullptr)
        return;
    _devSkipTutorialsList.clear();
    const std::int32_t from = current->Checkpoint;
    std::vector<std::pair<std::int32_t, std::string>> found;
    const auto* inventory = Core::Singleton<State::IInventoryManager>::Get(); // none: nothing counts as completed
    for (const auto& [kind, ids] : _tutorialMap)
        for (const std::string& id : ids)
        {
            const auto* proto = GetTutorialProto(id);
            if (proto == nullptr)
                continue;
            if (checkpoint == from)
            {
                if (proto->Checkpoint == checkpoint)
                    found.emplace_back(proto->Checkpoint, id);
                continue;
            }
            const bool inRange = proto->Checkpoint >= from && proto->Checkpoint <= checkpoint;
            const bool completed = inventory != nullptr &&
                                   inventory->Get<Protos::Inventory::CompletedTutorialProto>(TrimId(id)) != nullptr;
            if (inRange && !completed)
                found.emplace_back(proto->Checkpoint, id);
        }
    if (checkpoint != from)
        std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& entry : found)
        _devSkipTutorialsList.push_back(std::move(entry.second));
    if (_devSkipTutorialsList.empty())
    {
        Log().Warning("There are no tutorials in checkpoint {0}.", checkpoint);
        return;
    }
    SkipTutorial(_devSkipTutorialsList.front());
}

void TutorialManager::DevSkipTutorial()
{
    SkipTutorial(_currentTutorialId.value_or(std::string()));
}

void TutorialManager::SkipTutorial(const std::string& tutorialId)
{
    if (tutorialId.empty())
    {
        Log().Warning("Tutorial id is null. Could not skip.");
        return;
    }
    auto* rpc = Core::Singleton<Platform::Network::IGameRpc>::Get(); // none: the skip chain stops
    if (rpc == nullptr)
    {
        Log().Error("Tutorial with id {0} was not completed", tutorialId);
        return;
    }
    Protos::Rpc::CompleteTutorialRequestProto request;
    request.RefTutTutorialDataId = TrimId(tutorialId);
    const std::weak_ptr<TutorialManager*> self = m_self;
    const auto sent = rpc->Send<Protos::Rpc::CompleteTutorialResultsProto>(
        request,
        [self, tutorialId](const Protos::Rpc::CompleteTutorialResultsProto& reply)
        {
            const auto alive = self.lock();
            if (alive == nullptr)
                return;
            TutorialManager& manager = **alive;
            if (reply.Status != Protos::StatusCode::SUCCESS)
            {
                Log().Error("Tutorial with id {0} was not completed", tutorialId);
                return;
            }
            Log().Trace("Tutorial with id {0} was completed", tutorialId);
            SendResolved(true, tutorialId);
            manager.ClearCache();
            if (!manager._devSkipTutorialsList.empty())
                manager._devSkipTutorialsList.erase(manager._devSkipTutorialsList.begin());
            if (!manager._devSkipTutorialsList.empty())
                manager.SkipTutorial(manager._devSkipTutorialsList.front());
        },
        [tutorialId](const Platform::Network::RpcException& error)
        { Log().Error("Tutorial with id {0} was not completed: {1}", tutorialId, error.what()); });
    if (!sent)
        Log().Error("Tutorial with id {0} was not completed: {1}", tutorialId, sent.Error().Message);
}

} // namespace Ruvadi::Progression::Tutorial
