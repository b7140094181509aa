// Golden wire bytes of the protocol core messages and the template rule messages, one table per schema area.

#include "protocol/core/ClientEntity.msg.h"
#include "protocol/core/EffectData.msg.h"
#include "protocol/core/EncounterCommon.msg.h"
#include "protocol/core/EnemyPoiAttack.msg.h"
#include "protocol/core/Gift.msg.h"
#include "protocol/core/Rpc.msg.h"
#include "protocol/core/RuvadiClientSettings.msg.h"
#include "protocol/core/RuvadiClientTelemetry.msg.h"
#include "protocol/core/Trigger.msg.h"
#include "protocol/gmt/ItemSource.msg.h"
#include "protocol/gmt/LocalNotifications.msg.h"
#include "protocol/gmt/NumExpression.msg.h"
#include "protocol/gmt/RewardOption.msg.h"
#include "protocol/gmt/RewardScaling.msg.h"
#include "protocol/gmt/SegmentPointRange.msg.h"
#include "protocol/gmt/SysCap.msg.h"
#include "protocol/gmt/Task.msg.h"
#include "protocol/gmt/Valuecurve.msg.h"
#include "protocol/tests/WireTest.h"

#include <gtest/gtest.h>

#include <limits>

namespace Ruvadi::Protos
{
namespace
{

using namespace ::Ruvadi::Protocol::Tests;

// Expected bytes are protobuf wire format in hex: a tag of field number times 8 plus wire type,
// then the value. A plain field left at its zero value adds nothing, so a default
// MutatingRPCResponse expects an empty string.
TEST(CallEnvelopeWire, MatchesTheGoldenBytes)
{
    // The row messages are built by lambdas called on the spot, so a message can be filled field
    // by field inside the initializer list and shares no state with its neighbours.
    ExpectGoldenRows({
        Wire(
            "request before any delta has no timestamp",
            []
            {
                MutatingRPCRequest m;
                // TimestampMillis stays 0 and leaves no trace, so the bytes begin with the tag of
                // field 2: 12, then length 01, then the single payload byte 01.
                m.RpcRequest = "\x01";
                return m;
            }(),
            "12 01 01"),
        Wire(
            "request timestamp",
            []
            {
                MutatingRPCRequest m;
                m.TimestampMillis = 1;
                return m;
            }(),
            "08 01"),
        Wire(
            "response status and delta",
            []
            {
                MutatingRPCResponse m;
                // The status is above 127 and needs a two-byte varint, low seven bits first: DC 01
                // is 0x5C + 1 * 128 = 220. Renumbering this enum member would break the row.
                m.Status = StatusCode::SUCCESS_ALLOWANCE_PARTIALLY_COLLECTED;
                m.InventoryDelta = "x";
                return m;
            }(),
            "08 DC 01 12 01 78"),
        Wire(
            "push method",
            []
            {
                MutatingSasUpdate m;
                // 18 is field 3 as a varint, and 89 04 decodes to 9 + 4 * 128 = 521, the number of
                // this method on the wire.
                m.RpcMethod = Method::SAS_UPDATE_ROOM_DEFEAT;
                return m;
            }(),
            "18 89 04"),
        Wire("all defaults", MutatingRPCResponse(), ""),
    });
}

TEST(PlayerRecordsWire, MatchesTheGoldenBytes)
{
    ExpectGoldenRows({
        Wire(
            "device info as the client builds it leaves the empty texts out",
            []
            {
                ClientDeviceInfoProto m;
                m.DeviceOs = "A";
                // Tag 22 is field 4, so the output jumps from field 1 straight to it. The text
                // fields left empty add neither a tag nor a zero length.
                m.ClientVersion = "0.12.0";
                return m;
            }(),
            "0A 01 41 22 06 30 2E 31 32 2E 30"),
        Wire(
            "kill switch off writes the key alone",
            []
            {
                KillSwitchSettings m;
                // A map entry is a nested message with the key as field 1 and the value as field
                // 2. False is the default and is left out, so the entry is 2 + 13 = 15 bytes (0F)
                // and holds the key alone. The entry itself must still be written, or a switch set
                // to off would look the same as one that was not sent.
                m.SwitchesMap.Set("heroic_choice", false);
                return m;
            }(),
            "0A 0F 0A 0D 68 65 72 6F 69 63 5F 63 68 6F 69 63 65"),
        Wire(
            "kill switch on",
            []
            {
                KillSwitchSettings m;
                // True adds 10 01 to the entry, so its length is 3 bytes of key plus 2 of value,
                // which gives 05.
                m.SwitchesMap.Set("x", true);
                return m;
            }(),
            "0A 05 0A 01 78 10 01"),
    });
}

TEST(LivePoiWire, MatchesTheGoldenBytes)
{
    using namespace Websocket;
    ExpectGoldenRows({
        Wire(
            "join report of the first room as defender still writes its attack data",
            []
            {
                POIFactionBaseAttackMessageProto m;
                m.Id = "p1";
                // Calling Mutable() is enough to make the submessage present, even with its fields
                // untouched. It is written as 1A 00, tag and zero length; without this call the
                // bytes would end after the id.
                m.AttackData.Mutable();
                return m;
            }(),
            "0A 02 70 31 1A 00"),
        Wire(
            "subscribe carries no operation",
            []
            {
                PoiSubscribeRequestProto m;
                // Operation keeps its zero value here and is not written, so a subscribe request
                // differs from an unsubscribe only by the absence of 10 01.
                m.PoiId = "p1";
                return m;
            }(),
            "0A 02 70 31"),
        Wire(
            "unsubscribe carries its operation",
            []
            {
                PoiSubscribeRequestProto m;
                m.PoiId = "p1";
                m.Operation = POISubscribeOperation::POI_UNSUBSCRIBE;
                return m;
            }(),
            "0A 02 70 31 10 01"),
        Wire(
            "placement report with both damages 0",
            []
            {
                POIFactionBaseAttackMessageProto m;
                m.Operation = POIFactionBaseAttackOperation::POI_FB_ATTACK;
                // Both calls to Mutable() fill the same submessage. Its 4 bytes are 10 03 for the
                // enemy id and 28 01 for the attacking flag; the zero damages add nothing, so a
                // reader sees them as 0 by default.
                m.AttackData.Mutable().EnemyId = 3;
                m.AttackData.Mutable().Attacking = true;
                return m;
            }(),
            "10 01 1A 04 10 03 28 01"),
    });
}

TEST(LivePoiWire, ReplyWithoutResponseReadsAsError)
{
    // These bytes hold only field 2 with the text "ok" and nothing for the response.
    const auto reply = Websocket::EnemyPOIAttackResponseProto::ParseFrom(FromHex("12 02 6F 6B"));
    // The parse result has to be checked with a fatal assertion first, because the next line
    // dereferences it.
    ASSERT_TRUE(reply.HasValue());
    // A missing enum field reads as its zero member. That member has to remain the error one: if a
    // success code took the value 0, a reply without a response would be read as success.
    EXPECT_EQ(reply->Response, Websocket::EnemyPOIAttackResponse::POI_ATTACK_ERROR);
}

TEST(TelemetryWire, MatchesTheGoldenBytes)
{
    using namespace Telemetry;
    ExpectGoldenRows({
        Wire(
            "an event with all defaults still writes its member",
            []
            {
                RuvadiClientTelemetryPlexoProto m;
                // The returned reference is not needed; the call alone selects the event. An event
                // whose fields are all default still has to appear as 3A 00, since the field
                // number is what tells the reader which event it is.
                m.MutableBootSystemTelemetry();
                return m;
            }(),
            "3A 00"),
        Wire(
            "server data and common filters take two-byte tags",
            []
            {
                RuvadiClientTelemetryPlexoProto m;
                // Field numbers from 16 up need more than one tag byte. CA 3E is 74 + 62 * 128 =
                // 8010 = 1001 * 8 + 2, so this is field 1001; the D2 3E of the next member is
                // 8018, field 1002.
                m.ServerData.Mutable().UserId = std::string("u");
                m.CommonFilters.Mutable();
                return m;
            }(),
            "CA 3E 03 0A 01 75 D2 3E 00"),
        Wire(
            "screen request without scenes",
            []
            {
                RuvadiClientTelemetryPlexoProto m;
                // The outer length 05 covers 0A 03 and the three letters of "map". An empty list
                // of scenes adds no bytes, not even a zero count.
                m.MutableUiScreenTelemetry().ScreenId = "map";
                return m;
            }(),
            "32 05 0A 03 6D 61 70"),
    });
}

TEST(TriggerWire, MatchesTheGoldenBytes)
{
    using namespace Common;
    ExpectGoldenRows({
        Wire("no kind", TriggerProto(), ""),
        Wire(
            "basic combat trigger 0 is written",
            []
            {
                CombatTrigger m;
                // The trigger is a oneof member, so being set matters apart from its value. This
                // enum member is 0 and is still written as 08 00; dropping it as a default would
                // lose which kind was chosen.
                m.SetBasicTrigger(BasicCombatTrigger::TRIGGER_ON_COMBAT_INTRO_BEGIN);
                return m;
            }(),
            "08 00"),
        Wire(
            "campaign reward node trigger 0 is written",
            []
            {
                CampaignTrigger m;
                // The same oneof rule on field 4: value 0 is written as 20 00.
                m.SetRewardNodeTrigger(RewardNodeTriggerType::TRIGGER_CAMPAIGN_REWARD_NODE_REWARD_COLLECTED);
                return m;
            }(),
            "20 00"),
        Wire(
            "quest giver enter writes nothing for its type",
            []
            {
                QuestGiverTrigger m;
                // This is a plain enum field, not a oneof member, so its zero value is left out
                // and the message is empty. A reader gets the enter type back from the default.
                m.QuestGiverTriggerType = QuestGiverTrigger::Types::QuestTriggerType::TRIGGER_QUEST_GIVER_ENTER;
                return m;
            }(),
            ""),
        Wire(
            "construction site enter",
            []
            {
                ConstructionSiteTrigger m;
                // Enter and exit carry no data in these rows and differ only by field number, 1
                // against 2. Swapping the numbers would turn one into the other without any parse
                // error.
                m.MutableConstructionSiteEnterTrigger();
                return m;
            }(),
            "0A 00"),
        Wire(
            "construction site exit",
            []
            {
                ConstructionSiteTrigger m;
                m.MutableConstructionSiteExitTrigger();
                return m;
            }(),
            "12 00"),
        Wire(
            "task trigger completed",
            []
            {
                TaskTrigger m;
                // A0 01 is 32 + 128 = 160 = 20 * 8, field 20 as a varint. The same number is a
                // text field in CombatTrigger and CinematicTrigger below, where it appears as A2
                // 01, so the trigger messages can't share one numbering.
                m.TaskTriggerType = TaskTrigger::Types::TaskTriggerType::TRIGGER_TASK_COMPLETED;
                return m;
            }(),
            "A0 01 01"),
        Wire(
            "task trigger progress amount",
            []
            {
                TaskTrigger m;
                // 9D 01 is 157 = 19 * 8 + 5, field 19 as a 32-bit value. 0.5 is 0x3F000000 and
                // goes out lowest byte first, as 00 00 00 3F.
                m.HowMuchProgress = 0.5F;
                return m;
            }(),
            "9D 01 00 00 00 3F"),
        Wire(
            "task trigger reference and source",
            []
            {
                TaskTrigger m;
                m.RefTaTaskId = "t";
                m.SourceTask = TriggerSourceType::TRIGGER_SOURCE_SPAWN;
                return m;
            }(),
            "AA 01 01 74 B0 01 01"),
        Wire(
            "combat trigger condition and source",
            []
            {
                CombatTrigger m;
                m.RefCondConditionalToRun = "c";
                // The source is field 21 here (A8 01), while TaskTrigger has its source at field
                // 22 (B0 01). The value 02 is the daily source.
                m.TriggerSource = TriggerSourceType::TRIGGER_SOURCE_DAILY;
                return m;
            }(),
            "A2 01 01 63 A8 01 02"),
        Wire(
            "cinematic trigger condition",
            []
            {
                CinematicTrigger m;
                m.RefCondConditionalToRun = "c";
                return m;
            }(),
            "A2 01 01 63"),
    });
}

TEST(TriggerWire, BasicCombatTriggerZeroDecodesAsSet)
{
    // The reading side of the zero rule: 08 00 must select the member just as a nonzero value
    // does. A decoder that took 0 for unset would report no kind here.
    const auto trigger = Common::CombatTrigger::ParseFrom(FromHex("08 00"));
    ASSERT_TRUE(trigger.HasValue());
    EXPECT_EQ(trigger->TypeCase(), Common::CombatTrigger::TypeOneofCase::BasicTrigger);
}

TEST(EncounterSourceWire, MatchesTheGoldenBytes)
{
    using namespace Common;
    ExpectGoldenRows({
        Wire(
            "faction base then its cost box",
            []
            {
                EncounterSource m;
                m.MutableFactionBase();
                // The cost box is field 10 (52), outside the source kinds, so it can accompany the
                // kind chosen above it and is written after it.
                m.RefCbpCostBoxEntry = "K";
                return m;
            }(),
            "22 00 52 01 4B"),
        Wire(
            "campaign as the client builds it",
            []
            {
                EncounterSource m;
                // NoRarity has the value 4, not 0, so it must be set explicitly and costs two
                // bytes, 38 04. Left unset, the field would read as Common.
                m.MutableCampaign().Rarity = Gmt::RarityType::NoRarity;
                return m;
            }(),
            "1A 02 38 04"),
        Wire(
            "landing screen with its empty id",
            []
            {
                EncounterSource m;
                m.MutableLandingScreen();
                return m;
            }(),
            "2A 00"),
        Wire("no kind and no cost box", EncounterSource(), ""),
    });
}

TEST(EncounterSourceWire, SpawnWithoutRarityReadsAsCommon)
{
    // Field 1 selects Spawn with 2 bytes of content, 0A 00, which is an empty field 1 inside it.
    // No rarity is present.
    const auto source = Common::EncounterSource::ParseFrom(FromHex("0A 02 0A 00"));
    ASSERT_TRUE(source.HasValue());
    // The case is asserted before the Spawn member is read, so a wrong kind stops the test here.
    // The rarity then falls back to the zero member, Common.
    ASSERT_EQ(source->SourceTypeCase(), Common::EncounterSource::SourceTypeOneofCase::Spawn);
    EXPECT_EQ(source->Spawn().Rarity, Gmt::RarityType::Common);
}

TEST(GiftWire, MatchesTheGoldenBytes)
{
    using namespace Common;
    ExpectGoldenRows({
        Wire(
            "type without its gift",
            []
            {
                GiftItemProto m;
                // The type and the gift are independent fields: setting the type does not create
                // the matching gift message, and only 08 01 is written.
                m.Type = GiftItemType::GIFT_ITEM_TYPE_POI_GIFT;
                return m;
            }(),
            "08 01"),
        Wire(
            "display info alone takes tag 90",
            []
            {
                PoiGiftProto m;
                // Tag 90 is 0x5A = 11 * 8 + 2, field 11. Its 3 bytes are the title as field 2, 12
                // 01 74.
                m.DisplayInfo.Mutable().Title = std::string("t");
                return m;
            }(),
            "5A 03 12 01 74"),
        Wire(
            "gift box id at 2^63 is a ten-byte varint",
            []
            {
                GiftBoxProto m;
                // A varint carries 7 bits per byte. Nine bytes cover bits 0 to 62, all zero here,
                // so they are nothing but continuation marks (80); the tenth byte, 01, holds bit
                // 63. The ULL suffix is needed because the number doesn't fit a signed 64-bit
                // integer.
                m.GiftboxId = 9223372036854775808ULL;
                return m;
            }(),
            "08 80 80 80 80 80 80 80 80 80 01"),
    });
}

TEST(EffectWire, MatchesTheGoldenBytes)
{
    using namespace Common;
    ExpectGoldenRows({
        Wire("no effect", EffectDataProto(), ""),
        Wire(
            "action points restore has no fields",
            []
            {
                EffectDataProto m;
                // An effect without fields is told apart by its number alone. 9A 01 is 26 + 128 =
                // 154 = 19 * 8 + 2, field 19, followed by length 0.
                m.MutableCharacterActionPointsRestore();
                return m;
            }(),
            "9A 01 00"),
        Wire(
            "rift rescue shot has no fields",
            []
            {
                EffectDataProto m;
                m.MutableRiftRescueFireShot();
                return m;
            }(),
            "BA 01 00"),
        Wire(
            "charge with no charges",
            []
            {
                EffectDataProto m;
                m.MutableCharacterCharge();
                return m;
            }(),
            "52 00"),
        Wire(
            "health takes the last one-byte tag",
            []
            {
                EffectDataProto m;
                // Field 15 gives the tag 15 * 8 + 2 = 122 (7A), the largest length-delimited tag
                // that fits the 7 bits of one varint byte.
                m.MutableCharacterHealthIncrease();
                return m;
            }(),
            "7A 00"),
        Wire(
            "shield takes the first two-byte tag",
            []
            {
                EffectDataProto m;
                // Field 16 gives 16 * 8 + 2 = 130, which no longer fits 7 bits and splits into 82
                // 01. Together with the row above, this pins the boundary in the tag writer.
                m.MutableCharacterShieldIncrease();
                return m;
            }(),
            "82 01 00"),
        Wire(
            "player health and shield takes the last tag",
            []
            {
                EffectDataProto m;
                m.MutablePlayerHealthAndShieldIncrease();
                return m;
            }(),
            "D2 01 00"),
    });
}

TEST(RuleMessagesWire, MatchesTheGoldenBytes)
{
    using namespace Gmt;
    ExpectGoldenRows({
        Wire(
            "table without rows",
            []
            {
                ValueCurveProto m;
                // Choosing the table form is information in itself: an empty table gives 0A 00,
                // while a curve with neither form gives no bytes.
                m.MutableTable();
                return m;
            }(),
            "0A 00"),
        Wire("curve with neither form", ValueCurveProto(), ""),
        Wire(
            "rounding none is written, invalid is not",
            []
            {
                ValueCurveHermiteProto m;
                // The zero member of this enum is the invalid one, so "no rounding" has the value
                // 1 and must be sent as 30 01. A reader that finds no field gets invalid, not
                // none.
                m.Rounding = ValueCurveHermiteProto::Types::RoundEnum::RND_NONE;
                return m;
            }(),
            "30 01"),
        Wire(
            "infinite out tangent",
            []
            {
                ValueCurveHermiteProto::Types::KeyFrame m;
                // Infinity is an ordinary value on the wire: 0x7F800000, lowest byte first, behind
                // tag 25 (field 4, 32-bit).
                m.OutTangent = std::numeric_limits<float>::infinity();
                return m;
            }(),
            "25 00 00 80 7F"),
        Wire(
            "constant 0 is a value member",
            []
            {
                NumExpressionProto m;
                // The constant is a oneof member, so 0.0 is written in full: tag 49 (field 9,
                // 64-bit) and eight zero bytes. Without them, an expression with the constant 0
                // would read as one with no kind at all.
                m.SetValue(0.0);
                return m;
            }(),
            "49 00 00 00 00 00 00 00 00"),
        Wire(
            "player health takes a two-byte tag",
            []
            {
                NumExpressionProto m;
                m.MutablePlayerHealth();
                return m;
            }(),
            "82 01 00"),
        Wire(
            "sum without operands",
            []
            {
                NumExpressionProto m;
                // An empty operand list is still a sum; 0A 00 keeps the operator.
                m.MutableAdd();
                return m;
            }(),
            "0A 00"),
        Wire(
            "task threshold, description and icon take two-byte tags",
            []
            {
                TaskProto m;
                // Three neighbouring fields, 21 to 23, with tags 168, 178 and 186. The first is a
                // varint and the other two are texts, which is why the low three bits change from
                // 0 to 2.
                m.Threshold = 1;
                m.Description = "d";
                m.U3DRefTaskIcon = "i";
                return m;
            }(),
            "A8 01 01 B2 01 01 64 BA 01 01 69"),
        Wire(
            "heroic task of common rarity writes no rarity",
            []
            {
                HeroicTask m;
                m.Task = HeroicTaskEnum::TASK_HEROIC_RIFT_RESCUE_RESOLVED;
                // Common is 0, so setting it explicitly gives the same bytes as leaving it alone.
                m.Rarity = RarityType::Common;
                return m;
            }(),
            "08 01"),
        Wire(
            "villain spawn task at antique shops writes no location",
            []
            {
                VillainSpawnTask m;
                // This category is the zero member, so the whole task message is empty. A reader
                // can't tell it from a task whose location was not set.
                m.LocationCategory = Common::RuvadiLocationCategory::AntiqueShops;
                return m;
            }(),
            ""),
        Wire(
            "empty reward box reference is written",
            []
            {
                RewardOptionProto m;
                // The reference is a oneof member, so even an empty text is written, as 0A 00, to
                // keep the chosen reward kind.
                m.SetRefRbRewardBoxId("");
                return m;
            }(),
            "0A 00"),
        Wire(
            "crime-type-to-reward-table mapping member",
            []
            {
                RewardOptionProto m;
                m.SetRefCtrtCrimeTypeToRewardTableMappingId("M");
                return m;
            }(),
            "1A 01 4D"),
        Wire(
            "star scalars are packed",
            []
            {
                SpawnRewardScaling m;
                // Repeated numbers share one tag and one length: 08 is 2 * 4 bytes, holding
                // 0x3F800000 (1.0) and 0x3FC00000 (1.5), lowest byte first.
                m.StarRewardScalar = {1.0F, 1.5F};
                return m;
            }(),
            "0A 08 00 00 80 3F 00 00 C0 3F"),
        Wire(
            "team-up scalar negative zero is not written",
            []
            {
                SpawnRewardScaling m;
                // Negative zero compares equal to zero, so it counts as the default and is
                // dropped, and its sign is lost. A test on the raw bits instead would write 1D 00
                // 00 00 80.
                m.TeamUpPerPlayerScalar = -0.0F;
                return m;
            }(),
            ""),
        Wire(
            "team-up scalar",
            []
            {
                SpawnRewardScaling m;
                m.TeamUpPerPlayerScalar = 2.0F;
                return m;
            }(),
            "1D 00 00 00 40"),
        Wire(
            "scaling classes without a feature",
            []
            {
                RewardScalingProto m;
                m.RefVicRewardsToScale = {"V"};
                return m;
            }(),
            "32 01 56"),
        Wire(
            "store source is written empty",
            []
            {
                ItemSourceProto::Types::SourceLocation m;
                // In the source rows the kind is carried by the field number alone: store is 1,
                // ally training 2, briefcase 4, time-limited event 6 and premium purchase 7.
                m.MutableStore();
                return m;
            }(),
            "0A 00"),
        Wire(
            "briefcase source",
            []
            {
                ItemSourceProto::Types::SourceLocation m;
                m.MutableBriefcaseSource();
                return m;
            }(),
            "22 00"),
        Wire(
            "time-limited event source",
            []
            {
                ItemSourceProto::Types::SourceLocation m;
                m.MutableTimeLimitedEventSource();
                return m;
            }(),
            "32 00"),
        Wire(
            "premium purchase source",
            []
            {
                ItemSourceProto::Types::SourceLocation m;
                m.MutablePremiumPurchaseSource();
                return m;
            }(),
            "3A 00"),
        Wire(
            "ally training with an empty reference",
            []
            {
                ItemSourceProto::Types::SourceLocation m;
                m.MutableAllyTraining();
                return m;
            }(),
            "12 00"),
        Wire(
            "a location without kind still takes its entry",
            []
            {
                ItemSourceProto m;
                // A list element takes its tag and length even when it is empty; leaving it out
                // would change the number of locations the reader gets.
                m.Locations.emplace_back();
                return m;
            }(),
            "0A 00"),
        Wire(
            "device profile: order first, quality level tag 0x58 after the conditions",
            []
            {
                SysCapProto m;
                m.Order = 1;
                // The condition is nested as 12 02 08 02: field 2, 2 bytes, memory minimum 2. The
                // quality level is field 11 (58), so it follows the conditions in field order.
                m.Cond.emplace_back().GraphicsMemoryMin = 2;
                m.GraphicsQualityLevel = 3;
                return m;
            }(),
            "08 01 12 02 08 02 58 03"),
        Wire("segment range with nothing set", SegmentPointRange(), ""),
        Wire("notification with delay 0", LocalNotificationProto(), ""),
    });
}

TEST(RuleMessagesWire, SpawnScalarsAlsoReadUnpacked)
{
    // Here each float has its own tag 0D (field 1, 32-bit) instead of the shared length the writer
    // produces. Protobuf readers have to accept both forms of a repeated number, adding values in
    // the order they arrive.
    const auto scaling = Gmt::SpawnRewardScaling::ParseFrom(FromHex("0D 00 00 80 3F 0D 00 00 C0 3F"));
    ASSERT_TRUE(scaling.HasValue());
    EXPECT_EQ(scaling->StarRewardScalar, (std::vector<float>{1.0F, 1.5F}));
}

TEST(RuleMessagesWire, FieldlessSourceSkipsAnyFieldAndWritesNoneBack)
{
    // The store message declares no fields but arrives with 5 bytes: 08 07 (field 1, value 7) and
    // 12 01 41 (field 2, "A"). The reader must step over each by its wire type to find the end.
    const auto location = Gmt::ItemSourceProto::Types::SourceLocation::ParseFrom(FromHex("0A 05 08 07 12 01 41"));
    ASSERT_TRUE(location.HasValue());
    EXPECT_EQ(location->TypeCase(), Gmt::ItemSourceProto::Types::SourceLocation::TypeOneofCase::Store);
    // Skipped fields are not kept, so writing the location again gives an empty store. Parsing and
    // rewriting such a message therefore does not reproduce its input bytes.
    EXPECT_EQ(location->ToByteArray(), FromHex("0A 00"));
}

} // namespace
} // namespace Ruvadi::Protos
