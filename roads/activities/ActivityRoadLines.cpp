/*
 * Logs what the quest giver and heroic choice screens report and, when a map tap is scripted,
 * presses the buttons a player would. An observer call marks the road busy and stores a press,
 * which the next LateUpdate takes and runs. After the heroic choice's go, the road waits for
 * EvtOnPlayCinematic, then looks for the option's button on each LateUpdate until it can tap it.
 * Settle ends the wait, whether by an answer, a go button that is not enabled or the frame limit,
 * and the registered step follows m_busy throughout.
 */
#include "roads/activities/ActivityRoadLines.h"

#include "activities/heroicchoice/HeroicChoiceController.h"
#include "activities/heroicchoice/HeroicChoiceOptionSubController.h"
#include "activities/questgiver/QuestGiverController.h"
#include "app/common/AppLog.h"
#include "cinematics/api/CinematicEvents.h"
#include "core/Format.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/Runtime.h"
#include "engine/ui/InputScript.h"
#include "engine/ui/InputState.h"
#include "roads/base/RewardsLine.h"
#include "roads/base/RoadSteps.h"
#include "roads/map/MapTapRoad.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/elements/ButtonElement.h"

#include <utility>

namespace Ruvadi::App
{
namespace
{

// dynamic_cast turns a controller of another type into null, just as it passes on a null one, so
// callers test the result before they press anything.
template <class T> T* Screen(std::string_view id)
{
    return dynamic_cast<T*>(Core::Singleton<UI::Framework::IUIManager>::Require().GetController(id));
}

// What a tap on the button does: its element's click action, when it has one.
void Press(const UI::Framework::ButtonElement& button, std::string_view what)
{
    // Logged before the action is looked up, so this line comes ahead of whatever the click itself
    // logs.
    AppLog().Info("activity road: {0} pressed", what);
    // The local copy keeps the callable alive even if the click closes the screen that owns the
    // button.
    if (const auto action = button.Data()._actionClick)
        action();
}

} // namespace

void ActivityRoadLines::Attach(Engine::Runtime& runtime, const AppOptions& options)
{
    auto& lines =
        runtime.CreateObject("[activity-lines]", &runtime.PersistentScene()).AddComponent<ActivityRoadLines>();
    // Only a tapped map entity turns the script on; --cinematic-choice by itself leaves the road
    // logging alone.
    lines.m_script = !options.TapMapEntity.empty();
    lines.m_choice = options.CinematicChoice.value_or(0);
    // Set ahead of the early return, since the log lines are printed with or without a script.
    Activities::ActivityRoad::SetObserver(&lines);
    if (!lines.m_script)
        return;
    lines.m_subscriptions = Core::StaticCh<Cinematics::EvtOnPlayCinematic>::Subscribe(
        [&lines](const Cinematics::EvtOnPlayCinematic&)
        {
            // Cinematics also play for other reasons. Only one that follows the go press may start
            // the search for the option's button.
            if (!lines.m_awaitingCinematic)
                return;
            // The cinematic holds at its choice: the option is tapped once its screen shows it.
            lines.m_awaitingCinematic = false;
            lines.m_awaitingChoice = true;
        });
    // The step reads m_busy, which stays false until a scripted screen opens, so a run in which
    // none opens is not held up.
    runtime.Extension<RoadSteps>().Add(std::string(kStep), [&lines] { return lines.m_busy; });
}

void ActivityRoadLines::OnDestroy()
{
    m_subscriptions.Dispose();
    // Cleared only while it is still this component, so that an observer set later keeps its
    // place.
    if (Activities::ActivityRoad::Observer() == this)
        Activities::ActivityRoad::SetObserver(nullptr);
}

void ActivityRoadLines::PressNextFrame(std::function<void()> press)
{
    // There is one slot: a second request before the next LateUpdate replaces the first.
    m_press = std::move(press);
}

void ActivityRoadLines::Settle()
{
    m_busy = false;
    m_awaitingCinematic = false;
    m_awaitingChoice = false;
    // A press still waiting is dropped too, or it would act on a screen that has already answered.
    m_press = nullptr;
}

void ActivityRoadLines::TapShownChoice()
{
    using Controller = Activities::HeroicChoice::HeroicChoiceController;
    // A choice number past the last option is never tapped. The search then goes on without effect
    // until the frame limit ends the step.
    if (m_choice >= Controller::kMaxOptions)
        return;
    const std::string button = Core::Format(Controller::OPTION_SUB_CONTROLLER_FORMAT, m_choice) + ".btn_choice";
    // There is no point while the button is not shown; m_awaitingChoice stays set, so the next
    // LateUpdate looks again.
    const auto point = MapTapRoad::ShownButtonPoint(GetRuntime(), kChoiceScreenRoot, button);
    if (!point)
        return;
    // Cleared along with the tap, or the following frames would tap the button again while it is
    // still on screen.
    m_awaitingChoice = false;
    AppLog().Info("activity road: option {0} pressed", m_choice);
    // The tap is scripted for the coming frame: a button found in frame 400 is tapped in frame
    // 401.
    GetRuntime().Extension<Engine::InputState>().Play(Engine::InputScript().Tap(GetRuntime().FrameCount() + 1, *point));
}

void ActivityRoadLines::LateUpdate()
{
    // The slot is emptied before the call because the press may itself reach Settle, which resets
    // m_press; without the exchange that would destroy the callable while it runs.
    if (auto press = std::exchange(m_press, nullptr))
        press();
    if (m_awaitingChoice)
        TapShownChoice();
    // A screen that opened at frame 100 fails the step at frame 1000. Settle clears m_busy first,
    // so the failure is reported once and not on every later frame.
    if (m_busy && GetRuntime().FrameCount() - m_busySince >= kGiveUpAfterFrames)
    {
        Settle();
        GetRuntime().Extension<RoadSteps>().Fail(
            kStep, Core::Format("the activity screen had no answer in {0} frames", kGiveUpAfterFrames));
    }
}

void ActivityRoadLines::OnQuestGiverOffered(std::string_view entity, std::string_view questGiverId, bool acceptEnabled)
{
    AppLog().Info("quest giver {0}: {1} offered, accept {2}", entity, questGiverId,
                  acceptEnabled ? "enabled" : "disabled");
    // With accept disabled nothing is pressed, so no answer is due and the road does not become
    // busy.
    if (!m_script || !acceptEnabled)
        return;
    m_busy = true;
    m_busySince = GetRuntime().FrameCount();
    PressNextFrame(
        []
        {
            if (auto* screen = Screen<Activities::QuestGiver::QuestGiverController>(
                    Activities::QuestGiver::QuestGiverController::CONTROLLER_ID))
                Press(screen->AcceptButton(), "qg_btn_accept");
        });
}

void ActivityRoadLines::OnQuestGiverOutcome(std::string_view entity, std::string_view outcome)
{
    AppLog().Info("quest giver {0}: {1}", entity, outcome);
    // Any outcome ends the wait, a failed accept and a visit without an offer included.
    Settle();
}

void ActivityRoadLines::OnHeroicChoiceOverview(std::string_view entity, std::size_t options, unsigned likes)
{
    AppLog().Info("heroic choice {0}: overview, {1} options, likes {2}", entity, options, likes);
    if (!m_script)
        return;
    m_busy = true;
    m_busySince = GetRuntime().FrameCount();
    PressNextFrame(
        [this]
        {
            // Looked up when the press runs, as the screen may have closed since it asked. Nothing
            // is pressed then, and the step ends by an answer or the frame limit.
            auto* screen = Screen<Activities::HeroicChoice::HeroicChoiceController>(
                Activities::HeroicChoice::HeroicChoiceController::kId);
            if (screen == nullptr)
                return;
            if (!screen->ConfirmEnabled())
            {
                // Go would only ask the player to walk closer: the visit ends here.
                AppLog().Info("activity road: hc_btn_go is not enabled");
                Settle();
                return;
            }
            // Set before the press: the click may raise EvtOnPlayCinematic within its own call,
            // and the subscription ignores the event while this flag is false.
            m_awaitingCinematic = true;
            Press(screen->GoButton(), "hc_btn_go");
        });
}

void ActivityRoadLines::OnHeroicChoiceOption(std::string_view entity, int index, std::string_view state)
{
    AppLog().Info("heroic choice {0}: option {1} {2}", entity, index, state);
}

void ActivityRoadLines::OnHeroicChoiceResolved(std::string_view entity, int index, std::string_view status,
                                               const std::vector<Protos::Rpc::RewardBoxResultsProto>& rewards)
{
    AppLog().Info("heroic choice {0}: option {1} -> {2}, {3} reward boxes", entity, index, status, rewards.size());
    // Rewards are listed for a SUCCESS alone, but Settle below runs for every status.
    if (status == "SUCCESS")
        AppLog().Info("{0}", RewardsLine::Of(rewards));
    Settle();
}

} // namespace Ruvadi::App
