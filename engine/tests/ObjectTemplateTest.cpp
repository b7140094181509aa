/*
 * Checks that an ObjectTemplate builds a new object tree on every Instantiate call, through the
 * builder function it was given. The fixture's builder makes a row with a label below it and
 * counts its runs in Built. The tests then look at where the result ends up: its pose relative to
 * a parent moved to x = 100, its scene, and its use as content loaded by key.
 */
#include "engine/ObjectTemplate.h"

#include "engine/AssetTable.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/tests/TestRuntime.h"

#include <memory>

namespace Ruvadi::Engine
{
namespace
{

class ObjectTemplateTest : public TestRuntime
{
protected:
    void SetUp() override
    {
        // The base set-up must come first, since the parent below is created through Runtime.
        TestRuntime::SetUp();
        Row = std::make_shared<ObjectTemplate>("Row",
                                               [this](Engine::Runtime& runtime) -> GameObject&
                                               {
                                                   ++Built;
                                                   GameObject& row = runtime.CreateObject("Row");
                                                   // A position other than the origin lets the tests
                                                   // tell a kept local pose from a kept world pose.
                                                   row.GetTransform().LocalPosition = {1, 2, 0};
                                                   GameObject& label = runtime.CreateObject("Label");
                                                   label.GetTransform().SetParent(&row.GetTransform());
                                                   return row;
                                               });
        Parent = &Runtime->CreateObject("Content");
        Parent->GetTransform().LocalPosition = {100, 0, 0};
    }

    std::shared_ptr<ObjectTemplate> Row;
    GameObject* Parent = nullptr;
    int Built = 0;
};

TEST_F(ObjectTemplateTest, BuildsUnderTheParentWithinTheCallKeepingTheLocalOrTheWorldPose)
{
    GameObject& local = Row->Instantiate(*Runtime, &Parent->GetTransform());
    EXPECT_EQ(Built, 1) << "built within the call";
    EXPECT_EQ(local.GetTransform().Parent(), &Parent->GetTransform());
    // The local pose is kept, so the parent's offset is added: 100 + 1 = 101 along x.
    EXPECT_EQ(local.GetTransform().Position(), (Vector3{101, 2, 0}));
    EXPECT_NE(local.GetTransform().Find("Label"), nullptr);

    GameObject& world = Row->Instantiate(*Runtime, &Parent->GetTransform(), InstantiateSpace::KeepWorldPose);
    EXPECT_EQ(world.GetTransform().Position(), (Vector3{1, 2, 0}));
    // To stay at x = 1 in the world under a parent at 100, the local x becomes 1 - 100 = -99.
    EXPECT_EQ(world.GetTransform().LocalPosition, (Vector3{-99, 2, 0}));

    // An explicit position is taken in world space, so the parent's offset does not move it.
    GameObject& placed = Row->Instantiate(*Runtime, {5, 5, 5}, Quaternion::Identity(), &Parent->GetTransform());
    EXPECT_EQ(placed.GetTransform().Position(), (Vector3{5, 5, 5}));
    EXPECT_NE(&local, &world) << "every instance is built afresh";
    EXPECT_EQ(Row->Instances(), 3);
    EXPECT_EQ(Parent->GetTransform().Children().size(), 3u);
}

TEST_F(ObjectTemplateTest, BuildsTheTreeInItsParentsSceneAndLeavesTheActiveSceneAsItWas)
{
    Scene& active = Runtime->LoadScene("Main"); // the first scene becomes the active one
    Scene& other = Runtime->LoadScene("Other");
    ASSERT_EQ(&Runtime->ActiveScene(), &active);
    ASSERT_NE(&other, &active);
    GameObject& holder = Runtime->CreateObject("Holder", &other);
    // The builder names no scene in its CreateObject calls, so Instantiate has to steer both the
    // row and its label into the parent's scene, then leave the active scene unchanged.
    GameObject& made = Row->Instantiate(*Runtime, &holder.GetTransform());
    EXPECT_EQ(made.GetScene(), &other);
    EXPECT_EQ(made.GetTransform().Find("Label")->Owner().GetScene(), &other);
    EXPECT_EQ(&Runtime->ActiveScene(), &active);
    EXPECT_EQ(Row->Instantiate(*Runtime).GetScene(), &active) << "a root of the active scene";
}

TEST_F(ObjectTemplateTest, IsContentLoadedByKey)
{
    Runtime->Content().Register("ui_row", Row);
    auto load = Runtime->Content().LoadAsync<ObjectTemplate>("ui_row");
    // The status is read only after one frame has passed for the asynchronous load.
    Frame();
    ASSERT_EQ(load.Status(), AsyncOperationStatus::Succeeded);
    GameObject& made = load.Result()->Instantiate(*Runtime, &Parent->GetTransform());
    EXPECT_EQ(made.Name(), "Row");
    // Registering and loading do not run the builder; only the Instantiate call does.
    EXPECT_EQ(Built, 1);
}

} // namespace
} // namespace Ruvadi::Engine
