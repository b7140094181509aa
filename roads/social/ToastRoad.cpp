/*
 * Prints the toast, consume and reward-related events of a run and, for two scenarios, waits until
 * their goal is reached. Attach subscribes on every run but leaves the road unfinished only when a
 * scenario was asked. The event handlers do no more than print lines and set flags. LateUpdate
 * keeps the clock, and Wait, called while the road is unfinished, closes prompts, taps the toast
 * if wanted and compares the flags with the goal or the time limit.
 */
#include "roads/social/ToastRoad.h"

#include "app/common/AppLog.h"
#include "core/Format.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/AssetTable.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/TextAsset.h"
#include "engine/ui/InputScript.h"
#include "engine/ui/InputState.h"
#include "protocol/runtime/EnumNames.h"
#include "roads/base/ShownButtons.h"
#include "roads/map/MapTapRoad.h"
#include "state/api/EvtMessageConsumed.h"
#include "state/api/EvtNavigationRequested.h"
#include "ui/framework/api/EvtPopupsComplete.h"
#include "ui/framework/api/EvtRewardsCollected.h"
#include "ui/screens/api/EvtDisplayToast.h"
#include "ui/screens/api/EvtToastDismissed.h"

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
            UI::Controls::Tweens::ToastsConfig::kAssetKey,
            std::make_shared<Engine::TextAsset>(UI::Controls::Tweens::ToastsConfig::kAssetKey, kConfigText));
}

void ToastRoad::Attach(Engine::Runtime& runtime, const AppOptions& options)
{
    const bool asked = options.Scenario == kScenario || options.Scenario == kLevelUpScenario;
    auto& road = runtime.CreateObject(kObjectName, &runtime.PersistentScene())
                     .AddComponent<ToastRoad>(asked ? Asked::Yes : Asked::No);
    // Subscribing comes before the test for a scenario, since the lines are wanted on runs without
    // one too.
    road.Subscribe();
    if (!asked)
        return road.Finish();
    road.m_levelUp = options.Scenario == kLevelUpScenario;
    // Copied for both scenarios, though GoalReached looks at it only for the toast scenario.
    road.m_tapToast = options.TapToast;
}

// Status and Rewards are read only when an answer came; a failed request prints its error text
// instead.
std::string ToastRoad::ConsumeLine(const State::EvtMessageConsumed& report)
{
    if (report.Failed)
        return Core::Format("consume {0} -> failed: {1}", report.MessageId, report.Error);
    return Core::Format("consume {0} -> {1}, {2} rewards", report.MessageId, Protocol::EnumNameOrNumber(report.Status),
                        report.Rewards);
}

void ToastRoad::Subscribe()
{
    // The first subscription replaces the empty list and the later ones are moved into it. Most
    // handlers capture this, so the list has to be disposed of when the road is destroyed.
    m_subscriptions = Core::StaticCh<UI::Screens::EvtDisplayToast>::Subscribe(
        [this](const UI::Screens::EvtDisplayToast& shown)
        {
            AppLog().Info("toast {0} shown frame {1}", shown.ToastProto.ToastType, GetRuntime().FrameCount());
            // Other toasts are printed but do not start the tap's frame count or the scenario.
            if (shown.MessageId == kScenarioMessageId)
            {
                m_scenarioToastShown = true;
                m_toastShownAt = GetRuntime().FrameCount();
            }
        });
    m_subscriptions.Move(Core::StaticCh<UI::Screens::EvtToastDismissed>::Subscribe(
        [this](const UI::Screens::EvtToastDismissed&)
        {
            AppLog().Info("EvtToastDismissed");
            // The event's own content is not looked at, so the first dismissal after the
            // scenario's toast showed counts as its dismissal. One that comes earlier, from
            // another toast, is printed and otherwise ignored.
            if (m_scenarioToastShown)
                m_scenarioToastDismissed = true;
        }));
    // Stores whether rewards had been collected by then. Popups that complete before the rewards
    // leave the flag false, and the next completion after them turns it true; m_rewardsCollected
    // is never reset.
    m_subscriptions.Move(Core::StaticCh<UI::Framework::EvtPopupsComplete>::Subscribe(
        [this](const UI::Framework::EvtPopupsComplete&) { m_popupsCompletedAfterRewards = m_rewardsCollected; }));
    m_subscriptions.Move(Core::StaticCh<UI::Framework::EvtRewardsCollected>::Subscribe(
        [this](const UI::Framework::EvtRewardsCollected&) { m_rewardsCollected = true; }));
    m_subscriptions.Move(Core::StaticCh<State::EvtMessageConsumed>::Subscribe(
        [](const State::EvtMessageConsumed& report) { AppLog().Info("{0}", ConsumeLine(report)); }));
    m_subscriptions.Move(Core::StaticCh<State::EvtNavigationRequested>::Subscribe(
        [this](const State::EvtNavigationRequested& e)
        {
            // Navigation requests from before the tap belong to something else and are dropped
            // without a line.
            if (!m_toastTapped)
                return;
            std::string line = "toast navigation:";
            for (const auto& [key, value] : e.DeepLinkParameters)
                line.append(" ").append(key).append("=").append(value);
            AppLog().Info("{0}", line);
            m_navigated = true;
        }));
}

bool ToastRoad::GoalReached() const
{
    // The toast goal needs the dismissal and, with a tap asked, the followed link as well. Without
    // a tap the right-hand part is true at once.
    return m_levelUp ? m_popupsCompletedAfterRewards : m_scenarioToastDismissed && (!m_tapToast || m_navigated);
}

// Names the part of the goal still open, testing the furthest stage first. Once the toast is
// dismissed with a tap asked, only the link can be lacking.
std::string ToastRoad::GoalText() const
{
    if (m_levelUp)
        return m_rewardsCollected ? "the popups did not complete after the rewards" : "no reward sequence ended";
    if (m_tapToast && m_scenarioToastDismissed)
        return Core::Format("the tap on the toast {0} followed no link", kScenarioMessageId);
    return Core::Format("the toast {0} was not dismissed", kScenarioMessageId);
}

void ToastRoad::LateUpdate()
{
    m_now += GetRuntime().DeltaTime();
    if (!Finished())
        Wait();
}

void ToastRoad::Wait()
{
    auto& runtime = GetRuntime();
    if (m_pace == Pace::WaitForLanding)
    {
        if (!Landed())
            return;
        // The time limit starts here, not at the attach: a landing at 35 s of the road's clock
        // gives up after 155 s. The method then goes on within the same frame.
        m_landedAt = m_now;
        m_pace = Pace::Waiting;
    }
    // The map's prompts (the health-and-safety warning, StrideLink's) are closed as a player would, so that the
    // scenario's popups and toasts are seen over the map.
    if (runtime.FrameCount() >= m_promptSettlesAt)
        if (const auto prompt =
                MapTapRoad::ShownButtonPoint(runtime, MapTapRoad::kPromptRoot, MapTapRoad::kPromptButton))
        {
            AppLog().Info("toast scenario: {0} pressed", MapTapRoad::kPromptButton);
            runtime.Extension<Engine::InputState>().Play(Engine::InputScript().Tap(runtime.FrameCount() + 1, *prompt));
            // Holds back the next look at the prompts while this tap takes effect. Without it, a
            // prompt still closing would be tapped again on the next frame.
            m_promptSettlesAt = runtime.FrameCount() + MapTapRoad::kPromptSettleFrames;
        }
    // The tap is told before it is made: the banner's button dismisses it and follows its link within the press.
    if (m_tapToast && !m_toastTapped && m_toastShownAt >= 0 &&
        runtime.FrameCount() - m_toastShownAt >= kTapAfterFrames && Shown(runtime, kToastButton) != nullptr)
    {
        // A toast shown at frame 900 is tapped at frame 920 at the earliest, and later if its
        // button is not shown by then. The flag also keeps the tap from being repeated.
        m_toastTapped = true;
        AppLog().Info("toast scenario: {0} pressed", kToastButton);
        if (!PressShown(runtime, kToastButton))
            return Finish(Core::Format("the toast's button {0} could not be pressed", kToastButton));
    }
    // The goal is tested before the time limit, so reaching it on the very last frame still counts
    // as success.
    if (GoalReached())
        Finish();
    else if (m_now - m_landedAt > kGiveUpAfterSeconds)
        Finish(Core::Format("{0} within {1} s of the landing", GoalText(), kGiveUpAfterSeconds));
}

} // namespace Ruvadi::App
