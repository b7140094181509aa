// An environment piece: a copy of the asset under its id, at the placeholder plus the asset's own offset, under the
// placeholder; no instance for an id without an asset; disposing of the instance destroys the copy.

#include "activities/riftrescue/RiftRescueMeshAssembler.h"

#include "activities/riftrescue/tests/monster/MonsterTestKit.h"
#include "avatar/mesh/AbstractMeshData.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/tests/TestRuntime.h"

#include <gtest/gtest.h>

namespace Ruvadi::Activities::RiftRescue
{
namespace
{

// The fixture puts one asset, Rocks, under the id "rocks" in Manager's Environment and gives the
// placeholder the assembler under test. Each test sets the assembler's _id first and then calls
// Place(), because the id decides which asset is looked up.
class EnvironmentPiece : public Engine::TestRuntime
{
protected:
    void SetUp() override
    {
        TestRuntime::SetUp();
        Rocks = &Runtime->CreateObject("Rocks");
        Rocks->GetTransform().LocalPosition = {1.0F, 0.0F, 0.0F};
        Rocks->SetActive(false); // a loaded asset, not a scene object
        Manager.Environment["rocks"] = Rocks;
        Placeholder = &Runtime->CreateObject("Placeholder");
        // The two positions share no non-zero axis, so the sum (1, 2, 5) tells them apart: x can
        // only come from the asset, y and z only from the placeholder.
        Placeholder->GetTransform().LocalPosition = {0.0F, 2.0F, 5.0F};
        Assembler = &Placeholder->AddComponent<RiftRescueMeshAssembler>();
    }
    std::shared_ptr<Avatar::Mesh::IMeshInstance> Place()
    {
        // The mesh data is a local that ends with this call, so the tests use the returned
        // instance after the data is gone.
        Avatar::Mesh::AbstractMeshData data({}, {}, &Placeholder->GetTransform());
        return Assembler->CreateInstanceLocalSpace(data, std::nullopt);
    }

    Testing::ValuesManager Manager;
    // Declared after Manager because members are built in order and destroyed in reverse: the
    // guard gets a finished Manager and goes before it does.
    Core::Singleton<IRiftRescueManager>::Restore ManagerSwap = Core::Singleton<IRiftRescueManager>::Temp(Manager);
    Engine::GameObject* Rocks = nullptr;
    Engine::GameObject* Placeholder = nullptr;
    RiftRescueMeshAssembler* Assembler = nullptr;
};

TEST_F(EnvironmentPiece, IsACopyOfTheAssetAtThePlaceholderPlusItsOwnOffset)
{
    Assembler->_id = "rocks";
    const auto instance = Place();
    ASSERT_NE(instance, nullptr);
    Engine::GameObject* copy = instance->Mesh();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, Rocks);
    // Rocks was made inactive in SetUp, so an active copy shows that the assembler switches it on.
    EXPECT_TRUE(copy->ActiveSelf());
    EXPECT_EQ(copy->GetTransform().Parent(), &Placeholder->GetTransform());
    const Engine::Vector3 at = copy->GetTransform().Position();
    EXPECT_FLOAT_EQ(at.x, 1.0F);
    EXPECT_FLOAT_EQ(at.y, 2.0F);
    EXPECT_FLOAT_EQ(at.z, 5.0F);
    EXPECT_EQ(Assembler->TransformMesh(), Rocks);
}

TEST_F(EnvironmentPiece, AnIdWithoutAnAssetPlacesNothing)
{
    Assembler->_id = "nothing-here";
    EXPECT_EQ(Place(), nullptr);
    // A null result alone would not rule out a copy left behind under the placeholder, so the
    // children are checked as well.
    EXPECT_TRUE(Placeholder->GetTransform().Children().empty());
}

TEST_F(EnvironmentPiece, DisposingOfTheInstanceDestroysTheCopy)
{
    Assembler->_id = "rocks";
    const auto instance = Place();
    ASSERT_NE(instance, nullptr);
    auto* disposable = dynamic_cast<Avatar::Mesh::IDisposable*>(instance.get());
    ASSERT_NE(disposable, nullptr);
    disposable->Dispose();
    // A frame runs before the checks so that a destruction put off to the frame's end has happened
    // too. The shared pointer still holds the instance, which now answers null for its mesh.
    Frame();
    EXPECT_EQ(instance->Mesh(), nullptr);
    EXPECT_FALSE(Rocks->IsDestroyed());
}

} // namespace
} // namespace Ruvadi::Activities::RiftRescue
