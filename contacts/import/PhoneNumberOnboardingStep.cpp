/*
 * Two lookups, the account's masked numbers and its completed tutorials, are joined into one flow
 * type that decides whether the step applies and which verification flow runs. ShouldBeShown
 * stores that type in the step and Show reuses it, or looks it up itself when it is still Unset.
 * The verification flow's answer then completes the promise that Show began. Callbacks hold the
 * step by weak reference, so a late reply finds either a live step or nothing. Initialize comes
 * first, as it fetches both services and sets up the flow.
 */
#include "contacts/import/PhoneNumberOnboardingStep.h"

#include "contacts/common/ServiceLocator.h"
#include "contacts/common/UiExt.h"
#include "contacts/import/InputPhoneNumberGuiController.h"
#include "contacts/import/MaskedPhoneNumberInfo.h"
#include "contacts/import/PhoneNumberVerificationFlow.h"
#include "contacts/import/UserAccountService.h"
#include "engine/ui/CanvasGroup.h"
#include "login/gui/InputEventService.h"
#include "platform/debugging/Assert.h"
#include "platform/promises/PromiseUtil.h"
#include "social/client/IOnboardingService.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace Corvane::Platform::AddressBookImport::Internal
{
namespace
{

using TutorialType = SocialClientApis::IOnboardingService::TutorialType;

Promises::ExceptionPtr Missing(const char* what)
{
    return Promises::MakeException<std::runtime_error>(std::string("The phone number step has no ") + what);
}

// The two answers of the flow-type lookup, gathered as they arrive.
struct Lookup
{
    // Optional, so that an empty list that has arrived (the account has no number) differs from an
    // answer still pending.
    std::optional<std::vector<MaskedPhoneNumberInfo>> Numbers;
    std::optional<std::vector<TutorialType>> Completed;
    bool Failed = false;
};

} // namespace

void PhoneNumberOnboardingStep::Initialize(ServiceLocator& serviceLocator, const AbiOnboardingParams&)
{
    GuiController::Initialize(serviceLocator.TryGet<GuiFrameworkCommon::InputEventService>());
    m_onboardingService = serviceLocator.TryGet<SocialClientApis::IOnboardingService>();
    m_userAccountService = serviceLocator.TryGet<UserAccountService>();
    // Forgets a type from an earlier lookup, so the next ShouldBeShown or Show decides afresh.
    m_flowType = PhoneNumberFlowType::Unset;
    if (auto* flow = m_fields.NumberVerificationFlow.Get())
        flow->Initialize(serviceLocator, m_fields.GuiParent);
    // Hidden and not clickable until Show reveals it, so a step that is skipped never appears.
    if (auto* group = m_fields.CanvasGroup.Get())
        UiExt::SetVisibleAndInteractable(*group, false);
}

Promises::Future<> PhoneNumberOnboardingStep::SetOnboardingFlowType()
{
    if (m_userAccountService == nullptr)
        return Promises::PromiseUtil::GetFailedFuture(Missing("account service"));
    if (m_onboardingService == nullptr)
        return Promises::PromiseUtil::GetFailedFuture(Missing("onboarding service"));
    Promises::Future<> future;
    // Shared because the success and failure callbacks of both requests hold the same promise, and
    // whichever settles the lookup completes it.
    auto promise = std::make_shared<Promises::Promise<>>(Promises::Promise<>::Create(future));
    auto lookup = std::make_shared<Lookup>();
    const auto self = Ruvadi::Engine::MakeWeakRef(this);
    // Both asked at once; the flow type is decided when both have answered, the first failure fails it.
    const auto decide = [self, lookup, promise]
    {
        // Runs after each answer. With the numbers in and the tutorials pending, the first call
        // returns here and the second one decides, whichever order they arrive in. After a failure
        // the other answer is ignored, so the promise is not completed twice.
        if (lookup->Failed || !lookup->Numbers || !lookup->Completed)
            return;
        // If the step is gone no type is stored, yet the promise still completes; ShouldBeShown
        // makes its own check and reports the cancellation.
        if (auto* step = self.Get())
        {
            const bool registered =
                std::find(lookup->Completed->begin(), lookup->Completed->end(),
                          TutorialType::ADDRESS_BOOK_PHONE_NUMBER_REGISTRATION) != lookup->Completed->end();
            // An empty list wins over the tutorial: no numbers gives NewNumberFlow even when
            // registration is completed. One number gives SkipFlow with the tutorial completed and
            // ExistingNumberFlow without it.
            step->m_flowType = lookup->Numbers->empty() ? PhoneNumberFlowType::NewNumberFlow
                               : registered             ? PhoneNumberFlowType::SkipFlow
                                                        : PhoneNumberFlowType::ExistingNumberFlow;
        }
        promise->CompleteSucceeded();
    };
    const auto fail = [lookup, promise](const Promises::ExceptionPtr& error)
    {
        // When both requests fail, only the first error is passed on; the second would complete a
        // promise that is already settled.
        if (lookup->Failed)
            return;
        lookup->Failed = true;
        promise->CompleteFailed(error);
    };
    m_userAccountService->GetMaskedPhoneNumbers()
        .OnSucceeded(
            [lookup, decide](const std::vector<MaskedPhoneNumberInfo>& numbers)
            {
                lookup->Numbers = numbers;
                decide();
            })
        .OnFailed(fail)
        .Dispose();
    m_onboardingService->GetCompletedTutorials()
        .OnSucceeded(
            [lookup, decide](const std::vector<TutorialType>& completed)
            {
                lookup->Completed = completed;
                decide();
            })
        .OnFailed(fail)
        .Dispose();
    return future;
}

Promises::Future<bool> PhoneNumberOnboardingStep::ShouldBeShown()
{
    Promises::Future<bool> future;
    auto promise = Promises::Promise<bool>::Create(future);
    SetOnboardingFlowType()
        .OnSucceeded(
            [self = Ruvadi::Engine::MakeWeakRef(this), promise]() mutable
            {
                auto* step = self.Get();
                if (step == nullptr)
                {
                    // Without the step there is no flow type to read, so the caller gets a
                    // cancellation rather than a false that would look like a decision to skip.
                    promise.CompleteFailed(Promises::MakeException<Promises::PromiseCancelledException>());
                    return;
                }
                // The lookup stores a type before it completes its promise, so Unset is not
                // expected here.
                Debugging::Assert::That(step->m_flowType != PhoneNumberFlowType::Unset, kUnsetFlowTypeMessage);
                promise.CompleteSucceeded(step->m_flowType != PhoneNumberFlowType::SkipFlow);
            })
        .OnFailed([promise](const Promises::ExceptionPtr& error) mutable { promise.CompleteFailed(error); })
        .Dispose();
    return future;
}

Promises::Future<bool> PhoneNumberOnboardingStep::Show()
{
    // The step holds one current promise, and a second Show while it is pending would compete for
    // it. The refusal leaves the running one untouched.
    if (HasCurrentPromise())
        return Promises::PromiseUtil::GetFailedFuture<bool>(
            Promises::MakeException<Promises::InvalidOperationException>("The phone number step is showing already"));
    // Begun before the flow can start, because SkipFlow or a missing flow settles the current
    // promise within this very call.
    auto future = BeginCurrentPromise();
    RevealUntilClosed(m_fields.CanvasGroup);
    Open();
    // Usual path after ShouldBeShown: the stored type saves asking both services again.
    if (m_flowType != PhoneNumberFlowType::Unset)
    {
        StartPhoneNumberVerificationFlow();
        return future;
    }
    const auto self = Ruvadi::Engine::MakeWeakRef(this);
    SetOnboardingFlowType()
        .OnSucceeded(
            [self]
            {
                if (auto* step = self.Get())
                {
                    Debugging::Assert::That(step->m_flowType != PhoneNumberFlowType::Unset, kUnsetFlowTypeMessage);
                    step->StartPhoneNumberVerificationFlow();
                }
            })
        .OnFailed(
            [self](const Promises::ExceptionPtr& error)
            {
                // A failed lookup ends the Show with the same error, so its caller is not left
                // waiting.
                if (auto* step = self.Get())
                    step->FailCurrentPromise(error);
            })
        .Dispose();
    return future;
}

void PhoneNumberOnboardingStep::StartPhoneNumberVerificationFlow()
{
    // Reached when Show runs although nothing is left to do, for example without ShouldBeShown
    // before it. It answers true, as a verified number would, and opens no number screen.
    if (m_flowType == PhoneNumberFlowType::SkipFlow)
    {
        CompleteCurrentPromise(true);
        return;
    }
    auto* flow = m_fields.NumberVerificationFlow.Get();
    if (flow == nullptr)
    {
        FailCurrentPromise(Missing("verification flow"));
        return;
    }
    const auto self = Ruvadi::Engine::MakeWeakRef(this);
    flow->Show(m_flowType, std::nullopt)
        .OnSucceeded(
            [self](bool verified)
            {
                // The flow's answer is passed on unchanged: true for verified, false otherwise. If
                // the step has gone, the reply is dropped.
                if (auto* step = self.Get())
                    step->CompleteCurrentPromise(verified);
            })
        .OnFailed(
            [self](const Promises::ExceptionPtr& error)
            {
                if (auto* step = self.Get())
                    step->FailCurrentPromise(error);
            })
        .Dispose();
}

PhoneNumberVerificationFlow* PhoneNumberOnboardingStep::Flow() const
{
    return m_fields.NumberVerificationFlow.Get();
}

void PhoneNumberOnboardingStep::ChooseAsPlayer(bool proceed)
{
    // Going on does nothing here. Declining needs both a flow and an open number screen; without
    // either, the call has no effect and the promise stays pending.
    if (proceed)
        return;
    if (auto* flow = Flow())
        if (auto* screen = flow->CurrentInputPhoneNumberGui())
            screen->OnSubmitWithoutInfo();
}

} // namespace Corvane::Platform::AddressBookImport::Internal
