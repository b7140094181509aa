// The content "map_entity_builder": one builder per record type over the generic entity, a sphere 12 m across that
// takes the colour of its band once its visuals are loaded, and a POI that holds its live subscription while it is
// on the map.

#include "map/entities/GenericMapEntity.h"

#include "engine/Collider.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "map/entities/HeroicChoiceMapEntity.h"
#include "map/entities/MapEntityKinds.h"
#include "map/entities/PoiMapEntity.h"
#include "map/entities/RiftRescueMapEntity.h"
#include "map/entities/UpgradesBoxMapEntity.h"
#include "map/entities/tests/MapEntityQueueTestKit.h"
#include "protocol/inventory/UpgradeMaterials.msg.h"
#include "protocol/world/Encounter.msg.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace Ruvadi::Map::Entities
{
namespace
{

using namespace Testing;
using testing::ElementsAre;

// Sets the id and leaves every other field of the record at its default, which is enough for a
// builder to be matched and an entity to be made.
Protos::ClientStaticMapObjectProto Poi(std::string id)
{
    Protos::ClientStaticMapObjectProto poi;
    poi.Id = std::move(id);
    return poi;
}

class GenericEntities : public testing::Test
{
protected:
    // Fills the store, instantiates the builder content and keeps its builders in the order the
    // content gives. Each encounter template refers to a different encounter kind, and that
    // reference is what tells apart builders sharing one record type.
    GenericEntities()
    {
        Templates templates;
        templates.AddSpawnSettings("spawn_settings");
        templates.Add<Protos::Gmt::EncounterProto>("enc_rift").MutableEncounter().SetRefRrRiftRescue("rift");
        templates.Add<Protos::Gmt::EncounterProto>("enc_choice").MutableEncounter().SetRefHchHeroicChoice("choice");
        templates.Add<Protos::Gmt::EncounterProto>("enc_away").MutableEncounter().SetRefAmAwayMission("away");
        templates.Into(Store);
        auto& made = MakeMapEntityBuilderTemplate()->Instantiate(World.Runtime());
        Builders = made.GetComponentsInChildren<MapEntityBuilder>(Engine::IncludeInactive::Yes);
        // The lambda reads World.Player when it is called, so a test moves the player by assigning
        // that field; nothing has to be set on the builders again.
        for (auto* builder : Builders)
            builder->SetGetPlayerPosition([this] { return World.Player; });
    }

    // Offers the record to the builders in content order and lets the first match make the entity,
    // so a builder placed earlier wins over a later one that would match too. Both the C++ type
    // and the record are passed, because several builders take EncounterSpawnProto. Gives nullptr
    // when no builder matches.
    template <typename T> IMapEntity* Visible(const T& record)
    {
        for (auto* builder : Builders)
            if (builder->DoesEntityTypeMatch(std::type_index(typeid(T)), MapEntityRecord::Of(record)))
                return builder->OnEntityVisible(MapEntityRecord::Of(record), World.Root->GetTransform());
        return nullptr;
    }
    template <typename T> void Removed(const T& record)
    {
        for (auto* builder : Builders)
            builder->OnEntityDeleted(MapEntityRecord::Of(record));
    }
    // The settings id is what gives the spawn its distance bands; a spawn straight from
    // EntityWorld::Spawn has none, as the last test shows.
    static Protos::EncounterSpawnProto SpawnWithBands(const std::string& id, double metres)
    {
        auto spawn = EntityWorld::Spawn(id, metres);
        spawn.RefMeisInteractionSettingsId = "spawn_settings";
        return spawn;
    }

    // Declaration order matters from here on: the singleton slot is initialised from Store, and
    // World comes after both, so on teardown World is destroyed first, then the slot, then the
    // store.
    State::Rules::GmtStore Store;
    Core::Singleton<State::IGmtManager>::Restore m_storeSlot = Core::Singleton<State::IGmtManager>::Temp(Store);
    EntityWorld World;
    // Plain pointers to components of the instantiated content; the fixture does not delete them.
    std::vector<MapEntityBuilder*> Builders;
};

TEST_F(GenericEntities, TheContentHasOneBuilderPerRecordTypeAfterTheEncounterKindsOwn)
{
    // ElementsAre compares the order as well as the names, since Visible takes the first match.
    std::vector<std::string> names;
    for (auto* builder : Builders)
        names.push_back(builder->Owner().Name());
    // The encounter kinds with an entity of their own come before the generic encounter builder.
    EXPECT_THAT(names, ElementsAre("ClientStaticMapObjectProto builder", "IncidentSpawnProto builder",
                                   "UpgradesMaterialBoxSpawnProto builder", "RiftRescueSpawnProto builder",
                                   "EncounterSpawnProto combat builder", "EncounterSpawnProto instant combat builder",
                                   "EncounterSpawnProto rift rescue builder", "EncounterSpawnProto quest giver builder",
                                   "EncounterSpawnProto heroic choice builder", "EncounterSpawnProto builder",
                                   "DebugSpawnPointProto builder"));

    Protos::UpgradesMaterialBoxSpawnProto box;
    box.Id = "box-1";
    Protos::DebugSpawnPointProto point;
    point.Id = "debug-1";
    EXPECT_NE(Visible(box), nullptr);
    EXPECT_NE(Visible(point), nullptr);
    EXPECT_NE(Visible(Poi("poi-1")), nullptr);
}

TEST_F(GenericEntities, EachRecordGoesToItsKindsEntityAndTheRestToTheGenericOne)
{
    Protos::UpgradesMaterialBoxSpawnProto box;
    box.Id = "box-1";
    EXPECT_NE(dynamic_cast<PoiMapEntity*>(Visible(Poi("poi-1"))), nullptr);
    EXPECT_NE(dynamic_cast<UpgradesBoxMapEntity*>(Visible(box)), nullptr);
    EXPECT_NE(dynamic_cast<RiftRescueMapEntity*>(Visible(EntityWorld::Spawn("rift", 30, "enc_rift"))), nullptr);
    EXPECT_NE(dynamic_cast<HeroicChoiceMapEntity*>(Visible(EntityWorld::Spawn("choice", 30, "enc_choice"))), nullptr);
    // The away mission reference has no builder in the list, so the record passes the five special
    // encounter builders and ends at the generic one.
    EXPECT_NE(dynamic_cast<GenericMapEntity<Protos::EncounterSpawnProto>*>(
                  Visible(EntityWorld::Spawn("away", 30, "enc_away"))),
              nullptr)
        << "an encounter kind without an entity of its own";
}

TEST_F(GenericEntities, ASphereTwelveMetresAcrossColouredByItsBand)
{
    auto* entity = Visible(SpawnWithBands("spawn-30", 30));
    ASSERT_NE(entity, nullptr);
    // One queue step is enough to bring the generic sphere to Loaded; no runtime tick is needed,
    // unlike an entity whose visual comes from registered content.
    World.Step();
    auto* core = MapEntityCore::Of(*entity);
    ASSERT_NE(core, nullptr);
    ASSERT_EQ(core->CurVisualLoadState(), VisualLoadState::Loaded);
    ASSERT_NE(core->ClickCollider(), nullptr);
    EXPECT_TRUE(core->ClickCollider()->Owner().ActiveInHierarchy());
    // The size sits on the visuals parent as a uniform local scale.
    EXPECT_EQ(core->VisualsParent()->LocalScale, Engine::Vector3(12.0f, 12.0f, 12.0f));
    auto* sphere = core->ClickCollider()->Owner().GetComponent<Engine::MeshRenderer>();
    ASSERT_NE(sphere, nullptr);
    // The player has not been moved yet and the spawn is 30 m out, which falls in NEAR.
    EXPECT_EQ(sphere->GetMaterial()->GetColor(), GenericEntityColor(Band::NEAR));

    // The spawn stays at x = 30, so the distance is 30 - (-170) = 200. Assigning the position
    // notifies nobody; the OnPlayerPosChanged calls below make the entities work out their band
    // again.
    World.Player = Engine::Vector3{-170.0f, 0.0f, 0.0f}; // 200 m
    for (auto* builder : Builders)
        builder->OnPlayerPosChanged();
    EXPECT_EQ(core->CurrentInteractionState(), Band::MID_2);
    // No step or tick lies between the move and this check, so the colour has to change within the
    // position callback itself.
    EXPECT_EQ(sphere->GetMaterial()->GetColor(), GenericEntityColor(Band::MID_2));
    // If both bands shared one colour, the check above would pass even with the sphere never
    // recoloured.
    EXPECT_NE(GenericEntityColor(Band::NEAR), GenericEntityColor(Band::MID_2));
    // One entry for each band entered, with the band's number at the end: going from 30 m to 200 m
    // reports 0 and then 2, with no entry for a band in between.
    EXPECT_THAT(World.Road.Bands, ElementsAre("spawn-30 0", "spawn-30 2"));
}

TEST_F(GenericEntities, AnUpdateMovesTheEntityToItsNewPlace)
{
    auto* entity = Visible(SpawnWithBands("spawn-30", 30));
    ASSERT_NE(entity, nullptr);
    // The update goes to all builders, not just the one that made the entity. The id stays
    // "spawn-30" while the distance goes from 30 to 90, so the existing entity is moved and the
    // pointer taken above is still the one to check.
    for (auto* builder : Builders)
        builder->OnEntityUpdated(MapEntityRecord::Of(SpawnWithBands("spawn-30", 90)));
    EXPECT_FLOAT_EQ(entity->Position().x, 90.0f);
    // The entity's own position and its scene object's transform are checked separately, as one
    // could be updated without the other.
    EXPECT_FLOAT_EQ(entity->SceneObject()->GetTransform().LocalPosition.x, 90.0f);
}

TEST_F(GenericEntities, AnEntityWithoutInteractionSettingsIsFar)
{
    // At 10 m this spawn is closer than the 30 m one that counts as NEAR, so FAR here comes from
    // the missing settings and not from the distance.
    auto* entity = Visible(EntityWorld::Spawn("plain", 10));
    ASSERT_NE(entity, nullptr);
    EXPECT_EQ(entity->GetCurrentThresholdSettings(), nullptr);
    EXPECT_EQ(MapEntityCore::Of(*entity)->CurrentInteractionState(), Band::FAR);
}

} // namespace
} // namespace Ruvadi::Map::Entities
