/*
 * Drives the map's team-up panel as a small state machine that advances in LateUpdate. Attach
 * creates the road and ends it at once when no team-up action was asked. Otherwise the road waits
 * for a quiet map, opens the panel, queues the calls the action needs and presses one button at a
 * time, waiting for the reply before the next. Replies reach it through a counter shared with the
 * panel's observer. The last reply is followed by a short wait for pushes.
 */
#include "roads/social/TeamUpRoad.h"

#include "app/common/AppLog.h"
#include "app/common/CameraImageFile.h"
#include "boot/services/IQRCodeManager.h"
#include "core/Singleton.h"
#include "core/constants/UIScreenConst.h"
#include "engine/DeviceCameras.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "protocol/runtime/EnumNames.h"
#include "roads/base/PopupScreensWatch.h"
#include "social/teamup/TeamUpManager.h"
#include "social/teamup/TeamUpScreenController.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/controllers/UIManagerExtensions.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/RectElement.h"

namespace Ruvadi::App
{
namespace
{

namespace Elements = UI::Framework;
using Social::TeamUp::TeamUpManager;
using Social::TeamUp::TeamUpScreenController;
constexpr const char* kObjectName = "[team-up-road]";
constexpr const char* kTeamUpButton = "Map_Controller.map_btn_teamup";

// Looks the panel up anew on each call instead of keeping a pointer. The result is null when there
// is no UI manager, when it gives no controller for the id, or when the controller is of another
// type.
TeamUpScreenController* Panel()
{
    const auto* ui = Core::Singleton<Elements::IUIManager>::Get(); // none before the UI manager starts
    return ui != nullptr
               ? dynamic_cast<TeamUpScreenController*>(ui->GetController(TeamUpScreenController::_controllerId))
               : nullptr;
}

// Uses Require where Panel uses Get, so it counts on a UI manager being there. LateUpdate asks for
// it only once Landed() is true.
bool MapIsCurrent()
{
    return Elements::UIManagerExtensions::IsCurrentScreen(Core::Singleton<Elements::IUIManager>::Require(),
                                                          Core::Constants::UIScreenConst::MapId);
}

// A tap on the button as its view control reports one.
void Tap(Elements::ButtonElement& button)
{
    button.OnInteraction(button.FullId(), Elements::InteractionType::Click);
}

// Reads the team-up from the manager and not from the road, so the refresh observer can call it
// without holding a pointer to the road.
void PrintPanel()
{
    AppLog().Info("team-up: {0}", TeamUpScreenController::Summary(TeamUpManager::GetTeamUpInventoryItem()));
}

} // namespace

void TeamUpRoad::Attach(Engine::Runtime& runtime, const AppOptions& options)
{
    auto& road = runtime.CreateObject(kObjectName, &runtime.PersistentScene())
                     .AddComponent<TeamUpRoad>(options.TeamUp.empty() ? Asked::No : Asked::Yes);
    road.m_action = options.TeamUp;
    if (options.TeamUp.empty())
        road.Finish();
}

void TeamUpRoad::LateUpdate()
{
    if (Finished())
        return;
    switch (m_step)
    {
    case Step::WaitForMap:
        if (!Landed() || !MapIsCurrent() || Panel() == nullptr)
            return;
        // Counts frames without a map prompt and starts again from 0 when one shows. After 9 free
        // frames a prompt throws the count away, and 10 more free frames are needed before the
        // panel opens.
        m_frames = PopupScreensShown::Now().MapPrompt ? 0 : m_frames + 1;
        if (m_frames >= kPromptsSettleFrames)
            OpenPanel();
        return;
    case Step::Next:
        PressNext();
        return;
    case Step::WaitForAnswer:
        // A failed reply also raises Count, so the failure has to be tested first or the road
        // would go on to the next press.
        if (m_answers->Failed)
            FinishWithLine("team-up: a call of the panel failed");
        else if (m_answers->Count > m_answersBefore)
            m_step = Step::Next;
        else if (++m_frames > kAnswerFrames)
            FinishWithLine("team-up: the panel's call was not answered");
        return;
    case Step::WaitForPushes:
        // PressNext set m_frames to 0, so the 30th frame spent in this step ends the road.
        if (++m_frames >= kPushFrames)
            Finish();
        return;
    }
}

void TeamUpRoad::OpenPanel()
{
    const auto button = Elements::UIManagerExtensions::GetElement<Elements::ButtonElement>(kTeamUpButton);
    if (button == nullptr)
    {
        FinishWithLine("team-up: the map has no team-up button");
        return;
    }
    Tap(*button);
    // LateUpdate found the panel non-null just before calling this method, which is what allows
    // the plain dereference.
    auto& panel = *Panel();
    PrintPanel();
    panel.SetRefreshObserver([] { PrintPanel(); });
    // The lambda holds its own share of the counter and does not capture the road. It leaves
    // m_step alone: LateUpdate sees the new count and decides.
    panel.SetCallObserver(
        [answers = m_answers](std::string_view call, Protos::StatusCode status)
        {
            AppLog().Info("team-up: {0} -> {1}", call, Protocol::EnumNameOrNumber(status));
            ++answers->Count;
            // Once set, Failed stays set, so a later success cannot hide an earlier failure.
            answers->Failed = answers->Failed || status != Protos::StatusCode::SUCCESS;
        });
    // The buttons of a player in no team-up are hidden in one: such a player leaves first.
    if (TeamUpManager::GetTeamUpInventoryItem() != nullptr)
        m_presses.push_back(TeamUpScreenController::kLeaveCall);
    // For "leave", a player already in a team-up gets the queue leave, join, leave; a player in
    // none gets join, leave. For "create" outside a team-up the queue is the create call alone.
    if (m_action == "create")
        m_presses.push_back(TeamUpScreenController::kCreateCall);
    else
        m_presses.push_back(TeamUpScreenController::kJoinCall);
    if (m_action == "leave")
        m_presses.push_back(TeamUpScreenController::kLeaveCall);
    m_step = Step::Next;
}

void TeamUpRoad::PressNext()
{
    auto* panel = Panel();
    if (m_presses.empty() || panel == nullptr)
    {
        m_frames = 0;
        m_step = Step::WaitForPushes;
        return;
    }
    // The view is copied before the pop, and it refers to the controller's constant, not to
    // storage of the deque, so it can still be used in the messages below.
    const std::string_view call = m_presses.front();
    m_presses.pop_front();
    Elements::ButtonElement* button = nullptr;
    bool shown = true;
    if (call == TeamUpScreenController::kCreateCall)
        button = &panel->CreateButton();
    else if (call == TeamUpScreenController::kLeaveCall)
        button = &panel->LeaveButton();
    else
    {
        button = &panel->JoinButton();
        // Joining needs both its surrounding rect and the button to be visible; for the other two
        // calls the button's own visibility decides.
        shown = panel->JoinRect().Visible();
        // The fixture team-up's code held up to the camera the join starts.
        auto* codes = Core::Singleton<Boot::Services::IQRCodeManager>::Get(); // Get: none, nothing to show
        if (codes == nullptr)
        {
            FinishWithLine("team-up: no QR code manager to make the team-up's code");
            return;
        }
        GetRuntime().Extension<Engine::DeviceCameras>().SetSource(
            Engine::DeviceCameras::StillImage(CodeOnWhite(*codes, kFixtureTeamUpId, kCameraWidth, kCameraHeight)));
    }
    if (!shown || !button->Visible())
    {
        FinishWithLine(std::string("team-up: the panel shows no ") + std::string(call) + " button");
        return;
    }
    // The count and the step are set before the tap, because a reply may come within the tap
    // itself. Taken afterwards, the count would already include that reply and the road would wait
    // until kAnswerFrames ran out.
    m_answersBefore = m_answers->Count;
    m_frames = 0;
    m_step = Step::WaitForAnswer;
    Tap(*button);
}

} // namespace Ruvadi::App
