/*
 * Plays a player who deletes the account, answering each screen of the deletion flow by pressing
 * its buttons. Attach prepares the fakes for the chosen path; LateUpdate waits for a quiet
 * landing, launches the flow and then lets Answer act on the current screen each frame. The result
 * listener, not Answer, ends the running step, and the road finishes with the next landing after
 * it.
 */
#include "roads/login/DeleteAccountRoad.h"

#include "app/common/AppLog.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "login/api/IAccountDeletionManager.h"
#include "login/deleteaccount/DeleteAccountManager.h"
#include "login/deleteaccount/DeleteAccountScreen.h"
#include "login/deleteaccount/DeleteAccountStatus.h"
#include "login/deleteaccount/DeleteAccountTemplates.h"
#include "login/device/FakePhoneAuthApi.h"
#include "login/gui/GuiController.h"
#include "roads/base/IScenarioServer.h"
#include "roads/base/PopupScreensWatch.h"
#include "roads/base/RoadSteps.h"

#include <utility>

namespace Ruvadi::App
{
namespace
{

namespace Deletion = Corvane::Platform::DeleteAccount;
namespace Gui = Corvane::Platform::GuiFrameworkCommon;
constexpr const char* kObjectName = "[delete-account]";

Login::IAccountDeletionManager& Manager()
{
    // The deletion manager is a row of the boot table, installed before any road runs.
    return Core::Singleton<Login::IAccountDeletionManager>::Require();
}

Engine::GameObject* FindIn(Engine::GameObject& root, std::string_view name)
{
    return Deletion::DeleteAccountTemplates::Find(root, name);
}

} // namespace

std::string DeleteAccountRoad::ResultLine(std::string_view status, bool contactSupport)
{
    return "delete account: result " + std::string(status) + ", contact support " + (contactSupport ? "true" : "false");
}

void DeleteAccountRoad::Attach(Engine::Runtime& runtime, const AppOptions& options, Fakes fakes)
{
    if (!options.DeleteAccount)
        return;
    // The fakes are set before the road exists, so the flow finds them ready when it launches.
    // Other paths leave them untouched.
    if (options.DeletePath == "email" && fakes.Server != nullptr)
        fakes.Server->SetAddressOnFile(kAddressOnFile);
    if ((options.DeletePath == "lock" || options.DeletePath == "lock-fail") && fakes.PhoneAuth)
    {
        // lock-fail: the player does not pass the device lock, and the flow ends on its error screen.
        fakes.PhoneAuth->SetHasPhoneAuth(true);
        fakes.PhoneAuth->SetStatusText(options.DeletePath == "lock" ? "Success" : "Fail");
    }
    runtime.CreateObject(kObjectName, &runtime.PersistentScene()).AddComponent<DeleteAccountRoad>();
}

void DeleteAccountRoad::LateUpdate()
{
    if (Finished())
        return;
    switch (m_step)
    {
    case Step::WaitForLanding:
        if (!Landed())
            break;
        // A map prompt sets the count back to 0, so only an unbroken run of kPromptsSettleFrames
        // frames without one leads to the launch.
        m_settledFrames = PopupScreensShown::Now().MapPrompt ? 0 : m_settledFrames + 1;
        if (m_settledFrames >= kPromptsSettleFrames)
            Launch();
        break;
    case Step::Running:
        Answer();
        break;
    case Step::WaitForLanding2:
        // Compared with the count taken at launch: if that was 1, the road finishes once the count
        // reaches 2.
        if (Steps().Landings() > m_landingsAtLaunch)
            Finish();
        break;
    }
}

void DeleteAccountRoad::Launch()
{
    auto* manager = &Manager();
    // Returning here leaves m_step unchanged, so LateUpdate calls Launch again on the next frame
    // until the template is there.
    if (!manager->TemplateLoaded())
        return;
    m_landingsAtLaunch = Steps().Landings();
    manager->LaunchAccountDeletionProcess();
    auto* flow = manager->ActiveFlow();
    if (flow == nullptr)
    {
        AppLog().Error("delete account: the deletion did not start");
        Finish();
        return;
    }
    // The listener below captures this and is not removed here, so it can be called after the road
    // is gone. It therefore tests the weak pointer before it touches any member.
    const std::weak_ptr<bool> alive = m_alive;
    // The intro showed within the launch: print it, then every later screen as it shows.
    AppLog().Info("delete account: screen {0}", flow->CurrentScreenName());
    flow->OnScreenShown().AddListener([](std::string_view name) { AppLog().Info("delete account: screen {0}", name); });
    manager->OnDeletionResult().AddListener(
        [this, alive](const Deletion::DeleteAccountResult& result)
        {
            if (alive.expired())
                return;
            AppLog().Info("{0}", ResultLine(Deletion::ToString(result.Status), result.ContactSupport));
            m_step = Step::WaitForLanding2;
        });
    m_step = Step::Running;
}

// False means that nothing was pressed: the button is missing or not interactable yet. Callers
// leave their stage as it is and so try again on the next frame.
bool DeleteAccountRoad::Press(Engine::GameObject& screen, std::string_view button)
{
    auto* object = FindIn(screen, button);
    auto* press = object != nullptr ? object->GetComponent<Engine::Button>() : nullptr;
    if (press == nullptr || !press->IsInteractable())
        return false;
    press->Press();
    return true;
}

void DeleteAccountRoad::Answer()
{
    auto* flow = Manager().ActiveFlow();
    auto* screen = flow != nullptr ? flow->CurrentScreen() : nullptr;
    // The player answers a screen once it has opened, and waits while a request of the screen is on its way.
    if (screen == nullptr || screen->CurrentState() != Gui::TransitionState::OpenComplete)
        return;
    if (const auto* step = dynamic_cast<const Deletion::DeleteAccountScreen*>(screen); step && step->StepRunning())
        return;
    auto& object = screen->Owner();
    // m_stage counts the presses made on one screen object; another object starts again at 0, even
    // if it shows a screen of the same name.
    if (!m_answered.Is(&object))
    {
        m_answered = &object;
        m_stage = 0;
    }
    const std::string_view name = flow->CurrentScreenName();
    // One press answers a screen, so a pressed one is left alone until the flow moves on. "Confirm
    // delete" is the exception, as it takes two.
    if (m_stage > 0 && name != "Confirm delete")
        return;
    if (name == "Intro" || name == "Phone auth")
        m_stage += Press(object, "Continue") ? 1 : 0;
    else if (name == "Helpshift confirmation" || name == "Scheduled delete")
        m_stage += Press(object, "Ok") ? 1 : 0;
    else if (name == "Error")
        m_stage += Press(object, "TryAgain") ? 1 : 0;
    else if (name == "Confirm delete" && m_stage < 2)
    {
        auto* inputObject = FindIn(object, "NameInput");
        auto* input = inputObject != nullptr ? inputObject->GetComponent<Engine::InputField>() : nullptr;
        if (input == nullptr || !input->IsInteractable())
            return;
        // Stage 0 types the wrong name and stage 1 the right one; at stage 2 this branch is no
        // longer entered. If Delete cannot be pressed yet, the stage stays and the same name is
        // typed and logged again on the next frame.
        input->SetText(m_stage == 0 ? kWrongName : kRightName);
        AppLog().Info("delete account: typed {0}", input->GetText());
        m_stage += Press(object, "Delete") ? 1 : 0;
    }
}

} // namespace Ruvadi::App
