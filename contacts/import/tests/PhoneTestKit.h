/*
 * Plays the account server for the phone-number code under test. A request made through the
 * service interface is logged with its arguments and answered with a future that the test settles,
 * while small builders make the reply messages to settle it with. The scene puts the scripted
 * service into the locator first and initializes the real services from that locator afterwards,
 * so the order in its SetUp matters. Tests then read toasts and the input-block count through the
 * scene.
 */
#pragma once
// A scripted account service and a scene for the phone-number services, screens and flow: each account-service
// reply is held until the test gives it (or answered at once from a set value), every request's arguments are
// kept, and the scene adds the locale, the phone-number services and the error toast to the onboarding scene.
// Test-only.

#include "contacts/import/AbiScreenTemplates.h"
#include "contacts/import/ErrorControllerManager.h"
#include "contacts/import/ErrorToastController.h"
#include "contacts/import/LocaleService.h"
#include "contacts/import/MockLocaleServiceSettings.h"
#include "contacts/import/PelvoClientSettingsService.h"
#include "contacts/import/UserAccountService.h"
#include "contacts/import/tests/OnboardingTestKit.h"
#include "login/services/IPelvoService.h"
#include "protocol/platform/PelvoClientRpc.msg.h"
#include "social/api/ICrossGameSocialService.h"

#include <string>
#include <vector>

namespace Corvane::Platform::AddressBookImport::Testing
{

// Four calls are scripted through a HeldReply each. The other two fail at once, so code that
// reaches them by accident gets an error instead of waiting for an answer that no test would give.
class ScriptedPelvoService final : public PelvoClientApis::IPelvoService
{
public:
    struct SmsRequest
    {
        std::string PhoneNumber, CountryCode;
        std::int32_t TimeoutMs = 0, RetryDelayMs = 0;
    };
    // The fields stand in the parameter order of UpdatePhoneNumber, because the record is filled
    // by position. The first four are all strings, so swapping two of them still compiles and only
    // shows as wrong values in a test.
    struct UpdateRequest
    {
        std::string PhoneNumber, VerificationCode, CountryCode, ContactId;
        std::int32_t TimeoutMs = 0, RetryDelayMs = 0;
    };

    // There are no arguments to log here; a test that cares how often the account was read
    // compares Account.Asked before and after.
    Future<P::GetMyAccountResponse> GetMyAccount() override { return Account.Ask(); }
    Future<P::SetAccountContactSettingsResponse>
    SetAccountContactSettings(const std::string&, std::optional<PelvoClientApis::ConsentStatus>) override
    {
        return Promises::PromiseUtil::GetFailedFuture<P::SetAccountContactSettingsResponse>(
            std::make_shared<std::runtime_error>("not used by these tests"));
    }
    Future<P::SendSmsVerificationCodeResponse> SendSmsVerificationCodeToNumber(const std::string& phoneNumber,
                                                                               const std::string& countryCode,
                                                                               std::int32_t timeoutMs,
                                                                               std::int32_t retryDelayMs) override
    {
        // Stored as copies, so a test can inspect the request long after the caller's strings are
        // gone.
        SmsSent.push_back({phoneNumber, countryCode, timeoutMs, retryDelayMs});
        return Sms.Ask();
    }
    Future<P::UpdatePhoneNumberResponse> UpdatePhoneNumber(const std::string& phoneNumber,
                                                           const std::string& verificationCode,
                                                           const std::string& countryCode, const std::string& contactId,
                                                           std::int32_t timeoutMs, std::int32_t retryDelayMs) override
    {
        Updates.push_back({phoneNumber, verificationCode, countryCode, contactId, timeoutMs, retryDelayMs});
        return Update.Ask();
    }
    Future<P::GetClientSettingsResponse> GetPelvoClientSettings(const std::string& countryCode) override
    {
        SettingsAskedFor.push_back(countryCode);
        return Settings.Ask();
    }
    Future<P::CreateSharedLoginTokenResponse> CreateSharedLoginToken(const std::string&) override
    {
        return Promises::PromiseUtil::GetFailedFuture<P::CreateSharedLoginTokenResponse>(
            std::make_shared<std::runtime_error>("not used by these tests"));
    }

    // One holder for each kind of call, so a test can settle the SMS reply while the account or
    // the country list is still pending.
    HeldReply<P::GetMyAccountResponse> Account;
    HeldReply<P::SendSmsVerificationCodeResponse> Sms;
    HeldReply<P::UpdatePhoneNumberResponse> Update;
    HeldReply<P::GetClientSettingsResponse> Settings;
    // The logs grow in call order and are not cleared here, so index 0 is the first request since
    // the scene was made.
    std::vector<SmsRequest> SmsSent;
    std::vector<UpdateRequest> Updates;
    std::vector<std::string> SettingsAskedFor;
};

inline P::PhoneNumberCountryProto Country(const char* englishName, const char* localizedName, const char* callingCode,
                                          const char* countryCode)
{
    P::PhoneNumberCountryProto country;
    country.EnglishName = englishName;
    country.LocalizedName = localizedName;
    country.CallingCode = callingCode;
    country.CountryCode = countryCode;
    return country;
}

inline P::GetClientSettingsResponse Countries(std::vector<P::PhoneNumberCountryProto> countries)
{
    P::GetClientSettingsResponse response;
    response.PhoneNumberSettings.Mutable().Country = std::move(countries);
    return response;
}

// An account reply of SUCCESS with these (contact id, masked number) phone entries.
inline P::GetMyAccountResponse AccountWith(std::vector<std::pair<std::string, std::string>> numbers)
{
    P::GetMyAccountResponse response;
    response.Status = P::GetMyAccountResponse::Types::Status::SUCCESS;
    // Entries keep the order of the list, which lets a test put the wanted number second. An empty
    // list gives a SUCCESS reply without contacts, which is an account that has no number.
    for (auto& [id, masked] : numbers)
    {
        P::GetMyAccountResponse::Types::ContactProto contact;
        contact.ContactId = id;
        contact.Contact = masked;
        contact.Type = P::GetMyAccountResponse::Types::ContactProto::Types::Type::MASKED_PHONE_NUMBER;
        response.Contact.push_back(std::move(contact));
    }
    return response;
}

// Only the status is set; the other fields keep their defaults.
inline P::SendSmsVerificationCodeResponse SmsReply(P::SendSmsVerificationCodeResponse::Types::Status status)
{
    P::SendSmsVerificationCodeResponse response;
    response.Status = status;
    return response;
}

inline P::UpdatePhoneNumberResponse UpdateReply(P::UpdatePhoneNumberResponse::Types::Status status)
{
    P::UpdatePhoneNumberResponse response;
    response.Status = status;
    return response;
}

// The onboarding scene with the locale (device country "th"), the scripted account service, the two phone-number
// services and the error toast in the locator.
class PhoneScene : public OnboardingScene
{
protected:
    void SetUp() override
    {
        OnboardingScene::SetUp();
        MockLocaleServiceSettings locale;
        locale.CountryCode = "th";
        Locale = std::make_unique<MockLocaleService>(locale);
        Locator.AddInstance<ILocaleService>(Locale.get());
        Locator.AddInstance<PelvoClientApis::IPelvoService>(&Pelvo);
        // Initialize is handed the locator, so the locale and the scripted service have to be in
        // it by now.
        Accounts.Initialize(Locator);
        Locator.AddInstance<Internal::UserAccountService>(&Accounts);
        CountrySettings.Initialize(Locator);
        Locator.AddInstance<Internal::PelvoClientSettingsService>(&CountrySettings);
        // The component belongs to the modal object, and Errors merely points at it. The template
        // is set before Initialize.
        Errors = &Modals->AddComponent<Internal::ErrorControllerManager>();
        Errors->SetToastTemplate(Internal::AbiScreenTemplates::ErrorToast());
        Errors->Initialize(&Locator);
        Locator.AddInstance<Internal::ErrorControllerManager>(Errors);
    }
    // The text of the toast on display, or "" without one.
    [[nodiscard]] std::string ToastText() const
    {
        auto* toast = Errors->Instance();
        return toast != nullptr ? toast->Text() : std::string();
    }
    [[nodiscard]] int BlockCount() const { return Input->GetInputBlockingManager()->BlockingCount(); }

    // Registered by address. Members are destroyed in reverse order of declaration, so Accounts
    // and CountrySettings go before the scripted service.
    ScriptedPelvoService Pelvo;
    std::unique_ptr<MockLocaleService> Locale;
    Internal::UserAccountService Accounts;
    Internal::PelvoClientSettingsService CountrySettings;
    Internal::ErrorControllerManager* Errors = nullptr;
};

} // namespace Corvane::Platform::AddressBookImport::Testing
