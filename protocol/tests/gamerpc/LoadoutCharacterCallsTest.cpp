// Loadout, character and training calls on the wire.

#include "protocol/gamerpc/CharacterRpc.msg.h"
#include "protocol/gamerpc/LoadoutRpc.msg.h"
#include "protocol/gamerpc/TrainingRpc.msg.h"
#include "protocol/tests/WireTest.h"

#include <gtest/gtest.h>

namespace Ruvadi::Protos::Rpc
{
namespace
{

using namespace ::Ruvadi::Protocol::Tests;

class LoadoutCallBytes : public GoldenRowTable
{
};

TEST_P(LoadoutCallBytes, EncodeAsExpected)
{
    ExpectGolden(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, LoadoutCallBytes,
                         testing::Values(GoldenRow{"SlotZeroCarriesOnlyTheId",
                                                   []
                                                   {
                                                       UpdateCharacterLoadoutRequestProto request;
                                                       request.CharacterId = "h";
                                                       request.SlotIndex = 0;
                                                       return request.ToByteArray();
                                                   },
                                                   "0A 01 68"},
                                         GoldenRow{"AvatarAbilityWritesIsPlayerOnly",
                                                   []
                                                   {
                                                       UpdateAbilityLoadoutRequestProto request;
                                                       request.SetIsPlayer(true);
                                                       return request.ToByteArray();
                                                   },
                                                   "10 01"},
                                         GoldenRow{"IsPlayerFalseIsStillWritten",
                                                   []
                                                   {
                                                       UpdateAbilityLoadoutRequestProto request;
                                                       request.SetIsPlayer(false);
                                                       return request.ToByteArray();
                                                   },
                                                   "10 00"},
                                         GoldenRow{"EmptyCharacterIdIsStillWritten",
                                                   []
                                                   {
                                                       UpdateAbilityLoadoutRequestProto request;
                                                       request.SetCharacterId("");
                                                       request.RefCcoaAbilityId = "a";
                                                       request.SlotIndex = 1;
                                                       return request.ToByteArray();
                                                   },
                                                   "0A 00 2A 01 61 30 01"},
                                         GoldenRow{"NoTargetWritesNeitherMember",
                                                   [] { return UpdateAbilityLoadoutRequestProto().ToByteArray(); }, ""},
                                         GoldenRow{"EquipableSlot",
                                                   []
                                                   {
                                                       UpdateEquipableLoadoutRequestProto request;
                                                       request.RefCcoeqEquipId = "e";
                                                       request.SlotIndex = 2;
                                                       return request.ToByteArray();
                                                   },
                                                   "0A 01 65 10 02"}),
                         GoldenRowName);

TEST(LoadoutCalls, MemberReadLastWins)
{
    const auto request = ParseHex<UpdateAbilityLoadoutRequestProto>("0A 01 68 10 01");
    EXPECT_EQ(request.TargetCase(), UpdateAbilityLoadoutRequestProto::TargetOneofCase::IsPlayer);
    EXPECT_EQ(request.CharacterId(), "");
    const auto reversed = ParseHex<UpdateAbilityLoadoutRequestProto>("10 01 0A 01 68");
    EXPECT_EQ(reversed.TargetCase(), UpdateAbilityLoadoutRequestProto::TargetOneofCase::CharacterId);
    EXPECT_EQ(reversed.CharacterId(), "h");
    EXPECT_FALSE(reversed.IsPlayer());
}

TEST(LoadoutCalls, TheThreeRepliesShareOneLayout)
{
    UpdateAbilityLoadoutResponseProto ability;
    ability.Status = StatusCode::SUCCESS;
    UpdateEquipableLoadoutResponseProto equipable;
    equipable.Status = StatusCode::SUCCESS;
    UpdateCharacterLoadoutResponseProto character;
    character.Status = StatusCode::SUCCESS;
    EXPECT_EQ(UpperHex(ability.ToByteArray()), "08 01");
    EXPECT_EQ(equipable.ToByteArray(), ability.ToByteArray());
    EXPECT_EQ(character.ToByteArray(), ability.ToByteArray());
    EXPECT_EQ(UpdateCharacterLoadoutResponseProto().ToByteArray(), "");
}

class CharacterCallBytes : public GoldenRowTable
{
};

TEST_P(CharacterCallBytes, EncodeAsExpected)
{
    ExpectGolden(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CharacterCallBytes,
    testing::Values(
        GoldenRow{"TierZeroWritesNoFieldThree",
                  []
                  {
                      CompleteTrainingTierRequestProto request;
                      request.CharacterId = "h";
                      request.NodeId = "n";
                      return request.ToByteArray();
                  },
                  "0A 01 68 12 01 6E"},
        GoldenRow{"UnlockIdsAreOneTagEach",
                  []
                  {
                      DevUnlockCharacterRequestProto request;
                      request.RefCiCharacters = {"a", "b"};
                      return request.ToByteArray();
                  },
                  "0A 01 61 0A 01 62"},
        GoldenRow{"EmptyUnlockIsEmpty", [] { return DevUnlockCharacterRequestProto().ToByteArray(); }, ""},
        GoldenRow{"LevelZeroIsNotWritten",
                  []
                  {
                      DevSetCharacterLevelRequestProto request;
                      request.SetRank = true;
                      return request.ToByteArray();
                  },
                  "20 01"},
        GoldenRow{"UnlockReplyCharactersAreMessages",
                  []
                  {
                      DevUnlockCharacterResponseProto response;
                      response.Characters.emplace_back();
                      response.Characters.emplace_back().Level = 3;
                      return response.ToByteArray();
                  },
                  "12 00 12 02 20 03"},
        GoldenRow{"TierCompletedWithoutRewards",
                  []
                  {
                      CompleteTrainingTierResponseProto response;
                      response.Status = StatusCode::SUCCESS;
                      return response.ToByteArray();
                  },
                  "08 01"},
        GoldenRow{"UsageResetIsEmpty", [] { return DevResetCharacterUsageRequestProto().ToByteArray(); }, ""},
        GoldenRow{"UnlockAllAbilitiesIsEmpty", [] { return DevUnlockAllAbilitiesRequestProto().ToByteArray(); }, ""}),
    GoldenRowName);

TEST(CharacterCalls, EmptyRequestsSkipWhateverArrives)
{
    EXPECT_EQ(ParseHex<DevResetCharacterUsageRequestProto>("08 01 12 01 61").ToByteArray(), "");
    EXPECT_EQ(ParseHex<DevUnlockAllAbilitiesRequestProto>("0D 00 00 00 00").ToByteArray(), "");
}

} // namespace
} // namespace Ruvadi::Protos::Rpc
