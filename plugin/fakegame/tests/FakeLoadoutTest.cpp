// The loadout calls and the heroes' combat use limits of the fake game server, through the client's RPC stack.
#include "plugin/fakegame/FakeChoiceHandlers.h"
#include "plugin/fakegame/FakeGameServer.h"
#include "plugin/fakegame/FakeHeroHandlers.h"
#include "plugin/fakegame/tests/FakeGameFixture.h"
#include "protocol/gamerpc/LoadoutRpc.msg.h"
#include "protocol/heroes/CharacterConfigValues.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{

using namespace Ruvadi::Protos;

class FakeLoadoutTest : public Testing::FakeGameFixture
{
protected:
    void SetUp() override
    {
        FakeGameFixture::SetUp();
        InventoryTime = 1000;
    }
    static Rpc::UpdateCharacterLoadoutRequestProto Hero(const std::string& id, int slot)
    {
        Rpc::UpdateCharacterLoadoutRequestProto request;
        request.CharacterId = id;
        request.SlotIndex = slot;
        return request;
    }
    static Rpc::UpdateAbilityLoadoutRequestProto Ability(const std::string& hero, const std::string& id, int slot)
    {
        Rpc::UpdateAbilityLoadoutRequestProto request;
        request.SetCharacterId(hero);
        request.RefCcoaAbilityId = id;
        request.SlotIndex = slot;
        return request;
    }
};

TEST_F(FakeLoadoutTest, TheHeroLoadoutScriptsARefusalAndATransportFailureForOneCallEach)
{
    Game->Heroes().ScriptStatus(FakeHeroHandlers::kUpdateLoadout, StatusCode::ERR);
    const auto refused = Send<Rpc::UpdateCharacterLoadoutResponseProto>(Hero("Vexa", 0));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->Status, StatusCode::ERR);
    EXPECT_TRUE(Deltas.empty()) << "a refusal changes nothing";

    Game->Heroes().ScriptTransportFailure(FakeHeroHandlers::kUpdateLoadout);
    EXPECT_FALSE(Send<Rpc::UpdateCharacterLoadoutResponseProto>(Hero("Vexa", 0)));
    EXPECT_EQ(Failures, 1);
    EXPECT_TRUE(Deltas.empty()) << "a transport failure changes nothing";

    const auto later = Send<Rpc::UpdateCharacterLoadoutResponseProto>(Hero("Vexa", 0));
    ASSERT_TRUE(later);
    EXPECT_EQ(later->Status, StatusCode::SUCCESS);
    ASSERT_EQ(Deltas.size(), 1u) << "the loadout comes back in the delta";
    const auto profile = Inventory::RuvadiInventoryItemProto::ParseFrom(Deltas[0].InventoryItem.at(0).Item());
    ASSERT_TRUE(profile);
    const auto* slot = profile->PlayerProfile().CharacterLoadout->SelectedCharacterLoadout.Find(0);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(*slot, "Vexa");
}

TEST_F(FakeLoadoutTest, TheAbilityLoadoutScriptsARefusalAndATransportFailureForOneCallEach)
{
    Game->Choices().ScriptStatus(FakeChoiceHandlers::kUpdateAbilityLoadout, StatusCode::ERR);
    const auto refused = Send<Rpc::UpdateAbilityLoadoutResponseProto>(Ability("Vexa", "Vexa_Strike", 0));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->Status, StatusCode::ERR);
    Game->Choices().ScriptTransportFailure(FakeChoiceHandlers::kUpdateAbilityLoadout);
    EXPECT_FALSE(Send<Rpc::UpdateAbilityLoadoutResponseProto>(Ability("Vexa", "Vexa_Strike", 0)));
    EXPECT_EQ(Failures, 1);
    EXPECT_TRUE(Deltas.empty());
    const auto later = Send<Rpc::UpdateAbilityLoadoutResponseProto>(Ability("Vexa", "Vexa_Strike", 0));
    ASSERT_TRUE(later);
    EXPECT_EQ(later->Status, StatusCode::SUCCESS);
    EXPECT_EQ(Deltas.size(), 1u);
}

} // namespace
} // namespace Ruvadi::Plugin::FakeGame
