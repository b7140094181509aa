/*
 * Runs one phone number flow as a chain of callbacks: number screen, code request, code screen,
 * update call, confirmation, result. Show stores the promise that marks the flow as running, and
 * Succeed or Fail takes it out again, so the first of them to run decides the result and later
 * ones do nothing. The entered number, its country and the number being replaced are not kept in
 * members after submission but travel through the callbacks as captured copies. Callbacks hold the
 * flow by weak reference and check it first, since a reply or a screen event may come after the
 * flow is destroyed. Initialize must run before Show.
 */
#include "contacts/import/PhoneNumberVerificationFlow.h"

#include "contacts/common/ServiceLocator.h"
#include "contacts/common/UiExt.h"
#include "contacts/import/AbiLog.h"
#include "contacts/import/AbiOnboardingEvents.h"
#include "contacts/import/ErrorControllerManager.h"
#include "contacts/import/InputBlock.h"
#include "contacts/import/InputPhoneNumberGuiController.h"
#include "contacts/import/InputVerificationCodeGuiController.h"
#include "contacts/import/NotifyContactListUtil.h"
#include "contacts/import/PhoneNumberUtil.h"
#include "contacts/import/UserAccountService.h"
#include "contacts/import/VerificationConfirmationGuiController.h"
#include "core/Format.h"
#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "login/gui/InputEventService.h"
#include "login/services/IPelvoService.h"
#include "platform/debugging/Assert.h"
#include "platform/promises/PromiseUtil.h"
#include "protocol/platform/PelvoClientRpc.msg.h"
#include "protocol/runtime/EnumNames.h"
#include "social/api/ICrossGameSocialService.h"
#include "social/client/IOnboardingService.h"

#include <stdexcept>

namespace Corvane::Platform::AddressBookImport::Internal
{
namespace
{

namespace Protos = Platform::Internal::Protos;
using SmsStatus = Protos::SendSmsVerificationCodeResponse::Types::Status;
using UpdateStatus = Protos::UpdatePhoneNumberResponse::Types::Status;
using TutorialType = SocialClientApis::IOnboardingService::TutorialType;

// Wraps the flow's own failures as runtime_error; OnDestroy uses PromiseCancelledException
// instead, so a caller of Show can look for cancellation by its type.
Promises::ExceptionPtr Error(std::string message)
{
    return Promises::MakeException<std::runtime_error>(std::move(message));
}

// The caller's words come first, then the type's name: "Submitting number" gives "Submitting
// number for unexpected flow type" followed by what PhoneNumberFlowTypeName returns.
std::string UnexpectedFlowType(const char* what, PhoneNumberFlowType type)
{
    return Ruvadi::Core::Format("{0} for unexpected flow type {1}", what, PhoneNumberFlowTypeName(type));
}

// The screen's controller on a fresh instance of the template under the parent, or none (the instance is then
// destroyed again): a template whose document could not be built has no controller.
template <typename TScreen>
TScreen* MakeScreen(Ruvadi::Engine::Runtime& runtime, const std::shared_ptr<const Ruvadi::Engine::ObjectTemplate>& from,
                    Ruvadi::Engine::Transform* parent)
{
    // A missing template, a missing parent and an instance without the controller all end in the
    // same null, so callers need one check. The number and code screens fail the flow on it, while
    // the confirmation screen lets the flow complete.
    if (from == nullptr || parent == nullptr)
        return nullptr;
    auto& object = from->Instantiate(runtime, parent);
    auto* screen = object.GetComponent<TScreen>();
    if (screen == nullptr)
        runtime.Destroy(object);
    return screen;
}

} // namespace

void PhoneNumberVerificationFlow::Initialize(ServiceLocator& serviceLocator, Ruvadi::Engine::Transform* guiParent)
{
    // The raw service pointers are stored as found and checked for null where they are used. A
    // missing service therefore matters only in the step that needs it: SettingsUpdateNumberFlow,
    // for example, never reaches the onboarding service, and a missing social service only skips
    // the contact notification.
    m_serviceLocator = &serviceLocator;
    m_pelvoService = serviceLocator.TryGet<PelvoClientApis::IPelvoService>();
    m_onboardingService = serviceLocator.TryGet<SocialClientApis::IOnboardingService>();
    m_inputEventService = Ruvadi::Engine::MakeWeakRef(serviceLocator.TryGet<GuiFrameworkCommon::InputEventService>());
    m_crossGameSocialService = serviceLocator.TryGet<SocialClientApis::ICrossGameSocialService>();
    m_userAccountService = serviceLocator.TryGet<UserAccountService>();
    m_errorControllerManager = Ruvadi::Engine::MakeWeakRef(serviceLocator.TryGet<ErrorControllerManager>());
    m_guiParent = guiParent;
    if (auto* group = m_fields.CanvasGroup.Get())
        UiExt::SetVisibleAndInteractable(*group, false);
}

Promises::Future<bool> PhoneNumberVerificationFlow::Show(PhoneNumberFlowType flowType,
                                                         std::optional<MaskedPhoneNumberInfo> phoneNumberToUpdate)
{
    // Checked before any member is written, so a refused second Show leaves the type, number and
    // promise of the running flow untouched.
    if (m_currentPromise)
        return Promises::PromiseUtil::GetFailedFuture<bool>(Error("A phone number flow is running already"));
    if (m_serviceLocator == nullptr)
        return Promises::PromiseUtil::GetFailedFuture<bool>(Error("The phone number flow is not initialized"));
    // Kept for the whole run: going back from the code screen opens the number screen again from
    // these two members.
    m_flowType = flowType;
    m_phoneNumberToUpdate = std::move(phoneNumberToUpdate);
    if (auto* group = m_fields.CanvasGroup.Get())
        UiExt::SetVisibleAndInteractable(*group, true);
    Promises::Future<bool> future;
    // The promise has to exist before the first screen is opened, because Fail does nothing
    // without it. If opening fails at once, the future returned below has already failed.
    m_currentPromise = Promises::Promise<bool>::Create(future);
    Debugging::Assert::That(flowType != PhoneNumberFlowType::Unset && flowType != PhoneNumberFlowType::SkipFlow,
                            kUnexpectedShowTypeMessage);
    OpenInputPhoneNumberGui(true);
    return future;
}

// Decides which stored number, if any, the screen is opened with. NewNumberFlow passes none, even
// if Show was given one, so the later update call carries no id. The two update flows use the
// number given to Show or look one up. isFirstTry is true from Show and false when the player
// comes back from the code screen.
void PhoneNumberVerificationFlow::OpenInputPhoneNumberGui(bool isFirstTry)
{
    switch (m_flowType)
    {
    case PhoneNumberFlowType::NewNumberFlow:
        OpenInputPhoneNumberGuiWith(isFirstTry, std::nullopt);
        return;
    case PhoneNumberFlowType::ExistingNumberFlow:
    case PhoneNumberFlowType::SettingsUpdateNumberFlow:
        break;
    case PhoneNumberFlowType::Unset:
    case PhoneNumberFlowType::SkipFlow:
    default:
        Fail(Error(UnexpectedFlowType("Showing input number", m_flowType)));
        return;
    }
    // A number that was looked up is not written to this member, so coming back from the code
    // screen without a given number asks the account service again.
    if (m_phoneNumberToUpdate)
    {
        OpenInputPhoneNumberGuiWith(isFirstTry, m_phoneNumberToUpdate);
        return;
    }
    if (m_userAccountService == nullptr)
    {
        Fail(Error("The phone number flow has no account service"));
        return;
    }
    const auto self = Ruvadi::Engine::MakeWeakRef(this);
    // The lookup has no screen to return to, so both an error and an empty selection end the flow.
    // This differs from a failed send or update, which leaves the player on the current screen to
    // try again.
    m_userAccountService->GetMaskedPhoneNumbers()
        .OnSucceeded(
            [self, isFirstTry](const std::vector<MaskedPhoneNumberInfo>& numbers)
            {
                auto* flow = self.Get();
                if (flow == nullptr)
                    return;
                auto number = PhoneNumberUtil::SelectMaskedPhoneNumber(numbers);
                if (!number)
                    flow->Fail(Error("No phone numbers found to update"));
                else
                    flow->OpenInputPhoneNumberGuiWith(isFirstTry, std::move(number));
            })
        .OnFailed(
            [self](const Promises::ExceptionPtr& error)
            {
                if (auto* flow = self.Get())
                    flow->Fail(error);
            })
        .Dispose();
}

void PhoneNumberVerificationFlow::OpenInputPhoneNumberGuiWith(bool isFirstTry,
                                                              std::optional<MaskedPhoneNumberInfo> numberInfo)
{
    if (!IsShowing())
        return; // the flow ended while the number to update was looked up
    // Both templates carry the same controller type, so everything after this choice is shared.
    // SettingsUpdateNumberFlow also replaces a number but uses the ordinary input screen.
    const auto& from = m_flowType == PhoneNumberFlowType::ExistingNumberFlow ? m_fields.ExistingPhoneNumberGui
                                                                             : m_fields.InputPhoneNumberGui;
    auto* screen = MakeScreen<InputPhoneNumberGuiController>(GetRuntime(), from, m_guiParent);
    if (screen == nullptr)
    {
        Fail(Error("The phone number screen could not be made"));
        return;
    }
    m_inputPhoneNumberGui = Ruvadi::Engine::MakeWeakRef(screen);
    const auto self = Ruvadi::Engine::MakeWeakRef(this);
    // The screen gets only the masked text. The whole entry, with the id that the update call
    // needs, stays in the submit callback.
    std::optional<std::string> masked;
    if (numberInfo)
        masked = numberInfo->MaskedPhoneNumber;
    // The three callbacks are the ways out of this screen: a number to verify, leaving without
    // one, and an error that ends the flow. Each holds the flow weakly, because the screen may sit
    // under a parent outside the flow's object.
    screen->Initialize(
        *m_serviceLocator, isFirstTry,
        [self, numberInfo](const PhoneNumberCountryProto& country, const std::string& rawNumber)
        {
            if (auto* flow = self.Get())
                flow->OnSubmitNumberAndCountryInfo(country, rawNumber, numberInfo);
        },
        [self]
        {
            if (auto* flow = self.Get())
                flow->OnSubmitWithoutInfo();
        },
        [self](Promises::ExceptionPtr error)
        {
            if (auto* flow = self.Get())
                flow->Fail(std::move(error));
        },
        m_flowType, masked);
    screen->Open();
}

void PhoneNumberVerificationFlow::OnSubmitNumberAndCountryInfo(const PhoneNumberCountryProto& country,
                                                               const std::string& rawNumber,
                                                               const std::optional<MaskedPhoneNumberInfo>& numberInfo)
{
    // The converted number is made once and then passed along, so the SMS request, any resend and
    // the final update all use the same string.
    const std::string e164Number = PhoneNumberUtil::RawToE164Number(rawNumber, country);
    // Only success is handled here. On failure the helper has already shown its toast, and the
    // number screen stays open with the flow still running, so the player can submit again.
    SendSmsVerificationCodeHelper(e164Number, country)
        .OnSucceeded(
            [self = Ruvadi::Engine::MakeWeakRef(this), e164Number, country, numberInfo]
            {
                auto* flow = self.Get();
                // The flow object can outlive its run, so being alive is not enough: without the
                // second check a late reply would open a code screen for a flow that has ended.
                if (flow == nullptr || !flow->IsShowing())
                    return;
                flow->CloseGuiController(flow->m_inputPhoneNumberGui.Get());
                flow->OpenInputVerificationCodeGui(e164Number, country, numberInfo);
            })
        .Dispose();
}

Promises::Future<> PhoneNumberVerificationFlow::SendSmsVerificationCodeHelper(const std::string& e164Number,
                                                                              const PhoneNumberCountryProto& country)
{
    // Shows the toast and fails the future just as a failed call would, so callers handle a
    // missing service and a failed request in the same way.
    if (m_pelvoService == nullptr)
    {
        ShowErrorToast(SendVerificationGenericErrorKey);
        return Promises::PromiseUtil::GetFailedFuture(Error("The phone number flow has no account service"));
    }
    return GuardedCall<Protos::SendSmsVerificationCodeResponse>(
        m_pelvoService->SendSmsVerificationCodeToNumber(e164Number, country.CountryCode, kTimeoutMs, kRetryDelayMs),
        SendVerificationGenericErrorKey,
        [](const Protos::SendSmsVerificationCodeResponse& response) -> CallOutcome
        {
            switch (response.Status)
            {
            case SmsStatus::SUCCESS:
                AbiLog::Verbose("Successfully sent verification code to number");
                return {};
            case SmsStatus::ERROR_TOO_FREQUENT_ATTEMPTS:
                return {GenericRateLimitErrorKey, GenericRateLimitErrorKey};
            default:
                return {SendVerificationGenericErrorKey,
                        Ruvadi::Core::Format("Failed to send sms verification code with status {0}",
                                             Ruvadi::Protocol::EnumNameOrNumber(response.Status))};
            }
        });
}

template <typename TReply>
Promises::Future<> PhoneNumberVerificationFlow::GuardedCall(Promises::Future<TReply> call, const char* transportKey,
                                                            std::function<CallOutcome(const TReply&)> judge)
{
    // The returned future completes even when the flow has gone, so code that continues from it
    // must check its own weak reference. transportKey is captured as a bare pointer and must stay
    // valid until the reply; the callers pass string constants.
    Promises::Future<> future;
    auto promise = Promises::Promise<>::Create(future);
    const auto self = Ruvadi::Engine::MakeWeakRef(this);
    auto block = RaiseBlock();
    call.OnSucceeded(
            [self, block, promise, judge = std::move(judge)](const TReply& response) mutable
            {
                // Lowered before the reply is judged, so input is released whatever the outcome.
                // The callback owns the block through its shared pointer and needs no living flow
                // for this.
                block->Lower();
                // Runs even when the flow is gone, so a judge must not capture the flow directly.
                // The one in UpdateOrAddPhoneNumber uses a weak reference for that reason.
                const CallOutcome outcome = judge(response);
                if (outcome.ToastKey == nullptr)
                {
                    promise.CompleteSucceeded();
                    return;
                }
                // The toast comes before the promise fails, so a caller's failure handler runs
                // with the message already requested and need not show its own.
                if (auto* flow = self.Get())
                    flow->ShowErrorToast(outcome.ToastKey);
                promise.CompleteFailed(Error(outcome.Failure));
            })
        .OnFailed(
            [self, block, promise, transportKey](const Promises::ExceptionPtr& error) mutable
            {
                block->Lower();
                if (auto* flow = self.Get())
                    flow->ShowErrorToast(transportKey);
                promise.CompleteFailed(error);
            })
        .Dispose();
    return future;
}

void PhoneNumberVerificationFlow::OpenInputVerificationCodeGui(const std::string& e164Number,
                                                               const PhoneNumberCountryProto& country,
                                                               const std::optional<MaskedPhoneNumberInfo>& numberInfo)
{
    auto* screen =
        MakeScreen<InputVerificationCodeGuiController>(GetRuntime(), m_fields.InputVerificationCodeGui, m_guiParent);
    if (screen == nullptr)
    {
        Fail(Error("The verification code screen could not be made"));
        return;
    }
    m_inputVerificationCodeGui = Ruvadi::Engine::MakeWeakRef(screen);
    const auto self = Ruvadi::Engine::MakeWeakRef(this);
    // The number, country and old entry are captured by value because the references passed in do
    // not last until the player acts. The callbacks cover an entered code, a resend and going back
    // to the number screen.
    screen->Initialize(
        *m_serviceLocator, e164Number,
        [self, e164Number, country, numberInfo](const std::string& code)
        {
            if (auto* flow = self.Get())
                flow->OnCodeEntered(code, e164Number, country, numberInfo);
        },
        [self, e164Number, country]
        {
            // A resend only shows its toasts; the player stays on the code screen either way.
            if (auto* flow = self.Get())
                flow->SendSmsVerificationCodeHelper(e164Number, country).Dispose();
        },
        [self]
        {
            auto* flow = self.Get();
            if (flow == nullptr)
                return;
            // The code screen is closed first, with the direction flag set to true for going back;
            // the successful path in OnCodeEntered passes false. The number screen then opens as a
            // repeated try.
            flow->CloseVerificationCodeGui(true);
            flow->OpenInputPhoneNumberGui(false);
        });
    screen->Open();
}

void PhoneNumberVerificationFlow::OnCodeEntered(const std::string& code, const std::string& e164Number,
                                                const PhoneNumberCountryProto& country,
                                                const std::optional<MaskedPhoneNumberInfo>& numberInfo)
{
    const auto self = Ruvadi::Engine::MakeWeakRef(this);
    // A failure does not end the flow. For a wrong code the toast is shown inside the call, then
    // the boxes are cleared here, and the player can type again on the same screen while Show's
    // promise stays pending.
    UpdateOrAddPhoneNumber(e164Number, code, country, numberInfo)
        .OnSucceeded(
            [self]
            {
                auto* flow = self.Get();
                if (flow == nullptr || !flow->IsShowing())
                    return;
                flow->CloseVerificationCodeGui(false);
                flow->OpenVerificationConfirmationGui();
            })
        .OnFailed(
            [self](const Promises::ExceptionPtr&)
            {
                auto* flow = self.Get();
                if (flow == nullptr)
                    return;
                if (auto* screen = flow->m_inputVerificationCodeGui.Get())
                    screen->ClearVerificationBoxes();
            })
        .Dispose();
}

Promises::Future<>
PhoneNumberVerificationFlow::UpdateOrAddPhoneNumber(const std::string& e164Number, const std::string& code,
                                                    const PhoneNumberCountryProto& country,
                                                    const std::optional<MaskedPhoneNumberInfo>& numberInfo)
{
    if (m_pelvoService == nullptr)
    {
        ShowErrorToast(UpdateOrAddNumberGenericErrorKey);
        return Promises::PromiseUtil::GetFailedFuture(Error("The phone number flow has no account service"));
    }
    // The id of the old entry is what links this call to the number being replaced; NewNumberFlow
    // has no entry to name. The code is sent together with the number it was requested for.
    return GuardedCall<Protos::UpdatePhoneNumberResponse>(
        m_pelvoService->UpdatePhoneNumber(e164Number, code, country.CountryCode,
                                          numberInfo ? numberInfo->Id : std::string(), kTimeoutMs, kRetryDelayMs),
        UpdateOrAddNumberGenericErrorKey,
        [self = Ruvadi::Engine::MakeWeakRef(this)](const Protos::UpdatePhoneNumberResponse& response) -> CallOutcome
        {
            switch (response.Status)
            {
            // Contacts are notified only after the server has accepted the number, and before the
            // confirmation screen opens, because the judge runs before the future completes. If
            // the flow or the social service is gone the notification is skipped, but the update
            // still counts as a success.
            case UpdateStatus::SUCCESS:
                if (auto* flow = self.Get(); flow != nullptr && flow->m_crossGameSocialService != nullptr)
                    NotifyContactListUtil::SilentlyNotifyContactListFriends(*flow->m_crossGameSocialService);
                return {};
            case UpdateStatus::ERROR_WRONG_VERIFICATION_CODE:
                return {UpdateOrAddNumberInvalidCodeErrorKey, "Invalid code input by user"};
            case UpdateStatus::ERROR_TOO_FREQUENT_ATTEMPTS:
                return {GenericRateLimitErrorKey, "Rate limit hit for upload verification code"};
            default:
                return {UpdateOrAddNumberGenericErrorKey,
                        Ruvadi::Core::Format("Non-success status returned by server {0}",
                                             Ruvadi::Protocol::EnumNameOrNumber(response.Status))};
            }
        });
}

// Leaving without a number means different things. In the new-number and settings flows it is a
// decline, so Show gives false and no tutorial is completed. In ExistingNumberFlow it accepts the
// stored number, so it takes the same path as a verified one and gives true.
void PhoneNumberVerificationFlow::OnSubmitWithoutInfo()
{
    switch (m_flowType)
    {
    case PhoneNumberFlowType::NewNumberFlow:
    case PhoneNumberFlowType::SettingsUpdateNumberFlow:
        Succeed(false);
        return;
    case PhoneNumberFlowType::ExistingNumberFlow:
        CompleteFlow(); // the player keeps the stored number
        return;
    case PhoneNumberFlowType::Unset:
    case PhoneNumberFlowType::SkipFlow:
    default:
        Fail(Error(UnexpectedFlowType("Submitting number", m_flowType)));
        return;
    }
}

void PhoneNumberVerificationFlow::CloseVerificationCodeGui(bool toRight)
{
    auto* screen = m_inputVerificationCodeGui.Get();
    if (screen == nullptr)
        return;
    // The direction has to be set before the close below starts the transition.
    screen->SetTransitionDirection(toRight);
    CloseGuiController(screen);
}

void PhoneNumberVerificationFlow::CloseGuiController(GuiFrameworkCommon::GuiController* screen)
{
    // Accepts null, so callers can pass a weak reference's target without checking it.
    if (screen == nullptr)
        return;
    if (auto* errors = m_errorControllerManager.Get())
        errors->LazyClose();
    // The closing screen is no longer the step's screen.
    if (screen == m_inputPhoneNumberGui.Get())
        m_inputPhoneNumberGui = {};
    if (screen == m_inputVerificationCodeGui.Get())
        m_inputVerificationCodeGui = {};
    // Input to the flow's group stays off from here until the close has completed. The next screen
    // may already be opened in that time, as the callers do not wait for the transition.
    SetInteractable(false);
    // The listener is added before Close is called, so a close that completes at once is still
    // noticed. It also destroys the screen, which OnDestroy can no longer reach because the
    // reference to it was cleared above.
    screen->OnCloseComplete().AddListener(
        [self = Ruvadi::Engine::MakeWeakRef(this), closed = Ruvadi::Engine::MakeWeakRef(screen)]
        {
            if (auto* flow = self.Get())
                flow->SetInteractable(true);
            // Destroyed also when the flow has gone: its screens may live under a parent outside its object.
            if (auto* live = closed.Get())
                live->GetRuntime().Destroy(live->Owner());
        });
    screen->Close();
}

void PhoneNumberVerificationFlow::OpenVerificationConfirmationGui()
{
    auto* screen = MakeScreen<VerificationConfirmationGuiController>(GetRuntime(), m_fields.VerificationConfirmationGui,
                                                                     m_guiParent);
    if (screen == nullptr)
    {
        // The number is verified already; the missing animation does not undo that.
        AbiLog::Error("The verification confirmation screen could not be made");
        CompleteFlow();
        return;
    }
    m_verificationConfirmationGui = Ruvadi::Engine::MakeWeakRef(screen);
    screen->Initialize(*m_serviceLocator,
                       [self = Ruvadi::Engine::MakeWeakRef(this)]
                       {
                           if (auto* flow = self.Get())
                               flow->CompleteFlow();
                       });
    screen->Open();
}

// Reached from the confirmation screen, from its fallback and from keeping a stored number. The
// settings flow succeeds at once; the two onboarding flows must first have their registration
// tutorial marked complete.
void PhoneNumberVerificationFlow::CompleteFlow()
{
    switch (m_flowType)
    {
    case PhoneNumberFlowType::NewNumberFlow:
    case PhoneNumberFlowType::ExistingNumberFlow:
        break;
    case PhoneNumberFlowType::SettingsUpdateNumberFlow:
        Succeed(true);
        return;
    case PhoneNumberFlowType::Unset:
    case PhoneNumberFlowType::SkipFlow:
    default:
        Fail(Error(UnexpectedFlowType("Submitting number", m_flowType)));
        return;
    }
    if (m_onboardingService == nullptr)
    {
        Fail(Error("The phone number flow has no onboarding service"));
        return;
    }
    // Static storage keeps the array valid after this method returns, while the request may still
    // be running.
    static constexpr TutorialType kRegistration[] = {TutorialType::ADDRESS_BOOK_PHONE_NUMBER_REGISTRATION};
    const auto self = Ruvadi::Engine::MakeWeakRef(this);
    auto block = RaiseBlock();
    // Uses the blocker directly and not GuardedCall, since there is no status to judge and no
    // toast to show. An error goes straight to the caller of Show.
    m_onboardingService->CompleteTutorials(kRegistration)
        .OnSucceeded(
            [self, block]
            {
                block->Lower();
                if (auto* flow = self.Get())
                    flow->Succeed(true);
            })
        .OnFailed(
            [self, block](const Promises::ExceptionPtr& error)
            {
                block->Lower();
                if (auto* flow = self.Get())
                    flow->Fail(error);
            })
        .Dispose();
}

void PhoneNumberVerificationFlow::Succeed(bool verified)
{
    if (!m_currentPromise)
        return;
    // The promise is moved out and the member cleared before anyone is told. Event and promise
    // handlers then see IsShowing as false, and a handler may start a new Show. Nothing touches
    // the flow after completion, so a handler may also destroy it.
    auto promise = std::move(*m_currentPromise);
    m_currentPromise.reset();
    Ruvadi::Core::StaticCh<EvtAbiPhoneNumberFlowFinished>::Send({.Flow = m_flowType, .Verified = verified});
    promise.CompleteSucceeded(verified);
}

void PhoneNumberVerificationFlow::Fail(Promises::ExceptionPtr error)
{
    // Makes late or repeated failures harmless, including the cancellation in OnDestroy when no
    // Show is running. Unlike Succeed, this sends no finished event.
    if (!m_currentPromise)
        return;
    auto promise = std::move(*m_currentPromise);
    m_currentPromise.reset();
    promise.CompleteFailed(std::move(error));
}

void PhoneNumberVerificationFlow::SetInteractable(bool interactable)
{
    if (auto* group = m_fields.CanvasGroup.Get())
        group->SetInteractable(interactable);
}

void PhoneNumberVerificationFlow::ShowErrorToast(const char* key)
{
    // Not dismissed by itself: the player reads it and it closes at the latest with the next screen change.
    if (auto* errors = m_errorControllerManager.Get())
        errors->Show(key, false);
}

std::shared_ptr<InputBlock> PhoneNumberVerificationFlow::RaiseBlock()
{
    // Drops blocks that are already lowered or released, so the list does not grow with each call:
    // after three finished calls, a fourth leaves one entry. The expired test comes first because
    // lock would give null for such a block.
    std::erase_if(m_blocks,
                  [](const std::weak_ptr<InputBlock>& block) { return block.expired() || block.lock()->IsLowered(); });
    auto block = InputBlock::Raise(m_inputEventService.Get());
    // Only a weak pointer is kept here; the callbacks of the pending call own the block. The list
    // exists so that OnDestroy can find those still raised.
    m_blocks.push_back(block);
    return block;
}

InputPhoneNumberGuiController* PhoneNumberVerificationFlow::CurrentInputPhoneNumberGui() const
{
    // Null as soon as CloseGuiController starts on the screen, even though its closing transition
    // may still be running.
    return m_inputPhoneNumberGui.Get();
}

InputVerificationCodeGuiController* PhoneNumberVerificationFlow::CurrentInputVerificationCodeGui() const
{
    return m_inputVerificationCodeGui.Get();
}

VerificationConfirmationGuiController* PhoneNumberVerificationFlow::CurrentVerificationConfirmationGui() const
{
    return m_verificationConfirmationGui.Get();
}

// Order matters: blockers are lowered and screens destroyed before the promise is cancelled, so a
// handler of the cancelled Show finds input released and can open something else.
void PhoneNumberVerificationFlow::OnDestroy()
{
    // A reply still on its way cannot lower the blocker for a flow that is gone; the flow does it now.
    for (const auto& held : m_blocks)
        if (const auto block = held.lock())
            block->Lower();
    m_blocks.clear();
    // Screens under a parent outside this object would otherwise outlive the flow that drives them.
    for (GuiFrameworkCommon::GuiController* screen :
         {static_cast<GuiFrameworkCommon::GuiController*>(m_inputPhoneNumberGui.Get()),
          static_cast<GuiFrameworkCommon::GuiController*>(m_inputVerificationCodeGui.Get()),
          static_cast<GuiFrameworkCommon::GuiController*>(m_verificationConfirmationGui.Get())})
        if (screen != nullptr)
            GetRuntime().Destroy(screen->Owner());
    // Does nothing when the flow has already finished, so a delivered result is not followed by a
    // cancellation.
    Fail(Promises::MakeException<Promises::PromiseCancelledException>());
    Component::OnDestroy();
}

} // namespace Corvane::Platform::AddressBookImport::Internal
