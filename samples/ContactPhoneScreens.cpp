/*
 * Shows one phone-number screen by name over a sample account service that answers with ready
 * futures. The constructor registers the locale, the account service and the two library services
 * built on them, and Show then instantiates the matching template, initializes its controller with
 * the same locator and opens it. For most names Show also hands back a per-frame action that waits
 * for one fixed frame and then types a text or opens the country list. The locator holds raw
 * pointers into the block owned here, so the object has to outlive the screens.
 */
#include "samples/ContactPhoneScreens.h"

#include "contacts/common/ServiceLocator.h"
#include "contacts/import/CountryPhoneCodePicker.h"
#include "contacts/import/InputPhoneNumberGuiController.h"
#include "contacts/import/InputVerificationCodeGuiController.h"
#include "contacts/import/LocaleService.h"
#include "contacts/import/PelvoClientSettingsService.h"
#include "contacts/import/PhoneScreenTemplates.h"
#include "contacts/import/UserAccountService.h"
#include "contacts/import/VerificationConfirmationGuiController.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/ui/InputField.h"
#include "login/services/MockPelvoService.h"
#include "platform/promises/PromiseUtil.h"
#include "protocol/platform/PelvoClientRpc.msg.h"

#include <memory>
#include <stdexcept>

namespace Ruvadi::App
{
namespace
{

namespace Abi = Corvane::Platform::AddressBookImport;
using Abi::Internal::PhoneScreenTemplates;

// The frame at which the picture's action plays: after the country list has arrived and the open has ended.
constexpr int kPlayFrame = 8;

namespace Protos = Corvane::Platform::Internal::Protos;
using Corvane::Platform::Promises::Future;
using Corvane::Platform::Promises::PromiseUtil;

// The account service as the pictures need it: the offline twin's countries (and Thailand) at once, and an account
// with one verified number (the settings screen's picture reads it).
class SampleAccountService final : public Corvane::Platform::PelvoClientApis::IPelvoService
{
public:
    // The masked number ends in the same 0143 as the text that Show gives the existing-number
    // screen, so the account and that screen agree.
    Future<Protos::GetMyAccountResponse> GetMyAccount() override
    {
        Protos::GetMyAccountResponse response;
        response.Status = Protos::GetMyAccountResponse::Types::Status::SUCCESS;
        Protos::GetMyAccountResponse::Types::ContactProto number;
        number.ContactId = "sample";
        number.Contact = "***0143";
        number.Type = Protos::GetMyAccountResponse::Types::ContactProto::Types::Type::MASKED_PHONE_NUMBER;
        response.Contact.push_back(std::move(number));
        return PromiseUtil::GetSucceededFuture(std::move(response));
    }
    Future<Protos::SetAccountContactSettingsResponse>
    SetAccountContactSettings(const std::string&,
                              std::optional<Corvane::Platform::PelvoClientApis::ConsentStatus>) override
    {
        // Calls that would change the account fail at once through Refused, so a screen that makes
        // one gets a failed future and is not left waiting.
        return Refused<Protos::SetAccountContactSettingsResponse>();
    }
    Future<Protos::SendSmsVerificationCodeResponse>
    SendSmsVerificationCodeToNumber(const std::string&, const std::string&, std::int32_t, std::int32_t) override
    {
        return Refused<Protos::SendSmsVerificationCodeResponse>();
    }
    Future<Protos::UpdatePhoneNumberResponse> UpdatePhoneNumber(const std::string&, const std::string&,
                                                                const std::string&, const std::string&, std::int32_t,
                                                                std::int32_t) override
    {
        return Refused<Protos::UpdatePhoneNumberResponse>();
    }
    Future<Protos::GetClientSettingsResponse> GetPelvoClientSettings(const std::string&) override
    {
        Protos::GetClientSettingsResponse response;
        // The list is taken by value, so adding Thailand changes this response and not the twin's
        // own countries. A second call starts again from the twin's list and holds Thailand once
        // more, not twice.
        auto countries = Corvane::Platform::PelvoClientApis::MockPelvoService::Countries();
        Protos::PhoneNumberCountryProto thailand;
        thailand.EnglishName = "Thailand";
        thailand.LocalizedName = "\u0E44\u0E17\u0E22";
        thailand.CallingCode = "66";
        thailand.CountryCode = "th";
        countries.push_back(std::move(thailand));
        response.PhoneNumberSettings.Mutable().Country = std::move(countries);
        return PromiseUtil::GetSucceededFuture(std::move(response));
    }
    Future<Protos::CreateSharedLoginTokenResponse> CreateSharedLoginToken(const std::string&) override
    {
        return Refused<Protos::CreateSharedLoginTokenResponse>();
    }

private:
    // Gives a future that has already failed, for whichever response type the caller names. T has
    // to be spelled out at the call, since there is no argument to deduce it from.
    template <typename T> static Future<T> Refused()
    {
        return PromiseUtil::GetFailedFuture<T>(
            Corvane::Platform::Promises::MakeException<std::runtime_error>("not shown in a picture"));
    }
};

} // namespace

// Pelvo stands before Accounts and Countries, so it is built before them and destroyed after them;
// both are initialized with a locator that points to it.
struct ContactPhoneScreens::Services
{
    // The settings are filled in a lambda run on the spot, because the locale service takes them
    // in its constructor and a member initializer has no room for separate statements.
    Abi::MockLocaleService Locale{[]
                                  {
                                      Abi::MockLocaleServiceSettings settings;
                                      settings.CountryCode = "us";
                                      return settings;
                                  }()};
    SampleAccountService Pelvo;
    Abi::Internal::UserAccountService Accounts;
    Abi::Internal::PelvoClientSettingsService Countries;
};

ContactPhoneScreens::ContactPhoneScreens(Abi::Internal::ServiceLocator& locator)
    : m_locator(locator), m_services(std::make_unique<Services>())
{
    // The locale and the account service go in before Accounts and Countries are initialized,
    // since those two are handed the locator and can only find there what has been added. Each of
    // the two is itself added after its own Initialize, so nobody gets it from the locator half
    // set up.
    locator.AddInstance<Abi::ILocaleService>(&m_services->Locale);
    locator.AddInstance<Corvane::Platform::PelvoClientApis::IPelvoService>(&m_services->Pelvo);
    m_services->Accounts.Initialize(locator);
    locator.AddInstance<Abi::Internal::UserAccountService>(&m_services->Accounts);
    m_services->Countries.Initialize(locator);
    locator.AddInstance<Abi::Internal::PelvoClientSettingsService>(&m_services->Countries);
}

// Defaulted here and not in the header, because unique_ptr needs the complete Services type to
// delete it.
ContactPhoneScreens::~ContactPhoneScreens() = default;

// The name is matched exactly, without any language suffix. perFrame is written only by the
// branches that have something to play; the confirmation and the failing paths leave it as the
// caller passed it.
bool ContactPhoneScreens::Show(std::string_view name, Engine::Runtime& runtime, Engine::Transform& parent,
                               std::function<void(int)>& perFrame)
{
    using Abi::Internal::PhoneNumberFlowType;
    // Three names share one controller type. "phone-existing" differs in its template, flow type
    // and masked number, while "phone-picker" differs from "phone-number" only in what is played
    // later.
    if (name == "phone-number" || name == "phone-picker" || name == "phone-existing")
    {
        const bool existing = name == "phone-existing";
        auto& object =
            (existing ? PhoneScreenTemplates::ExistingPhoneNumber() : PhoneScreenTemplates::InputPhoneNumber())
                ->Instantiate(runtime, &parent);
        auto* screen = object.GetComponent<Abi::Internal::InputPhoneNumberGuiController>();
        if (screen == nullptr)
            return false;
        screen->Initialize(m_locator, true, {}, {}, {},
                           existing ? PhoneNumberFlowType::ExistingNumberFlow : PhoneNumberFlowType::NewNumberFlow,
                           existing ? std::optional<std::string>("***0143") : std::nullopt);
        screen->Open();
        // The action outlives this call, so it keeps a weak reference and looks the screen up
        // again on each run; a screen destroyed in the meantime gives null and the action does
        // nothing.
        const auto live = Engine::MakeWeakRef(screen);
        const bool openList = name == "phone-picker";
        perFrame = [live, openList](int frame)
        {
            auto* shown = live.Get();
            // The test is for equality, so the action plays once: frames 7 and 9 return here and
            // frame 8 goes on. A caller that skipped number 8 would never see it play.
            if (shown == nullptr || frame != kPlayFrame)
                return;
            // "phone-picker" opens the list; the other two names type the number, but only if the
            // screen's template has an input field.
            if (openList)
                shown->Picker()->ShowCountryPhoneCodePicker();
            else if (auto* input = shown->GetFields().PhoneNumberInput.Get())
                input->SetText("202 555 0143");
        };
        return true;
    }
    if (name == "phone-code")
    {
        auto& object = PhoneScreenTemplates::InputVerificationCode()->Instantiate(runtime, &parent);
        auto* screen = object.GetComponent<Abi::Internal::InputVerificationCodeGuiController>();
        if (screen == nullptr)
            return false;
        screen->Initialize(m_locator, "+1202 555 0143", {}, {}, {});
        screen->Open();
        const auto live = Engine::MakeWeakRef(screen);
        perFrame = [live](int frame)
        {
            // Four digits are entered through the controller's typing call and not set as a
            // field's text.
            if (auto* shown = live.Get(); shown != nullptr && frame == kPlayFrame)
                shown->TypeAsPlayer("1234");
        };
        return true;
    }
    if (name == "phone-confirmation")
    {
        auto& object = PhoneScreenTemplates::VerificationConfirmation()->Instantiate(runtime, &parent);
        auto* screen = object.GetComponent<Abi::Internal::VerificationConfirmationGuiController>();
        if (screen == nullptr)
            return false;
        screen->Initialize(m_locator, {});
        screen->Open();
        return true;
    }
    // A name such as "phone-other" passes IsPhoneScreen, which looks at the prefix alone, and ends
    // here as a screen that could not be made.
    return false;
}

} // namespace Ruvadi::App
