// Incident, rift rescue and heroic choice calls on the wire; the rows give their tag bytes in hex.

#include "protocol/gamerpc/HeroicChoiceRpc.msg.h"
#include "protocol/gamerpc/IncidentSystemRpc.msg.h"
#include "protocol/gamerpc/RiftRescueRpc.msg.h"
#include "protocol/tests/WireTest.h"

#include <gtest/gtest.h>

namespace Ruvadi::Protos::Rpc
{
namespace
{

using namespace ::Ruvadi::Protocol::Tests;

using Ruvadi::Protos::Gmt::RarityType;

class ActivityCallBytes : public GoldenRowTable
{
};

TEST_P(ActivityCallBytes, EncodeAsExpected)
{
    ExpectGolden(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, ActivityCallBytes,
                         testing::Values(GoldenRow{"FirstHeroicOptionSendsNoChoice",
                                                   []
                                                   {
                                                       ResolveHeroicChoiceRequestProto request;
                                                       request.EncounterId = std::string("e");
                                                       request.Choice = 0;
                                                       return request.ToByteArray();
                                                   },
                                                   "0A 01 65"},
                                         GoldenRow{"HeroicChoiceWithSource",
                                                   []
                                                   {
                                                       ResolveHeroicChoiceRequestProto request;
                                                       request.EncounterSource.Mutable();
                                                       request.Choice = 2;
                                                       return request.ToByteArray();
                                                   },
                                                   "12 00 18 02"},
                                         GoldenRow{"LostOnStabilityAtCommonRarity",
                                                   []
                                                   {
                                                       ResolveRiftRescueRequestProto request;
                                                       request.EncounterResult = 0;
                                                       request.Rarity = RarityType::Common;
                                                       return request.ToByteArray();
                                                   },
                                                   ""},
                                         GoldenRow{"NoRarityIs48_04",
                                                   []
                                                   {
                                                       ResolveRiftRescueRequestProto request;
                                                       request.Rarity = RarityType::NoRarity;
                                                       return request.ToByteArray();
                                                   },
                                                   "48 04"},
                                         GoldenRow{"SourceUnder5ALevelUnder50",
                                                   []
                                                   {
                                                       ResolveRiftRescueRequestProto request;
                                                       request.RefRrRiftRescueDataId = std::string("r");
                                                       request.EncounterResult = 3;
                                                       request.CrLevel = 7;
                                                       request.EncounterSource.Mutable();
                                                       return request.ToByteArray();
                                                   },
                                                   "1A 01 72 28 03 50 07 5A 00"},
                                         GoldenRow{"IncidentWithoutConsumablesHasNoField3",
                                                   []
                                                   {
                                                       ResolveIncidentRequestProto request;
                                                       request.RefCiSelectedCharacter = std::string("h");
                                                       request.SpawnProto.Mutable();
                                                       request.EncounterResult = 3;
                                                       return request.ToByteArray();
                                                   },
                                                   "0A 01 68 12 00 20 03"},
                                         GoldenRow{"TwoUsesOfOneItemAreOneEntry",
                                                   []
                                                   {
                                                       ResolveIncidentRequestProto request;
                                                       auto& spent = request.ConsumablesToSpend.emplace_back();
                                                       spent.RefViItemId = std::string("c");
                                                       spent.AmountToSpend = 2;
                                                       return request.ToByteArray();
                                                   },
                                                   "1A 05 0A 01 63 10 02"},
                                         GoldenRow{"ShotNamesItsConfiguration",
                                                   []
                                                   {
                                                       PlayerShotRequestProto request;
                                                       request.ShotId = "RRSC_default_shot";
                                                       return request.ToByteArray();
                                                   },
                                                   "0A 11 52 52 53 43 5F 64 65 66 61 75 6C 74 5F 73 68 6F 74"},
                                         GoldenRow{"GeneratedIncidentErrorIsAMessage",
                                                   []
                                                   {
                                                       DevGenerateIncidentResponseProto response;
                                                       response.ErrorStatus.Mutable().Status = StatusCode::ERR;
                                                       return response.ToByteArray();
                                                   },
                                                   "12 02 08 03"},
                                         GoldenRow{"GenerateIncidentSkipsNumberThree",
                                                   []
                                                   {
                                                       DevGenerateIncidentRequestProto request;
                                                       request.SkillRequired =
                                                           Ruvadi::Protos::Common::CharacterSkillType::CST_TECH;
                                                       request.RefIncIncidentData = std::string("i");
                                                       request.U3DCutsceneVisuals = std::string("v");
                                                       return request.ToByteArray();
                                                   },
                                                   "10 0C 22 01 69 32 01 76"}),
                         GoldenRowName);

TEST(ActivityCalls, AbsentChoiceReadsAsTheFirstOption)
{
    EXPECT_EQ(ParseHex<ResolveHeroicChoiceRequestProto>("0A 01 65").Choice, 0u);
}

TEST(ActivityCalls, ResolveRepliesCarryLevelRewardsAndStatus)
{
    const auto incident = ParseHex<ResolveIncidentResponseProto>("08 0C 12 00 18 01");
    EXPECT_EQ(incident.SuccessLevel, SuccessLevel::SUCCESSLEVEL_BONUS_10);
    EXPECT_EQ(incident.Rewards.size(), 1u);
    EXPECT_EQ(incident.ErrorStatus, StatusCode::SUCCESS);
    const auto heroic = ParseHex<ResolveHeroicChoiceResponseProto>("08 01 12 00 12 00");
    EXPECT_EQ(heroic.RewardResults.size(), 2u);
}

} // namespace
} // namespace Ruvadi::Protos::Rpc
