// The fake account service and CRM service behind their proxy actions: the methods' answers for the session's
// account, and the envelope faults a client must survive.

#include "engine/ManualClock.h"
#include "platform/mirrin/AuthEvent.h"
#include "plugin/fakegame/FakeAccountServiceServer.h"
#include "plugin/fakegame/FakeCrmServer.h"
#include "plugin/fakegame/FakeLoginServer.h"
#include "protocol/login/CorvaneSharedLoginToken.msg.h"
#include "protocol/platform/CrmClientActions.msg.h"
#include "protocol/platform/GameAccountRegistryActions.msg.h"
#include "protocol/platform/GameCrmActions.msg.h"
#include "protocol/platform/GuestLoginClient.msg.h"
#include "protocol/platform/PelvoClientRpc.msg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{

namespace Protos = Corvane::Platform::Internal::Protos;
using Corvane::Platform::Mirrin::NativeChannelAuthEvent;
using CrmMethod = Protos::CrmClientActionMethod;
using PelvoMethod = Protos::PelvoClientActionMethod;

constexpr const char* kApiKey = "0f1e2d3c-4b5a-4697-8877-665544332211";

template <typename T> T Parsed(const std::string& bytes)
{
    const auto parsed = T::ParseFrom(bytes);
    EXPECT_TRUE(parsed) << "reply does not parse";
    return parsed ? *parsed : T{};
}

class FakeProxyServersTest : public testing::Test
{
protected:
    void SignInAsGuest()
    {
        Protos::GuestLoginAuthToken token;
        token.Secret = Accounts->IssueGuestSecret("device-1");
        token.ApiKey = kApiKey;
        token.DeviceId = "device-1";
        ASSERT_EQ(Login.AnswerToken("guest_login_token", token.ToByteArray(), false).front(),
                  static_cast<std::uint32_t>(NativeChannelAuthEvent::GotAuthToken));
    }

    template <typename TEnvelope, typename TServer>
    std::string Call(TServer& server, std::uint32_t method, const std::string& inner)
    {
        TEnvelope envelope;
        envelope.Action = method;
        envelope.Payload = inner;
        return server.ProxyServer().AnswerEnvelope(envelope.ToByteArray());
    }

    template <typename TReply> TReply Crm(CrmMethod method, const std::string& inner)
    {
        const auto envelope = Parsed<Protos::CrmProxyResponseProto>(
            Call<Protos::CrmProxyRequestProto>(CrmServer, static_cast<std::uint32_t>(method), inner));
        EXPECT_EQ(envelope.Status, Protos::CrmProxyResponseProto::Types::Status::OK);
        return Parsed<TReply>(envelope.Payload);
    }

    template <typename TReply> TReply Pelvo(PelvoMethod method, const std::string& inner)
    {
        const auto envelope = Parsed<Protos::PelvoProxyResponseProto>(
            Call<Protos::PelvoProxyRequestProto>(PelvoServer, static_cast<std::uint32_t>(method), inner));
        EXPECT_EQ(envelope.Status, Protos::PelvoProxyResponseProto::Types::Status::OK);
        return Parsed<TReply>(envelope.Payload);
    }

    static std::string OnFileRequest(const char* language)
    {
        Protos::DeleteAccountEmailOnFileRequest request;
        request.LanguageShortCode = language;
        return request.ToByteArray();
    }
    static std::string DeleteRequest(const char* language, bool dryRun)
    {
        Protos::DeleteAccountRequest request;
        request.LanguageShortCode = language;
        request.IsDryRun = dryRun;
        return request.ToByteArray();
    }

    Engine::ManualClock Clock;
    std::shared_ptr<FakeAccountStore> Accounts = FakeAccountStore::Open({}, Clock, kApiKey, {});
    FakeLoginServer Login{Corvane::Platform::Mirrin::Native::KestroFakeControl{}, Accounts};
    FakeAccountServiceServer PelvoServer{Corvane::Platform::Mirrin::Native::KestroFakeControl{}, Login};
    FakeCrmServer CrmServer{Corvane::Platform::Mirrin::Native::KestroFakeControl{}, Login};
};

TEST_F(FakeProxyServersTest, UseTheProxyActionIds)
{
    EXPECT_EQ(FakeAccountServiceServer::kPelvoProxyAction,
              static_cast<std::int32_t>(Protos::GameAccountRegistryActions::PELVO_PROXY_ACTION));
    EXPECT_EQ(FakeCrmServer::kCrmProxyAction, static_cast<std::int32_t>(Protos::GameCrmActions::CRM_PROXY_ACTION));
}

TEST_F(FakeProxyServersTest, WithoutAnAddressOnFileTheDeletionGoesByTheTypedName)
{
    SignInAsGuest();
    using OnFile = Protos::DeleteAccountEmailOnFileResponse::Types::Status;
    using Deletion = Protos::DeleteAccountResponse::Types::Status;
    EXPECT_EQ(
        Crm<Protos::DeleteAccountEmailOnFileResponse>(CrmMethod::DELETE_ACCOUNT_EMAIL_ON_FILE, OnFileRequest("en"))
            .Status,
        OnFile::ERROR_EMAIL_NOT_ON_FILE);
    // A dry run schedules nothing.
    EXPECT_EQ(Crm<Protos::DeleteAccountResponse>(CrmMethod::DELETE_ACCOUNT, DeleteRequest("en", true)).Status,
              Deletion::SUCCESS);
    EXPECT_TRUE(CrmServer.ScheduledDeletions().empty());
    EXPECT_EQ(Crm<Protos::DeleteAccountResponse>(CrmMethod::DELETE_ACCOUNT, DeleteRequest("en", false)).Status,
              Deletion::SUCCESS);
    EXPECT_EQ(CrmServer.ScheduledDeletions().size(), 1u);
    EXPECT_EQ(Crm<Protos::DeleteAccountResponse>(CrmMethod::DELETE_ACCOUNT, DeleteRequest("en", false)).Status,
              Deletion::ERROR_DUPLICATE_REQUEST);
    EXPECT_EQ(Crm<Protos::DeleteAccountResponse>(CrmMethod::DELETE_ACCOUNT, DeleteRequest("", false)).Status,
              Deletion::ERROR_INVALIDLANGUAGE);
}

TEST_F(FakeProxyServersTest, WithAnAddressOnFileTheConfirmationGoesToIt)
{
    SignInAsGuest();
    CrmServer.SetAddressOnFile("on.file@example.com");
    const auto first =
        Crm<Protos::DeleteAccountEmailOnFileResponse>(CrmMethod::DELETE_ACCOUNT_EMAIL_ON_FILE, OnFileRequest("en"));
    EXPECT_EQ(first.Status, Protos::DeleteAccountEmailOnFileResponse::Types::Status::SUCCESS);
    EXPECT_EQ(first.ConfirmationEmail, "on.file@example.com");
    EXPECT_FALSE(first.HasAppleProvider);
    const auto again =
        Crm<Protos::DeleteAccountEmailOnFileResponse>(CrmMethod::DELETE_ACCOUNT_EMAIL_ON_FILE, OnFileRequest("en"));
    EXPECT_EQ(again.Status, Protos::DeleteAccountEmailOnFileResponse::Types::Status::ERROR_DUPLICATE_REQUEST);
}

TEST_F(FakeProxyServersTest, ScriptedStatusesAnswerOnceEachIncludingUnnamedOnes)
{
    SignInAsGuest();
    const auto method = static_cast<std::uint32_t>(CrmMethod::DELETE_ACCOUNT);
    CrmServer.ScriptStatuses(method, {6, 42});
    std::vector<std::int32_t> statuses;
    for (int call = 0; call < 3; ++call)
        statuses.push_back(static_cast<std::int32_t>(
            Crm<Protos::DeleteAccountResponse>(CrmMethod::DELETE_ACCOUNT, DeleteRequest("en", true)).Status));
    EXPECT_EQ(statuses, (std::vector<std::int32_t>{6, 42, 1}));
}

TEST_F(FakeProxyServersTest, EnvelopeFaultsAnswerOnceEach)
{
    using Kind = ProxyFault::Kind;
    CrmServer.ProxyServer().Script({{Kind::Status, 4, "down"},
                                    {Kind::Status, 77, ""},
                                    {Kind::EmptyPayload, 0, ""},
                                    {Kind::UnparsablePayload, 0, ""},
                                    {Kind::UnparsableEnvelope, 0, ""}});
    const auto call = [&]
    {
        return Call<Protos::CrmProxyRequestProto>(CrmServer, 1, DeleteRequest("en", true));
    };

    const auto unavailable = Parsed<Protos::CrmProxyResponseProto>(call());
    EXPECT_EQ(unavailable.Status, Protos::CrmProxyResponseProto::Types::Status::ERROR_UNAVAILABLE);
    EXPECT_EQ(unavailable.ErrorMessage, "down");
    EXPECT_EQ(static_cast<std::int32_t>(Parsed<Protos::CrmProxyResponseProto>(call()).Status), 77);
    const auto empty = Parsed<Protos::CrmProxyResponseProto>(call());
    EXPECT_EQ(empty.Status, Protos::CrmProxyResponseProto::Types::Status::OK);
    EXPECT_TRUE(empty.Payload.empty());
    const auto badPayload = Parsed<Protos::CrmProxyResponseProto>(call());
    EXPECT_FALSE(Protos::DeleteAccountResponse::ParseFrom(badPayload.Payload));
    EXPECT_FALSE(Protos::CrmProxyResponseProto::ParseFrom(call()));
    // Then it answers normally again.
    EXPECT_EQ(Parsed<Protos::CrmProxyResponseProto>(call()).Status, Protos::CrmProxyResponseProto::Types::Status::OK);
}

TEST_F(FakeProxyServersTest, UnknownMethodsAndBadEnvelopesGetAnUnknownErrorEnvelope)
{
    const auto unknown =
        Parsed<Protos::PelvoProxyResponseProto>(Call<Protos::PelvoProxyRequestProto>(PelvoServer, 99, ""));
    EXPECT_EQ(unknown.Status, Protos::PelvoProxyResponseProto::Types::Status::ERROR_UNKNOWN);
    const auto bad = Parsed<Protos::CrmProxyResponseProto>(CrmServer.ProxyServer().AnswerEnvelope("\x12\x09x"));
    EXPECT_EQ(bad.Status, Protos::CrmProxyResponseProto::Types::Status::ERROR_UNKNOWN);
}

TEST_F(FakeProxyServersTest, TheAccountServiceKeepsNameConsentAndNumbersOfTheSessionAccount)
{
    SignInAsGuest();
    Protos::SetAccountContactSettingsRequest settings;
    settings.FullName = "Ada";
    settings.ContactImportDiscoverabilityConsent = Protos::AccountContactSettings_ConsentStatus::OPT_IN;
    settings.UpdateFieldMask.Mutable().Paths = {"full_name"};
    EXPECT_EQ(Pelvo<Protos::SetAccountContactSettingsResponse>(PelvoMethod::SET_ACCOUNT_CONTACT_SETTINGS,
                                                               settings.ToByteArray())
                  .Status,
              Protos::SetAccountContactSettingsResponse::Types::Status::SUCCESS);

    Protos::UpdatePhoneNumberRequest wrong;
    wrong.PhoneNumber = "+15550142";
    wrong.VerificationCode = "000000";
    wrong.CountryCode = "us";
    EXPECT_EQ(Pelvo<Protos::UpdatePhoneNumberResponse>(PelvoMethod::UPDATE_PHONE_NUMBER, wrong.ToByteArray()).Status,
              Protos::UpdatePhoneNumberResponse::Types::Status::ERROR_WRONG_VERIFICATION_CODE);
    auto right = wrong;
    right.VerificationCode = FakeAccountServiceServer::kVerificationCode;
    EXPECT_EQ(Pelvo<Protos::UpdatePhoneNumberResponse>(PelvoMethod::UPDATE_PHONE_NUMBER, right.ToByteArray()).Status,
              Protos::UpdatePhoneNumberResponse::Types::Status::SUCCESS);

    const auto account = Pelvo<Protos::GetMyAccountResponse>(PelvoMethod::GET_MY_ACCOUNT, "");
    EXPECT_EQ(account.FullName, "Ada");
    // Only the masked fields count: the consent was not in the mask.
    EXPECT_EQ(account.ContactImportDiscoverabilityConsent, Protos::AccountContactSettings_ConsentStatus::UNKNOWN);
    ASSERT_EQ(account.Contact.size(), 1u);
    EXPECT_EQ(account.Contact[0].ContactId, "Contact0");
    EXPECT_EQ(account.Contact[0].Contact, "***0142");
}

TEST_F(FakeProxyServersTest, ScriptedPhoneStatusesAnswerInTurnAndChangeNothing)
{
    using SmsStatus = Protos::SendSmsVerificationCodeResponse::Types::Status;
    using UpdateStatus = Protos::UpdatePhoneNumberResponse::Types::Status;
    SignInAsGuest();
    PelvoServer.ScriptSendSmsVerificationCode({static_cast<std::int32_t>(SmsStatus::ERROR_TOO_FREQUENT_ATTEMPTS), 99});
    PelvoServer.ScriptUpdatePhoneNumber({static_cast<std::int32_t>(UpdateStatus::ERROR_TOO_MANY_ATTEMPTS)});
    Protos::SendSmsVerificationCodeRequest sms;
    sms.PhoneNumber = "+15550142";
    sms.CountryCode = "us";
    for (const auto expected : {SmsStatus::ERROR_TOO_FREQUENT_ATTEMPTS, static_cast<SmsStatus>(99), SmsStatus::SUCCESS})
        EXPECT_EQ(
            Pelvo<Protos::SendSmsVerificationCodeResponse>(PelvoMethod::SEND_SMS_VERIFICATION_CODE, sms.ToByteArray())
                .Status,
            expected);
    Protos::UpdatePhoneNumberRequest update;
    update.PhoneNumber = "+1 555 0142";
    update.VerificationCode = FakeAccountServiceServer::kVerificationCode;
    update.CountryCode = "us";
    for (const auto expected : {UpdateStatus::ERROR_TOO_MANY_ATTEMPTS, UpdateStatus::SUCCESS})
        EXPECT_EQ(
            Pelvo<Protos::UpdatePhoneNumberResponse>(PelvoMethod::UPDATE_PHONE_NUMBER, update.ToByteArray()).Status,
            expected);
    // One number: the scripted refusal added none; the mask keeps the last four digits only.
    const auto account = Pelvo<Protos::GetMyAccountResponse>(PelvoMethod::GET_MY_ACCOUNT, "");
    ASSERT_EQ(account.Contact.size(), 1u);
    EXPECT_EQ(account.Contact[0].Contact, "***0142");
}

TEST_F(FakeProxyServersTest, WithoutASessionTheAccountIsNotFound)
{
    EXPECT_EQ(Pelvo<Protos::GetMyAccountResponse>(PelvoMethod::GET_MY_ACCOUNT, "").Status,
              Protos::GetMyAccountResponse::Types::Status::ERROR_NOT_FOUND);
    Protos::CreateSharedLoginTokenRequest token;
    token.DeviceId = "device-1";
    EXPECT_EQ(Pelvo<Protos::CreateSharedLoginTokenResponse>(PelvoMethod::CREATE_SHARED_LOGIN_TOKEN, token.ToByteArray())
                  .Status,
              Protos::CreateSharedLoginTokenResponse::Types::Status::ERROR_UNKNOWN);
}

std::string SharedLoginCredential(const std::string& token, const std::string& deviceId)
{
    Corvane::Platform::Auth::Token::CorvaneSharedLoginProto proto;
    proto.Token = token;
    proto.DeviceId = deviceId;
    return proto.ToByteArray();
}

std::string TokenRequest(const std::string& deviceId)
{
    Protos::CreateSharedLoginTokenRequest request;
    request.DeviceId = deviceId;
    return request.ToByteArray();
}

TEST_F(FakeProxyServersTest, ASharedLoginTokenOfTheSessionSignsTheAccountInFromItsDevice)
{
    using Status = Protos::CreateSharedLoginTokenResponse::Types::Status;
    SignInAsGuest();
    const auto account = Login.SessionAccount();
    const auto reply =
        Pelvo<Protos::CreateSharedLoginTokenResponse>(PelvoMethod::CREATE_SHARED_LOGIN_TOKEN, TokenRequest("phone-7"));
    ASSERT_EQ(reply.Status, Status::SUCCESS);
    ASSERT_FALSE(reply.SharedLoginToken.empty());
    EXPECT_EQ(reply.TokenMetaData->ExpirationTimestampMs,
              Accounts->NowUnixMillis() + FakeAccountServiceServer::kSharedLoginTokenLifetimeMs);

    const auto signedIn =
        Accounts->Login("cvx-shared-login-token", SharedLoginCredential(reply.SharedLoginToken, "phone-7"), true);
    EXPECT_EQ(signedIn.Outcome, FakeLoginOutcome::Authorized) << signedIn.Reason;
    EXPECT_EQ(signedIn.AccountId, account);
    EXPECT_EQ(Accounts->Login("cvx-shared-login-token", SharedLoginCredential(reply.SharedLoginToken, "device-1"), true)
                  .Outcome,
              FakeLoginOutcome::Refused)
        << "the token holds for the device it was asked for";
}

TEST_F(FakeProxyServersTest, AScriptedSharedLoginTokenStatusAnswersOnceAndIssuesNothing)
{
    using Status = Protos::CreateSharedLoginTokenResponse::Types::Status;
    SignInAsGuest();
    PelvoServer.ScriptSharedLoginToken({static_cast<std::int32_t>(Status::ERROR_UNKNOWN), 77});
    for (const auto expected : {Status::ERROR_UNKNOWN, static_cast<Status>(77)})
    {
        const auto reply = Pelvo<Protos::CreateSharedLoginTokenResponse>(PelvoMethod::CREATE_SHARED_LOGIN_TOKEN,
                                                                         TokenRequest("phone-7"));
        EXPECT_EQ(reply.Status, expected);
        EXPECT_TRUE(reply.SharedLoginToken.empty());
    }
    EXPECT_EQ(
        Pelvo<Protos::CreateSharedLoginTokenResponse>(PelvoMethod::CREATE_SHARED_LOGIN_TOKEN, TokenRequest("phone-7"))
            .Status,
        Status::SUCCESS);
}

TEST_F(FakeProxyServersTest, WithoutADeviceIdNoSharedLoginTokenIsMade)
{
    SignInAsGuest();
    EXPECT_EQ(
        Pelvo<Protos::CreateSharedLoginTokenResponse>(PelvoMethod::CREATE_SHARED_LOGIN_TOKEN, TokenRequest("")).Status,
        Protos::CreateSharedLoginTokenResponse::Types::Status::ERROR_UNKNOWN);
}

} // namespace
} // namespace Ruvadi::Plugin::FakeGame
