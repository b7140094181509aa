// Seeded round trips over every platform message type and the standard empty and field-mask messages.

#include "protocol/platform/AccountRpcClient.msg.h"
#include "protocol/platform/ClientInAppPurchaseActions.msg.h"
#include "protocol/platform/ClientTelemetry.msg.h"
#include "protocol/platform/ClientUpgrade.msg.h"
#include "protocol/platform/CrmClientActions.msg.h"
#include "protocol/platform/CrmRpcClient.msg.h"
#include "protocol/platform/DebugInfo.msg.h"
#include "protocol/platform/GameAccountRegistryActions.msg.h"
#include "protocol/platform/GameAuthenticationActions.msg.h"
#include "protocol/platform/GameMasterRpc.msg.h"
#include "protocol/platform/GuestLoginClient.msg.h"
#include "protocol/platform/Inventory.msg.h"
#include "protocol/platform/NotificationClient.msg.h"
#include "protocol/platform/PasscodeActions.msg.h"
#include "protocol/platform/PelvoClientRpc.msg.h"
#include "protocol/platform/PelvoCommon.msg.h"
#include "protocol/platform/PlatformGameAction.msg.h"
#include "protocol/platform/PlatformWarningActions.msg.h"
#include "protocol/platform/PlayerInfo.msg.h"
#include "protocol/platform/ProxyRpc.msg.h"
#include "protocol/platform/SettingsAction.msg.h"
#include "protocol/platform/SkuData.msg.h"
#include "protocol/tests/WireTest.h"
#include "protocol/wellknown/Empty.msg.h"
#include "protocol/wellknown/FieldMask.msg.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace Corvane::Platform::Internal::Protos
{
namespace
{

using namespace ::Ruvadi::Protocol::Tests;

using SharedLoginSettings = CorvanePublicSharedLoginTokenSettings;
using AppSettings = CorvanePublicSharedLoginTokenSettings::Types::AppSettings;

constexpr std::uint64_t kRoundTripSeeds = 40;

INSTANTIATE_TEST_SUITE_P(
    Accounts, RoundTripTable,
    testing::ValuesIn(
        RoundTripRows<
            LoginDetail, AddLoginActionProto, AddLoginActionOutProto, RemoveLoginActionProto, RemoveLoginActionOutProto,
            ReplaceLoginActionProto, ReplaceLoginActionOutProto, ListLoginActionOutProto, GetWebTokenActionProto,
            GetWebTokenActionOutProto, SetBirthdayRequestProto, SetBirthdayResponseProto, PelvoProxyRequestProto,
            PelvoProxyResponseProto, CrmProxyRequestProto, CrmProxyResponseProto, DeleteAccountRequest,
            DeleteAccountResponse, DeleteAccountEmailOnFileRequest, DeleteAccountEmailOnFileResponse, DataAccessRequest,
            DataAccessResponse, LinkToAccountLoginRequestProto, LinkToAccountLoginResponseProto,
            CreateGuestLoginSecretTokenRequestProto, CreateGuestLoginSecretTokenResponseProto,
            RotateGuestLoginSecretTokenRequestProto, RotateGuestLoginSecretTokenResponseProto, GuestLoginSecretToken,
            GuestLoginAuthToken>(kRoundTripSeeds)),
    RoundTripRowName);

INSTANTIATE_TEST_SUITE_P(
    Pelvo, RoundTripTable,
    testing::ValuesIn(
        RoundTripRows<AccountContactSettings, GetMyAccountRequest, GetMyAccountResponse::Types::ContactProto,
                      GetMyAccountResponse, SendSmsVerificationCodeRequest, SendSmsVerificationCodeResponse,
                      UpdatePhoneNumberRequest, UpdatePhoneNumberResponse, CreateSharedLoginTokenRequest,
                      CreateSharedLoginTokenResponse::Types::TokenMetaData, CreateSharedLoginTokenResponse,
                      AppSettings::Types::TokenProducerSettings, AppSettings::Types::TokenConsumerSettings, AppSettings,
                      SharedLoginSettings::Types::ClientSettings, SharedLoginSettings, GetClientSettingsRequest,
                      GetClientSettingsResponse::Types::PhoneNumberSettings, GetClientSettingsResponse,
                      SetAccountContactSettingsRequest, SetAccountContactSettingsResponse, DeletePhoneNumberRequest,
                      DeletePhoneNumberResponse, AccountSettingsDataProto::Types::Onboarded,
                      AccountSettingsDataProto::Types::Visibility, AccountSettingsDataProto::Types::GameSettings,
                      AccountSettingsDataProto::Types::Consent, AccountSettingsDataProto, PhoneNumberCountryProto,
                      Google::Protobuf::WellKnownTypes::Empty, Google::Protobuf::WellKnownTypes::FieldMask>(
            kRoundTripSeeds)),
    RoundTripRowName);

INSTANTIATE_TEST_SUITE_P(
    Services, RoundTripTable,
    testing::ValuesIn(
        RoundTripRows<
            ProxyRequestProto, ProxyResponseProto, InventoryItemProto, InventoryDeltaProto, InventoryProto,
            GetInventoryProto, GetInventoryResponseProto, DownloadGmTemplatesRequestProto,
            DownloadGmTemplatesResponseProto, ClientGameMasterTemplateProto, DownloadSettingsActionProto,
            DownloadSettingsResponseProto, SkuDataProto, SkuContentProto, SkuPriceProto, SkuPresentationDataProto,
            PlatformServerData, PlatformCommonFilterProto, ClientUpgradeRequestProto, ClientUpgradeResponseProto,
            DebugInfoProto, SetInGameCurrencyExchangeRateProto, SetInGameCurrencyExchangeRateOutProto,
            SetInGameCurrencyExchangeRateTrackingProto, TemplateVariable, ClientInbox::Types::Notification, ClientInbox,
            UpdateNotificationProto, UpdateNotificationOutProto, ApnToken, GcmToken, PushNotificationRegistryProto,
            PushNotificationRegistryOutProto, OptOutProto, PlatformGameAction::PingRequestProto,
            PlatformGameAction::PingResponseProto, RedeemPasscodeRequestProto,
            RedeemPasscodeResponseProto::Types::AcquiredItem, RedeemPasscodeResponseProto,
            GetOutstandingWarningsRequestProto, GetOutstandingWarningsResponseProto::Types::WarningInfo,
            GetOutstandingWarningsResponseProto, AcknowledgeWarningsRequestProto, AcknowledgeWarningsResponseProto,
            PlatformPlayerLocaleProto, InAppPurchaseBalanceProto>(kRoundTripSeeds)),
    RoundTripRowName);

} // namespace
} // namespace Corvane::Platform::Internal::Protos
