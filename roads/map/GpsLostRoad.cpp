/*
 * Drives a lost-signal trial: waits until the map is quiet, has the device's location fixes held
 * back, then expects the bad-signal prompt to open and close. LateUpdate starts the silence and
 * watches the clock, while the two prompt handlers, called through the channels subscribed in
 * Attach, move the phase on and end the step. The phases run one way, WaitForTheMap, Silent,
 * PromptOpen, and after Finish each entry point returns at once or merely records that the popups
 * are complete.
 */
#include "roads/map/GpsLostRoad.h"

#include "app/common/AppLog.h"
#include "boot/ISceneManager.h"
#include "core/Format.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "roads/base/PopupScreensWatch.h"
#include "roads/map/MapTapRoad.h"
#include "ui/framework/api/EvtPopupsComplete.h"
#include "ui/framework/api/IPopupManager.h"
#include "ui/screens/Prompts.h"
#include "ui/screens/api/PromptEvents.h"

#include <utility>

namespace Ruvadi::App
{
namespace
{

constexpr const char* kObjectName = "[gps-lost-road]";

} // namespace

void GpsLostRoad::Attach(Engine::Runtime& runtime, const AppOptions& options, HoldFixes hold)
{
    // Under another scenario no object is made, so the step does not exist for that run.
    if (options.Scenario != kScenario)
        return;
    auto& road = runtime.CreateObject(kObjectName, &runtime.PersistentScene()).AddComponent<GpsLostRoad>();
    road.m_hold = std::move(hold);
    // Subscribed before the landing, so a prompt that opens too early is noticed and popups that
    // complete early are remembered.
    road.m_subscriptions = Core::StaticCh<UI::Screens::EvtOpenPrompt>::Subscribe(
        [&road](const UI::Screens::EvtOpenPrompt& evt) { road.OnPromptOpened(evt.Data); });
    road.m_subscriptions.Move(Core::StaticCh<UI::Screens::EvtClosePrompt>::Subscribe(
        [&road](const UI::Screens::EvtClosePrompt& evt) { road.OnPromptClosed(evt.Prompt); }));
    road.m_subscriptions.Move(Core::StaticCh<UI::Framework::EvtPopupsComplete>::Subscribe(
        [&road](const UI::Framework::EvtPopupsComplete&) { road.m_popupsComplete = true; }));
}

void GpsLostRoad::LateUpdate()
{
    if (Finished())
        return;
    auto& runtime = GetRuntime();
    switch (m_phase)
    {
    case Phase::WaitForTheMap:
    {
        if (!Landed() || !Core::Singleton<Boot::ISceneManager>::Require().IsSceneActive(MapTapRoad::kMapScene))
            return;
        // The scripted player answers the map's prompts and closes the popups; the signal goes once they are
        // through, so that the bad-signal prompt replaces none of them.
        const auto* popups = Core::Singleton<UI::Framework::IPopupManager>::Get(); // Get: a boot without popups
        const bool busy = PopupScreensShown::Now().MapPrompt ||
                          (popups != nullptr && popups->GetPopupState() != UI::Framework::PopupState::IDLE) ||
                          !(m_popupsComplete || LandedAndSettled(kNoPopupsSettleFrames));
        // The quiet frames must follow one another: with 9 counted, one busy frame sets the count
        // back to 0 and ten more are needed.
        m_settledFrames = busy ? 0 : m_settledFrames + 1;
        if (m_settledFrames < kPromptsSettleFrames)
            return;
        if (runtime.App().IsEditor)
            return Finish("an editor run's error screen watches no location fix (run with --login guest)");
        // The call itself starts the silence, so it comes after the other checks. An empty
        // function is tested first, because calling it would throw.
        if (!m_hold || !m_hold(kSilenceSeconds))
            return Finish("no server side holds the device's location fixes");
        m_silentFrom = runtime.GameTime();
        m_phase = Phase::Silent;
        AppLog().Info("gps-lost: no location fix for {0} s from frame {1}", kSilenceSeconds, runtime.FrameCount());
        return;
    }
    case Phase::Silent:
    case Phase::PromptOpen:
        // One deadline covers both phases, counted from the start of the silence: 12 + 10 = 22 s.
        // A prompt that opens at 11 s has 11 s left to close.
        if (runtime.GameTime() - m_silentFrom >= kGiveUpSeconds)
            Finish(Core::Format("after {0} s the bad-signal prompt has {1}", kGiveUpSeconds,
                                m_phase == Phase::Silent ? "not opened" : "not closed"));
        return;
    }
}

void GpsLostRoad::OnPromptOpened(const std::shared_ptr<const UI::Screens::GenericPromptData>& prompt)
{
    if (Finished() || dynamic_cast<const UI::Screens::BadGPSSignalPrompt*>(prompt.get()) == nullptr)
        return;
    // Silent is the one phase in which the prompt may open; in either of the others its opening
    // fails the step.
    if (m_phase != Phase::Silent)
        return Finish("the bad-signal prompt opened while the device still had its signal");
    // Kept so that the closing can be matched to this very object, not just to its type.
    m_prompt = prompt;
    m_phase = Phase::PromptOpen;
    AppLog().Info("gps-lost: bad-signal prompt opened at frame {0}", GetRuntime().FrameCount());
}

void GpsLostRoad::OnPromptClosed(const std::shared_ptr<const UI::Screens::GenericPromptData>& prompt)
{
    // The null test matters: without it, a close event carrying no prompt would equal an unset
    // m_prompt and end the step.
    if (Finished() || m_prompt == nullptr || prompt != m_prompt)
        return;
    m_prompt.reset();
    Finish();
    AppLog().Info("gps-lost: bad-signal prompt closed at frame {0}", GetRuntime().FrameCount());
}

} // namespace Ruvadi::App
