// The combat presentation's parts as the faction-base screens get them: the boot's factory, a room fight's game
// mode over the locator's templates that reports for its POI, and an enemy card under the room panel.

#include "combat/presentation/CombatPresentationPartsFactory.h"

#include "combat/presentation/CombatEnemySubController.h"
#include "combat/presentation/FactionBaseGameMode.h"
#include "combat/presentation/tests/PresentationTestKit.h"
#include "protocol/core/EnemyPoiAttack.msg.h"
#include "state/RosterManager.h"
#include "state/rules/ValueCurveManager.h"
#include "state/tests/ManagerTestKit.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/tests/ElementTestKit.h"

#include <gtest/gtest.h>

#include <memory>

namespace Ruvadi::Combat::Presentation
{
namespace
{

namespace F = UI::Framework;

TEST(CombatPresentationPartsFactoryTest, BootInstallsTheFactoryForTheEarlierFolders)
{
    // Empties the locator first, so a factory found afterwards can only come from Create().
    auto restore = Ruvadi::Core::Singleton<ICombatPresentationParts>::Temp(std::shared_ptr<ICombatPresentationParts>());
    CombatPresentationPartsFactory::Create();
    // The cast yields null both for an empty locator and for another implementation, so either one
    // fails here.
    EXPECT_NE(dynamic_cast<CombatPresentationPartsFactory*>(Ruvadi::Core::Singleton<ICombatPresentationParts>::Get()),
              nullptr);
}

TEST(CombatPresentationPartsFactoryTest, TheGameModeIsARoomFightOverTheLocatorsServices)
{
    Testing::PresentationStage stage;
    State::Rules::ValueCurveManager curves;
    auto curvesSwap = Ruvadi::Core::Singleton<State::Rules::IValueCurveManager>::Temp(curves);
    // Level 12, seed 31, room id 2 and value 90 all differ, so two swapped arguments would show up
    // in the expectations.
    Protos::FactionBaseRoom room;
    room.EncounterId = "FB_Room";
    room.RngSeedHash = 31;
    room.Value = 90;
    const CombatPresentationPartsFactory parts;
    const auto mode = parts.MakeFactionBaseGameMode("FB_Room", 31, 12, FactionBasePOIData{2, "base-50"}, room, false);
    const auto* faction = dynamic_cast<const FactionBaseGameMode*>(mode.get());
    ASSERT_NE(faction, nullptr);
    EXPECT_EQ(faction->PlayerLevel(), 12);
    EXPECT_EQ(faction->GmtManager(), stage.Gmt.get());
    EXPECT_EQ(faction->RandomSeedHash(), 31);
    EXPECT_EQ(faction->Room().Value, 90);
    EXPECT_FALSE(faction->IsAttacking);

    {
        // The locator is empty just within this block. The mode must still return the same store,
        // and the locator has it back before the resolution below.
        auto gone = Ruvadi::Core::Singleton<State::IGmtManager>::Temp(std::shared_ptr<State::IGmtManager>());
        EXPECT_EQ(faction->GmtManager(), stage.Gmt.get()) << "the store it was made with stays its own";
    }

    // A resolution of true sends one request that reports the room as defeated. Its id "base-50"
    // and room id 2 come from the POI data, and its health damage of 90 equals the room's Value.
    mode->OnCombatResolution(true);
    // Stops the test before Requests[0] would be read from an empty list; the parse result is
    // asserted for the same reason before it is dereferenced.
    ASSERT_EQ(stage.Rpc.Requests.size(), 1u);
    const auto sent = Protos::Websocket::POIFactionBaseAttackMessageProto::ParseFrom(stage.Rpc.Requests[0].Bytes);
    ASSERT_TRUE(sent.HasValue());
    EXPECT_EQ(sent->Id, "base-50");
    EXPECT_EQ(sent->Operation, Protos::Websocket::POIFactionBaseAttackOperation::POI_FB_ROOM_DEFEATED);
    EXPECT_EQ(sent->AttackData->RoomId, 2);
    EXPECT_EQ(sent->AttackData->HealthDamage, 90);
    EXPECT_FALSE(sent->AttackData->Attacking);
}

TEST(CombatPresentationPartsFactoryTest, AnEnemyCardIsFoundUnderTheRoomPanel)
{
    Testing::PresentationStage stage;
    F::Testing::ListingRegistry registry;
    auto registrySwap = Ruvadi::Core::Singleton<F::IElementRegistry>::Temp(registry);
    auto rosterSwap = Ruvadi::Core::Singleton<State::IRosterManager>::Temp(std::make_shared<State::RosterManager>());
    // The panel is registered under the same name that MakeEnemyCard receives, since the card's
    // elements are looked up beneath it.
    registry.RegisterController("Faction_Base_Defending_Room_Controller");
    Protos::Gmt::Combat::CharacterProtoWrapper enemy;
    enemy.MutableCharacter().RefCcocCharacterId = "Grunt";
    {
        // The inner block ends the life of the card, and of the raw portrait pointer, before the
        // registry is cleared.
        const CombatPresentationPartsFactory parts;
        const auto card = parts.MakeEnemyCard("fbr_list_rooms.fbr_sub_0.list_enemies.fbr_sub_enemy_0",
                                              "Faction_Base_Defending_Room_Controller", enemy, 0, 12, 1);
        ASSERT_NE(dynamic_cast<CombatEnemySubController*>(card.get()), nullptr);
        EXPECT_EQ(card->Id(), "fbr_list_rooms.fbr_sub_0.list_enemies.fbr_sub_enemy_0");
        // The lookup path is the panel's name, the card's id and "img_portrait", joined by dots.
        auto* portrait =
            dynamic_cast<F::ImageElement*>(registry.Lookup("Faction_Base_Defending_Room_Controller.fbr_list_rooms.fbr_"
                                                           "sub_0.list_enemies.fbr_sub_enemy_0.img_portrait"));
        ASSERT_NE(portrait, nullptr);
        // The path is built from the character reference: "Grunt" gives "UI_Portrait_Grunt".
        EXPECT_EQ(portrait->Data()._imagePath, "UI_Portrait_Grunt");
        // The wave id is the last argument given to MakeEnemyCard.
        EXPECT_EQ(dynamic_cast<CombatEnemySubController&>(*card).WaveId(), 1);
    }
    registry.Clear();
}

} // namespace
} // namespace Ruvadi::Combat::Presentation
