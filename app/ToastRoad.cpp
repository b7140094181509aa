/*
 * Logs toast, popup and message events, and in its two scenarios also drives the communication
 * manager in place of the map screen. Attach creates the component, subscribes it and, for a
 * scenario, adds a step that stays open until the pace is Done. LateUpdate then runs Pacing each
 * frame: it waits for the landing, asks for content when the next call is due, and pauses while
 * something shows. The event handlers set the goal flags and switch the pace from Showing back to
 * Checking.
 */
#include "app/ToastRoad.h"

#include "app/AppLog.h"
#include "app/RoadSteps.h"
#include "core/Format.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/AssetTable.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/TextAsset.h"
#include "protocol/runtime/EnumNames.h"
#include "state/api/EvtMessageConsumed.h"
#include "ui/framework/api/EvtPopupsComplete.h"
#include "ui/framework/api/EvtRewardsCollected.h"
#include "ui/screens/api/EvtDisplayToast.h"
#include "ui/screens/api/EvtToastDismissed.h"
#include "ui/screens/api/EvtToastsConfigLoaded.h"
#include "ui/screens/api/ICommunicationManager.h"

#include <memory>

namespace Ruvadi::App
{
namespace
{

constexpr const char* kObjectName = "[toasts]";

} // namespace

void ToastRoad::RegisterContent()
{
    if (auto* runtime = Core::Singleton<Engine::Runtime>::Get()) // Get: none, a boot without an engine
        runtime->Content().Register(
            UI::Screens::ToastsConfig::kAssetKey,
            std::make_shared<Engine::TextAsset>(UI::Screens::ToastsConfig::kAssetKey, kConfigText));
}

void ToastRoad::Attach(Engine::Runtime& runtime, const AppOptions& options)
{
    // The object goes into the persistent scene. The step's lambda below keeps a reference to the
    // component, so it must not be removed while the steps can still be asked.
    auto& road = runtime.CreateObject(kObjectName, &runtime.PersistentScene()).AddComponent<ToastRoad>();
    road.Subscribe();
    // In any other run the component only listens and logs: it adds no step and does not start
    // pacing.
    if (options.Scenario != kScenario && options.Scenario != kLevelUpScenario)
        return;
    road.m_levelUp = options.Scenario == kLevelUpScenario;
    road.m_pace = Pace::WaitForLanding;
    runtime.Extension<RoadSteps>().Add(std::string(kStep), [&road] { return road.m_pace != Pace::Done; });
}

std::string ToastRoad::ConsumeLine(const State::EvtMessageConsumed& report)
{
    // A failed report carries an error text and no useful status, so the two forms differ:
    // "consume 7 -> failed: timeout" against "consume 7 -> SUCCESS, 2 rewards".
    if (report.Failed)
        return Core::Format("consume {0} -> failed: {1}", report.MessageId, report.Error);
    return Core::Format("consume {0} -> {1}, {2} rewards", report.MessageId, Protocol::EnumNameOrNumber(report.Status),
                        report.Rewards);
}

void ToastRoad::Subscribe()
{
    m_subscriptions = Core::StaticCh<UI::Screens::EvtDisplayToast>::Subscribe(
        [this](const UI::Screens::EvtDisplayToast& shown)
        {
            AppLog().Info("toast {0} shown frame {1}", shown.ToastProto.ToastType, GetRuntime().FrameCount());
            if (shown.MessageId == kScenarioMessageId)
                m_scenarioToastShown = true;
        });
    m_subscriptions.Move(Core::StaticCh<UI::Screens::EvtToastDismissed>::Subscribe(
        [this](const UI::Screens::EvtToastDismissed&)
        {
            AppLog().Info("EvtToastDismissed");
            // The handler does not look at the event, so any dismissal after the scenario's toast
            // was shown reaches the goal; earlier ones do not count.
            if (m_scenarioToastShown)
                m_scenarioToastDismissed = true;
            // Only a pause in Showing is ended here, so a dismissal cannot restart a finished run.
            // If the clock stands at 20 and TimeBetweenToastsS is 3, the next call is due at 23.
            if (m_pace == Pace::Showing && m_config)
            {
                m_pace = Pace::Checking;
                m_nextCallAt = m_now + m_config->TimeBetweenToastsS;
            }
        }));
    m_subscriptions.Move(Core::StaticCh<UI::Framework::EvtPopupsComplete>::Subscribe(
        [this](const UI::Framework::EvtPopupsComplete&)
        {
            // Copies the flag as it is now: popups that complete before the rewards leave this
            // false, and only a completion after them reaches the level-up goal.
            m_popupsCompletedAfterRewards = m_rewardsCollected;
            if (m_pace == Pace::Showing && m_config)
            {
                m_pace = Pace::Checking;
                m_nextCallAt = m_now + m_config->TimeBetweenCheckingPopupsS;
            }
        }));
    m_subscriptions.Move(Core::StaticCh<UI::Framework::EvtRewardsCollected>::Subscribe(
        [this](const UI::Framework::EvtRewardsCollected&) { m_rewardsCollected = true; }));
    m_subscriptions.Move(Core::StaticCh<State::EvtMessageConsumed>::Subscribe(
        [](const State::EvtMessageConsumed& report) { AppLog().Info("{0}", ConsumeLine(report)); }));
    m_subscriptions.Move(Core::StaticCh<UI::Screens::EvtToastsConfigLoaded>::Subscribe(
        [this](const UI::Screens::EvtToastsConfigLoaded& loaded) { m_config = loaded.Config; }));
}

bool ToastRoad::GoalReached() const
{
    return m_levelUp ? m_popupsCompletedAfterRewards : m_scenarioToastDismissed;
}

std::string ToastRoad::GoalText() const
{
    if (m_levelUp)
        return m_rewardsCollected ? "the popups did not complete after the rewards" : "no reward sequence ended";
    return Core::Format("the toast {0} was not dismissed", kScenarioMessageId);
}

void ToastRoad::LateUpdate()
{
    // The road's own clock, a sum of frame times. It advances before the pace is tested, so the
    // event handlers have a current time to count from.
    m_now += GetRuntime().DeltaTime();
    if (m_pace == Pace::Off || m_pace == Pace::Done)
        return;
    Pacing();
}

void ToastRoad::Pacing()
{
    auto& runtime = GetRuntime();
    auto& steps = runtime.Extension<RoadSteps>();
    // Needs a landing, a frame later than the landing's own, and the configuration, whose
    // intervals are read from here on without a test. The time limit starts when all three hold,
    // so a late configuration does not use it up.
    if (m_pace == Pace::WaitForLanding)
    {
        // The map screen paces only with its configuration; so does its stand-in.
        if (steps.Landings() == 0 || runtime.FrameCount() <= steps.LandedAtFrame() || !m_config)
            return;
        m_landedAt = m_now;
        m_nextCallAt = m_now + m_config->TimeBetweenCheckingPopupsS;
        m_pace = Pace::Checking;
    }
    // Tested before the time limit, so a goal reached in the very frame the limit passes still
    // counts as success.
    if (GoalReached())
    {
        m_pace = Pace::Done;
        return;
    }
    // Also applies while content is showing, so a toast or popup that never closes ends the step
    // with a failure.
    if (m_now - m_landedAt > kGiveUpAfterSeconds)
    {
        steps.Fail(kStep, Core::Format("{0} within {1} s of the landing", GoalText(), kGiveUpAfterSeconds));
        m_pace = Pace::Done;
        return;
    }
    // In Showing nothing is asked for; an event handler has to set Checking and the next time
    // first.
    if (m_pace != Pace::Checking || m_now < m_nextCallAt)
        return;
    auto* communication = Core::Singleton<UI::Screens::ICommunicationManager>::Get();
    if (communication == nullptr)
    {
        steps.Fail(kStep, "no communication manager");
        m_pace = Pace::Done;
        return;
    }
    const int shown = communication->DisplayContent();
    // With nothing to show, the pace stays at Checking and the question is repeated after the
    // interval. Otherwise the pace becomes Showing until a dismissal or the popups' completion.
    if (shown == UI::Screens::ICommunicationManager::kNothing)
    {
        m_nextCallAt = m_now + m_config->TimeBetweenCheckingPopupsS;
        return;
    }
    AppLog().Info("communication: {0}", shown);
    m_pace = Pace::Showing;
}

} // namespace Ruvadi::App
