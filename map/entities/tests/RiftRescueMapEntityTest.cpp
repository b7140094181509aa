// The rift rescue entity: available from NEAR only, the rarity's object for the near bands its asset map leaves
// empty, the rarity handed to its rarity visuals, and the faction model loaded (or the default faction's) before it
// counts as loaded.

#include "map/entities/RiftRescueMapEntity.h"

#include "engine/Component.h"
#include "engine/ObjectTemplate.h"
#include "map/entities/IRarityVisual.h"
#include "map/entities/MapEntityBuilder.h"
#include "map/entities/tests/MapEntityQueueTestKit.h"
#include "protocol/heroes/RarityMap.msg.h"
#include "protocol/heroes/RiftRescue.msg.h"
#include "protocol/world/Encounter.msg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ruvadi::Map::Entities
{
namespace
{

using namespace Testing;
using Protos::Gmt::RarityType;

// Records the rarity data it was given.
class RecordingRarity final : public Engine::Component, public IRarityVisual
{
public:
    // Each call is appended instead of replacing the last value, so a test can tell a visual that
    // was not configured (empty) from one configured once (one colour) or several times.
    void Configure(const Protos::Gmt::RarityDataProto& data) override { Colors.push_back(data.ColorRarity); }
    std::vector<std::int32_t> Colors;
};

// Builds one row of the asset map: the band and the address of the object shown in it.
EntityVisibilityAssetMapEntry Entry(Band band, std::string visual)
{
    return {band, EntityVisualReference(std::move(visual))};
}

// Store is declared before the slot that installs it and before World. Members are destroyed in
// reverse order, so World goes first, the singleton slot is restored next, and the store is
// destroyed after both.
class RiftRescues : public testing::Test
{
protected:
    RiftRescues()
    {
        // The templates added below reach Store through the closing Into call, so a new one
        // belongs above that call.
        Templates templates;
        templates.AddSpawnSettings("spawn_settings");
        // "rift" leads to a rescue that names a faction and "rift_quill" to one that names only a
        // reward character. "fight" sets the combat case of the same oneof, so it is an encounter
        // but not a rift rescue.
        templates.Add<Protos::Gmt::EncounterProto>("rift").MutableEncounter().SetRefRrRiftRescue("RescueWardens");
        templates.Add<Protos::Gmt::EncounterProto>("rift_quill").MutableEncounter().SetRefRrRiftRescue("RescueQuill");
        templates.Add<Protos::Gmt::EncounterProto>("fight").MutableEncounter().SetRefEncoCombat("fight");
        templates.Add<Gmt::RiftRescueProto>("RescueWardens").MutableRiftRescue().SetRefFacFaction("Wardens");
        templates.Add<Gmt::RiftRescueProto>("RescueQuill").MutableRiftRescue().SetRefCiRewardCharacter("Quill");
        // The rarities used by the tests take three routes: Rare has an entry with data, Epic has
        // an entry whose data id matches no template added here, and Common has no entry at all.
        auto& rarities = templates.Add<Protos::Gmt::RarityMapProto>("rarity_map").MutableRarityMap();
        auto& rare = rarities.RarityInfo.emplace_back();
        rare.Type = RarityType::Rare;
        rare.RefRdData = "rare";
        auto& epic = rarities.RarityInfo.emplace_back();
        epic.Type = RarityType::Epic;
        epic.RefRdData = "missing_data";
        // The colour is what a rarity visual should be configured with; the prefab address is what
        // should fill a near band the asset map leaves empty.
        auto& rareData = templates.Add<Protos::Gmt::RarityDataProto>("rare").MutableRarityData();
        rareData.ColorRarity = 0x7F3366FF;
        rareData.U3DRefRarityPrefab = "rare_marker";
        templates.Into(Store);

        auto& content = World.Runtime().Content();
        // The MID_1 object carries a RecordingRarity, so a test can read the colour that reached
        // the shown instance.
        content.Register("rift_mid",
                         std::make_shared<Engine::ObjectTemplate>("rift_mid",
                                                                  [](Engine::Runtime& runtime) -> Engine::GameObject&
                                                                  {
                                                                      auto& made = runtime.CreateObject("rift_mid");
                                                                      made.AddComponent<RecordingRarity>();
                                                                      return made;
                                                                  }));
        content.Register("rare_marker", EntityWorld::Visual("rare_marker"));
        // The address is "Fac_" followed by the faction id, here the "Wardens" named by
        // RescueWardens. The two must stay in step or the model is not found.
        content.Register("Fac_Wardens", EntityWorld::Visual("Fac_Wardens"));
        // The rift rescues' map: its own object at MID_1 only.
        auto assetMap =
            std::make_shared<EntityVisualThresholdAssetMap>("rifts", std::vector{Entry(Band::MID_1, "rift_mid")});
        // The factory captures the asset map's shared_ptr by value, so the map lives as long as
        // the factory and is shared by the rifts made from it.
        auto entityTemplate =
            std::make_shared<Engine::ObjectTemplate>("rift rescue",
                                                     [assetMap](Engine::Runtime& runtime) -> Engine::GameObject&
                                                     {
                                                         auto& root = runtime.CreateObject("rift");
                                                         auto& entity = root.AddComponent<RiftRescueMapEntity>();
                                                         auto& visuals =
                                                             runtime.CreateObject("Visuals", root.GetScene());
                                                         visuals.GetTransform().SetParent(&root.GetTransform());
                                                         // The visuals parent is handed to the entity
                                                         // switched off.
                                                         visuals.SetActive(false);
                                                         entity.SetVisualsParent(&visuals.GetTransform());
                                                         // The height of 2 is read back through
                                                         // CameraZoomOffset in the faction model test.
                                                         entity.SetVisualsParentOffset({0.0f, 2.0f, 0.0f});
                                                         entity.SetAssetMap(assetMap);
                                                         return root;
                                                     });
        // The oneof case selects which encounters this builder takes, so the "fight" spawn is
        // refused. Builder only borrows the object behind the returned reference.
        Builder = &World.AddBuilder<EncounterMapEntityBuilder>(
            Protos::Gmt::EncounterProto::TypeOneofCase::RefRrRiftRescue, entityTemplate);
    }

    // The id is the same on each call, so a spawn built anew with Rift(20, rarity) names the
    // entity made earlier and can be used to delete it.
    static Protos::EncounterSpawnProto Rift(double metres, RarityType rarity = RarityType::Rare,
                                            std::string encounter = "rift")
    {
        auto spawn = EntityWorld::Spawn("rift-150", metres, std::move(encounter));
        spawn.RefMeisInteractionSettingsId = "spawn_settings";
        spawn.Rarity = rarity;
        return spawn;
    }
    // Takes the builder's two steps in order: the type check, then, only on a match, the call that
    // yields the entity. Null means that the spawn was refused or that the result is not a
    // RiftRescueMapEntity.
    RiftRescueMapEntity* Visible(const Protos::EncounterSpawnProto& spawn)
    {
        if (!Builder->DoesEntityTypeMatch(std::type_index(typeid(spawn)), MapEntityRecord::Of(spawn)))
            return nullptr;
        return dynamic_cast<RiftRescueMapEntity*>(
            Builder->OnEntityVisible(MapEntityRecord::Of(spawn), World.Root->GetTransform()));
    }
    // Runs world step and runtime tick in pairs. The default of 12 frames outlasts the delayed
    // loads set in these tests, the longest being AfterFrames(4).
    void Settle(int frames = 12)
    {
        for (int i = 0; i < frames; ++i)
        {
            World.Step();
            World.Runtime().Tick();
        }
    }
    // Sets the position and then tells the builder about it, so the bands are worked out again.
    // With the rift 20 m east of the origin, -60 gives a distance of 80 m and -480 gives 500 m.
    void MovePlayerTo(double metresEast)
    {
        World.Player = Engine::Vector3{static_cast<float>(metresEast), 0.0f, 0.0f};
        Builder->OnPlayerPosChanged();
    }
    // Turns a missing visual into "(none)", so a comparison fails with a readable text instead of
    // dereferencing null.
    static std::string Shown(RiftRescueMapEntity& entity)
    {
        const auto* visual = entity.VisualInstance();
        return visual != nullptr ? visual->Name() : "(none)";
    }

    State::Rules::GmtStore Store;
    Core::Singleton<State::IGmtManager>::Restore m_storeSlot = Core::Singleton<State::IGmtManager>::Temp(Store);
    EntityWorld World;
    MapEntityBuilder* Builder = nullptr;
};

struct AvailabilityCase
{
    // Becomes the last part of the generated test name, so it must be unique within the suite and
    // made of letters and digits.
    const char* Name;
    double Metres;
    Band Expected;
    bool Available;
};

class RiftAvailability : public RiftRescues, public testing::WithParamInterface<AvailabilityCase>
{
};

TEST_P(RiftAvailability, OnlyTheNearBandLetsThePlayerAct)
{
    auto* rift = Visible(Rift(GetParam().Metres));
    ASSERT_NE(rift, nullptr);
    // Read straight after Visible, without Settle: the band has to be known as soon as the entity
    // appears, before its visuals load.
    EXPECT_EQ(rift->CurrentInteractionState(), GetParam().Expected);
    EXPECT_EQ(rift->IsInteractionAvailable(), GetParam().Available);
}

// One distance per band: 20 m is NEAR, 80 m MID_1, 200 m MID_2, and 500 m lies past the ranges and
// falls to FAR. Only the first lets the player act.
INSTANTIATE_TEST_SUITE_P(Cases, RiftAvailability,
                         testing::Values(AvailabilityCase{"Near", 20, Band::NEAR, true},
                                         AvailabilityCase{"Mid1", 80, Band::MID_1, false},
                                         AvailabilityCase{"Mid2", 200, Band::MID_2, false},
                                         AvailabilityCase{"BeyondEveryRange", 500, Band::FAR, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(RiftRescues, OnlyRiftRescueSpawnsAreTaken)
{
    // "fight" has a template of another encounter kind, while "no_such_encounter" has no template.
    // Both must come out as null, and the plain rift after them shows that the builder still takes
    // the right kind.
    EXPECT_EQ(Visible(Rift(20, RarityType::Rare, "fight")), nullptr);
    EXPECT_EQ(Visible(Rift(20, RarityType::Rare, "no_such_encounter")), nullptr);
    auto* rift = Visible(Rift(20));
    ASSERT_NE(rift, nullptr);
    // The scene object's name joins "Spawn : " and the spawn's id.
    EXPECT_EQ(rift->SceneObject()->Name(), "Spawn : rift-150");
}

TEST_F(RiftRescues, TheRarityObjectShowsOnlyWhereTheAssetMapHasNone)
{
    // At 20 m the band is NEAR, for which the asset map has no entry, so the rarity's prefab is
    // expected in its place.
    auto* rift = Visible(Rift(20));
    ASSERT_NE(rift, nullptr);
    Settle();
    ASSERT_EQ(rift->CurVisualLoadState(), VisualLoadState::Loaded);
    EXPECT_EQ(Shown(*rift), "rare_marker");

    MovePlayerTo(-60); // 80 m: MID_1, which the map authors itself
    EXPECT_EQ(Shown(*rift), "rift_mid");
    auto* rarity = rift->VisualInstance()->GetComponent<RecordingRarity>();
    ASSERT_NE(rarity, nullptr);
    // Comparing the whole vector also checks the count: the visual must be configured exactly
    // once, with the colour of the Rare data.
    EXPECT_EQ(rarity->Colors, std::vector<std::int32_t>{0x7F3366FF});

    MovePlayerTo(-480); // 500 m: FAR, without rarity entry
    EXPECT_EQ(Shown(*rift), "(none)");
}

TEST_F(RiftRescues, ARarityOutsideTheRarityMapOrWithoutDataLeavesTheMapAsAuthored)
{
    // Common fails at the rarity map and Epic one step later, at its data. Both must end the same
    // way: nothing at NEAR, and the authored object at MID_1.
    for (const RarityType rarity : {RarityType::Common, RarityType::Epic})
    {
        auto* rift = Visible(Rift(20, rarity));
        ASSERT_NE(rift, nullptr);
        Settle();
        ASSERT_EQ(rift->CurVisualLoadState(), VisualLoadState::Loaded);
        EXPECT_EQ(Shown(*rift), "(none)") << static_cast<int>(rarity);
        MovePlayerTo(-60);
        ASSERT_EQ(Shown(*rift), "rift_mid");
        // The authored object still has its rarity component, but with no data to hand over
        // Configure must not have been called.
        EXPECT_TRUE(rift->VisualInstance()->GetComponent<RecordingRarity>()->Colors.empty())
            << static_cast<int>(rarity);
        // Both rounds use the same spawn id, so the entity is deleted, the player put back 20 m
        // from the rift and the world stepped before the next rarity is tried.
        Builder->OnEntityDeleted(MapEntityRecord::Of(Rift(20, rarity)));
        MovePlayerTo(0);
        World.Step();
    }
}

TEST_F(RiftRescues, TheRiftsFactionModelLoadsBeforeTheEntityCountsAsLoaded)
{
    // Set before the entity appears, since the load takes the behaviour in force when it starts.
    World.Runtime().Content().SetLoadBehaviour("Fac_Wardens", Engine::LoadBehaviour::AfterFrames(3));
    auto* rift = Visible(Rift(20));
    ASSERT_NE(rift, nullptr);
    // One frame is fewer than the three the faction model needs, so the entity must still report
    // Loading; the frames run by Settle then finish it.
    World.Step();
    World.Runtime().Tick();
    EXPECT_EQ(rift->CurVisualLoadState(), VisualLoadState::Loading);
    Settle();
    EXPECT_EQ(rift->CurVisualLoadState(), VisualLoadState::Loaded);
    EXPECT_EQ(rift->FactionEntityId(), "Wardens");
    ASSERT_NE(rift->FactionAssembler(), nullptr);
    EXPECT_EQ(rift->FactionAssembler()->Name(), "Fac_Wardens");
    EXPECT_FLOAT_EQ(rift->CameraZoomOffset().y, 2.0f);
}

TEST_F(RiftRescues, ARiftWithoutAFactionModelTriesTheDefaultFactionOnce)
{
    // A rift whose reward is a character names no faction: "Fac_" finds nothing, then the default faction.
    World.Runtime().Content().Register("Fac_Dunmere", EntityWorld::Visual("Fac_Dunmere"));
    auto* rift = Visible(Rift(20, RarityType::Rare, "rift_quill"));
    ASSERT_NE(rift, nullptr);
    Settle();
    EXPECT_EQ(rift->CurVisualLoadState(), VisualLoadState::Loaded);
    // After the fallback the entity reports the default faction's id, not the empty one it started
    // from. The address registered above must therefore be "Fac_" plus DEFAULT_FACTION.
    EXPECT_EQ(rift->FactionEntityId(), RiftRescueMapEntity::DEFAULT_FACTION);
    ASSERT_NE(rift->FactionAssembler(), nullptr);
    EXPECT_EQ(rift->FactionAssembler()->Name(), "Fac_Dunmere");
}

TEST_F(RiftRescues, WithoutTheDefaultFactionEitherTheEntityStillLoads)
{
    // Same spawn as in the test above, but "Fac_Dunmere" is not registered, so both faction
    // lookups find nothing. The entity must still reach Loaded with a null assembler, and its
    // rarity object must not be held back.
    auto* rift = Visible(Rift(20, RarityType::Rare, "rift_quill"));
    ASSERT_NE(rift, nullptr);
    Settle();
    EXPECT_EQ(rift->CurVisualLoadState(), VisualLoadState::Loaded);
    EXPECT_EQ(rift->FactionAssembler(), nullptr);
    EXPECT_EQ(Shown(*rift), "rare_marker");
}

TEST_F(RiftRescues, LeavingTheMapWhileTheFactionLoadsUnloadsWhenTheLoadEnds)
{
    // Four frames leave time to leave the map while the load is under way, which the Loading check
    // below confirms.
    World.Runtime().Content().SetLoadBehaviour("Fac_Wardens", Engine::LoadBehaviour::AfterFrames(4));
    auto* rift = Visible(Rift(20));
    ASSERT_NE(rift, nullptr);
    World.Step();
    World.Runtime().Tick();
    ASSERT_EQ(rift->CurVisualLoadState(), VisualLoadState::Loading);
    World.Scenes.Active = false;
    // Only the runtime ticks here, without a world step. Six ticks outlast the four-frame load, so
    // it ends while the map is inactive and the entity must drop back to Not_Loaded without a
    // visual.
    for (int i = 0; i < 6; ++i)
        World.Runtime().Tick();
    EXPECT_EQ(rift->CurVisualLoadState(), VisualLoadState::Not_Loaded);
    EXPECT_EQ(rift->VisualInstance(), nullptr);

    // Back on the map, the next cycle loads the faction again from nothing.
    World.Scenes.Active = true;
    // Asks the builder for an update by hand, so the entity starts loading again now that the map
    // is active.
    Builder->UpdateEntities();
    Settle();
    EXPECT_EQ(rift->CurVisualLoadState(), VisualLoadState::Loaded);
    ASSERT_NE(rift->FactionAssembler(), nullptr);
}

} // namespace
} // namespace Ruvadi::Map::Entities
