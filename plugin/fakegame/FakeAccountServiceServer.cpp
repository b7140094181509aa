#include "plugin/fakegame/FakeAccountServiceServer.h"

#include "plugin/fakegame/FakeLoginServer.h"
#include "protocol/platform/PelvoClientRpc.msg.h"

#include <algorithm>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{

namespace Protos = Corvane::Platform::Internal::Protos;
using Method = Protos::PelvoClientActionMethod;
using EnvelopeStatus = Protos::PelvoProxyResponseProto::Types::Status;

Protos::PhoneNumberCountryProto Country(const char* englishName, const char* localizedName, const char* callingCode,
                                        const char* countryCode)
{
    Protos::PhoneNumberCountryProto country;
    country.EnglishName = englishName;
    country.LocalizedName = localizedName;
    country.CallingCode = callingCode;
    country.CountryCode = countryCode;
    return country;
}

// What the service shows of a number: "***" and its last four digits (the typed spaces and signs are not shown).
std::string MaskedNumber(const std::string& number)
{
    std::string digits;
    for (const char c : number)
        if (c >= '0' && c <= '9')
            digits.push_back(c);
    std::string masked = "***";
    masked += digits.size() > 4 ? digits.substr(digits.size() - 4) : digits;
    return masked;
}

} // namespace

FakeAccountServiceServer::FakeAccountServiceServer(const Corvane::Platform::Mirrin::Native::KestroFakeControl& control,
                                                   FakeLoginServer& login)
    : m_login(login),
      m_proxy(control, kPelvoProxyAction, EnvelopeStatus::OK, EnvelopeStatus::ERROR_UNKNOWN,
              [this](std::uint32_t method, std::string_view request) { return AnswerMethod(method, request); })
{
}

std::optional<std::string> FakeAccountServiceServer::AnswerMethod(std::uint32_t method, std::string_view request)
{
    const std::string accountId = m_login.SessionAccount();
    std::lock_guard lock(m_mutex);
    switch (static_cast<Method>(method))
    {
    case Method::GET_MY_ACCOUNT:
        return GetMyAccount(accountId);
    case Method::SET_ACCOUNT_CONTACT_SETTINGS:
        return SetAccountContactSettings(accountId, request);
    case Method::SEND_SMS_VERIFICATION_CODE:
    {
        Protos::SendSmsVerificationCodeResponse response;
        if (!m_sendSmsScript.empty())
        {
            response.Status =
                static_cast<Protos::SendSmsVerificationCodeResponse::Types::Status>(m_sendSmsScript.front());
            m_sendSmsScript.pop_front();
            return response.ToByteArray();
        }
        const auto sms = ParseInner<Protos::SendSmsVerificationCodeRequest>(request);
        response.Status = sms && sms->PhoneNumber.size() > 1 && !accountId.empty()
                              ? Protos::SendSmsVerificationCodeResponse::Types::Status::SUCCESS
                              : Protos::SendSmsVerificationCodeResponse::Types::Status::ERROR_INVALID_PHONE_NUMBER;
        return response.ToByteArray();
    }
    case Method::UPDATE_PHONE_NUMBER:
        return UpdatePhoneNumber(accountId, request);
    case Method::GET_CLIENT_SETTINGS:
    {
        Protos::GetClientSettingsResponse response;
        response.PhoneNumberSettings.Mutable().Country = {Country("United States", "", "1", "us"),
                                                          Country("Thailand", "\u0E44\u0E17\u0E22", "66", "th"),
                                                          Country("Netherlands", "Nederland", "31", "nl")};
        return response.ToByteArray();
    }
    case Method::CREATE_SHARED_LOGIN_TOKEN:
        return CreateSharedLoginToken(accountId, request);
    default:
        return std::nullopt;
    }
}

std::string FakeAccountServiceServer::GetMyAccount(const std::string& accountId)
{
    Protos::GetMyAccountResponse response;
    if (accountId.empty())
    {
        response.Status = Protos::GetMyAccountResponse::Types::Status::ERROR_NOT_FOUND;
        return response.ToByteArray();
    }
    const auto& account = m_accounts[accountId];
    response.Status = Protos::GetMyAccountResponse::Types::Status::SUCCESS;
    response.FullName = account.FullName;
    response.ContactImportDiscoverabilityConsent =
        static_cast<Protos::AccountContactSettings_ConsentStatus>(account.Consent);
    for (const auto& contact : account.Contacts)
    {
        Protos::GetMyAccountResponse::Types::ContactProto point;
        point.ContactId = contact.ContactId;
        point.Contact = contact.Masked;
        point.Type = Protos::GetMyAccountResponse::Types::ContactProto::Types::Type::MASKED_PHONE_NUMBER;
        response.Contact.push_back(std::move(point));
    }
    return response.ToByteArray();
}

std::string FakeAccountServiceServer::SetAccountContactSettings(const std::string& accountId, std::string_view request)
{
    using Status = Protos::SetAccountContactSettingsResponse::Types::Status;
    Protos::SetAccountContactSettingsResponse response;
    const auto settings = ParseInner<Protos::SetAccountContactSettingsRequest>(request);
    if (!settings || accountId.empty())
    {
        response.Status = Status::ERROR_UNKNOWN;
        return response.ToByteArray();
    }
    auto& account = m_accounts[accountId];
    for (const auto& path : settings->UpdateFieldMask->Paths)
    {
        if (path == "full_name")
        {
            if (settings->FullName.empty())
            {
                response.Status = Status::NAME_INVALID;
                response.ErrorMessage = "the name is empty";
                return response.ToByteArray();
            }
            account.FullName = settings->FullName;
        }
        else if (path == "contact_import_discoverability_consent")
        {
            account.Consent = static_cast<std::int32_t>(settings->ContactImportDiscoverabilityConsent);
        }
    }
    response.Status = Status::SUCCESS;
    return response.ToByteArray();
}

std::string FakeAccountServiceServer::UpdatePhoneNumber(const std::string& accountId, std::string_view request)
{
    using Status = Protos::UpdatePhoneNumberResponse::Types::Status;
    Protos::UpdatePhoneNumberResponse response;
    if (!m_updatePhoneNumberScript.empty())
    {
        response.Status = static_cast<Status>(m_updatePhoneNumberScript.front());
        m_updatePhoneNumberScript.pop_front();
        return response.ToByteArray();
    }
    const auto update = ParseInner<Protos::UpdatePhoneNumberRequest>(request);
    if (!update || accountId.empty())
    {
        response.Status = Status::ERROR_UNKNOWN;
        return response.ToByteArray();
    }
    if (update->VerificationCode != kVerificationCode)
    {
        response.Status = Status::ERROR_WRONG_VERIFICATION_CODE;
        response.ErrorMessage = "the verification code does not match";
        return response.ToByteArray();
    }
    auto& account = m_accounts[accountId];
    if (update->ContactId.empty())
    {
        account.Contacts.push_back(
            {"Contact" + std::to_string(account.NextContact++), MaskedNumber(update->PhoneNumber)});
        response.Status = Status::SUCCESS;
        return response.ToByteArray();
    }
    const auto found = std::find_if(account.Contacts.begin(), account.Contacts.end(),
                                    [&](const Contact& contact) { return contact.ContactId == update->ContactId; });
    if (found == account.Contacts.end())
    {
        response.Status = Status::ERROR_CONTACT_NOT_FOUND;
        return response.ToByteArray();
    }
    found->Masked = MaskedNumber(update->PhoneNumber);
    response.Status = Status::SUCCESS;
    return response.ToByteArray();
}

void FakeAccountServiceServer::ScriptSharedLoginToken(std::vector<std::int32_t> statuses)
{
    std::lock_guard lock(m_mutex);
    m_sharedTokenScript.insert(m_sharedTokenScript.end(), statuses.begin(), statuses.end());
}

void FakeAccountServiceServer::ScriptSendSmsVerificationCode(std::vector<std::int32_t> statuses)
{
    std::lock_guard lock(m_mutex);
    m_sendSmsScript.insert(m_sendSmsScript.end(), statuses.begin(), statuses.end());
}

void FakeAccountServiceServer::ScriptUpdatePhoneNumber(std::vector<std::int32_t> statuses)
{
    std::lock_guard lock(m_mutex);
    m_updatePhoneNumberScript.insert(m_updatePhoneNumberScript.end(), statuses.begin(), statuses.end());
}

std::string FakeAccountServiceServer::CreateSharedLoginToken(const std::string& accountId, std::string_view request)
{
    using Status = Protos::CreateSharedLoginTokenResponse::Types::Status;
    Protos::CreateSharedLoginTokenResponse response;
    if (!m_sharedTokenScript.empty())
    {
        response.Status = static_cast<Status>(m_sharedTokenScript.front());
        m_sharedTokenScript.pop_front();
        return response.ToByteArray();
    }
    const auto create = ParseInner<Protos::CreateSharedLoginTokenRequest>(request);
    auto& accounts = m_login.Accounts();
    // Opaque to the client: random bytes, which the account store knows by their digest.
    std::string token = accounts.NewSecret();
    const std::int64_t expires = accounts.NowUnixMillis() + kSharedLoginTokenLifetimeMs;
    if (!create || accountId.empty() || create->DeviceId.empty() ||
        !accounts.IssueSharedLoginToken(accountId, create->DeviceId, token, expires))
    {
        response.Status = Status::ERROR_UNKNOWN;
        return response.ToByteArray();
    }
    response.Status = Status::SUCCESS;
    response.SharedLoginToken = std::move(token);
    auto& meta = response.TokenMetaData.Mutable();
    meta.Email = accounts.AccountEmail(accountId);
    meta.ExpirationTimestampMs = expires;
    return response.ToByteArray();
}

} // namespace Ruvadi::Plugin::FakeGame
