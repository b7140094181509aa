#include "standin/AvatarContent.h"

#include "avatar/AvatarInstance.h"
#include "avatar/AvatarSettings.h"
#include "avatar/BodyPart.h"
#include "avatar/BodyPartRegionSet.h"
#include "avatar/BodyRegion.h"
#include "avatar/Part.h"
#include "avatar/PartSet.h"
#include "avatar/mesh/IAttachPointProvider.h"
#include "core/Singleton.h"
#include "core/tests/LogCapture.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Mesh.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

#include <gtest/gtest.h>

#include <memory>

namespace Ruvadi::App
{
namespace
{

Engine::AppInfo NoFirstScene()
{
    Engine::AppInfo app;
    app.FirstScene.clear();
    return app;
}

class AvatarContentTest : public testing::Test
{
protected:
    // The body runs after the member initialisers, so Register already finds the test's runtime
    // and the emptied settings slot in place.
    AvatarContentTest() { AvatarContent::Register(*m_runtime); }

    Core::Testing::LogCapture m_log;
    std::shared_ptr<Engine::Runtime> m_runtime = std::make_shared<Engine::Runtime>(
        std::make_shared<Engine::ManualClock>(), NoFirstScene(), Engine::DeviceInfo{});
    // Declared after m_runtime and so destroyed before it: the slot is given back while the
    // fixture still holds the runtime.
    Core::Singleton<Engine::Runtime>::Restore m_runtimeSlot = Core::Singleton<Engine::Runtime>::Temp(m_runtime);
    // Empty again when the test ends, whatever Register installs.
    Core::Singleton<Avatar::IAvatarSettings>::Restore m_settingsSlot =
        Core::Singleton<Avatar::IAvatarSettings>::Temp(std::shared_ptr<Avatar::IAvatarSettings>());
};

// The joints below a node: every descendant but the attach points and the collider.
int Joints(const Engine::Transform& node)
{
    int count = 0;
    for (const Engine::Transform* child : node.Children())
    {
        const std::string& name = child->Owner().Name();
        // Skips the whole subtree too, as the recursion comes after this line. A node whose one
        // child holds a joint and a Prop_Head gives 2; the node itself isn't counted.
        if (name.starts_with("Prop_") || name.starts_with("VFX_") || name == "ChestCollider")
            continue;
        count += 1 + Joints(*child);
    }
    return count;
}

TEST_F(AvatarContentTest, BaseBodyHasItsSkeletonPointsAndThreeMaskedSubMeshes)
{
    Avatar::AvatarInstance* avatar = Avatar::AvatarInstance::NewInstance(nullptr, "test", {});
    ASSERT_NE(avatar, nullptr);
    avatar->InitSync(nullptr, {}, {}, {}, {}, {}, "");
    EXPECT_FALSE(avatar->IsFailed());
    ASSERT_NE(avatar->Root(), nullptr);
    EXPECT_EQ(Joints(*avatar->Root()), 15);
    for (const auto point : {Avatar::Mesh::AttachPoint::Prop_Head, Avatar::Mesh::AttachPoint::Prop_R_Hand,
                             Avatar::Mesh::AttachPoint::Prop_L_Hand, Avatar::Mesh::AttachPoint::VFX_Head,
                             Avatar::Mesh::AttachPoint::VFX_Spine2})
        EXPECT_TRUE(avatar->AttachProvider()->Has(point)) << static_cast<int>(point);
    const Avatar::Part* base = avatar->BaseMeshPart();
    ASSERT_NE(base, nullptr);
    const auto& body = base->Renderers().at(0);
    ASSERT_TRUE(body.SupportsMeshMasks());
    // Three indices make a triangle, and the sub-meshes below share out the full list: 408 + 936 +
    // 528 = 1872.
    EXPECT_EQ(body.triangles->size() / 3, 1872U);
    ASSERT_EQ(body.meshInstance->SubMeshCount(), 3);
    EXPECT_EQ(body.meshInstance->GetIndexCount(0) / 3, 408);
    EXPECT_EQ(body.meshInstance->GetIndexCount(1) / 3, 936);
    EXPECT_EQ(body.meshInstance->GetIndexCount(2) / 3, 528);
    const auto& regions = base->GetBodyPart()->BodyPartRegionSet->BodyRegionMeshMasksDict();
    EXPECT_EQ(regions.size(), 22U); // every region but None
    // The torso (chest and belly boxes) hides 192 + 108 triangles of the second sub-mesh.
    EXPECT_EQ(regions.at(Avatar::BodyRegion::Torso).MeshMask->HiddenCount(), 300);
    EXPECT_EQ(regions.at(Avatar::BodyRegion::Eyes).MeshMask->HiddenCount(), 0);
    EXPECT_TRUE(m_log.Containing("[avatar2.instance]").empty());
}

} // namespace
} // namespace Ruvadi::App
