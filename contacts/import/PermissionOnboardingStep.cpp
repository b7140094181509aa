/*
 * Obtains the contact permission and reports it through one pending promise: true for granted,
 * false for refused or cancelled. Show asks through the permission service first; an
 * AlreadyRequested answer leads to the manual instructions, where Confirm opens the app settings
 * and Cancel gives up. When the focus returns, or the settings page never took it, the permission
 * is read again and that answer completes the promise. Handlers reach the step through weak
 * references and hold the input blocker themselves, so it comes down even if the step has gone.
 */
#include "contacts/import/PermissionOnboardingStep.h"

#include "contacts/common/ServiceLocator.h"
#include "contacts/common/UiExt.h"
#include "contacts/import/AbiLog.h"
#include "contacts/import/INativeRequestService.h"
#include "contacts/import/InputBlock.h"
#include "contacts/import/ManualPermissionInfoList.h"
#include "contacts/import/ManualPermissionInstructionWidget.h"
#include "contacts/import/PermissionService.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "login/gui/DynamicHeightController.h"
#include "login/gui/InputEventService.h"
#include "login/gui/LocalizationManager.h"
#include "login/gui/LocalizedText.h"
#include "login/gui/Scheduler.h"
#include "platform/debugging/Assert.h"
#include "platform/promises/PromiseUtil.h"

#include <charconv>
#include <limits>
#include <stdexcept>

namespace Corvane::Platform::AddressBookImport::Internal
{
namespace
{

Promises::ExceptionPtr Missing(const char* what)
{
    return std::make_shared<std::runtime_error>(std::string("The permission step has no ") + what);
}

// The Android API level of the version text; a text that is no whole number matches no range (the default entry).
std::int32_t ParseVersion(const std::string& text)
{
    std::int32_t version = 0;
    // from_chars accepts neither leading spaces nor a plus sign and stops at the first character
    // that does not fit. "30" gives 30; "30.1" stops at the dot, so the end check rejects it; an
    // empty or too large number sets the error.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), version);
    if (error != std::errc() || end != text.data() + text.size())
    {
        AbiLog::Warn("Native version {0} is not a whole number", text);
        // The lowest integer lies below any range that starts higher, so the lookup ends at the
        // default entry.
        return std::numeric_limits<std::int32_t>::min();
    }
    return version;
}

} // namespace

// Must run before the other methods, which rely on the services stored here. The locator is kept
// by address and has to outlive the step's use of it, while the parameters are copied.
void PermissionOnboardingStep::Initialize(ServiceLocator& serviceLocator, const AbiOnboardingParams& parameters)
{
    GuiController::Initialize(serviceLocator.TryGet<GuiFrameworkCommon::InputEventService>());
    m_serviceLocator = &serviceLocator;
    m_parameters = parameters;
    m_nativeRequestService = serviceLocator.TryGet<INativeRequestService>();
    m_permissionService = serviceLocator.TryGet<PermissionService>();
    // The content starts hidden and stays so during the system request; it is revealed only on the
    // manual path.
    if (auto* group = m_fields.CanvasGroup.Get())
        UiExt::SetVisibleAndInteractable(*group, false);
}

// The step is needed exactly when the permission is not yet granted, so the answer is inverted.
// This uses a promise of its own and leaves the one behind Show alone. The handlers hold just that
// promise and not the step.
Promises::Future<bool> PermissionOnboardingStep::ShouldBeShown()
{
    if (m_nativeRequestService == nullptr)
        return Promises::PromiseUtil::GetFailedFuture<bool>(Missing("native request service"));
    Promises::Future<bool> future;
    auto promise = Promises::Promise<bool>::Create(future);
    m_nativeRequestService->HasReadContactPermission()
        .OnSucceeded([promise](bool granted) mutable { promise.CompleteSucceeded(!granted); })
        .OnFailed([promise](const Promises::ExceptionPtr& error) mutable { promise.CompleteFailed(error); })
        .Dispose();
    return future;
}

Promises::Future<bool> PermissionOnboardingStep::Show()
{
    AbiLog::Verbose("Starting permissions onboarding step");
    // A second call while the first is pending gets its own failed future; the first caller's
    // promise is untouched.
    if (IsCurrentPromisePending())
        return Promises::PromiseUtil::GetFailedFuture<bool>(
            std::make_shared<Promises::InvalidOperationException>("The permission step is showing already"));
    // The promise has to exist before anything is requested, since a reply may be ready at once
    // and the handlers complete or fail this promise.
    auto future = BeginCurrentPromise();
    if (m_permissionService == nullptr)
    {
        FailCurrentPromise(Missing("permission service"));
        return future;
    }
    const auto self = Ruvadi::Engine::MakeWeakRef(this);
    m_permissionService->RequestPermission()
        .OnSucceeded(
            [self](RequestPermissionResult result)
            {
                auto* step = self.Get();
                if (step == nullptr)
                    return;
                switch (result)
                {
                case RequestPermissionResult::Granted:
                    step->CompleteCurrentPromise(true);
                    return;
                case RequestPermissionResult::AlreadyRequested:
                    // The promise stays pending here; the player's choice on the manual screen, or
                    // a failure on the way, settles it.
                    step->OpenManualPermissionContent();
                    return;
                case RequestPermissionResult::Denied:
                    step->CompleteCurrentPromise(false);
                    return;
                default:
                    Debugging::Assert::Fail("Unhandled request result {0}", ToString(result));
                    // An unknown result still has to settle the promise, or the caller would wait
                    // without end. It is treated as a refusal.
                    step->CompleteCurrentPromise(false);
                    return;
                }
            })
        .OnFailed(
            [self](const Promises::ExceptionPtr& error)
            {
                if (auto* step = self.Get())
                    step->FailCurrentPromise(error);
            })
        .Dispose();
    return future;
}

// Reads the system version first, because the instructions depend on it, and opens the screen only
// once the reply is in. If the version cannot be read, the promise fails and the screen is not
// opened.
void PermissionOnboardingStep::OpenManualPermissionContent()
{
    if (m_nativeRequestService == nullptr)
    {
        FailCurrentPromise(Missing("native request service"));
        return;
    }
    auto block = InputBlock::Raise(GetInputEventService());
    // The blocker is held twice: the handlers lower it when the reply comes, and OnDestroy lowers
    // it through m_block. The member is not cleared after lowering, so Lower has to tolerate a
    // second call on the same blocker.
    m_block = block;
    const auto self = Ruvadi::Engine::MakeWeakRef(this);
    m_nativeRequestService->GetNativeVersion()
        .OnSucceeded(
            [self, block](const std::string& version)
            {
                // Lowered before the step is looked up; after the early return below, the blocker
                // would otherwise stay up for a step that is gone.
                block->Lower();
                auto* step = self.Get();
                if (step == nullptr)
                    return;
                AbiLog::Verbose("Native version was {0}", version);
                // The texts and rows are filled before the content is revealed, so the player does
                // not see a half-filled screen.
                step->InitializeInstructionInfo(version);
                step->RevealUntilClosed(step->m_fields.CanvasGroup);
                step->Open();
            })
        .OnFailed(
            [self, block](const Promises::ExceptionPtr& error)
            {
                block->Lower();
                if (auto* step = self.Get())
                    step->FailCurrentPromise(error);
            })
        .Dispose();
}

// Fills the manual screen from the registered info list. Each part is optional: without a list, or
// without an entry for the permission, the title and description are left as they are, and the
// buttons are still set.
void PermissionOnboardingStep::InitializeInstructionInfo(const std::string& nativeVersion)
{
    const auto* infoList = m_serviceLocator->TryGet<ManualPermissionInfoList>();
    auto* texts = m_serviceLocator->TryGet<GuiFrameworkCommon::LocalizationManager>();
    // The app's title is a text key here.
    const std::string appName = texts != nullptr ? texts->Localize(m_parameters.CurrentAppInfo.TranslatedAppTitle)
                                                 : m_parameters.CurrentAppInfo.TranslatedAppTitle;
    const PermissionInfo* info =
        infoList != nullptr ? infoList->GetPermissionInfo(PermissionType::READ_CONTACTS) : nullptr;
    if (info != nullptr)
    {
        if (auto* title = m_fields.TitleText.Get())
            title->InitializeWithKey(texts, info->TitleKey, {});
        if (auto* description = m_fields.DescriptionText.Get())
            description->InitializeWithKey(texts, info->DescriptionKey, {appName});
    }
    if (auto* confirm = m_fields.ConfirmButtonText.Get())
        confirm->Initialize(texts, {});
    if (auto* decline = m_fields.DeclineButtonText.Get())
        decline->Initialize(texts, {});

    const auto* instructions = infoList != nullptr ? infoList->GetAndroidInstructions(PermissionType::READ_CONTACTS,
                                                                                      ParseVersion(nativeVersion))
                                                   : nullptr;
    // The title, description and buttons are already filled at this point; the return skips only
    // the rows and the height rebuild.
    if (instructions == nullptr || instructions->empty())
    {
        Debugging::Assert::Fail("No manual permission instructions for Android version {0}", nativeVersion);
        return;
    }
    for (const auto& instruction : *instructions)
    {
        // The template is the same for every row, so without one there is no point in going on.
        if (m_fields.InstructionTemplate == nullptr)
            break;
        auto* widget = m_fields.InstructionTemplate->Instantiate(GetRuntime(), m_fields.InstructionListParent)
                           .GetComponent<ManualPermissionInstructionWidget>();
        if (widget == nullptr)
            continue;
        widget->Initialize(*m_serviceLocator, instruction.InstructionSprite, instruction.InstructionTextKey, {appName});
        // Counts only rows that were created and filled.
        ++m_instructionCount;
    }
    // Rebuilt after the last row, since each row adds to the height.
    if (auto* height = m_fields.DynamicHeightController.Get())
        height->Rebuild();
}

// Sends the player to the app settings and arranges for the permission to be read afterwards,
// either from OnApplicationFocus or from the timer below. A press while an earlier visit is still
// awaited is ignored, so one visit raises one blocker.
void PermissionOnboardingStep::Confirm()
{
    if (!IsCurrentPromisePending() || m_waitingForFocus || m_nativeRequestService == nullptr)
        return;
    m_block = InputBlock::Raise(GetInputEventService());
    // The flags are set before the settings open, so a focus event that arrives during that call
    // is already counted.
    m_waitingForFocus = true;
    m_focusLost = false;
    // Each visit has its own number, which the timer carries along. If visit 1's timer is still
    // running when a later press starts visit 2, it holds 1, finds 2 and does nothing; without the
    // number it could cut the second wait short.
    const std::uint64_t visit = ++m_settingsVisit;
    m_nativeRequestService->OpenAppSettings();
    // The settings page takes the focus; its answer is read when the player is back. A page that never opened
    // takes no focus, and then the check runs after a while instead of never.
    auto* scheduler = m_fields.Scheduler.Get();
    if (scheduler == nullptr)
    {
        CheckPermissionAfterDelay();
        return;
    }
    const auto self = Ruvadi::Engine::MakeWeakRef(this);
    scheduler
        ->RunActionInSeconds(kSettingsNotOpenedSeconds,
                             [self, visit]
                             {
                                 auto* step = self.Get();
                                 // The timer acts only if this same visit is still waiting and the
                                 // focus was never lost. Once the focus has gone, the settings did
                                 // open, and the player may stay there longer than the timeout;
                                 // the return of the focus then triggers the check.
                                 if (step == nullptr || !step->m_waitingForFocus || step->m_focusLost ||
                                     step->m_settingsVisit != visit)
                                     return;
                                 AbiLog::Warn("The app settings did not take the focus; checking the permission");
                                 step->m_waitingForFocus = false;
                                 step->CheckPermissionAfterDelay();
                             })
        .Dispose();
}

// Recognises the return from the settings as a loss of focus followed by a gain. Focus changes
// outside a visit are ignored.
void PermissionOnboardingStep::OnApplicationFocus(bool focused)
{
    if (!m_waitingForFocus)
        return;
    if (!focused)
    {
        m_focusLost = true;
        return;
    }
    // A gain with no loss before it is not a return from the settings, so the wait goes on.
    if (!m_focusLost)
        return;
    // Cleared before the check starts, so neither another focus change nor the timer starts a
    // second one for this visit.
    m_waitingForFocus = false;
    CheckPermissionAfterDelay();
}

// Reads the permission after the configured delay and completes the promise with the answer. From
// here on the handlers carry the blocker, and each outcome, including a step that has gone or a
// delay that failed, lowers it.
void PermissionOnboardingStep::CheckPermissionAfterDelay()
{
    // A copy of the shared handle, so the handlers lower the blocker of this visit even if m_block
    // is replaced or the step is destroyed.
    auto block = m_block;
    const auto self = Ruvadi::Engine::MakeWeakRef(this);
    auto check = [self, block]
    {
        auto* step = self.Get();
        // No request is made in this case, so no reply would lower the blocker later.
        if (step == nullptr || step->m_nativeRequestService == nullptr)
        {
            if (block)
                block->Lower();
            return;
        }
        step->m_nativeRequestService->HasReadContactPermission()
            .OnSucceeded(
                [self, block](bool granted)
                {
                    // Input is released before the promise completes, so whatever the caller
                    // starts in response is not held up by this blocker.
                    if (block)
                        block->Lower();
                    if (auto* live = self.Get())
                        live->CompleteCurrentPromise(granted);
                })
            .OnFailed(
                [self, block](const Promises::ExceptionPtr& error)
                {
                    if (block)
                        block->Lower();
                    if (auto* live = self.Get())
                        live->FailCurrentPromise(error);
                })
            .Dispose();
    };
    auto* scheduler = m_fields.Scheduler.Get();
    if (scheduler == nullptr)
    {
        // Without a scheduler there is no way to wait, so the check runs at once.
        check();
        return;
    }
    scheduler->RunActionInSeconds(m_fields.AppSettingsDelaySeconds, check)
        .OnFailed(
            [block](const Promises::ExceptionPtr&)
            {
                // The scheduler went with the step: nothing is asked, but the blocker comes down.
                if (block)
                    block->Lower();
            })
        .Dispose();
}

// Gives the caller the same false as a refused request, so the two cannot be told apart from the
// result.
void PermissionOnboardingStep::Cancel()
{
    CompleteCurrentPromise(false);
}

void PermissionOnboardingStep::OnDestroy()
{
    // A reply still on its way cannot lower the blocker of a step that is gone; the step does it now.
    if (m_block)
        m_block->Lower();
    // The base class cleans up last, after the step has released its own blocker.
    AbiOnboardingStep::OnDestroy();
}

// Plays the player's choice from code, using the same Confirm and Cancel methods. It counts while
// the manual screen is still opening as well as when fully open; in any other state the call does
// nothing.
void PermissionOnboardingStep::ChooseAsPlayer(bool proceed)
{
    // The system's own dialog is the phone's to answer; the player acts only on the manual instructions.
    if (CurrentState() != GuiFrameworkCommon::TransitionState::OpenComplete &&
        CurrentState() != GuiFrameworkCommon::TransitionState::Opening)
        return;
    proceed ? Confirm() : Cancel();
}

} // namespace Corvane::Platform::AddressBookImport::Internal
