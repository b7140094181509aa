// Golden bytes of the account messages: guest login tokens and account links, the Pelvo account service
// (account, phone numbers, shared login tokens, client settings), login management, the Pelvo and CRM envelopes
// and the CRM requests. One table per message file family.

#include "protocol/platform/AccountRpcClient.msg.h"
#include "protocol/platform/CrmClientActions.msg.h"
#include "protocol/platform/CrmRpcClient.msg.h"
#include "protocol/platform/GameAccountRegistryActions.msg.h"
#include "protocol/platform/GameAuthenticationActions.msg.h"
#include "protocol/platform/GuestLoginClient.msg.h"
#include "protocol/platform/PelvoClientRpc.msg.h"
#include "protocol/platform/PelvoCommon.msg.h"
#include "protocol/runtime/EnumNames.h"
#include "protocol/tests/WireTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Corvane::Platform::Internal::Protos
{
namespace
{

using namespace ::Ruvadi::Protocol::Tests;

using Ruvadi::Protocol::EnumName;

using ConsentStatus = AccountContactSettings::Types::ConsentStatus;
using ContactType = GetMyAccountResponse::Types::ContactProto::Types::Type;
using SharedLoginSettings = CorvanePublicSharedLoginTokenSettings;
using AppSettings = CorvanePublicSharedLoginTokenSettings::Types::AppSettings;

class PlatformAccountWire : public testing::TestWithParam<GoldenRow>
{
};

TEST_P(PlatformAccountWire, MatchesGoldenBytes)
{
    ExpectGolden(GetParam());
}

// Guest login tokens and the account link.
const GoldenRow kGuestLoginAndLink[] = {
    Writes<GuestLoginAuthToken>(
        "DeviceIdAloneIsFiveBytes", [](GuestLoginAuthToken& m) { m.DeviceId = "abc"; }, "1a 03 61 62 63"),
    Reads<CreateGuestLoginSecretTokenResponseProto>(
        "SuccessWithEmptySecretKeepsTheSecretEmpty", "08 01",
        [](const CreateGuestLoginSecretTokenResponseProto& m)
        {
            EXPECT_EQ(m.Status, CreateGuestLoginSecretTokenResponseProto::Types::Status::SUCCESS);
            EXPECT_TRUE(m.Secret.empty());
        },
        "08 01"),
    Reads<CreateGuestLoginSecretTokenResponseProto>(
        "UnnamedStatusKeepsItsNumber", "08 09",
        [](const CreateGuestLoginSecretTokenResponseProto& m)
        {
            EXPECT_EQ(static_cast<std::int32_t>(m.Status), 9);
            EXPECT_EQ(EnumName(m.Status), "");
        },
        "08 09"),
    Writes<RotateGuestLoginSecretTokenRequestProto>(
        "RotateRequest",
        [](RotateGuestLoginSecretTokenRequestProto& m)
        {
            m.Secret = FromHex("00 ff");
            m.ApiKey = "k";
            m.DeviceId = "d";
        },
        "0a 02 00 ff 12 01 6b 1a 01 64"),
    Reads<RotateGuestLoginSecretTokenResponseProto>(
        "RotateResponseCarriesTheNewSecret", "08 01 12 01 73",
        [](const RotateGuestLoginSecretTokenResponseProto& m)
        {
            EXPECT_EQ(m.Status, RotateGuestLoginSecretTokenResponseProto::Types::Status::SUCCESS);
            EXPECT_EQ(m.NewSecret, "s");
        },
        "08 01 12 01 73"),
    Reads<LinkToAccountLoginResponseProto>(
        "LinkStatusOneIsUnknownError", "18 01",
        [](const LinkToAccountLoginResponseProto& m)
        {
            EXPECT_EQ(EnumName(m.Status), "UNKNOWN_ERROR");
            EXPECT_FALSE(m.Success);
        },
        "18 01"),
    Reads<CreateGuestLoginSecretTokenResponseProto>(
        "CreateStatusTwoIsUnknownError", "08 02",
        [](const CreateGuestLoginSecretTokenResponseProto& m) { EXPECT_EQ(EnumName(m.Status), "UNKNOWN_ERROR"); },
        "08 02"),
    Reads<LinkToAccountLoginResponseProto>(
        "SuccessAndStatusTravelSideBySide", "08 01 12 03 1a 01 67 18 03",
        [](const LinkToAccountLoginResponseProto& m)
        {
            EXPECT_TRUE(m.Success);
            EXPECT_EQ(m.Status, LinkToAccountLoginResponseProto::Types::Status::LOGIN_TAKEN);
            ASSERT_EQ(m.LoginDetail.size(), 1u);
            EXPECT_EQ(m.LoginDetail[0].AuthProviderId, "g");
        },
        "08 01 12 03 1a 01 67 18 03"),
    Writes<LinkToAccountLoginRequestProto>(
        "LinkRequest",
        [](LinkToAccountLoginRequestProto& m)
        {
            m.NewAuthToken = FromHex("0a 01 74");
            m.NewAuthProviderId = "google";
        },
        "0a 03 0a 01 74 12 06 67 6f 6f 67 6c 65"),
};
INSTANTIATE_TEST_SUITE_P(GuestLoginAndLink, PlatformAccountWire, testing::ValuesIn(kGuestLoginAndLink), GoldenRowName);

// The Pelvo account record and phone-number messages.
const GoldenRow kPelvoAccount[] = {
    Writes<GetMyAccountRequest>(
        "AccountRequestIsEmpty", [](GetMyAccountRequest&) {}, ""),
    Writes<SetAccountContactSettingsRequest>(
        "MaskAloneIsTheOnlyRecord",
        [](SetAccountContactSettingsRequest& m)
        { m.UpdateFieldMask.Mutable().Paths = {"contact_import_discoverability_consent"}; },
        "c2 3e 28 0a 26 " + Hex("contact_import_discoverability_consent")),
    Writes<SetAccountContactSettingsRequest>(
        "MaskFollowsTheFieldsItNames",
        [](SetAccountContactSettingsRequest& m)
        {
            m.FullName = "n";
            m.ContactImportDiscoverabilityConsent = ConsentStatus::OPT_IN;
            m.UpdateFieldMask.Mutable().Paths = {"full_name"};
        },
        "0a 01 6e 10 01 c2 3e 0b 0a 09 " + Hex("full_name")),
    Reads<GetMyAccountResponse>(
        "ContactPointsKeepTheServersOrder", "08 01 12 06 0a 01 31 1a 01 78 12 08 0a 01 32 10 01 1a 01 79",
        [](const GetMyAccountResponse& m)
        {
            EXPECT_EQ(m.Status, GetMyAccountResponse::Types::Status::SUCCESS);
            ASSERT_EQ(m.Contact.size(), 2u);
            EXPECT_EQ(m.Contact[0].Type, ContactType::UNSET);
            EXPECT_EQ(m.Contact[1].Type, ContactType::MASKED_PHONE_NUMBER);
            EXPECT_EQ(m.Contact[1].ContactId, "2");
            EXPECT_EQ(m.Contact[1].Contact, "y");
        },
        "08 01 12 06 0a 01 31 1a 01 78 12 08 0a 01 32 10 01 1a 01 79"),
    Reads<SendSmsVerificationCodeResponse>(
        "UnnamedStatusIsWrittenBack", "08 09",
        [](const SendSmsVerificationCodeResponse& m) { EXPECT_EQ(static_cast<std::int32_t>(m.Status), 9); }, "08 09"),
    Reads<UpdatePhoneNumberResponse>(
        "UndeclaredFieldIsDropped", "08 01 12 01 65 38 05",
        [](const UpdatePhoneNumberResponse& m) { EXPECT_EQ(m.ErrorMessage, "e"); }, "08 01 12 01 65"),
    Reads<UpdatePhoneNumberResponse>(
        "StatusTwoIsAWrongCode", "08 02",
        [](const UpdatePhoneNumberResponse& m)
        { EXPECT_EQ(m.Status, UpdatePhoneNumberResponse::Types::Status::ERROR_WRONG_VERIFICATION_CODE); },
        "08 02"),
    Reads<UpdatePhoneNumberResponse>(
        "StatusThreeIsUnknown", "08 03",
        [](const UpdatePhoneNumberResponse& m)
        { EXPECT_EQ(m.Status, UpdatePhoneNumberResponse::Types::Status::ERROR_UNKNOWN); },
        "08 03"),
    Writes<UpdatePhoneNumberRequest>(
        "ReplaceNumberOfAContactPoint",
        [](UpdatePhoneNumberRequest& m)
        {
            m.PhoneNumber = "+1";
            m.VerificationCode = "7";
            m.CountryCode = "US";
            m.ContactId = std::string("c");
        },
        "0a 02 2b 31 12 01 37 1a 02 55 53 22 01 63"),
    Writes<DeletePhoneNumberRequest>(
        "DeleteNamesTheContactPoint", [](DeletePhoneNumberRequest& m) { m.ContactId = std::string("c"); }, "0a 01 63"),
};
INSTANTIATE_TEST_SUITE_P(PelvoAccount, PlatformAccountWire, testing::ValuesIn(kPelvoAccount), GoldenRowName);

// Shared login tokens and their settings file.
const GoldenRow kSharedLogin[] = {
    Writes<CreateSharedLoginTokenResponse::Types::TokenMetaData>(
        "NegativeExpiryIsTenBytes",
        [](CreateSharedLoginTokenResponse::Types::TokenMetaData& m) { m.ExpirationTimestampMs = -1; },
        "10 ff ff ff ff ff ff ff ff ff 01"),
    Writes<CreateSharedLoginTokenResponse>(
        "TokenWithMetadata",
        [](CreateSharedLoginTokenResponse& m)
        {
            m.Status = CreateSharedLoginTokenResponse::Types::Status::SUCCESS;
            m.SharedLoginToken = std::string("t");
            m.TokenMetaData.Mutable().Email = "e";
            m.TokenMetaData.Mutable().ExpirationTimestampMs = 5;
        },
        "08 01 12 01 74 1a 05 0a 01 65 10 05"),
    Writes<AppSettings>(
        "DisabledProducerIsAZeroLengthRecord",
        [](AppSettings& m) { m.TokenProducerSettings.Mutable().Enabled = false; }, "12 00"),
    Holds("PresentEmptyConsumerDiffersFromAbsent",
          []
          {
              AppSettings present;
              present.TokenConsumerSettings.Mutable();
              EXPECT_FALSE(present == AppSettings{});
          }),
    Reads<SharedLoginSettings>(
        "AppsWithTheSameKeyBothSurviveInOrder", "0a 03 0a 01 61 0a 05 0a 01 61 12 00",
        [](const SharedLoginSettings& m)
        {
            ASSERT_EQ(m.AppSettings.size(), 2u);
            EXPECT_FALSE(m.AppSettings[0].TokenProducerSettings.HasValue());
            EXPECT_TRUE(m.AppSettings[1].TokenProducerSettings.HasValue());
        },
        "0a 03 0a 01 61 0a 05 0a 01 61 12 00"),
    Writes<SharedLoginSettings::Types::ClientSettings>(
        "EmptyStringInAListIsAZeroLengthRecord",
        [](SharedLoginSettings::Types::ClientSettings& m) {
            m.AndroidProviderId = {"", "p"};
        },
        "0a 00 0a 01 70"),
    Holds("MergeAppendsAppsAndClientLists",
          []
          {
              SharedLoginSettings target;
              target.AppSettings.emplace_back().AppKey = "a";
              target.ClientSettings.Mutable().AndroidProviderId = {"p"};
              SharedLoginSettings source;
              source.AppSettings.emplace_back().AppKey = "a";
              source.ClientSettings.Mutable().AndroidProviderId = {"p"};
              source.ClientSettings.Mutable().IosBundleIds = {"i"};
              target.MergeFrom(source);
              EXPECT_EQ(target.AppSettings.size(), 2u);
              EXPECT_EQ(target.ClientSettings->AndroidProviderId, (std::vector<std::string>{"p", "p"}));
              EXPECT_EQ(target.ClientSettings->IosBundleIds, (std::vector<std::string>{"i"}));
          }),
    Reads<CreateSharedLoginTokenRequest>(
        "UndeclaredFieldIsDropped", "0a 01 64 10 05",
        [](const CreateSharedLoginTokenRequest& m) { EXPECT_EQ(m.DeviceId, "d"); }, "0a 01 64"),
    Writes<AppSettings::Types::TokenConsumerSettings>(
        "ConsumerLists",
        [](AppSettings::Types::TokenConsumerSettings& m)
        {
            m.Enabled = true;
            m.AllowOriginatingAuthProviderId = {"g"};
            m.AllowOriginatingAppKey = {"k"};
        },
        "08 01 12 01 67 1a 01 6b"),
};
INSTANTIATE_TEST_SUITE_P(SharedLogin, PlatformAccountWire, testing::ValuesIn(kSharedLogin), GoldenRowName);

// Pelvo client settings and account settings data.
const GoldenRow kPelvoSettings[] = {
    Writes<GetClientSettingsResponse>(
        "PresentEmptyCountryListIsTwoBytes", [](GetClientSettingsResponse& m) { m.PhoneNumberSettings.Mutable(); },
        "0a 00"),
    Writes<GetClientSettingsResponse>(
        "AbsentSettingsAreEmpty", [](GetClientSettingsResponse&) {}, ""),
    Writes<PhoneNumberCountryProto>(
        "EmptyLocalizedNameIsLeftOut",
        [](PhoneNumberCountryProto& m)
        {
            m.EnglishName = "A";
            m.CountryCode = std::string("B");
            m.CallingCode = "1";
        },
        "0a 01 41 1a 01 42 22 01 31"),
    Reads<AccountSettingsDataProto>(
        "LaterMapEntryWins", "12 07 0a 01 67 12 02 08 01 12 07 0a 01 67 12 02 08 02",
        [](const AccountSettingsDataProto& m)
        {
            ASSERT_EQ(m.GameToSettings.size(), 1u);
            const auto* settings = m.GameToSettings.Find("g");
            ASSERT_NE(settings, nullptr);
            EXPECT_EQ(settings->Visibility, AccountSettingsDataProto::Types::Visibility::Types::Status::FRIENDS);
        },
        "12 07 0a 01 67 12 02 08 02"),
    Writes<AccountSettingsDataProto>(
        "EnumHeldDirectlyAndConsentEmbedded",
        [](AccountSettingsDataProto& m)
        {
            m.OnboardedIdentityPortal = AccountSettingsDataProto::Types::Onboarded::Types::Status::SEEN;
            m.ContactListConsent.Mutable().Status = AccountSettingsDataProto::Types::Consent::Types::Status::OPT_OUT;
        },
        "08 02 1a 02 08 02"),
    Reads<GetClientSettingsRequest>(
        "UndeclaredFieldIsDropped", "0a 02 55 53 10 01",
        [](const GetClientSettingsRequest& m) { EXPECT_EQ(m.CountryCode, "US"); }, "0a 02 55 53"),
};
INSTANTIATE_TEST_SUITE_P(PelvoSettings, PlatformAccountWire, testing::ValuesIn(kPelvoSettings), GoldenRowName);

// Login management.
const GoldenRow kLoginManagement[] = {
    Writes<RemoveLoginActionProto>(
        "ProviderIdAlone", [](RemoveLoginActionProto& m) { m.AuthProviderId = "abc"; }, "1a 03 61 62 63"),
    Reads<RemoveLoginActionProto>(
        "UnusedFieldTwoIsDropped", "12 01 78 1a 03 61 62 63",
        [](const RemoveLoginActionProto& m) { EXPECT_EQ(m.AuthProviderId, "abc"); }, "1a 03 61 62 63"),
    Writes<ListLoginActionOutProto>(
        "FailedEmptyListIsEmpty", [](ListLoginActionOutProto&) {}, ""),
    Reads<ListLoginActionOutProto>(
        "ZeroBytesReadAsFailedEmptyList", "",
        [](const ListLoginActionOutProto& m)
        {
            EXPECT_FALSE(m.Success);
            EXPECT_TRUE(m.LoginDetail.empty());
        },
        ""),
    Writes<ReplaceLoginActionProto>(
        "PresentEmptyNewLoginIsWritten", [](ReplaceLoginActionProto& m) { m.NewLogin.Mutable(); }, "12 00"),
    Holds("PresentEmptyNewLoginDiffersFromAbsent",
          []
          {
              ReplaceLoginActionProto present;
              present.NewLogin.Mutable();
              EXPECT_FALSE(present == ReplaceLoginActionProto{});
          }),
    Reads<AddLoginActionOutProto>(
        "UnnamedStatusIsKept", "18 09",
        [](const AddLoginActionOutProto& m) { EXPECT_EQ(static_cast<std::int32_t>(m.Status), 9); }, "18 09"),
    Holds("MergeAppendsLoginDetails",
          []
          {
              ListLoginActionOutProto target;
              target.LoginDetail.emplace_back().Email = "a";
              ListLoginActionOutProto source;
              source.Success = true;
              source.LoginDetail.emplace_back().Email = "b";
              target.MergeFrom(source);
              ASSERT_EQ(target.LoginDetail.size(), 2u);
              EXPECT_EQ(target.LoginDetail[0].Email, "a");
              EXPECT_EQ(target.LoginDetail[1].Email, "b");
              EXPECT_TRUE(target.Success);
          }),
    Writes<AddLoginActionProto>(
        "AddLoginCarriesTheTokenMessage",
        [](AddLoginActionProto& m)
        {
            m.InnerMessage = FromHex("0a 01 61");
            m.AuthProviderId = "google";
        },
        "12 03 0a 01 61 1a 06 67 6f 6f 67 6c 65"),
    Writes<SetBirthdayResponseProto>(
        "InvalidBirthday",
        [](SetBirthdayResponseProto& m) { m.Status = SetBirthdayResponseProto::Types::Status::INVALID_BIRTHDAY; },
        "08 03"),
    Writes<GetWebTokenActionOutProto>(
        "WebToken",
        [](GetWebTokenActionOutProto& m)
        {
            m.Status = GetWebTokenActionOutProto::Types::Status::SUCCESS;
            m.AccessToken = std::string("t");
        },
        "08 01 12 01 74"),
};
INSTANTIATE_TEST_SUITE_P(LoginManagement, PlatformAccountWire, testing::ValuesIn(kLoginManagement), GoldenRowName);

// The Pelvo and CRM envelopes.
const GoldenRow kServiceEnvelopes[] = {
    Reads<PelvoProxyResponseProto>(
        "ZeroBytesAreAPelvoSuccess", "",
        [](const PelvoProxyResponseProto& m)
        {
            EXPECT_EQ(m.Status, PelvoProxyResponseProto::Types::Status::OK);
            const auto inner = GetMyAccountResponse::ParseFrom(m.Payload);
            ASSERT_TRUE(inner);
            EXPECT_TRUE(*inner == GetMyAccountResponse{});
        },
        ""),
    Reads<CrmProxyResponseProto>(
        "ZeroBytesAreACrmFailure", "",
        [](const CrmProxyResponseProto& m)
        {
            EXPECT_EQ(m.Status, CrmProxyResponseProto::Types::Status::UNSET);
            EXPECT_NE(m.Status, CrmProxyResponseProto::Types::Status::OK);
        },
        ""),
    Writes<CrmProxyRequestProto>(
        "CrmRequestWithTwoBytePayload",
        [](CrmProxyRequestProto& m)
        {
            m.Action = static_cast<std::uint32_t>(CrmClientActionMethod::DELETE_ACCOUNT_EMAIL_ON_FILE);
            m.Payload = FromHex("0a 00");
        },
        "08 03 12 02 0a 00"),
    Reads<PelvoProxyResponseProto>(
        "UnlistedPelvoStatusIsKept", "08 0d",
        [](const PelvoProxyResponseProto& m)
        {
            EXPECT_EQ(static_cast<std::int32_t>(m.Status), 13);
            EXPECT_NE(m.Status, PelvoProxyResponseProto::Types::Status::OK);
        },
        "08 0d"),
    Holds("PelvoRequestWrapsTheSerializedMethodRequest",
          []
          {
              GetClientSettingsRequest inner;
              inner.CountryCode = "US";
              PelvoProxyRequestProto envelope;
              envelope.Action = static_cast<std::uint32_t>(PelvoClientActionMethod::GET_CLIENT_SETTINGS);
              envelope.Payload = inner.ToByteArray();
              EXPECT_EQ(Hex(envelope.ToByteArray()), "08 05 12 04 0a 02 55 53");
          }),
    Writes<PelvoProxyResponseProto>(
        "PelvoFailureWithText",
        [](PelvoProxyResponseProto& m)
        {
            m.Status = PelvoProxyResponseProto::Types::Status::ERROR_UNAUTHENTICATED;
            m.ErrorMessage = std::string("x");
        },
        "08 10 12 01 78"),
};
INSTANTIATE_TEST_SUITE_P(ServiceEnvelopes, PlatformAccountWire, testing::ValuesIn(kServiceEnvelopes), GoldenRowName);

// The CRM account deletion and data access messages.
const GoldenRow kCrm[] = {
    Writes<DeleteAccountRequest>(
        "EmptyEmailWithLanguage", [](DeleteAccountRequest& m) { m.LanguageShortCode = "en"; }, "12 02 65 6e"),
    Writes<DeleteAccountRequest>(
        "DryRunFollows",
        [](DeleteAccountRequest& m)
        {
            m.LanguageShortCode = "en";
            m.IsDryRun = true;
        },
        "12 02 65 6e 18 01"),
    Reads<DeleteAccountEmailOnFileResponse>(
        "ZeroBytesReadAsUnset", "",
        [](const DeleteAccountEmailOnFileResponse& m)
        {
            EXPECT_EQ(m.Status, DeleteAccountEmailOnFileResponse::Types::Status::UNSET);
            EXPECT_TRUE(m.ErrorMessage.empty());
            EXPECT_TRUE(m.ConfirmationEmail.empty());
            EXPECT_FALSE(m.HasAppleProvider);
        },
        ""),
    Reads<DeleteAccountResponse>(
        "UnlistedStatusEightIsKept", "08 08",
        [](const DeleteAccountResponse& m)
        {
            EXPECT_EQ(static_cast<std::int32_t>(m.Status), 8);
            EXPECT_EQ(EnumName(m.Status), "");
        },
        "08 08"),
    Reads<DeleteAccountResponse>(
        "FourIsUnknownInDeleteAccount", "08 04",
        [](const DeleteAccountResponse& m) { EXPECT_EQ(EnumName(m.Status), "ERROR_UNKNOWN"); }, "08 04"),
    Reads<DataAccessResponse>(
        "FourIsUnknownInDataAccess", "08 04",
        [](const DataAccessResponse& m) { EXPECT_EQ(EnumName(m.Status), "ERROR_UNKNOWN"); }, "08 04"),
    Reads<DeleteAccountEmailOnFileResponse>(
        "FourIsAppNotSupportedWithEmailOnFile", "08 04",
        [](const DeleteAccountEmailOnFileResponse& m) { EXPECT_EQ(EnumName(m.Status), "ERROR_APP_NOT_SUPPORTED"); },
        "08 04"),
    Reads<DeleteAccountResponse>(
        "LanguageErrorSpelledWithoutUnderscore", "08 03",
        [](const DeleteAccountResponse& m) { EXPECT_EQ(EnumName(m.Status), "ERROR_INVALIDLANGUAGE"); }, "08 03"),
    Reads<DeleteAccountEmailOnFileResponse>(
        "LanguageErrorSpelledWithUnderscore", "08 03",
        [](const DeleteAccountEmailOnFileResponse& m) { EXPECT_EQ(EnumName(m.Status), "ERROR_INVALID_LANGUAGE"); },
        "08 03"),
    Writes<DeleteAccountEmailOnFileResponse>(
        "ConfirmationFields",
        [](DeleteAccountEmailOnFileResponse& m)
        {
            m.Status = DeleteAccountEmailOnFileResponse::Types::Status::SUCCESS;
            m.ConfirmationEmail = std::string("e");
            m.HasAppleProvider = true;
        },
        "08 01 1a 01 65 20 01"),
    Writes<DataAccessRequest>(
        "DataAccessRequest",
        [](DataAccessRequest& m)
        {
            m.Email = "e";
            m.LanguageShortCode = "en";
        },
        "0a 01 65 12 02 65 6e"),
};
INSTANTIATE_TEST_SUITE_P(Crm, PlatformAccountWire, testing::ValuesIn(kCrm), GoldenRowName);

} // namespace
} // namespace Corvane::Platform::Internal::Protos
