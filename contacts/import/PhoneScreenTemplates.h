#pragma once
// The templates of the phone-number screens, each built from its layout document under "ui/contacts/" in the
// content (as AbiScreenTemplates builds the other contact-import screens): the number screen (also the existing-
// number screen, with its own document), the code screen, the confirmation, the onboarding's phone-number step, and
// the verification flow's fields made of the four screens. A document that cannot be read or bound makes an
// inactive empty object without the controller (one error names the screen), which the flow treats as a failed
// screen. Main thread.
//
//     auto& flow = host.Owner().AddComponent<PhoneNumberVerificationFlow>();
//     flow.SetFields(PhoneScreenTemplates::VerificationFlowFields());

#include "contacts/import/PhoneNumberVerificationFlow.h"

#include <memory>
#include <string_view>

namespace Ruvadi::Engine
{
class ObjectTemplate;
}

namespace Corvane::Platform::AddressBookImport::Internal
{

class PhoneScreenTemplates
{
public:
    PhoneScreenTemplates() = delete;

    static constexpr std::string_view kInputPhoneNumberLayout = "ui/contacts/AbiInputPhoneNumber.layout";
    static constexpr std::string_view kExistingPhoneNumberLayout = "ui/contacts/AbiExistingPhoneNumber.layout";
    static constexpr std::string_view kInputVerificationCodeLayout = "ui/contacts/AbiInputVerificationCode.layout";
    static constexpr std::string_view kVerificationConfirmationLayout =
        "ui/contacts/AbiVerificationConfirmation.layout";
    // The picker's row, instantiated once per country.
    static constexpr std::string_view kCountryPhoneCodeCellLayout = "ui/contacts/AbiCountryPhoneCodeCell.layout";

    [[nodiscard]] static std::shared_ptr<Ruvadi::Engine::ObjectTemplate> InputPhoneNumber();
    [[nodiscard]] static std::shared_ptr<Ruvadi::Engine::ObjectTemplate> ExistingPhoneNumber();
    [[nodiscard]] static std::shared_ptr<Ruvadi::Engine::ObjectTemplate> InputVerificationCode();
    [[nodiscard]] static std::shared_ptr<Ruvadi::Engine::ObjectTemplate> VerificationConfirmation();
    [[nodiscard]] static std::shared_ptr<Ruvadi::Engine::ObjectTemplate> CountryPhoneCodeCell();
    // The onboarding's phone-number step: a bare container with its flow (the flow's screens are its children).
    [[nodiscard]] static std::shared_ptr<Ruvadi::Engine::ObjectTemplate> PhoneNumberOnboardingStep();
    // The flow's four screen templates (its canvas group left unset: a host's own object shows the flow).
    [[nodiscard]] static PhoneNumberVerificationFlow::Fields VerificationFlowFields();
};

} // namespace Corvane::Platform::AddressBookImport::Internal
