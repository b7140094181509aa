#pragma once
// Proves a phone number by SMS code and registers it with the account service: the number screen (with the country
// calling-code picker), the code screen and the success confirmation, each made from its template under the flow's
// screen parent. The onboarding's phone-number step and the settings screen's flow host each own one flow on their
// object; the owner's destruction takes the flow's screens with it and ends a running Show as cancelled. Every
// account-service call raises the input blocker and lowers it exactly once, also when its reply comes after the
// flow has gone or never comes. Main thread only.
//
//     auto& flow = host.Owner().AddComponent<PhoneNumberVerificationFlow>();
//     flow.SetFields(PhoneScreenTemplates::VerificationFlowFields());
//     flow.Initialize(locator, &guiParent);
//     flow.Show(PhoneNumberFlowType::SettingsUpdateNumberFlow, currentNumber)
//         .OnSucceeded([](bool verified) { ... })
//         .Dispose();

#include "contacts/import/InputBlock.h"
#include "contacts/import/MaskedPhoneNumberInfo.h"
#include "contacts/import/PhoneNumberFlowType.h"
#include "engine/Component.h"
#include "engine/WeakRef.h"
#include "platform/promises/Future.h"
#include "platform/promises/Promise.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class CanvasGroup;
class ObjectTemplate;
class Transform;
} // namespace Ruvadi::Engine

namespace Corvane::Platform::Internal::Protos
{
class PhoneNumberCountryProto;
}

namespace Corvane::Platform::PelvoClientApis
{
class IPelvoService;
}

namespace Corvane::Platform::SocialClientApis
{
class ICrossGameSocialService;
class IOnboardingService;
} // namespace Corvane::Platform::SocialClientApis

namespace Corvane::Platform::GuiFrameworkCommon
{
class GuiController;
class InputEventService;
} // namespace Corvane::Platform::GuiFrameworkCommon

namespace Corvane::Platform::AddressBookImport::Internal
{

class ErrorControllerManager;
class InputPhoneNumberGuiController;
class InputVerificationCodeGuiController;
class ServiceLocator;
class UserAccountService;
class VerificationConfirmationGuiController;

class PhoneNumberVerificationFlow final : public Ruvadi::Engine::Component
{
public:
    using PhoneNumberCountryProto = Platform::Internal::Protos::PhoneNumberCountryProto;

    static constexpr const char* SendVerificationGenericErrorKey = "send_verification_code_generic_error";
    static constexpr const char* GenericRateLimitErrorKey = "send_verification_code_rate_limit_error";
    static constexpr const char* UpdateOrAddNumberGenericErrorKey = "update_number_generic_error";
    static constexpr const char* UpdateOrAddNumberInvalidCodeErrorKey = "update_number_invalid_code_error";
    // Both account-service calls of the flow.
    static constexpr std::int32_t kTimeoutMs = 30000;
    static constexpr std::int32_t kRetryDelayMs = 5000;
    // The contract check of Show: a flow shown as Unset or SkipFlow then fails its future with the unexpected type.
    static constexpr const char* kUnexpectedShowTypeMessage =
        "flowType should not be unset or skipped when showing phone number flow";

    // Set on the template: the four screens' templates (the existing-number screen is a number screen too) and the
    // flow's own visibility group (none: the flow has no group of its own to show).
    struct Fields
    {
        std::shared_ptr<const Ruvadi::Engine::ObjectTemplate> InputPhoneNumberGui;
        std::shared_ptr<const Ruvadi::Engine::ObjectTemplate> ExistingPhoneNumberGui;
        std::shared_ptr<const Ruvadi::Engine::ObjectTemplate> InputVerificationCodeGui;
        std::shared_ptr<const Ruvadi::Engine::ObjectTemplate> VerificationConfirmationGui;
        Ruvadi::Engine::WeakRef<Ruvadi::Engine::CanvasGroup> CanvasGroup;
    };
    void SetFields(Fields fields) { m_fields = std::move(fields); }
    [[nodiscard]] const Fields& GetFields() const { return m_fields; }

    // Takes the account, onboarding, input, social, account-number and error-toast services from the locator
    // (which outlives the flow), keeps the parent of the screens and hides the flow.
    void Initialize(ServiceLocator& serviceLocator, Ruvadi::Engine::Transform* guiParent);

    // Runs the flow: true when a number was verified (in ExistingNumberFlow also when the player kept the stored
    // number), false when the player declined, a failure on what ends the flow (no country list, no number to
    // update, an unexpected flow type). One Show at a time: a second while one runs fails at once. The number to
    // update is the given one, else the account's first (an account without a number fails an update flow: its
    // owner runs NewNumberFlow then).
    [[nodiscard]] Promises::Future<bool> Show(PhoneNumberFlowType flowType,
                                              std::optional<MaskedPhoneNumberInfo> phoneNumberToUpdate);

    [[nodiscard]] PhoneNumberFlowType FlowType() const { return m_flowType; }
    [[nodiscard]] bool IsShowing() const { return m_currentPromise.has_value(); }
    // The screen of the running step, or none: for the scripted player of the app's road and the tests.
    [[nodiscard]] InputPhoneNumberGuiController* CurrentInputPhoneNumberGui() const;
    [[nodiscard]] InputVerificationCodeGuiController* CurrentInputVerificationCodeGui() const;
    [[nodiscard]] VerificationConfirmationGuiController* CurrentVerificationConfirmationGui() const;

protected:
    void OnDestroy() override;

private:
    // What an account-service reply means for the flow: no toast key is a success, else the toast and the failure.
    struct CallOutcome
    {
        const char* ToastKey = nullptr;
        std::string Failure;
    };

    void OpenInputPhoneNumberGui(bool isFirstTry);
    void OpenInputPhoneNumberGuiWith(bool isFirstTry, std::optional<MaskedPhoneNumberInfo> numberInfo);
    void OnSubmitNumberAndCountryInfo(const PhoneNumberCountryProto& country, const std::string& rawNumber,
                                      const std::optional<MaskedPhoneNumberInfo>& numberInfo);
    void OnSubmitWithoutInfo();
    [[nodiscard]] Promises::Future<> SendSmsVerificationCodeHelper(const std::string& e164Number,
                                                                   const PhoneNumberCountryProto& country);
    void OpenInputVerificationCodeGui(const std::string& e164Number, const PhoneNumberCountryProto& country,
                                      const std::optional<MaskedPhoneNumberInfo>& numberInfo);
    void OnCodeEntered(const std::string& code, const std::string& e164Number, const PhoneNumberCountryProto& country,
                       const std::optional<MaskedPhoneNumberInfo>& numberInfo);
    [[nodiscard]] Promises::Future<> UpdateOrAddPhoneNumber(const std::string& e164Number, const std::string& code,
                                                            const PhoneNumberCountryProto& country,
                                                            const std::optional<MaskedPhoneNumberInfo>& numberInfo);
    void CloseVerificationCodeGui(bool toRight);
    void CloseGuiController(GuiFrameworkCommon::GuiController* screen);
    void OpenVerificationConfirmationGui();
    void CompleteFlow();
    void Succeed(bool verified);
    void Fail(Promises::ExceptionPtr error);
    void SetInteractable(bool interactable);
    void ShowErrorToast(const char* key);
    // One account-service call under the input blocker: the reply lowers it (also when the flow has gone) and is
    // judged; a failed call shows transportKey. Toasts only while the flow lives.
    template <typename TReply>
    [[nodiscard]] Promises::Future<> GuardedCall(Promises::Future<TReply> call, const char* transportKey,
                                                 std::function<CallOutcome(const TReply&)> judge);
    // Raises the blocker for one account-service call; the flow lowers what is still raised when it goes.
    [[nodiscard]] std::shared_ptr<InputBlock> RaiseBlock();

    Fields m_fields;
    ServiceLocator* m_serviceLocator = nullptr;
    PelvoClientApis::IPelvoService* m_pelvoService = nullptr;
    SocialClientApis::ICrossGameSocialService* m_crossGameSocialService = nullptr;
    UserAccountService* m_userAccountService = nullptr;
    SocialClientApis::IOnboardingService* m_onboardingService = nullptr;
    Ruvadi::Engine::WeakRef<GuiFrameworkCommon::InputEventService> m_inputEventService;
    Ruvadi::Engine::WeakRef<ErrorControllerManager> m_errorControllerManager;
    Ruvadi::Engine::Transform* m_guiParent = nullptr;
    std::optional<Promises::Promise<bool>> m_currentPromise;
    PhoneNumberFlowType m_flowType = PhoneNumberFlowType::Unset;
    std::optional<MaskedPhoneNumberInfo> m_phoneNumberToUpdate;
    Ruvadi::Engine::WeakRef<InputPhoneNumberGuiController> m_inputPhoneNumberGui;
    Ruvadi::Engine::WeakRef<InputVerificationCodeGuiController> m_inputVerificationCodeGui;
    Ruvadi::Engine::WeakRef<VerificationConfirmationGuiController> m_verificationConfirmationGui;
    std::vector<std::weak_ptr<InputBlock>> m_blocks;
};

} // namespace Corvane::Platform::AddressBookImport::Internal
