/*
 * Holds one encounter at a time and reports it as won after a fixed delay, with no fight behind
 * it. HandleEncounter checks a request and fills the pending slot, the per-frame component calls
 * Step, and Step empties the slot and runs the caller's actions. Two queue events keep the flag
 * that decides whether a request from outside the queue is let through. The active id outlives the
 * resolution: until ClearActiveEncounter is called, or another encounter starts, the same id is
 * refused.
 */
#include "app/EncounterManagerStandIn.h"

#include "app/AppLog.h"
#include "combat/presentation/api/IEncounterHelper.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "protocol/runtime/EnumNames.h"
#include "ui/framework/api/EvtCacheScaledReward.h"
#include "ui/framework/api/EvtPlayerExperienceQueueFinished.h"
#include "ui/framework/api/EvtPlayerExperienceQueueStarted.h"

#include <memory>
#include <utility>

namespace Ruvadi::App
{
namespace
{

using Kind = Protos::Gmt::EncounterProto::TypeOneofCase;

// The kinds a running player experience queue keeps to itself.
bool QueueOnly(Kind kind)
{
    return kind == Kind::RefEncoCombat || kind == Kind::RefRrRiftRescue || kind == Kind::RefCcodInstantCombat ||
           kind == Kind::RefHchHeroicChoice || kind == Kind::RefQgQuestGiver;
}

// Steps the stand-in each frame; it holds it weakly, so a replaced manager is let go.
class EncounterManagerStep final : public Engine::Component
{
public:
    std::weak_ptr<EncounterManagerStandIn> Manager;

    void Update() override
    {
        // The lock keeps the manager alive for the whole step, even if a completion action
        // replaces the installed one.
        if (const auto manager = Manager.lock())
            manager->Step();
    }
};

} // namespace

void EncounterManagerStandIn::Create()
{
    auto* runtime = Core::Singleton<Engine::Runtime>::Get(); // a boot test has no engine
    // Without an engine the clock stands at 0.0, so an encounter due at 0.0 + 1.0 never comes up,
    // and no component is made to step it.
    auto manager =
        std::make_shared<EncounterManagerStandIn>([runtime] { return runtime != nullptr ? runtime->GameTime() : 0.0; });
    Core::Singleton<Combat::Presentation::IEncounterManager>::Set(manager);
    if (runtime != nullptr)
        runtime->CreateObject("[encounter manager]", &runtime->PersistentScene())
            .AddComponent<EncounterManagerStep>()
            .Manager = manager;
}

EncounterManagerStandIn::EncounterManagerStandIn(std::function<double()> now) : m_now(std::move(now))
{
    // Both handlers capture this, so the subscriptions must end before the object does; the
    // destructor disposes them.
    m_subscriptions = Core::StaticCh<UI::Framework::EvtPlayerExperienceQueueStarted>::Subscribe(
        [this](const UI::Framework::EvtPlayerExperienceQueueStarted&) { m_queueRunning = true; });
    m_subscriptions.Move(Core::StaticCh<UI::Framework::EvtPlayerExperienceQueueFinished>::Subscribe(
        [this](const UI::Framework::EvtPlayerExperienceQueueFinished&) { m_queueRunning = false; }));
}

EncounterManagerStandIn::~EncounterManagerStandIn()
{
    m_subscriptions.Dispose();
}

void EncounterManagerStandIn::HandleEncounter(const std::string& encounterId,
                                              const State::EncounterSourceWrapper& source, EncounterComplete onComplete,
                                              bool isPlayerExperienceQueue, std::function<void()> onFinished)
{
    if (encounterId.empty())
    {
        AppLog().Error("encounter refused: no encounter id");
        return;
    }
    if (!m_activeId.empty() && m_activeId == encounterId)
    {
        AppLog().Warning("encounter {0} refused: it is running already", encounterId);
        return;
    }
    const auto* helper = Core::Singleton<Combat::Presentation::IEncounterHelper>::Get();
    // A missing helper gives the same empty result as an unknown id, so both are refused below
    // with one message.
    const auto encounter = helper != nullptr ? helper->GetEncounterProtoById(encounterId) : std::nullopt;
    if (!encounter)
    {
        AppLog().Error("encounter {0} refused: no encounter template of that id", encounterId);
        return;
    }
    const Kind kind = encounter->TypeCase();
    if (m_queueRunning && !isPlayerExperienceQueue && QueueOnly(kind))
    {
        AppLog().Warning("encounter {0} ({1}) ignored: a player experience queue is running", encounterId,
                         Protocol::EnumNameOrNumber(kind));
        return;
    }
    m_activeId = encounterId;
    // A request at game time 12.0 is due at 13.0. The slot holds one encounter: a different one
    // still waiting is overwritten, and its actions are then not called.
    m_pending = Pending{m_now() + kResolveSeconds, kind, source, std::move(onComplete), std::move(onFinished)};
    AppLog().Info("encounter {0} started", encounterId);
}

// Drops a waiting encounter with its actions uncalled and frees the id, so that the same encounter
// can be started again.
void EncounterManagerStandIn::ClearActiveEncounter()
{
    m_activeId.clear();
    m_pending.reset();
}

void EncounterManagerStandIn::Step()
{
    if (!m_pending || m_now() < m_pending->ResolveAt)
        return;
    // Moved out, and the slot emptied, before any action runs: an action that calls
    // HandleEncounter fills the slot anew, and emptying it afterwards would lose that encounter.
    Pending resolved = std::move(*m_pending);
    m_pending.reset();
    auto reward = std::make_shared<UI::Framework::EncounterRewardResponseWrapper>();
    reward->Success = Protos::Rpc::SuccessLevel::SUCCESSLEVEL_STANDARD;
    reward->DisplayType = UI::Framework::RewardDisplayType::SIMPLE;
    Combat::Presentation::EvtEncounterResolved result;
    result.EncounterType = resolved.Kind;
    result.EncounterReward = std::move(reward);
    result.EncounterSource = resolved.Source.EncounterSource;
    // The completion action may start the next encounter or clear this one: it runs last but the finish.
    if (resolved.OnComplete)
        resolved.OnComplete(result);
    if (resolved.OnFinished)
        resolved.OnFinished();
}

} // namespace Ruvadi::App
