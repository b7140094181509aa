/*
 * Exercises triangle-hiding masks from their stored arrays through to the mesh a renderer ends up
 * showing. A mask is a list of bit arrays, one per skinned renderer, where a set bit hides the
 * triangle of that number. The lists and their entries are held through shared handles, so several
 * tests compare pointers to tell a reused entry from a new one. The early tests cover storing,
 * splitting into sides, combining and index filtering on plain data. The later ones use a runtime
 * with objects to check when a mask fits a model and what the tester component spawns.
 */
#include "avatar/MeshMask.h"

#include "avatar/AvatarPartMeshMask.h"
#include "avatar/BodyPartRegionSet.h"
#include "avatar/MaskData.h"
#include "avatar/MaskDataUtils.h"
#include "avatar/MeshHidingSettings.h"
#include "avatar/MeshMaskTester.h"
#include "avatar/TriangleFilter.h"
#include "core/tests/LogCapture.h"
#include "engine/AppInfo.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Mesh.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/SkinnedMeshRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Ruvadi::Avatar
{
namespace
{

// Each call allocates its own array, so two calls with equal arguments give entries that differ as
// pointers; compare their content through SetBits.
MaskEntry Bits(std::size_t length, std::initializer_list<std::size_t> set)
{
    auto bits = std::make_shared<BitArray>(length);
    for (std::size_t index : set)
        bits->Set(index, true);
    return bits;
}

MaskDataHandle Data(std::initializer_list<MaskEntry> entries)
{
    return std::make_shared<const MaskData>(entries);
}

// Lists the set positions in ascending order, which makes a failed comparison readable. The
// entry's length is not part of the result, so a difference in length alone does not show.
std::vector<std::size_t> SetBits(const BitArray& bits)
{
    std::vector<std::size_t> set;
    for (std::size_t i = 0; i < bits.Length(); ++i)
    {
        if (bits.Get(i))
            set.push_back(i);
    }
    return set;
}

TEST(MeshMaskTest, SeventyTriangleMaskRoundTripsThroughItsStoredArrays)
{
    MeshMask mask("Torso");
    mask.SetMaskData(Data({Bits(70, {0, 33, 69}), Bits(4, {1})}));
    // The side entries repeat the lengths 70 and 4, because side data of another shape is refused
    // on load, even where an entry has no bit set.
    mask.SetRightSideMaskData(Data({Bits(70, {33}), Bits(4, {})}));
    mask.OnBeforeSerialize();
    ASSERT_EQ(mask.SerializedMaskDataPerSubmesh.size(), 2U);
    EXPECT_EQ(mask.SerializedMaskDataPerSubmesh[0].Count, 70);
    EXPECT_EQ(mask.SerializedMaskDataPerSubmesh[0].Flags.size(), 3U);
    ASSERT_EQ(mask.SerializedSideMaskDataPerSubmesh.size(), 2U);

    // A second mask receives just the stored arrays, as a load would, so what it reports can only
    // come from them.
    MeshMask loaded("Torso");
    loaded.SerializedMaskDataPerSubmesh = mask.SerializedMaskDataPerSubmesh;
    loaded.SerializedSideMaskDataPerSubmesh = mask.SerializedSideMaskDataPerSubmesh;
    loaded.OnAfterDeserialize();
    ASSERT_NE(loaded.MaskDataValue(), nullptr);
    EXPECT_EQ(SetBits(*(*loaded.MaskDataValue())[0]), (std::vector<std::size_t>{0, 33, 69}));
    // Totals run over both entries: 70 + 4 triangles, of which 3 + 1 are hidden.
    EXPECT_EQ(loaded.TriangleCount(), 74);
    EXPECT_EQ(loaded.HiddenCount(), 4);
    EXPECT_TRUE(loaded.HasSideMasks());
}

TEST(MeshMaskTest, EmptyStoredArraysLeaveTheMaskUnset)
{
    AvatarPartMeshMask mask("Empty");
    mask.OnAfterDeserialize();
    EXPECT_EQ(mask.MaskDataValue(), nullptr);
    EXPECT_EQ(mask.TriangleCount(), 0);
    EXPECT_EQ(mask.HiddenCount(), 0);
    EXPECT_EQ(mask.GetMaskData(AbstractMeshMask::Side::Left), nullptr);
    // Nothing to store: the stored arrays stay as they were.
    mask.SerializedMaskDataPerSubmesh.emplace_back(5);
    // With no mask data set, this call must not touch the entry added above; an unset mask does
    // not erase what is already stored.
    mask.OnBeforeSerialize();
    EXPECT_EQ(mask.SerializedMaskDataPerSubmesh.size(), 1U);
}

TEST(MeshMaskTest, DamagedStoredEntriesAreRefusedAndTheMaskKeepsItsData)
{
    struct Case
    {
        const char* What;
        std::vector<SerializedMaskData> Mask;
        std::vector<SerializedMaskData> Side;
        bool MaskLoaded;
        bool SideLoaded;
    };
    SerializedMaskData shortWords(70);
    // 70 bits need three words, so dropping one leaves too few to cover the count.
    shortWords.Flags.pop_back();
    SerializedMaskData negative;
    negative.Count = -3;
    // Mask and side are judged separately: a bad side leaves a good mask loaded without side data.
    // Within the mask, one bad entry rejects the whole list, as in the negative count row, where
    // the first entry is sound.
    const Case cases[] = {
        {"fewer words than the count needs", {shortWords}, {}, false, false},
        {"negative count", {SerializedMaskData(4), negative}, {}, false, false},
        {"side entry of another length", {SerializedMaskData(70)}, {SerializedMaskData(64)}, true, false},
        {"side with another entry count",
         {SerializedMaskData(70)},
         {SerializedMaskData(70), SerializedMaskData(3)},
         true,
         false},
        {"damaged side entry", {SerializedMaskData(70)}, {shortWords}, true, false},
        {"sound mask and side", {SerializedMaskData(70)}, {SerializedMaskData(70)}, true, true},
    };
    for (const Case& c : cases)
    {
        // This handle tells the outcomes apart: a refused load must leave the same pointer in
        // place, while an accepted one replaces it.
        const MaskDataHandle before = Data({Bits(2, {1})});
        MeshMask mask("Loaded");
        mask.SetMaskData(before);
        mask.SerializedMaskDataPerSubmesh = c.Mask;
        mask.SerializedSideMaskDataPerSubmesh = c.Side;
        mask.OnAfterDeserialize();
        EXPECT_EQ(mask.MaskDataValue() != before, c.MaskLoaded) << c.What;
        // No side data is set before the load, so a non-null handle means it came from the stored
        // entries.
        EXPECT_EQ(mask.RightSideMaskData() != nullptr, c.SideLoaded) << c.What;
    }
}

TEST(MeshMaskTest, SidesSplitTheMaskByTheRightSideData)
{
    MeshMask mask("Arms");
    const MaskDataHandle data = Data({Bits(6, {0, 1, 2, 3})});
    mask.SetMaskData(data);
    // Without side data every side gives MaskData's own entries.
    for (const auto side : {AbstractMeshMask::Side::Both, AbstractMeshMask::Side::Left, AbstractMeshMask::Side::Right})
        EXPECT_EQ((*mask.GetMaskData(side))[0], (*data)[0]);

    // Right is the overlap of mask and side data, left is the mask without the side data. Here {0,
    // 1, 2, 3} and {2, 3, 4} give right {2, 3} and left {0, 1}. Triangle 4 is in the side data
    // alone, so it appears on neither side.
    mask.SetRightSideMaskData(Data({Bits(6, {2, 3, 4})}));
    ASSERT_TRUE(mask.HasSideMasks());
    EXPECT_EQ(SetBits(*(*mask.GetMaskData(AbstractMeshMask::Side::Left))[0]), (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(SetBits(*(*mask.GetMaskData(AbstractMeshMask::Side::Right))[0]), (std::vector<std::size_t>{2, 3}));
    EXPECT_EQ((*mask.GetMaskData(AbstractMeshMask::Side::Both))[0], (*data)[0]);
    // Splitting has to write into new arrays, since the original data is shared through its
    // handle.
    EXPECT_EQ(SetBits(*(*data)[0]), (std::vector<std::size_t>{0, 1, 2, 3}));
}

TEST(MeshMaskTest, SideDataOfOtherShapeGivesNoSides)
{
    struct Case
    {
        const char* What;
        MaskDataHandle Side;
    };
    // The mask below has a single entry of 6 triangles; the first row differs by holding two
    // entries, the second by totalling 5.
    const Case cases[] = {
        {"another entry count", Data({Bits(6, {}), Bits(2, {})})},
        {"another triangle total", Data({Bits(5, {})})},
    };
    for (const Case& c : cases)
    {
        MeshMask mask("Arms");
        mask.SetMaskData(Data({Bits(6, {0, 5})}));
        mask.SetRightSideMaskData(c.Side);
        EXPECT_FALSE(mask.HasSideMasks()) << c.What;
        // When the side data does not fit, asking for one side falls back to the full mask instead
        // of a partial split.
        EXPECT_EQ(SetBits(*(*mask.GetMaskData(AbstractMeshMask::Side::Left))[0]), (std::vector<std::size_t>{0, 5}))
            << c.What;
    }
}

TEST(MeshMaskTest, CombiningOrsEntriesOfTheFirstMasksLengths)
{
    // The first mask fixes the shape: two entries of 3 and 4 bits. Entry 0 gathers {0}, {2} and
    // {1}. Entry 1 takes bit 3 from c, but nothing from b, whose entry there has 5 bits.
    const MaskDataHandle a = Data({Bits(3, {0}), Bits(4, {})});
    const MaskDataHandle b = Data({Bits(3, {2}), Bits(5, {4})});
    const MaskDataHandle c = Data({Bits(3, {1}), Bits(4, {3}), Bits(9, {8})});
    const std::vector<MaskDataHandle> list = {a, b, c};
    const MaskDataHandle combined = CombineMeshMaskDatas(list);
    ASSERT_NE(combined, nullptr);
    ASSERT_EQ(combined->size(), 2U);
    EXPECT_EQ(SetBits(*(*combined)[0]), (std::vector<std::size_t>{0, 1, 2}));
    // b's entry of length 5 is left out; c's third entry is past the first mask's entries.
    EXPECT_EQ(SetBits(*(*combined)[1]), (std::vector<std::size_t>{3}));
    EXPECT_EQ(SetBits(*(*a)[0]), (std::vector<std::size_t>{0}));
    // The result has an entry of its own, so combining never changes the bits of the first mask.
    EXPECT_NE((*combined)[0], (*a)[0]);

    const std::vector<MaskDataHandle> two = {Data({Bits(3, {0})}), Data({Bits(3, {2})})};
    EXPECT_EQ(SetBits(*(*CombineMeshMaskDatas(two))[0]), (std::vector<std::size_t>{0, 2}));
    // An empty list has no first mask to take a shape from, and gives null instead of a list
    // without entries.
    EXPECT_EQ(CombineMeshMaskDatas({}), nullptr);

    MeshMask first("First");
    first.SetMaskData(two[0]);
    MeshMask second("Second");
    second.SetMaskData(two[1]);
    const std::vector<const MeshMask*> masks = {&first, &second};
    // Combining through the masks must agree with combining their data handles directly.
    EXPECT_EQ(SetBits(*(*CombineMeshMasks<MeshMask>(masks))[0]), (std::vector<std::size_t>{0, 2}));
}

TEST(MeshMaskTest, FilterSplitsTheTriangleListBySubMesh)
{
    // Three triangles: sub-mesh 0 holds triangles 0 and 1 (positions 0 to 5), sub-mesh 1 triangle 2 (6 to 8).
    const std::vector<std::uint32_t> indices = {0, 1, 2, 2, 3, 0, 4, 5, 6};
    // Starts are positions in the index list, not triangle numbers. A sub-mesh ends where the next
    // one begins, and the last runs to the end of the list. Mask bits number triangles across the
    // whole list, so position 6 belongs to triangle 6 / 3 = 2.
    const std::vector<std::size_t> starts = {0, 6};
    struct Case
    {
        const char* What;
        MaskEntry Hidden;
        std::vector<std::vector<std::uint32_t>> Expected;
    };
    // A sub-mesh with everything hidden stays in the result as an empty list, so the positions of
    // the others do not shift. In the last row the mask covers triangle 0 alone; triangles 1 and 2
    // lie past its length and stay visible.
    const Case cases[] = {
        {"no mask restores each sub-mesh", nullptr, {{0, 1, 2, 2, 3, 0}, {4, 5, 6}}},
        {"hiding triangle 0", Bits(3, {0}), {{2, 3, 0}, {4, 5, 6}}},
        {"hiding triangle 2 empties sub-mesh 1", Bits(3, {2}), {{0, 1, 2, 2, 3, 0}, {}}},
        {"hiding all", Bits(3, {0, 1, 2}), {{}, {}}},
        {"a shorter mask hides only its own bits", Bits(1, {0}), {{2, 3, 0}, {4, 5, 6}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FilterTrianglesBySubMesh(indices, starts, c.Hidden.get()), c.Expected) << c.What;
    // One sub-mesh takes the whole list.
    const std::vector<std::size_t> one = {0};
    // Triangle 1 sits at positions 3 to 5, so {0, 1, 2} is followed directly by {4, 5, 6}.
    EXPECT_EQ(FilterTrianglesBySubMesh(indices, one, Bits(3, {1}).get()),
              (std::vector<std::vector<std::uint32_t>>{{0, 1, 2, 4, 5, 6}}));
}

TEST(MeshMaskTest, RegionTableIsBuiltOnceWithTheLastEntryForARegion)
{
    auto torso = std::make_shared<AvatarPartMeshMask>("Torso");
    auto torsoLater = std::make_shared<AvatarPartMeshMask>("TorsoLater");
    auto feet = std::make_shared<AvatarPartMeshMask>("Feet");
    BodyPartRegionSet set("Regions");
    // Torso is listed twice, so three entries give a table of two, and the later mask wins.
    set.BodyRegionMeshMasks = {{BodyRegion::Torso, torso}, {BodyRegion::Feet, feet}, {BodyRegion::Torso, torsoLater}};
    const auto& table = set.BodyRegionMeshMasksDict();
    ASSERT_EQ(table.size(), 2U);
    EXPECT_EQ(table.at(BodyRegion::Torso).MeshMask, torsoLater);
    // Kept from the first read on.
    set.BodyRegionMeshMasks.clear();
    // Edits to the list after the first read go unseen, so it has to be complete before the table
    // is first asked for.
    EXPECT_EQ(set.BodyRegionMeshMasksDict().size(), 2U);
}

TEST(MeshMaskTest, InitializeGivesEveryRegionItsGreen)
{
    MeshHidingSettings settings("MeshHiding");
    settings.Initialize();
    ASSERT_EQ(settings.BodyRegionColors.size(), 23U);
    EXPECT_EQ(settings.BodyRegionColors[1].Region, BodyRegion::Feet);
    EXPECT_EQ(settings.BodyRegionColors[1].RegionName, "Feet");
    // Green follows (index + 1) / 23 in both checked entries: index 1 gives 2/23 and index 22
    // gives exactly 1.
    EXPECT_FLOAT_EQ(settings.BodyRegionColors[1].Color.g, 2.0f / 23.0f);
    EXPECT_FLOAT_EQ(settings.BodyRegionColors[1].Color.r, 0.0f);
    EXPECT_FLOAT_EQ(settings.BodyRegionColors[1].Color.a, 1.0f);
    EXPECT_EQ(settings.BodyRegionColors[22].RegionName, "Eyebrows");
    EXPECT_FLOAT_EQ(settings.BodyRegionColors[22].Color.g, 1.0f);
    EXPECT_EQ(ParseBodyRegion("Knees"), BodyRegion::Knees);
    // Names match by exact case, and a failed match gives no value instead of some default region.
    EXPECT_EQ(ParseBodyRegion("knees"), std::nullopt);
    EXPECT_EQ(ToString(static_cast<BodyRegion>(23)), "");
}

// Builds small models inside a runtime that the fixture owns. GoogleTest makes a new fixture for
// each test, so models handed out by reference last through the test and are not carried into the
// next.
class MaskCompatibility : public testing::Test
{
protected:
    // Adds one child with a skinned renderer per listed count, in the given order; the root gets
    // no renderer. An empty list therefore gives a model without renderers.
    Engine::GameObject& Model(const char* name, std::initializer_list<std::size_t> triangleCounts)
    {
        Engine::GameObject& root = m_runtime.CreateObject(name);
        for (std::size_t triangles : triangleCounts)
        {
            Engine::GameObject& child = m_runtime.CreateObject("Skin");
            child.GetTransform().SetParent(&root.GetTransform());
            auto mesh = std::make_shared<Engine::Mesh>("Skin");
            mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
            // Only the number of triangles matters to these checks, so every corner can point at
            // vertex 0; a count of 4 gives 12 indices.
            mesh->SetTriangles(std::vector<std::uint32_t>(triangles * 3, 0));
            child.AddComponent<Engine::SkinnedMeshRenderer>().SetSharedMesh(mesh);
        }
        return root;
    }

    Engine::Runtime m_runtime{std::make_shared<Engine::ManualClock>(), Engine::AppInfo{}, Engine::DeviceInfo{}};
};

TEST_F(MaskCompatibility, MaskFitsAModelWithOneEntryPerRendererOfItsTriangleCount)
{
    Engine::GameObject& model = Model("Body", {4, 2});
    struct Case
    {
        const char* What;
        MaskDataHandle Data;
        bool Compatible;
    };
    // The model's renderers have 4 and 2 triangles. The second row is off by a single triangle,
    // and the third has no entry for the second renderer.
    const Case cases[] = {
        {"matching", Data({Bits(4, {}), Bits(2, {1})}), true},
        {"an entry too long", Data({Bits(4, {}), Bits(3, {})}), false},
        {"too few entries", Data({Bits(4, {})}), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MaskDataUtils::IsCompatibleWithObject(c.Data.get(), model), c.Compatible) << c.What;
    // Missing data fits no model, whereas a list with zero entries does fit a model with zero
    // renderers, since the counts agree.
    EXPECT_FALSE(MaskDataUtils::IsCompatibleWithObject(nullptr, model));
    EXPECT_TRUE(MaskDataUtils::IsCompatibleWithObject(Data({}).get(), Model("Empty", {})));

    MeshMask mask("Body");
    // A mask reports that it does not fit until SetMaskData has given it something to compare.
    EXPECT_FALSE(mask.IsCompatibleWithObject(model));
    mask.SetMaskData(cases[0].Data);
    EXPECT_TRUE(mask.IsCompatibleWithObject(model));
}

TEST_F(MaskCompatibility, ModelsShareMasksWhenTheirRenderersPairUp)
{
    Engine::GameObject& a = Model("A", {4, 2});
    EXPECT_TRUE(MaskDataUtils::CanShareMaskDataWith(&a, &Model("B", {4, 2})));
    // Both models have two renderers and six triangles in total, yet renderers are compared pair
    // by pair in order, and 4 against 2 fails.
    EXPECT_FALSE(MaskDataUtils::CanShareMaskDataWith(&a, &Model("C", {2, 4})));
    EXPECT_FALSE(MaskDataUtils::CanShareMaskDataWith(&a, &Model("D", {4})));
    EXPECT_FALSE(MaskDataUtils::CanShareMaskDataWith(&a, nullptr));
    EXPECT_FALSE(MaskDataUtils::CanShareMaskDataWith(nullptr, &a));
}

TEST_F(MaskCompatibility, TesterShowsATemplateCopyWithTheUnionOfItsMasksHidden)
{
    // The model: one skinned renderer of three triangles, sub-meshes starting at 0 and 6.
    auto shared = std::make_shared<Engine::Mesh>("Body");
    shared->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 0, 0}, {2, 1, 0}, {3, 0, 0}});
    shared->SetTriangles(std::vector<std::uint32_t>{0, 1, 2, 2, 1, 3, 4, 5, 6});
    shared->SetSubMeshCount(2);
    // Six indices from position 0 make triangles 0 and 1; three from position 6 make triangle 2.
    shared->SetSubMesh(0, {0, 6, 0, 4});
    shared->SetSubMesh(1, {6, 3, 4, 3});
    shared->UploadMeshData(false);
    // The factory captures the mesh handle, so each spawned copy starts out on the very same mesh.
    // Hidden triangles must therefore be removed from a separate mesh, or the change would reach
    // the other users of this one.
    auto model = std::make_shared<Engine::ObjectTemplate>(
        "Model",
        [shared](Engine::Runtime& runtime) -> Engine::GameObject&
        {
            Engine::GameObject& root = runtime.CreateObject("Model");
            root.AddComponent<Engine::SkinnedMeshRenderer>().SetSharedMesh(shared);
            return root;
        });
    auto& tester = m_runtime.CreateObject("Tester").AddComponent<MeshMaskTester>();
    tester.Template = model;
    auto first = std::make_shared<MeshMask>("First");
    first->SetMaskData(Data({Bits(3, {0})}));
    auto second = std::make_shared<MeshMask>("Second");
    second->SetMaskData(Data({Bits(3, {2})}));
    // The union hides triangles 0 and 2: sub-mesh 0 keeps only {2, 1, 3}, and sub-mesh 1 is left
    // empty.
    tester.Masks = {first, second};

    tester.ApplyMeshMasks();
    ASSERT_NE(tester.Instance, nullptr);
    const auto* renderer = tester.Instance->GetComponent<Engine::SkinnedMeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    const Engine::Mesh* shown = renderer->SharedMesh();
    ASSERT_NE(shown, shared.get());
    EXPECT_EQ(shown->GetTriangles(0), (std::vector<std::uint32_t>{2, 1, 3}));
    EXPECT_TRUE(shown->GetTriangles(1).empty());
    // The shared mesh still has all nine indices, so the filtering went into the copy.
    EXPECT_EQ(shared->Triangles().size(), 9U);

    // Again: the previous copy goes, one copy is shown.
    Engine::GameObject* previous = tester.Instance;
    tester.ApplyMeshMasks();
    EXPECT_NE(tester.Instance, previous);
    // Inactive objects are counted too, so an old copy that was merely switched off would make
    // this 2.
    EXPECT_EQ(tester.Owner().GetComponentsInChildren<Engine::SkinnedMeshRenderer>(Engine::IncludeInactive::Yes).size(),
              1U);

    // A mask of another triangle count applies nothing.
    auto wrong = std::make_shared<MeshMask>("Wrong");
    wrong->SetMaskData(Data({Bits(4, {0})}));
    tester.Masks = {wrong};
    // Capturing starts after the two successful calls, so they cannot affect the line counts
    // below.
    Core::Testing::LogCapture capture;
    tester.ApplyMeshMasks();
    // An instance is still shown, but it keeps the template's shared mesh with nothing hidden.
    EXPECT_EQ(tester.Instance->GetComponent<Engine::SkinnedMeshRenderer>()->SharedMesh(), shared.get());
    ASSERT_EQ(capture.Lines.size(), 1U);
    // The message counts indices, not triangles: 4 mask bits times 3 make 12, against 9 in the
    // mesh.
    EXPECT_NE(capture.Lines[0].Text.find("Mask data triangle count does not match submesh triangle count! (12 / 9)"),
              std::string::npos);
    // A mask for two renderers on a model of one.
    wrong->SetMaskData(Data({Bits(3, {}), Bits(3, {})}));
    // The tester already holds this mask, so changing its data is enough. Both entries have the
    // right 3 triangles, which leaves the number of entries as the only mismatch.
    tester.ApplyMeshMasks();
    ASSERT_EQ(capture.Lines.size(), 2U);
    // The renderer count comes first and the mask's entry count second. The search is literal, so
    // the doubled spaces around the slash have to match as well.
    EXPECT_NE(capture.Lines[1].Text.find("Gameobject mesh count does not match mask data mesh count! (1  /  2)"),
              std::string::npos);
}

} // namespace
} // namespace Ruvadi::Avatar
