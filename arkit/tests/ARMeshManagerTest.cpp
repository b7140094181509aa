/*
 * Sends named mesh blocks through the control to a mesh manager and checks both what it announces
 * and which scene objects it keeps. A block's name is its identity: the first scan of a name makes
 * a child object, and a later one only swaps that object's mesh.
 */
#include "arkit/ARMeshManager.h"

#include "arkit/SpatikControl.h"
#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/MeshFilter.h"
#include "engine/tests/TestRuntime.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Corvane::Platform::Spatik
{
namespace
{

using ARMeshManagerTest = Ruvadi::Engine::TestRuntime;

TEST_F(ARMeshManagerTest, ScansKeepOneObjectPerBlockOnlyWhileMeshesAreGenerated)
{
    auto& meshing = Runtime->CreateObject("Meshing").AddComponent<ARMeshManager>();
    SpatikControl control(*Runtime);
    std::vector<std::vector<std::string>> raised;
    auto subscription = meshing.MeshObjectsUpdated().Add(
        [&raised](const MeshObjectsUpdate& update)
        {
            std::vector<std::string> names;
            for (auto* block : update.UpdatedBlocks)
                names.push_back(block->Name());
            raised.push_back(names);
        });
    // Two separate meshes let the last check tell by pointer which scan the block shows.
    auto first = std::make_shared<Ruvadi::Engine::Mesh>("first");
    auto second = std::make_shared<Ruvadi::Engine::Mesh>("second");

    EXPECT_FALSE(control.ScanBlocks(meshing, {{"Block_0", first}})) << "scanning is off";
    EXPECT_EQ(meshing.Block("Block_0"), nullptr);

    meshing.SetGenerateMeshes(true);
    // Both blocks share one mesh, yet they become two objects.
    EXPECT_TRUE(control.ScanBlocks(meshing, {{"Block_0", first}, {"Block_1", first}}));
    EXPECT_TRUE(control.ScanBlocks(meshing, {{"Block_0", second}}));
    EXPECT_FALSE(control.ScanBlocks(meshing, {})) << "an empty scan raises nothing";

    // Each inner list is one raised event, so the refused scan and the empty one would show up
    // here as extra entries.
    EXPECT_EQ(raised, (std::vector<std::vector<std::string>>{{"Block_0", "Block_1"}, {"Block_0"}}));
    ASSERT_NE(meshing.Block("Block_0"), nullptr);
    EXPECT_EQ(meshing.Owner().GetTransform().Children().size(), 2u) << "a rescanned block keeps its object";
    EXPECT_EQ(meshing.Block("Block_0")->GetComponent<Ruvadi::Engine::MeshFilter>()->SharedMesh, second);
}

} // namespace
} // namespace Corvane::Platform::Spatik
