/*
 * Shows the contact settings screen on its own, fed by in-memory services instead of a server.
 * Show puts the sample account, a phone number service built on it and the sample settings into
 * the service locator, then instantiates the screen, initializes it and opens it. Reads succeed at
 * once with fixed data, while calls that would change something or need a server return failed
 * futures. The sample object owns the services and the locator is given their addresses, so it
 * must stay alive as long as the screen or locator may use them.
 */
#include "app/ContactSettingsSample.h"

#include "contacts/common/ServiceLocator.h"
#include "contacts/import/AbiSettingsGuiController.h"
#include "contacts/import/SettingsScreenTemplates.h"
#include "contacts/import/UserAccountService.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "login/services/IPelvoService.h"
#include "platform/promises/PromiseUtil.h"
#include "protocol/platform/PelvoClientRpc.msg.h"
#include "social/client/IAccountSettingsService.h"

#include <stdexcept>

namespace Ruvadi::App
{
namespace
{

namespace Abi = Corvane::Platform::AddressBookImport;
namespace Protos = Corvane::Platform::Internal::Protos;
using Corvane::Platform::Promises::Future;
using Corvane::Platform::Promises::PromiseUtil;

// Gives each unsupported call a future of its own response type that has already failed, so a
// caller reaches its error path instead of waiting for an answer.
template <typename T> Future<T> Refused()
{
    return PromiseUtil::GetFailedFuture<T>(
        Corvane::Platform::Promises::MakeException<std::runtime_error>("not shown in a picture"));
}

// The account with one verified number, masked as the account service masks it.
class SampleAccount final : public Corvane::Platform::PelvoClientApis::IPelvoService
{
public:
    // The future is already complete when returned, so the number is available without any network
    // turn. The contact is moved into the response and the response into the future; neither local
    // is used afterwards.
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
        return Refused<Protos::GetClientSettingsResponse>();
    }
    Future<Protos::CreateSharedLoginTokenResponse> CreateSharedLoginToken(const std::string&) override
    {
        return Refused<Protos::CreateSharedLoginTokenResponse>();
    }
};

// A named account that contacts may find.
class SampleSettings final : public Corvane::Platform::SocialClientApis::IAccountSettingsService
{
public:
    void Initialize(Corvane::Platform::SocialClientApis::ISocialService&) override {}
    // Nothing assigns m_cached, so this is an empty optional on every call and the sample values
    // are obtained through GetAccountSettings alone.
    [[nodiscard]] const std::optional<Protos::AccountSettingsProto>& CachedAccountSettings() const override
    {
        return m_cached;
    }
    Future<Protos::AccountSettingsProto> GetAccountSettings() override
    {
        Protos::AccountSettingsProto settings;
        settings.FullName = "Ravel Okoro";
        settings.ContactListConsent = Protos::SocialSettings::Types::ConsentStatus::OPT_IN;
        return PromiseUtil::GetSucceededFuture(std::move(settings));
    }
    Future<Protos::SetAccountSettingsOutProto> SetAccountSettings(std::optional<bool>, std::optional<bool>,
                                                                  std::optional<bool>, std::optional<bool>,
                                                                  const std::string&) override
    {
        return Refused<Protos::SetAccountSettingsOutProto>();
    }

private:
    std::optional<Protos::AccountSettingsProto> m_cached;
};

} // namespace

// Members are destroyed in reverse order, so Numbers goes before the Account it was set up with.
// Keep Account declared first.
struct ContactSettingsSample::Services
{
    SampleAccount Account;
    Abi::Internal::UserAccountService Numbers;
    SampleSettings Settings;
};

ContactSettingsSample::ContactSettingsSample() : m_services(std::make_unique<Services>()) {}

// Defined here because destroying the owned Services needs its complete type, which only this file
// has.
ContactSettingsSample::~ContactSettingsSample() = default;

// Returns false if the template has no settings controller; the services registered before that
// point stay in the locator.
bool ContactSettingsSample::Show(Abi::Internal::ServiceLocator& locator, Engine::Runtime& runtime,
                                 Engine::Transform& parent)
{
    // The numbers come from the sample account, in place of the phone screens' account without any.
    using Corvane::Platform::PelvoClientApis::IPelvoService;
    // Each removal is guarded by a lookup, so Show works whether or not the phone screens
    // registered their own services earlier.
    if (locator.TryGet<IPelvoService>() != nullptr)
        locator.RemoveInstance<IPelvoService>();
    if (locator.TryGet<Abi::Internal::UserAccountService>() != nullptr)
        locator.RemoveInstance<Abi::Internal::UserAccountService>();
    locator.AddInstance<IPelvoService>(&m_services->Account);
    // Numbers is initialized from the locator, so the sample account has to be registered first;
    // initialized earlier, it could not find this account there.
    m_services->Numbers.Initialize(locator);
    locator.AddInstance<Abi::Internal::UserAccountService>(&m_services->Numbers);
    locator.AddInstance<Corvane::Platform::SocialClientApis::IAccountSettingsService>(&m_services->Settings);

    auto* screen = Abi::Internal::SettingsScreenTemplates::Settings()
                       ->Instantiate(runtime, &parent)
                       .GetComponent<Abi::Internal::AbiSettingsGuiController>();
    if (screen == nullptr)
        return false;
    // The services must all be registered by now, as the screen is handed the locator here, before
    // it opens.
    screen->Initialize(locator, &parent, {});
    screen->Open();
    return true;
}

} // namespace Ruvadi::App
