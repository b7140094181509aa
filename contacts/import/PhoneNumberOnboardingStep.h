#pragma once
// The onboarding's phone-number step: applies while the account has no number, or has one but the player never
// went through the number registration. It runs its own PhoneNumberVerificationFlow (on the step's object, its
// screens under the step's screen parent) and passes the flow's answer on. One Show per instance. Main thread only.

#include "contacts/import/AbiOnboardingParams.h"
#include "contacts/import/AbiOnboardingStep.h"
#include "contacts/import/PhoneNumberFlowType.h"
#include "engine/WeakRef.h"

namespace Ruvadi::Engine
{
class CanvasGroup;
class Transform;
} // namespace Ruvadi::Engine

namespace Corvane::Platform::SocialClientApis
{
class IOnboardingService;
}

namespace Corvane::Platform::AddressBookImport::Internal
{

class PhoneNumberVerificationFlow;
class UserAccountService;

class PhoneNumberOnboardingStep final : public AbiOnboardingStep
{
public:
    static constexpr const char* kUnsetFlowTypeMessage = "Set onboarding flow type should set flow type.";

    // Set on the template.
    struct Fields
    {
        Ruvadi::Engine::Transform* GuiParent = nullptr;
        Ruvadi::Engine::WeakRef<PhoneNumberVerificationFlow> NumberVerificationFlow;
        Ruvadi::Engine::WeakRef<Ruvadi::Engine::CanvasGroup> CanvasGroup;
    };
    void SetFields(Fields fields) { m_fields = std::move(fields); }
    [[nodiscard]] const Fields& GetFields() const { return m_fields; }

    void Initialize(ServiceLocator& serviceLocator, const AbiOnboardingParams& parameters) override;
    // New when the account has no number, Skip when it has one and the registration tutorial is completed, else
    // Existing; fails when either lookup fails.
    [[nodiscard]] Promises::Future<bool> ShouldBeShown() override;
    [[nodiscard]] Promises::Future<bool> Show() override;
    [[nodiscard]] std::string_view StepName() const override { return "phone"; }
    // Declining declines the number screen; going on is the flow's own screens' business (the road plays them
    // through Flow()).
    void ChooseAsPlayer(bool proceed) override;

    [[nodiscard]] PhoneNumberFlowType FlowType() const { return m_flowType; }
    [[nodiscard]] PhoneNumberVerificationFlow* Flow() const;

private:
    [[nodiscard]] Promises::Future<> SetOnboardingFlowType();
    void StartPhoneNumberVerificationFlow();

    Fields m_fields;
    UserAccountService* m_userAccountService = nullptr;
    SocialClientApis::IOnboardingService* m_onboardingService = nullptr;
    PhoneNumberFlowType m_flowType = PhoneNumberFlowType::Unset;
};

} // namespace Corvane::Platform::AddressBookImport::Internal
