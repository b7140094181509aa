// The upgrades box entity: its asset map named by the box, no bands, and its visual made from a mesh assembler at
// the parent's origin or copied from a plain template object where the template put it.

#include "map/entities/UpgradesBoxMapEntity.h"

#include "avatar/mesh/IMeshAssembler.h"
#include "avatar/mesh/ObjectMeshInstance.h"
#include "engine/DataAsset.h"
#include "engine/ObjectTemplate.h"
#include "map/entities/EntityVisualThresholdAssetMap.h"
#include "map/entities/MapEntityBuilder.h"
#include "map/entities/tests/MapEntityQueueTestKit.h"

#include <gtest/gtest.h>

#include <string>

namespace Ruvadi::Map::Entities
{
namespace
{

using namespace Testing;

using PlacedMesh = Avatar::Mesh::ObjectMeshInstance;

// An assembler that puts its instances 5 m east of what it is asked for; the local-space form places them anew.
class BoxAssembler final : public Engine::DataAsset, public Avatar::Mesh::IMeshAssembler
{
public:
    // The runtime is borrowed, so it must outlive the assembler.
    explicit BoxAssembler(Engine::Runtime& runtime) : Engine::DataAsset("box_assembler"), m_runtime(runtime) {}
    [[nodiscard]] std::shared_ptr<Avatar::Mesh::IMeshInstance>
    CreateInstance(const Avatar::Mesh::AbstractMeshData& data, std::optional<int>) override
    {
        // The parent is set first and the position is local to it. For a parent at 30 m and an
        // asked position of zero, the instance would stand at 35 m if its placing were left alone.
        auto& made = m_runtime.CreateObject("assembled box");
        made.GetTransform().SetParent(data.Parent);
        made.GetTransform().LocalPosition = data.Position + Engine::Vector3{5.0f, 0.0f, 0.0f};
        return std::make_shared<PlacedMesh>(made);
    }

private:
    Engine::Runtime& m_runtime;
};

// The id is fixed, so Box(address) built a second time names the same box and serves to delete it.
Protos::UpgradesMaterialBoxSpawnProto Box(std::string visuals)
{
    Protos::UpgradesMaterialBoxSpawnProto box;
    box.Id = "box-1";
    box.MapVisuals = std::move(visuals);
    return box;
}

class UpgradesBoxes : public testing::Test
{
protected:
    UpgradesBoxes()
    {
        auto& content = World.Runtime().Content();
        // The plain template stands 7 m north in the world, wherever it is put.
        content.Register("box_model", std::make_shared<Engine::ObjectTemplate>(
                                          "box_model",
                                          [](Engine::Runtime& runtime) -> Engine::GameObject&
                                          {
                                              auto& made = runtime.CreateObject("box_model");
                                              made.GetTransform().LocalPosition = {0.0f, 0.0f, 7.0f};
                                              return made;
                                          }));
        // FAR is the only entry: a box has no threshold settings, and the tests expect it to show
        // this band's visual at any distance.
        content.Register("box_visuals", std::make_shared<EntityVisualThresholdAssetMap>(
                                            "box_visuals", std::vector<EntityVisibilityAssetMapEntry>{
                                                               {Band::FAR, EntityVisualReference("box_model")}}));
        auto entityTemplate =
            std::make_shared<Engine::ObjectTemplate>("upgrades box",
                                                     [](Engine::Runtime& runtime) -> Engine::GameObject&
                                                     {
                                                         auto& root = runtime.CreateObject("box");
                                                         auto& entity = root.AddComponent<UpgradesBoxMapEntity>();
                                                         auto& visuals =
                                                             runtime.CreateObject("Visuals", root.GetScene());
                                                         visuals.GetTransform().SetParent(&root.GetTransform());
                                                         visuals.SetActive(false);
                                                         entity.SetVisualsParent(&visuals.GetTransform());
                                                         entity.SetVisualsParentScale(1.0f);
                                                         return root;
                                                     });
        // This builder is registered by entity kind, with no oneof case to narrow it, so Visible
        // needs no type check before the entity is made.
        Builder = &World.AddBuilder(MapEntityKind::UpgradesBox, entityTemplate);
    }
    UpgradesBoxMapEntity* Visible(const Protos::UpgradesMaterialBoxSpawnProto& box)
    {
        return dynamic_cast<UpgradesBoxMapEntity*>(
            Builder->OnEntityVisible(MapEntityRecord::Of(box), World.Root->GetTransform()));
    }
    // Twelve pairs of world step and runtime tick, enough for the asset map and then its visual to
    // load.
    void Settle()
    {
        for (int i = 0; i < 12; ++i)
        {
            World.Step();
            World.Runtime().Tick();
        }
    }

    EntityWorld World;
    MapEntityBuilder* Builder = nullptr;
};

TEST_F(UpgradesBoxes, ABoxWithoutBandsShowsItsFarVisualWhereTheTemplatePutIt)
{
    auto* box = Visible(Box("box_visuals"));
    ASSERT_NE(box, nullptr);
    // The box is moved 100 m east before its visuals load. If the copy were placed relative to its
    // parent, it would end up at x = 100 instead of at the template's own (0, 0, 7).
    box->SceneObject()->GetTransform().LocalPosition = {100.0f, 0.0f, 0.0f};
    Settle();
    EXPECT_EQ(box->SceneObject()->Name(), "box-1");
    // No settings means no bands, and the last check shows what follows: the player can interact
    // without a distance limit.
    EXPECT_EQ(box->GetCurrentThresholdSettings(), nullptr);
    ASSERT_EQ(box->CurVisualLoadState(), VisualLoadState::Loaded);
    ASSERT_NE(box->VisualInstance(), nullptr);
    EXPECT_EQ(box->VisualInstance()->Name(), "box_model");
    EXPECT_EQ(box->VisualInstance()->GetTransform().Position(), Engine::Vector3(0.0f, 0.0f, 7.0f));
    EXPECT_TRUE(box->IsInteractionAvailable());
}

TEST_F(UpgradesBoxes, AVisualFromAMeshAssemblerStandsAtTheParentsOrigin)
{
    auto* box = Visible(Box("box_visuals"));
    ASSERT_NE(box, nullptr);
    // The assembler is passed to InstantiateEntity directly, without going through content
    // loading, so the test covers placement alone. It lives on the stack and is gone when the test
    // ends.
    BoxAssembler assembler(World.Runtime());
    auto& parent = World.Runtime().CreateObject("parent");
    parent.GetTransform().LocalPosition = {30.0f, 0.0f, 0.0f};
    auto* made = box->InstantiateEntity(assembler, parent.GetTransform());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Name(), "assembled box");
    // The instance must hang under the parent that was passed in, not under the box's own visuals
    // parent.
    EXPECT_EQ(&made->GetTransform().Parent()->Owner(), &parent);
    // The parent's 30 m and not 35: the assembler's 5 m offset must have been reset to the
    // parent's origin.
    EXPECT_EQ(made->GetTransform().Position(), Engine::Vector3(30.0f, 0.0f, 0.0f));
}

TEST_F(UpgradesBoxes, AnAddressWithoutAnAssetMapShowsNothingAndStillCountsAsLoaded)
{
    // An address that matches nothing and an empty one must behave alike.
    for (const char* address : {"no_such_map", ""})
    {
        auto* box = Visible(Box(address));
        ASSERT_NE(box, nullptr) << address;
        Settle();
        EXPECT_EQ(box->CurVisualLoadState(), VisualLoadState::Loaded) << address;
        EXPECT_EQ(box->VisualInstance(), nullptr) << address;
        // A box without an asset map is a finished load with nothing to show, not a failure, so
        // both Loaded and a clear failure flag are checked.
        EXPECT_FALSE(box->VisualsFailed()) << address;
        // The next round uses the same id, so the box is deleted and the world stepped first.
        Builder->OnEntityDeleted(MapEntityRecord::Of(Box(address)));
        World.Step();
    }
}

} // namespace
} // namespace Ruvadi::Map::Entities
