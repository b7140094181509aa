/*
 * Asks once for the player's consent to be found through contacts and turns the answer into a
 * future that the onboarding flow waits on. Initialize collects the services and leaves the panel
 * hidden, ShouldBeShown reads the stored consent, and Show begins the promise and reveals the
 * panel. From there OnContinue stores the toggle's value and completes with true, or OnCancel
 * completes with false. An input block and a pending flag cover the time between sending the
 * consent and its reply, and the reply handlers reach the step through a weak reference because it
 * may be destroyed first.
 */
#include "contacts/import/DiscoverabilityOnboardingStep.h"

#include "contacts/common/ServiceLocator.h"
#include "contacts/common/UiExt.h"
#include "contacts/common/WebHelper.h"
#include "contacts/import/AbiLog.h"
#include "contacts/import/InputBlock.h"
#include "contacts/import/NotifyContactListUtil.h"
#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Toggle.h"
#include "login/gui/DynamicHeightController.h"
#include "login/gui/InputEventService.h"
#include "login/gui/LocalizationManager.h"
#include "login/gui/LocalizedText.h"
#include "login/gui/Scheduler.h"
#include "platform/promises/PromiseUtil.h"
#include "protocol/runtime/EnumNames.h"
#include "social/api/ICrossGameSocialService.h"
#include "social/client/IAccountSettingsService.h"

#include <stdexcept>

namespace Corvane::Platform::AddressBookImport::Internal
{
namespace
{

using Platform::Internal::Protos::AccountSettingsProto;
using Platform::Internal::Protos::SetAccountSettingsOutProto;
using ConsentStatus = Platform::Internal::Protos::SocialSettings::Types::ConsentStatus;

} // namespace

void DiscoverabilityOnboardingStep::Initialize(ServiceLocator& serviceLocator, const AbiOnboardingParams& parameters)
{
    // The services are looked up with TryGet and may be null. That is tolerated here and dealt
    // with at the point of use: ShouldBeShown and OnContinue fail their futures without the
    // account service, and the contact notice is skipped without the social one.
    GuiController::Initialize(serviceLocator.TryGet<GuiFrameworkCommon::InputEventService>());
    m_accountSettingsService = serviceLocator.TryGet<SocialClientApis::IAccountSettingsService>();
    m_crossGameSocialService = serviceLocator.TryGet<SocialClientApis::ICrossGameSocialService>();
    auto* texts = serviceLocator.TryGet<GuiFrameworkCommon::LocalizationManager>();
    m_localizationManager = Ruvadi::Engine::MakeWeakRef(texts);
    // Kept as a member because OnClickLearnMore reads the help link long after this call has
    // returned.
    m_abiOnboardingParams = parameters;
    for (const auto* text :
         {&m_fields.TitleText, &m_fields.DescriptionText, &m_fields.LearnMoreText, &m_fields.ToggleDescText,
          &m_fields.ToggleNoteText, &m_fields.ConfirmButtonText, &m_fields.DeclineButtonText})
        if (auto* live = text->Get())
            live->Initialize(texts, {});
    // With no help link there is nothing to open, so the whole learn-more object is switched off.
    if (m_fields.LearnMoreObject != nullptr)
        m_fields.LearnMoreObject->SetActive(!parameters.CurrentAppInfo.AbiHelpArticleLink.empty());
    // Invisible and inert until Show hands the same group to RevealUntilClosed.
    if (auto* group = m_fields.CanvasGroup.Get())
        UiExt::SetVisibleAndInteractable(*group, false);
    // Comes after the texts are set and the learn-more object is switched, so the height is worked
    // out from the final content.
    if (auto* height = m_fields.DynamicHeightController.Get())
        height->Rebuild();
}

// Resolves to true for UNKNOWN alone: an earlier yes and an earlier no both count as answered and
// give false. The handlers capture the promise and not the step, so the answer arrives even if the
// step has gone, and a failed read passes its error on to the caller.
Promises::Future<bool> DiscoverabilityOnboardingStep::ShouldBeShown()
{
    if (m_accountSettingsService == nullptr)
        return Promises::PromiseUtil::GetFailedFuture<bool>(
            std::make_shared<std::runtime_error>("The discoverability step has no account settings service"));
    Promises::Future<bool> future;
    auto promise = Promises::Promise<bool>::Create(future);
    m_accountSettingsService->GetAccountSettings()
        .OnSucceeded(
            [promise](const AccountSettingsProto& settings) mutable
            {
                AbiLog::Verbose("Consent status of contact list was previously: {0}",
                                Ruvadi::Protocol::EnumNameOrNumber(settings.ContactListConsent));
                promise.CompleteSucceeded(settings.ContactListConsent == ConsentStatus::UNKNOWN);
            })
        .OnFailed([promise](const Promises::ExceptionPtr& error) mutable { promise.CompleteFailed(error); })
        .Dispose();
    return future;
}

Promises::Future<bool> DiscoverabilityOnboardingStep::Show()
{
    // A second Show during a running one gets its own failed future; the first caller's promise
    // stays untouched and can still complete.
    if (HasCurrentPromise())
        return Promises::PromiseUtil::GetFailedFuture<bool>(std::make_shared<std::runtime_error>(
            "Discoverability onboarding promise non null when starting flow. This would cause memory leaks."));
    // Begun before the panel opens, because OnContinue and OnCancel turn away any press that finds
    // no pending promise.
    auto future = BeginCurrentPromise();
    RevealUntilClosed(m_fields.CanvasGroup);
    Open();
    return future;
}

void DiscoverabilityOnboardingStep::OnContinue()
{
    if (!IsCurrentPromisePending())
    {
        AbiLog::Error("Pending promise was null when continuing on discoverability onboarding");
        return;
    }
    // One update at a time: a second press while the first is on its way would store the answer twice.
    if (m_requestPending)
        return;
    if (m_accountSettingsService == nullptr)
    {
        // Failing the promise ends the wait of whoever called Show; a plain return would leave
        // that future open.
        FailCurrentPromise(
            std::make_shared<std::runtime_error>("The discoverability step has no account settings service"));
        return;
    }
    const auto* toggle = m_fields.DiscoverableToggle.Get();
    // A toggle that is absent counts as not opted in, so consent is never stored as given without
    // a switch that is on.
    const bool optedIn = toggle != nullptr && toggle->IsOn();
    auto block = InputBlock::Raise(GetInputEventService());
    // The block is shared: the member lets OnDestroy lower it, while the reply handlers hold their
    // own copies.
    m_block = block;
    m_requestPending = true;
    const auto self = Ruvadi::Engine::MakeWeakRef(this);
    // Only the fourth argument carries the player's answer; the three optionals before it are
    // passed without a value.
    m_accountSettingsService->SetAccountSettings(std::nullopt, std::nullopt, std::nullopt, optedIn, "")
        .OnSucceeded(
            [self, block, optedIn](const SetAccountSettingsOutProto& reply)
            {
                // Lowered before the step is looked up, so input comes back even when the step no
                // longer exists.
                block->Lower();
                auto* step = self.Get();
                if (step == nullptr)
                    return;
                step->m_requestPending = false;
                // A reply that arrived can still carry a refusal. Any result but SUCCESS fails the
                // promise, with the result's name or number in the message.
                if (reply.Result != SetAccountSettingsOutProto::Types::Result::SUCCESS)
                {
                    step->FailCurrentPromise(
                        std::make_shared<std::runtime_error>("Failed to set account settings with result " +
                                                             Ruvadi::Protocol::EnumNameOrNumber(reply.Result)));
                    return;
                }
                // Runs only once the consent is stored, and its outcome is not waited for. With
                // the toggle off, optedIn is false, nobody is notified, and the promise still
                // completes with true.
                if (optedIn && step->m_crossGameSocialService != nullptr)
                    NotifyContactListUtil::SilentlyNotifyContactListFriends(*step->m_crossGameSocialService);
                step->CompleteCurrentPromise(true);
            })
        .OnFailed(
            [self, block](const Promises::ExceptionPtr& error)
            {
                block->Lower();
                if (auto* step = self.Get())
                {
                    step->m_requestPending = false;
                    step->FailCurrentPromise(error);
                }
            })
        .Dispose();
}

// Sends no request of its own, so a consent that is still UNKNOWN stays so and ShouldBeShown will
// answer true again the next time it is asked.
void DiscoverabilityOnboardingStep::OnCancel()
{
    if (!IsCurrentPromisePending())
    {
        AbiLog::Error("Pending promise was null when cancelling on discoverability onboarding");
        return;
    }
    CompleteCurrentPromise(false);
}

void DiscoverabilityOnboardingStep::OnDestroy()
{
    // A reply still on its way cannot lower the blocker of a step that is gone; the step does it now.
    if (m_block)
        m_block->Lower();
    AbiOnboardingStep::OnDestroy();
}

void DiscoverabilityOnboardingStep::OnClickLearnMore()
{
    WebHelper::SafeOpenUrl(GetRuntime(), m_abiOnboardingParams.CurrentAppInfo.AbiHelpArticleLink);
}

// Both choices go through OnContinue. Passing false therefore switches the toggle off and stores a
// refusal; it does not act as OnCancel, and the promise still completes with true on success.
void DiscoverabilityOnboardingStep::ChooseAsPlayer(bool proceed)
{
    if (auto* toggle = m_fields.DiscoverableToggle.Get())
        toggle->SetIsOn(proceed);
    OnContinue();
}

} // namespace Corvane::Platform::AddressBookImport::Internal
