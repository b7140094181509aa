// Golden bytes of the platform service messages: the social proxy, inventory, template download, settings,
// telemetry filter and debug info, currency exchange, notifications, ping and passcode, warnings and player info.
// One table per message file family.

#include "protocol/platform/ClientInAppPurchaseActions.msg.h"
#include "protocol/platform/ClientTelemetry.msg.h"
#include "protocol/platform/ClientUpgrade.msg.h"
#include "protocol/platform/DebugInfo.msg.h"
#include "protocol/platform/GameMasterRpc.msg.h"
#include "protocol/platform/Inventory.msg.h"
#include "protocol/platform/NotificationClient.msg.h"
#include "protocol/platform/PasscodeActions.msg.h"
#include "protocol/platform/PlatformGameAction.msg.h"
#include "protocol/platform/PlatformWarningActions.msg.h"
#include "protocol/platform/PlayerInfo.msg.h"
#include "protocol/platform/ProxyRpc.msg.h"
#include "protocol/platform/SettingsAction.msg.h"
#include "protocol/platform/SkuData.msg.h"
#include "protocol/runtime/EnumNames.h"
#include "protocol/tests/WireTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace Corvane::Platform::Internal::Protos
{
namespace
{

using namespace ::Ruvadi::Protocol::Tests;

using Ruvadi::Protocol::EnumName;
using Ruvadi::Protocol::ParseError;

using ProxyStatus = ProxyResponseProto::Types::Status;
using ItemCase = InventoryItemProto::InventoryItemOneofCase;
using TemplatesResult = DownloadGmTemplatesResponseProto::Types::Result;
using PingRequestProto = PlatformGameAction::PingRequestProto;
using PingResponseProto = PlatformGameAction::PingResponseProto;

class PlatformServiceWire : public testing::TestWithParam<GoldenRow>
{
};

TEST_P(PlatformServiceWire, MatchesGoldenBytes)
{
    ExpectGolden(GetParam());
}

// The social proxy envelope.
const GoldenRow kSocialProxy[] = {
    Writes<ProxyRequestProto>(
        "ActionOnlyIsThreeBytes", [](ProxyRequestProto& m) { m.Action = 10000; }, "08 90 4e"),
    Writes<ProxyRequestProto>(
        "AllFields",
        [](ProxyRequestProto& m)
        {
            m.Action = 1;
            m.Host = std::string("h");
            m.Payload = FromHex("08 01");
        },
        "08 01 12 01 68 1a 02 08 01"),
    Writes<ProxyResponseProto>(
        "ReassignedCarriesHost",
        [](ProxyResponseProto& m)
        {
            m.Status = ProxyStatus::COMPLETED_AND_REASSIGNED;
            m.AssignedHost = std::string("h");
        },
        "08 02 12 01 68"),
    Reads<ProxyResponseProto>(
        "CompletedWithEmptyPayloadGivesDefaultInnerResponse", "08 01",
        [](const ProxyResponseProto& m)
        {
            EXPECT_EQ(m.Status, ProxyStatus::COMPLETED);
            const auto inner = PushNotificationRegistryOutProto::ParseFrom(m.Payload);
            ASSERT_TRUE(inner);
            EXPECT_TRUE(*inner == PushNotificationRegistryOutProto{});
        },
        "08 01"),
    Reads<ProxyResponseProto>(
        "StatusAboveTenKeepsItsNumber", "08 0b",
        [](const ProxyResponseProto& m)
        {
            EXPECT_EQ(static_cast<std::int32_t>(m.Status), 11);
            EXPECT_EQ(EnumName(m.Status), "");
        },
        "08 0b"),
    Rejects<ProxyRequestProto>("PayloadPastTheEndFails", "1a 05 01 02", ParseError::LengthOutOfBounds),
};
INSTANTIATE_TEST_SUITE_P(SocialProxy, PlatformServiceWire, testing::ValuesIn(kSocialProxy), GoldenRowName);

// The inventory delta, its entries and the inventory request.
const GoldenRow kInventory[] = {
    Writes<InventoryDeltaProto>(
        "DefaultsWriteNothing", [](InventoryDeltaProto&) {}, ""),
    Reads<InventoryDeltaProto>(
        "ZeroBytesAreACompleteEmptyInventory", "",
        [](const InventoryDeltaProto& m)
        {
            EXPECT_EQ(m.OriginalTimestamp, 0);
            EXPECT_EQ(m.NewTimestamp, 0);
            EXPECT_TRUE(m.InventoryItem.empty());
        },
        ""),
    Writes<InventoryItemProto>(
        "EmptyItemIsStillWritten", [](InventoryItemProto& m) { m.SetItem(""); }, "1a 00"),
    Reads<InventoryItemProto>(
        "EmptyItemReadsBackAsItem", "1a 00",
        [](const InventoryItemProto& m)
        {
            EXPECT_EQ(m.InventoryItemCase(), ItemCase::Item);
            EXPECT_EQ(m.DeletedItemKey(), "");
        },
        "1a 00"),
    Writes<InventoryItemProto>(
        "ItemAfterDeletedKeyWritesItemAlone",
        [](InventoryItemProto& m)
        {
            m.SetDeletedItemKey("k");
            m.SetItem("r");
        },
        "1a 01 72"),
    Reads<InventoryItemProto>(
        "LastOneofMemberReadWins", "12 01 6b 1a 01 72",
        [](const InventoryItemProto& m)
        {
            EXPECT_EQ(m.InventoryItemCase(), ItemCase::Item);
            EXPECT_EQ(m.Item(), "r");
            EXPECT_EQ(m.DeletedItemKey(), "");
        },
        "1a 01 72"),
    Writes<InventoryItemProto>(
        "NegativeTimestampIsTenBytes", [](InventoryItemProto& m) { m.ModifiedTimestamp = -1; },
        "08 ff ff ff ff ff ff ff ff ff 01"),
    Writes<InventoryDeltaProto>(
        "EntriesKeepTheirOrder",
        [](InventoryDeltaProto& m)
        {
            m.OriginalTimestamp = 5;
            m.NewTimestamp = 6;
            m.InventoryItem.emplace_back().SetItem("a");
            m.InventoryItem.emplace_back().SetDeletedItemKey("b");
        },
        "08 05 10 06 1a 03 1a 01 61 1a 03 12 01 62"),
    Reads<InventoryItemProto>(
        "UndeclaredFieldIsDropped", "08 01 28 05 1a 00",
        [](const InventoryItemProto& m) { EXPECT_EQ(m.ModifiedTimestamp, 1); }, "08 01 1a 00"),
    Rejects<InventoryDeltaProto>("TruncatedEntryFails", "1a 05 08", ParseError::LengthOutOfBounds),
    Writes<GetInventoryProto>(
        "RequestAtTimeZeroIsEmpty", [](GetInventoryProto& m) { m.TimestampMillis = 0; }, ""),
    Writes<GetInventoryResponseProto>(
        "PresentEmptyDeltaIsWritten", [](GetInventoryResponseProto& m) { m.InventoryDelta.Mutable(); }, "12 00"),
    Reads<GetInventoryResponseProto>(
        "PresentEmptyDeltaReadsBackPresent", "12 00",
        [](const GetInventoryResponseProto& m) { EXPECT_TRUE(m.InventoryDelta.HasValue()); }, "12 00"),
    Reads<GetInventoryResponseProto>(
        "AbsentDeltaReadsBackAbsent", "08 01",
        [](const GetInventoryResponseProto& m)
        {
            EXPECT_TRUE(m.Success);
            EXPECT_FALSE(m.InventoryDelta.HasValue());
        },
        "08 01"),
    Holds("MergeOverwritesScalarsMergesDeltaAndAppendsEntries",
          []
          {
              GetInventoryResponseProto target;
              target.InventoryDelta.Mutable().NewTimestamp = 1;
              target.InventoryDelta.Mutable().InventoryItem.emplace_back().SetItem("a");
              GetInventoryResponseProto source;
              source.Success = true;
              source.InventoryDelta.Mutable().OriginalTimestamp = 2;
              source.InventoryDelta.Mutable().InventoryItem.emplace_back().SetDeletedItemKey("b");
              target.MergeFrom(source);
              EXPECT_TRUE(target.Success);
              EXPECT_EQ(target.InventoryDelta->OriginalTimestamp, 2);
              EXPECT_EQ(target.InventoryDelta->NewTimestamp, 1);
              ASSERT_EQ(target.InventoryDelta->InventoryItem.size(), 2u);
              EXPECT_EQ(target.InventoryDelta->InventoryItem[1].DeletedItemKey(), "b");
          }),
};
INSTANTIATE_TEST_SUITE_P(Inventory, PlatformServiceWire, testing::ValuesIn(kInventory), GoldenRowName);

// The paged template download.
const GoldenRow kTemplateDownload[] = {
    Writes<DownloadGmTemplatesRequestProto>(
        "FirstRequestWithoutCacheIsTwoBytes", [](DownloadGmTemplatesRequestProto& m) { m.ApplyExperiments = true; },
        "20 01"),
    Writes<DownloadGmTemplatesRequestProto>(
        "BasisExperimentsArePacked",
        [](DownloadGmTemplatesRequestProto& m) {
            m.BasisExperimentId = {7, 300};
        },
        "2a 03 07 ac 02"),
    Reads<DownloadGmTemplatesResponseProto>(
        "UnpackedExperimentsReadLikePacked", "30 07 30 ac 02",
        [](const DownloadGmTemplatesResponseProto& m) {
            EXPECT_EQ(m.ExperimentId, (std::vector<std::int32_t>{7, 300}));
        },
        "32 03 07 ac 02"),
    Holds("UnsignedBatchIdCarriesItsBitsIntoTheSignedRequest",
          []
          {
              const auto response =
                  DownloadGmTemplatesResponseProto::ParseFrom(FromHex("20 80 80 80 80 80 80 80 80 80 01"));
              ASSERT_TRUE(response);
              EXPECT_EQ(response->BatchId, std::uint64_t{1} << 63);
              DownloadGmTemplatesRequestProto next;
              next.BatchId = static_cast<std::int64_t>(response->BatchId);
              EXPECT_EQ(next.BatchId, std::numeric_limits<std::int64_t>::min());
              EXPECT_EQ(Hex(next.ToByteArray()), "10 80 80 80 80 80 80 80 80 80 01");
          }),
    Reads<DownloadGmTemplatesResponseProto>(
        "EmptyPageWithMoreResultsIsValid", "08 02",
        [](const DownloadGmTemplatesResponseProto& m)
        {
            EXPECT_EQ(m.Result, TemplatesResult::MORE_RESULTS);
            EXPECT_TRUE(m.Template.empty());
            EXPECT_TRUE(m.DeletedTemplate.empty());
        },
        "08 02"),
    Writes<DownloadGmTemplatesResponseProto>(
        "CompletePageWithEveryField",
        [](DownloadGmTemplatesResponseProto& m)
        {
            m.Result = TemplatesResult::COMPLETE;
            auto& entry = m.Template.emplace_back();
            entry.TemplateId = "t";
            entry.Data = FromHex("08 01");
            m.DeletedTemplate = {"x"};
            m.BatchId = 9;
            m.PageOffset = 3;
            m.ExperimentId = {1};
        },
        "08 01 12 07 0a 01 74 12 02 08 01 1a 01 78 20 09 28 03 32 01 01"),
    Writes<DownloadGmTemplatesRequestProto>(
        "NextPageRequest",
        [](DownloadGmTemplatesRequestProto& m)
        {
            m.BasisBatchId = 4;
            m.BatchId = 9;
            m.PageOffset = 3;
            m.ApplyExperiments = true;
            m.ExperimentId = {1};
        },
        "08 04 10 09 18 03 20 01 32 01 01"),
};
INSTANTIATE_TEST_SUITE_P(TemplateDownload, PlatformServiceWire, testing::ValuesIn(kTemplateDownload), GoldenRowName);

// The settings download and the store catalogue records.
const GoldenRow kSettingsAndCatalogue[] = {
    Writes<DownloadSettingsActionProto>(
        "FirstRequestIsEmpty", [](DownloadSettingsActionProto&) {}, ""),
    Writes<DownloadSettingsActionProto>(
        "RequestEchoesTheDigest", [](DownloadSettingsActionProto& m) { m.Sha1 = "ab"; }, "0a 02 61 62"),
    Reads<DownloadSettingsResponseProto>(
        "DigestWithoutValuesLeavesValuesEmpty", "12 02 61 62",
        [](const DownloadSettingsResponseProto& m)
        {
            EXPECT_EQ(m.Sha1, "ab");
            EXPECT_TRUE(m.Values.empty());
        },
        "12 02 61 62"),
    Writes<DownloadSettingsResponseProto>(
        "AllResponseFields",
        [](DownloadSettingsResponseProto& m)
        {
            m.Error = std::string("e");
            m.Sha1 = std::string("s");
            m.Values = FromHex("08 01");
        },
        "0a 01 65 12 01 73 1a 02 08 01"),
    Writes<SkuDataProto>(
        "RepeatedPresentationKeyKeepsBothEntries",
        [](SkuDataProto& m)
        {
            auto& first = m.PresentationData.emplace_back();
            first.Key = "k";
            first.Value = "1";
            auto& second = m.PresentationData.emplace_back();
            second.Key = "k";
            second.Value = "2";
        },
        "3a 06 0a 01 6b 12 01 31 3a 06 0a 01 6b 12 01 32"),
    Writes<SkuDataProto>(
        "EveryFieldUnderItsTag",
        [](SkuDataProto& m)
        {
            m.Id = "a";
            m.IsEnabled = true;
            auto& content = m.Content.emplace_back();
            content.ItemType = "x";
            content.Quantity = 2;
            auto& price = m.Price.emplace_back();
            price.CurrencyType = "c";
            price.Price = 5;
            m.PaymentType = SkuDataProto::Types::SkuPaymentType::IN_GAME;
            m.LastModifiedTimestampMs = 7;
            m.EnabledWindowStartMs = 8;
            m.EnabledWindowEndMs = 9;
            m.SubscriptionId = "s";
        },
        "0a 01 61 10 01 1a 05 0a 01 78 10 02 22 05 0a 01 63 10 05 28 02 30 07 40 08 48 09 52 01 73"),
};
INSTANTIATE_TEST_SUITE_P(SettingsAndCatalogue, PlatformServiceWire, testing::ValuesIn(kSettingsAndCatalogue),
                         GoldenRowName);

// The platform telemetry filter, client upgrade and debug info.
const GoldenRow kFilterUpgradeDebugInfo[] = {
    Writes<DebugInfoProto>(
        "OriginIsEmpty", [](DebugInfoProto&) {}, ""),
    Writes<DebugInfoProto>(
        "LatitudeIsLittleEndianDouble", [](DebugInfoProto& m) { m.Latitude = 1.5; }, "09 00 00 00 00 00 00 f8 3f"),
    Writes<DebugInfoProto>(
        "NegativeZeroIsNotWritten", [](DebugInfoProto& m) { m.Longitude = -0.0; }, ""),
    Holds("ZeroAndNegativeZeroAreEqual",
          []
          {
              DebugInfoProto positive;
              DebugInfoProto negative;
              negative.Latitude = -0.0;
              EXPECT_TRUE(positive == negative);
          }),
    Holds("NaNIsWrittenAndNeverEqual",
          []
          {
              DebugInfoProto a;
              a.Latitude = std::numeric_limits<double>::quiet_NaN();
              const DebugInfoProto b = a;
              EXPECT_EQ(Hex(a.ToByteArray()), "09 00 00 00 00 00 00 f8 7f");
              EXPECT_FALSE(a == b);
          }),
    Writes<PlatformServerData>(
        "ExperimentIdsArePacked",
        [](PlatformServerData& m) {
            m.ExperimentIds = {1, 2, 300};
        },
        "22 04 01 02 ac 02"),
    Reads<PlatformServerData>(
        "UnpackedExperimentIdsAppend", "20 01 20 02 20 ac 02",
        [](const PlatformServerData& m) {
            EXPECT_EQ(m.ExperimentIds, (std::vector<std::int32_t>{1, 2, 300}));
        },
        "22 04 01 02 ac 02"),
    Writes<PlatformCommonFilterProto>(
        "SamplingProbabilityIsFixed64", [](PlatformCommonFilterProto& m) { m.SamplingProbability = 1.0; },
        "31 00 00 00 00 00 00 f0 3f"),
    Writes<ClientUpgradeRequestProto>(
        "UnknownSystemAndNoVersionIsEmpty", [](ClientUpgradeRequestProto&) {}, ""),
    Writes<ClientUpgradeRequestProto>(
        "VersionAndSystem",
        [](ClientUpgradeRequestProto& m)
        {
            m.Version = "1.0";
            m.OperatingSystem = ClientOperatingSystem::OS_ANDROID;
        },
        "0a 03 31 2e 30 10 01"),
    Writes<ClientUpgradeResponseProto>(
        "NeedsUpgrade", [](ClientUpgradeResponseProto& m) { m.NeedsUpgrade = true; }, "08 01"),
};
INSTANTIATE_TEST_SUITE_P(FilterUpgradeDebugInfo, PlatformServiceWire, testing::ValuesIn(kFilterUpgradeDebugInfo),
                         GoldenRowName);

// The in-game currency exchange rate.
const GoldenRow kCurrencyExchangeRate[] = {
    Writes<SetInGameCurrencyExchangeRateProto>(
        "QuarterUnitIsCarriedTimesAMillion",
        [](SetInGameCurrencyExchangeRateProto& m) { m.FiatCurrencyCostE6PerInGameUnit = 250000; }, "18 90 a1 0f"),
    Writes<SetInGameCurrencyExchangeRateProto>(
        "NegativeCostIsTenBytes", [](SetInGameCurrencyExchangeRateProto& m) { m.FiatCurrencyCostE6PerInGameUnit = -1; },
        "18 ff ff ff ff ff ff ff ff ff 01"),
    Writes<SetInGameCurrencyExchangeRateTrackingProto>(
        "EmptyTrackingStatusIsNotWritten",
        [](SetInGameCurrencyExchangeRateTrackingProto& m) { m.InGameCurrency = std::string("g"); }, "0a 01 67"),
    Writes<SetInGameCurrencyExchangeRateTrackingProto>(
        "TrackingStatusIsText",
        [](SetInGameCurrencyExchangeRateTrackingProto& m)
        {
            m.InGameCurrency = "g";
            m.FiatCurrency = std::string("f");
            m.FiatCurrencyCostE6PerInGameUnit = 1;
            m.Status = "ok";
        },
        "0a 01 67 12 01 66 18 01 22 02 6f 6b"),
    Writes<SetInGameCurrencyExchangeRateOutProto>(
        "FailureStatus",
        [](SetInGameCurrencyExchangeRateOutProto& m)
        { m.Status = SetInGameCurrencyExchangeRateOutProto::Types::Status::FAILURE; },
        "08 02"),
};
INSTANTIATE_TEST_SUITE_P(CurrencyExchangeRate, PlatformServiceWire, testing::ValuesIn(kCurrencyExchangeRate),
                         GoldenRowName);

// The notification inbox and the push registration.
const GoldenRow kNotifications[] = {
    Writes<UpdateNotificationProto>(
        "IdsTimesAndState",
        [](UpdateNotificationProto& m)
        {
            m.NotificationIds = {"a", "b"};
            m.CreateTimestampMs = {5, 7};
            m.State = NotificationState::VIEWED;
        },
        "0a 01 61 0a 01 62 12 02 05 07 18 01"),
    Writes<UpdateNotificationProto>(
        "EmptyListsAndUnsetStateAreEmpty", [](UpdateNotificationProto&) {}, ""),
    Writes<ClientInbox::Types::Notification>(
        "LabelsArePacked",
        [](ClientInbox::Types::Notification& m) {
            m.Labels = {ClientInbox::Types::Label::UNREAD, ClientInbox::Types::Label::NEW};
        },
        "32 02 01 02"),
    Reads<ClientInbox::Types::Notification>(
        "UnpackedLabelsReadLikePacked", "30 01 30 02",
        [](const ClientInbox::Types::Notification& m)
        {
            ASSERT_EQ(m.Labels.size(), 2u);
            EXPECT_EQ(m.Labels[1], ClientInbox::Types::Label::NEW);
        },
        "32 02 01 02"),
    Writes<PushNotificationRegistryProto>(
        "EmptyGcmTokenIsWritten", [](PushNotificationRegistryProto& m) { m.GcmToken.Mutable(); }, "12 00"),
    Reads<PushNotificationRegistryProto>(
        "EmptyGcmTokenReadsBackPresent", "12 00",
        [](const PushNotificationRegistryProto& m)
        {
            EXPECT_TRUE(m.GcmToken.HasValue());
            EXPECT_FALSE(m.ApnToken.HasValue());
            EXPECT_FALSE(m == PushNotificationRegistryProto{});
        },
        "12 00"),
    Reads<PushNotificationRegistryOutProto>(
        "UnnamedResultIsKept", "08 07",
        [](const PushNotificationRegistryOutProto& m) { EXPECT_EQ(static_cast<std::int32_t>(m.Result), 7); }, "08 07"),
    Reads<GcmToken>(
        "UndeclaredFieldIsDropped", "0a 01 61 48 01", [](const GcmToken& m) { EXPECT_EQ(m.RegistrationId, "a"); },
        "0a 01 61"),
    Writes<ApnToken>(
        "ApnTokenFields",
        [](ApnToken& m)
        {
            m.RegistrationId = std::string("r");
            m.BundleIdentifier = std::string("b");
            m.PayloadByteSize = 256;
        },
        "0a 01 72 12 01 62 18 80 02"),
    Holds("InboxesWithNotificationsInAnotherOrderDiffer",
          []
          {
              ClientInbox a;
              a.Notifications.emplace_back().NotificationId = "1";
              a.Notifications.emplace_back().NotificationId = "2";
              ClientInbox b;
              b.Notifications.emplace_back().NotificationId = "2";
              b.Notifications.emplace_back().NotificationId = "1";
              EXPECT_FALSE(a == b);
          }),
    Holds("MergingAnEmptyRegistrationIdKeepsTheTargets",
          []
          {
              GcmToken target;
              target.RegistrationId = "kept";
              target.MergeFrom(GcmToken{});
              EXPECT_EQ(target.RegistrationId, "kept");
          }),
    Reads<PushNotificationRegistryProto>(
        "TokenArrivingTwiceMergesIntoTheFirst", "0a 03 0a 01 61 0a 03 12 01 62",
        [](const PushNotificationRegistryProto& m)
        {
            ASSERT_TRUE(m.ApnToken.HasValue());
            EXPECT_EQ(m.ApnToken->RegistrationId, "a");
            EXPECT_EQ(m.ApnToken->BundleIdentifier, "b");
        },
        "0a 06 0a 01 61 12 01 62"),
    Reads<ApnToken>(
        "ScalarArrivingTwiceTakesTheLast", "18 01 18 02", [](const ApnToken& m) { EXPECT_EQ(m.PayloadByteSize, 2); },
        "18 02"),
    // A declared number with a wire type of another kind is skipped like an undeclared one, as every protobuf
    // runtime does; the fields around it are kept.
    Reads<UpdateNotificationProto>(
        "StateOfAnotherWireTypeIsSkipped", "1d 01 00 00 00 0a 01 61",
        [](const UpdateNotificationProto& m)
        {
            EXPECT_EQ(m.State, NotificationState::UNSET_STATE);
            EXPECT_EQ(m.NotificationIds, (std::vector<std::string>{"a"}));
        },
        "0a 01 61"),
    Rejects<UpdateNotificationProto>("TruncatedVarintFails", "18", ParseError::TruncatedVarint),
    Rejects<UpdateNotificationProto>("LengthPastTheEndFails", "0a 05 61", ParseError::LengthOutOfBounds),
    Rejects<ClientInbox>("TruncatedNotificationFails", "0a 04 0a 01", ParseError::LengthOutOfBounds),
};
INSTANTIATE_TEST_SUITE_P(Notifications, PlatformServiceWire, testing::ValuesIn(kNotifications), GoldenRowName);

// Ping and passcode.
const GoldenRow kPingAndPasscode[] = {
    Writes<PingRequestProto>(
        "NegativeInt32SignExtendsToTenBytes", [](PingRequestProto& m) { m.ResponseSizeBytes = -1; },
        "08 ff ff ff ff ff ff ff ff ff 01"),
    Writes<PingRequestProto>(
        "UseCacheTrueAlone", [](PingRequestProto& m) { m.UseCacheForRandomRequestBytes = true; }, "18 01"),
    Writes<PingRequestProto>(
        "UseCacheFalseIsEmpty", [](PingRequestProto& m) { m.UseCacheForRandomRequestBytes = false; }, ""),
    Reads<PingResponseProto>(
        "FillerIsTextNotBytes", "1a 01 ff",
        [](const PingResponseProto& m) { EXPECT_EQ(m.RandomResponseBytes, "\xEF\xBF\xBD"); }, "1a 03 ef bf bd"),
    Writes<RedeemPasscodeResponseProto>(
        "AlreadyRedeemedAlone",
        [](RedeemPasscodeResponseProto& m) { m.Result = RedeemPasscodeResponseProto::Types::Result::ALREADY_REDEEMED; },
        "08 04"),
    Writes<RedeemPasscodeResponseProto::Types::AcquiredItem>(
        "ZeroCountWritesItemAlone",
        [](RedeemPasscodeResponseProto::Types::AcquiredItem& m) { m.Item = std::string("a"); }, "0a 01 61"),
    Reads<RedeemPasscodeResponseProto::Types::AcquiredItem>(
        "ItemAloneReadsWithCountZero", "0a 01 61",
        [](const RedeemPasscodeResponseProto::Types::AcquiredItem& m)
        {
            EXPECT_EQ(m.Item, "a");
            EXPECT_EQ(m.Count, 0);
        },
        "0a 01 61"),
    Rejects<RedeemPasscodeResponseProto>("TruncatedItemFails", "12 05 0a 01 61", ParseError::LengthOutOfBounds),
    Rejects<PingRequestProto>("TruncatedSizeFails", "08 ff", ParseError::TruncatedVarint),
    Reads<RedeemPasscodeResponseProto>(
        "ResultAboveFiveIsKept", "08 06",
        [](const RedeemPasscodeResponseProto& m) { EXPECT_EQ(static_cast<std::int32_t>(m.Result), 6); }, "08 06"),
    Writes<RedeemPasscodeResponseProto>(
        "EveryField",
        [](RedeemPasscodeResponseProto& m)
        {
            m.Result = RedeemPasscodeResponseProto::Types::Result::SUCCESS;
            auto& item = m.AcquiredItem.emplace_back();
            item.Item = "a";
            item.Count = 2;
            m.AcquiredItemsProto = FromHex("08 01");
            m.Passcode = std::string("p");
        },
        "08 01 12 05 0a 01 61 10 02 1a 02 08 01 22 01 70"),
};
INSTANTIATE_TEST_SUITE_P(PingAndPasscode, PlatformServiceWire, testing::ValuesIn(kPingAndPasscode), GoldenRowName);

// Account warnings and player info.
const GoldenRow kWarningsAndPlayerInfo[] = {
    Reads<GetOutstandingWarningsRequestProto>(
        "AnyInputReadsAsTheEmptyRequest", "08 01 12 01 61",
        [](const GetOutstandingWarningsRequestProto& m)
        {
            EXPECT_TRUE(m == GetOutstandingWarningsRequestProto{});
            EXPECT_EQ(m.GetHashCode(), GetOutstandingWarningsRequestProto{}.GetHashCode());
        },
        ""),
    Writes<AcknowledgeWarningsRequestProto>(
        "WarningsArePacked",
        [](AcknowledgeWarningsRequestProto& m) {
            m.Warning = {PlatformWarningType::PLATFORM_WARNING_STRIKE1, PlatformWarningType::PLATFORM_WARNING_STRIKE2};
        },
        "0a 02 01 02"),
    Reads<AcknowledgeWarningsRequestProto>(
        "UnpackedWarningsReadLikePacked", "08 01 08 02",
        [](const AcknowledgeWarningsRequestProto& m)
        {
            ASSERT_EQ(m.Warning.size(), 2u);
            EXPECT_EQ(m.Warning[0], PlatformWarningType::PLATFORM_WARNING_STRIKE1);
        },
        "0a 02 01 02"),
    Writes<AcknowledgeWarningsResponseProto>(
        "SuccessTrue", [](AcknowledgeWarningsResponseProto& m) { m.Success = true; }, "08 01"),
    Writes<AcknowledgeWarningsResponseProto>(
        "SuccessFalseIsEmpty", [](AcknowledgeWarningsResponseProto&) {}, ""),
    Writes<GetOutstandingWarningsResponseProto>(
        "ThirdStrike",
        [](GetOutstandingWarningsResponseProto& m)
        { m.OutstandingWarning.emplace_back().Type = PlatformWarningType::PLATFORM_WARNING_STRIKE3; },
        "0a 02 08 03"),
    Writes<GetOutstandingWarningsResponseProto>(
        "UnsetWarningIsAnEmptyRecord",
        [](GetOutstandingWarningsResponseProto& m) { m.OutstandingWarning.emplace_back(); }, "0a 00"),
    Writes<InAppPurchaseBalanceProto>(
        "CostAloneBeginsWithTag30", [](InAppPurchaseBalanceProto& m) { m.FiatCurrencyCostE6PerInGameUnit = 250000; },
        "30 90 a1 0f"),
    Reads<InAppPurchaseBalanceProto>(
        "FieldFiveIsDropped", "28 01 30 90 a1 0f",
        [](const InAppPurchaseBalanceProto& m) { EXPECT_EQ(m.FiatCurrencyCostE6PerInGameUnit, 250000); },
        "30 90 a1 0f"),
    Reads<AcknowledgeWarningsResponseProto>(
        "SuccessOfAnotherWireTypeIsSkipped", "0d 01 00 00 00",
        [](const AcknowledgeWarningsResponseProto& m) { EXPECT_FALSE(m.Success); }, ""),
    Rejects<AcknowledgeWarningsRequestProto>("PackedRunPastTheEndFails", "0a 03 01", ParseError::LengthOutOfBounds),
    Rejects<GetOutstandingWarningsResponseProto>("TruncatedWarningFails", "0a 02 08", ParseError::LengthOutOfBounds),
    Writes<PlatformPlayerLocaleProto>(
        "Locale",
        [](PlatformPlayerLocaleProto& m)
        {
            m.Country = "NZ";
            m.Language = "en";
            m.Timezone = std::string("x");
        },
        "0a 02 4e 5a 12 02 65 6e 1a 01 78"),
};
INSTANTIATE_TEST_SUITE_P(WarningsAndPlayerInfo, PlatformServiceWire, testing::ValuesIn(kWarningsAndPlayerInfo),
                         GoldenRowName);

} // namespace
} // namespace Corvane::Platform::Internal::Protos
