/*
 * Drives the demo controller's elements once after the landing and logs what their callbacks
 * report. Attach creates the component, and LateUpdate waits for the landing, calls Play and then
 * polls m_titleNotifications until the title has been told or too many frames have passed. Play
 * registers the callbacks before it touches an element, and reads m_jumpDuringNotification, which
 * OnRowsNotified fills. OnDestroy takes back the trigger registration if Play got as far as making
 * it.
 */
#include "roads/dev/ElementDemoRoad.h"

#include "app/common/AppLog.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "progression/api/ITutorialManager.h"
#include "protocol/core/Trigger.msg.h"
#include "protocol/world/Tutorial2.msg.h"
#include "standin/ElementDemoController.h"
#include "state/rules/ITriggerManager.h"
#include "ui/framework/api/ElementCallback.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ListElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/elements/TweenElement.h"

#include <string>

namespace Ruvadi::App
{
namespace
{

constexpr const char* kObjectName = "[element-demo]";

// Looked up afresh at each use, so no pointer is kept between frames. Gives null when the manager
// returns none or a controller of another type, so callers check it.
ElementDemoController* Demo()
{
    return dynamic_cast<ElementDemoController*>(
        Core::Singleton<UI::Framework::IUIManager>::Require().GetController(ElementDemoController::kId));
}

} // namespace

void ElementDemoRoad::Attach(Engine::Runtime& runtime, const AppOptions& options)
{
    if (!options.ElementDemo)
        return;
    // The flag is copied into the road, which keeps no reference to the options.
    auto& road = runtime.CreateObject(kObjectName, &runtime.PersistentScene()).AddComponent<ElementDemoRoad>();
    road.m_tutorialBusy = options.TutorialBusy;
}

void ElementDemoRoad::LateUpdate()
{
    // Finish leaves m_step as it is. Without this check a missing controller would make Play run
    // again every frame, and a finished title wait would report its end again.
    if (Finished())
        return;
    switch (m_step)
    {
    case Step::WaitForLanding:
        if (LandedAndSettled(0))
            Play();
        break;
    // Played at frame 100, the road still waits at 102 and gives up at 103, one frame of slack
    // beyond the expected 101.
    case Step::WaitForTitle:
        // The title's three changes are told in one notification, in the update pass of the next frame.
        if (m_titleNotifications > 0)
            Finish();
        else if (GetRuntime().FrameCount() > m_playedAtFrame + 2)
            Finish("the title was not notified");
        break;
    }
}

void ElementDemoRoad::Play()
{
    ElementDemoController* demo = Demo();
    if (demo == nullptr)
    {
        AppLog().Error("element-demo: no controller {0}", ElementDemoController::kId);
        Finish("no demo controller");
        return;
    }
    // Comes after the controller check, so the early return leaves nothing to unregister. From
    // here on m_listening makes OnDestroy undo it.
    Core::Singleton<State::Rules::ITriggerManager>::Require().RegisterTriggerAction(
        State::Rules::ITriggerManager::TriggerTypeOneofCase::UiInteractionTrigger, *this);
    m_listening = true;
    demo->Title().RegisterCallback(UI::Framework::ElementCallback::Of<&ElementDemoRoad::OnTitleNotified>(*this));
    demo->Rows().RegisterCallback(UI::Framework::ElementCallback::Of<&ElementDemoRoad::OnRowsNotified>(*this));
    // Taken before the first change, as the start of the title's time limit.
    m_playedAtFrame = GetRuntime().FrameCount();

    demo->Title().SetText("first", {});
    demo->Title().SetText("second", {});
    demo->Title().SetText("third", {});

    demo->Rows().JumpToIndex(5);
    // The first number is read straight after the jump, so it is the row index only if
    // OnRowsNotified ran inside JumpToIndex; otherwise it is still -1. The second is what the
    // element's data holds once the call is over.
    AppLog().Info("element-demo: {0} jump {1} during notification, {2} after", ElementDemoController::kRows,
                  m_jumpDuringNotification, demo->Rows().GetData()._jumpToIndex);

    // The action has to be in place before the click is reported further down, or there would be
    // nothing to log it.
    demo->Go().SetButtonEventOnClick([] { AppLog().Info("element-demo: {0} clicked", ElementDemoController::kGo); });
    // A step whose completion is in flight when the click arrives: the gate drops the click.
    if (m_tutorialBusy)
        if (auto* tutorials = Core::Singleton<Progression::ITutorialManager>::Get()) // none: nothing is busy
        {
            tutorials->StartTutorial(std::string(kBusyTutorial), nullptr);
            tutorials->TryTutorialComplete(
                "", nullptr, Progression::ITutorialManager::InteractionType::DEFAULT_INTERACTION, -1, true);
        }
    // What the button's control reports on a click: its own id, the element's full id.
    demo->Go().OnInteraction(demo->Go().FullId(), UI::Framework::InteractionType::Click);

    demo->TweenIn().StartSequence({});
    m_step = Step::WaitForTitle;
}

void ElementDemoRoad::OnTitleNotified()
{
    // Counted before the lookup, so the road can finish even if the controller is gone. The text
    // is read at this moment: after three changes told at once it is "third".
    ++m_titleNotifications;
    if (ElementDemoController* demo = Demo())
        AppLog().Info("element-demo: frame {0} {1} notified \"{2}\"", GetRuntime().FrameCount(),
                      ElementDemoController::kTitle, demo->Title().GetData()._text);
}

void ElementDemoRoad::OnRowsNotified()
{
    if (ElementDemoController* demo = Demo())
        m_jumpDuringNotification = demo->Rows().GetData()._jumpToIndex;
}

// Reads the UI interaction without testing the trigger's kind, relying on Play having registered
// for that one type only.
void ElementDemoRoad::TriggerAction(const Protos::Common::TriggerProto& triggerProto)
{
    const auto& interaction = triggerProto.UiInteractionTrigger();
    AppLog().Info("trigger ui-interaction {0} {1}", interaction.ElementId,
                  interaction.BeforeInteractionAction ? "before" : "after");
}

void ElementDemoRoad::OnDestroy()
{
    // A road destroyed before Play, or after Play found no controller, has registered nothing and
    // must not ask for the trigger manager.
    if (!m_listening)
        return;
    m_listening = false;
    Core::Singleton<State::Rules::ITriggerManager>::Require().UnregisterTriggerAction(*this);
}

} // namespace Ruvadi::App
