/*
 * Checks how a part set turns a collectable id, or a list of template objects, into parts on an
 * avatar, and what it gives back on release. The asynchronous tests register a collectable and its
 * templates, start the load through the fixture's helper and let the test content finish its
 * requests; the synchronous ones hand template objects straight to the set. Settings, content and
 * log are shared between a test and the code it drives, so fallbacks, failing addresses and
 * template fields must be set before the load starts. A separate suite checks the layer rules of
 * region data on plain values, without an avatar.
 */
#include "avatar/PartSet.h"

#include "animation/api/MagicaClothControl.h"
#include "avatar/AvatarColliders.h"
#include "avatar/OptionalAccessory.h"
#include "avatar/Part.h"
#include "avatar/RegionData.h"
#include "avatar/mesh/IAttachable.h"
#include "avatar/mesh/SimpleMeshAssembler.h"
#include "avatar/tests/AvatarTestKit.h"
#include "boot/content/IAssetLoader.h"
#include "core/Singleton.h"
#include "engine/Cloth.h"
#include "engine/LiveCount.h"
#include "state/api/IGmtManager.h"

#include <gtest/gtest.h>

namespace Ruvadi::Avatar::Testing
{
namespace
{

using Type = Protos::Gmt::AvPartProto_Type;

class PartSetTest : public AvatarTest
{
protected:
    // A prepared avatar whose first frame has run (so its components are awake).
    AvatarInstance& Avatar()
    {
        AvatarInstance& avatar = NewAvatar();
        avatar.InitSync(nullptr, {}, {}, {}, {}, {}, "");
        Frame();
        return avatar;
    }
    // Loads the collectable into a new set and lets the content finish.
    std::unique_ptr<PartSet> Load(AvatarInstance& owner, const std::string& id, bool* result)
    {
        auto set = std::make_unique<PartSet>(owner);
        // The callback writes through the caller's pointer, so the bool has to live until the
        // content has completed. If the callback never runs, the bool keeps the value the caller
        // gave it.
        set->LoadAndInstantiateAsync(id).OnCompleted([result](const PartSet::Load& done)
                                                     { *result = done.Result() != nullptr; });
        // Finishing the requests here lets the tests read the result and the parts as soon as the
        // helper returns.
        Content.CompleteAll();
        return set;
    }
};

TEST_F(PartSetTest, BlankOnlyPartCreatesNothingAndTriesNoFallback)
{
    AvatarInstance& avatar = Avatar();
    Collectable("AVCO_HairBlank", Type::HAIR, {"Hair_Blank"});
    // A fallback for hair is set up on purpose: without one, the test could not tell a fallback
    // that was passed over from one that did not exist.
    Settings->_fallbacks = {{Type::HAIR, {{"Hair_Default", ""}}}};
    PartTemplate("Hair_Default", Type::HAIR);
    PartTemplate("Hair_Blank", Type::HAIR);
    // Starts as the opposite of the expected result, so a callback that never runs fails the test
    // too. The other tests preset their flag in the same way.
    bool loaded = true;
    auto set = Load(avatar, "AVCO_HairBlank", &loaded);
    EXPECT_FALSE(loaded);
    // The failed load still leaves a list, only an empty one. A null list is what a released set
    // gives.
    ASSERT_NE(set->Parts(), nullptr);
    EXPECT_TRUE(set->Parts()->empty());
    EXPECT_EQ(Content.Requested.size(), 1U); // the blank address loads with its list; no fallback list
    EXPECT_TRUE(Log.Containing("Using fallback").empty());
}

TEST_F(PartSetTest, PartWithoutAddressesGoesToTheFallbackOrFailsWithoutOne)
{
    struct Case
    {
        bool withFallback;
        bool loaded;
    };
    // The order of the cases matters. Nothing in the loop clears the log, so the pass that must
    // not find the "No fallback set for" message has to run before the pass that causes it.
    for (const Case c : {Case{true, true}, Case{false, false}})
    {
        AvatarInstance& avatar = Avatar();
        Collectable("AVCO_Nothing", Type::UPPER_BODY, {});
        auto fresh = std::make_shared<AvatarSettings>(); // the fallback table is built once per settings
        // The fresh settings replace the kit's as a whole, so the base mesh has to be carried over
        // by hand.
        fresh->_defaultBaseMesh = Settings->_defaultBaseMesh;
        if (c.withFallback)
            fresh->_fallbacks = {{Type::UPPER_BODY, {{"Shirt_Default", ""}}}};
        InstallSettings(fresh);
        PartTemplate("Shirt_Default", Type::UPPER_BODY);
        bool loaded = !c.loaded;
        auto set = Load(avatar, "AVCO_Nothing", &loaded);
        EXPECT_EQ(loaded, c.loaded);
        EXPECT_FALSE(Log.Containing("asset list has no assets").empty());
        // Emptiness is compared with the flag: with a fallback the message must be absent, without
        // one it must be present.
        EXPECT_EQ(Log.Containing("No fallback set for").empty(), c.withFallback);
        if (c.loaded)
        {
            ASSERT_EQ(set->Parts()->size(), 1U);
            EXPECT_EQ((*set->Parts())[0]->Name(), "Shirt_Default");
        }
        set->Release();
    }
}

TEST_F(PartSetTest, FailedLoadTakesTheFallbackAndReleasesTheFirstList)
{
    AvatarInstance& avatar = Avatar();
    Collectable("AVCO_Boots", Type::BOOTS, {"Boots_Broken"});
    Settings->_fallbacks = {{Type::BOOTS, {{"Boots_Default", ""}}}};
    PartTemplate("Boots_Default", Type::BOOTS);
    // Only the first address fails. The fallback's address still loads, so the set can recover,
    // unlike a part whose address list is empty from the start.
    Content.Failing.insert("Boots_Broken");
    bool loaded = false;
    auto set = Load(avatar, "AVCO_Boots", &loaded);
    EXPECT_TRUE(loaded);
    ASSERT_EQ(set->Parts()->size(), 1U);
    EXPECT_EQ(Content.Held, 1); // the fallback's list only
    set->Release();
    EXPECT_EQ(Content.Held, 0);
    // Release gives up the list itself, so the result is null and not an empty list.
    EXPECT_EQ(set->Parts(), nullptr);
}

TEST_F(PartSetTest, SkinnedPartRebindsBonesByNameAndDropsItsOwnSkeleton)
{
    AvatarInstance& avatar = Avatar();
    Collectable("AVCO_Vest", Type::UPPER_BODY, {"Vest"});
    // "Tail" is a bone that the avatar's skeleton lacks, placed between two that it has, so the
    // test can see what happens to the slots around it.
    PartTemplate("Vest", Type::UPPER_BODY, Avatar::Mesh::AttachPoint::None, 4, {"Hips", "Tail", "Spine"});
    bool loaded = false;
    auto set = Load(avatar, "AVCO_Vest", &loaded);
    ASSERT_TRUE(loaded);
    Part& part = *(*set->Parts())[0];
    Engine::GameObject* model = part.Model();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->Name(), "player-1 - Vest");
    EXPECT_EQ(model->GetTransform().Parent(), &avatar.Owner().GetTransform());
    const auto* renderer = part.Renderers()[0].MeshRenderer.Get();
    ASSERT_NE(renderer, nullptr);
    // The three slots keep their places: Tail leaves a null at index 1, and Spine stays at index
    // 2. Skin weights refer to bones by index, so closing the gap would tie vertices to the wrong
    // bone.
    ASSERT_EQ(renderer->Bones.size(), 3U);
    EXPECT_EQ(renderer->Bones[0], avatar.Root()->Find("Hips"));
    EXPECT_EQ(renderer->Bones[1], nullptr);
    EXPECT_EQ(renderer->Bones[2], avatar.Root()->Find("Hips/Spine"));
    EXPECT_EQ(Log.Containing("Bone Tail not found in root hierarchy").size(), 1U);
    EXPECT_TRUE(renderer->UpdateWhenOffscreen);
    Frame(); // the part's own "Root" goes at the end of the frame
    EXPECT_EQ(model->GetTransform().Find("Root"), nullptr);
    // Only the skeleton may go. The mesh object beside it has to survive the same frame.
    EXPECT_NE(model->GetTransform().Find("Mesh"), nullptr);
}

TEST_F(PartSetTest, PartsWorkOnTheirOwnCopiesAndReleaseThemAll)
{
    AvatarInstance& avatar = Avatar();
    Collectable("AVCO_Vest", Type::UPPER_BODY, {"Vest"});
    PartTemplate("Vest", Type::UPPER_BODY);
    // Counted after the template exists and before the load, so whatever the template itself holds
    // is part of the baseline. Returning to these numbers means that the part's own copies are
    // gone.
    const int meshes = Engine::LiveCount<Engine::Mesh>::Live();
    const int materials = Engine::LiveCount<Engine::Material>::Live();
    bool loaded = false;
    auto set = Load(avatar, "AVCO_Vest", &loaded);
    ASSERT_TRUE(loaded);
    const RendererData& data = (*set->Parts())[0]->Renderers()[0];
    ASSERT_TRUE(data.SupportsMeshMasks());
    // The renderer has to draw the part's own mesh instance. If it still pointed at the template's
    // mesh, changes made to the instance would not show.
    EXPECT_EQ(data.MeshRenderer.Get()->SharedMesh(), data.meshInstance.get());
    ASSERT_EQ(data.MaterialInstances.size(), 1U);
    EXPECT_EQ(data.MaterialInstances[0]->Name(), "Cloth (Instance)");
    EXPECT_EQ(data.triangles->size(), 12U);
    EXPECT_EQ(data.submeshIndices, std::vector<std::int32_t>{0});
    EXPECT_GT(Engine::LiveCount<Engine::Mesh>::Live(), meshes);
    set->Release();
    // Destroyed objects go at the end of a frame, so the live counts are compared only after one
    // has run.
    Frame();
    EXPECT_EQ(Engine::LiveCount<Engine::Mesh>::Live(), meshes);
    EXPECT_EQ(Engine::LiveCount<Engine::Material>::Live(), materials);
    EXPECT_EQ(Content.Held, 0);
}

TEST_F(PartSetTest, UnreadableMeshShowsAndTakesColoursButSupportsNoMask)
{
    AvatarInstance& avatar = Avatar();
    Colour("AVCO_Red", 0x00FF0000);
    auto& part =
        PartTemplate("Vest", Type::UPPER_BODY, Avatar::Mesh::AttachPoint::None, 4, {"Hips"},
                     [this](Engine::Runtime& runtime) -> Engine::GameObject&
                     {
                         auto& model = BuildModel(runtime, "Stiff", 4, {0}, {"Hips"}, "Cloth");
                         // Passing true gives up the readable copy of the mesh data, which is what
                         // makes this mesh unreadable. It happens inside the factory, so the part
                         // meets the mesh in that state when it is built.
                         model.GetComponentInChildren<Engine::SkinnedMeshRenderer>(Engine::IncludeInactive::Yes)
                             ->SharedMesh()
                             ->UploadMeshData(true);
                         return model;
                     });
    // The template's material and blend shape entries are filled in before the load, since the
    // part is made from this template.
    part._materials = {{Protos::Gmt::AvColorProto_Category::SKIN, "Cloth", "_Color", 0}};
    part._blendShapes = {{Protos::Gmt::BlendShape::WEIGHT, "Shape.Wide"}};
    PartSet set(avatar);
    ASSERT_TRUE(set.LoadAndInstantiateSync({&part.Owner()}));
    const Part& made = *(*set.Parts())[0];
    const RendererData& data = made.Renderers()[0];
    EXPECT_FALSE(data.SupportsMeshMasks());
    // No instance is made of a mesh that cannot be read, and the submesh list stays empty. The
    // renderer still has a shared mesh, which the blend shape check further down relies on.
    EXPECT_EQ(data.meshInstance, nullptr);
    EXPECT_TRUE(data.submeshIndices.empty());
    EXPECT_EQ(Log.Containing("mesh is not set to read write").size(), 1U);
    Protos::Gmt::PlayerAvatar_MaterialColor skin;
    skin.Index = 7;
    skin.ColorRef = "AVCO_Red";
    Protos::Gmt::PlayerAvatar_BlendWeight weight;
    weight.Index = 6;
    weight.Percent = 40;
    const std::vector<AvatarInstance::GameObjectList> nothingWorn;
    // The avatar receives the weight and the colour with nothing worn. The test made the set
    // itself, so it tells the set directly to apply both afterwards.
    avatar.UpdateAvatar(&nothingWorn, {weight}, {skin}, {}, {}, {});
    set.ApplyColors();
    set.ApplyWeights();
    // 0x00FF0000 has 255 in the red byte and 0 in green and blue. Alpha comes out as 1 although
    // the top byte is 0, so that byte does not make the part transparent.
    EXPECT_EQ(data.MaterialInstances[0]->GetColor("_Color"), (Engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));
    const auto* renderer = data.MeshRenderer.Get();
    // The percentage is passed on unscaled: 40 percent is a blend shape weight of 40, not 0.4.
    EXPECT_FLOAT_EQ(renderer->GetBlendShapeWeight(renderer->SharedMesh()->GetBlendShapeIndex("Shape.Wide")), 40.0f);
    set.Release();
}

TEST_F(PartSetTest, WithoutAnAssetLoaderOrTemplatesNothingLoadsAndItSaysSo)
{
    AvatarInstance& avatar = Avatar();
    Collectable("AVCO_Vest", Type::UPPER_BODY, {"Vest"});
    PartTemplate("Vest", Type::UPPER_BODY);
    {
        // Held in an inner scope, so the missing loader covers this one load and not the steps
        // after the block.
        const auto noLoader =
            Core::Singleton<Boot::Content::IAssetLoader>::Temp(std::shared_ptr<Boot::Content::IAssetLoader>());
        bool loaded = true;
        auto set = Load(avatar, "AVCO_Vest", &loaded);
        EXPECT_FALSE(loaded);
        EXPECT_EQ(Log.Containing("Asset loader is null - you cannot load avatar AVCO_Vest.").size(), 1U);
    }
    auto& part = PartTemplate("Cap", Type::HEAD);
    part._materials = {{Protos::Gmt::AvColorProto_Category::SKIN, "Skin", "_Color", 0}};
    PartSet set(avatar);
    // Made while the template manager is still in place, so that ApplyColors is the first call to
    // miss it and the message count below is exactly one.
    ASSERT_TRUE(set.LoadAndInstantiateSync({&part.Owner()}));
    const auto noTemplates = Core::Singleton<State::IGmtManager>::Temp(std::shared_ptr<State::IGmtManager>());
    set.ApplyColors();
    EXPECT_EQ(Log.Containing("No GMT Manager!").size(), 1U);
    bool loaded = true;
    auto none = Load(avatar, "AVCO_Vest", &loaded);
    EXPECT_FALSE(loaded) << "no part template can be read";
    set.Release();
}

TEST_F(PartSetTest, ColourIndexPicksTheValueAndItsBytesGiveTheColour)
{
    struct Case
    {
        std::int32_t index;
        Engine::Color expected;
    };
    const Engine::Color second{0.0f, 0.0f, 1.0f, 1.0f};
    const Engine::Color third{1.0f, 128.0f / 255.0f, 0.0f, 1.0f}; // bytes 0, 255, 128, 0 from high to low
    const Engine::Color first{0.0f, 1.0f, 0.0f, 1.0f};
    // Index 1 picks 0x000000FF, which is blue. Index 2 picks 0x00FF8000: red 255, green 128, blue
    // 0. Index 0 picks 0x0000FF00, which is green, and index 5 lies past the three values and
    // falls back to that first one.
    for (const Case c : {Case{1, second}, Case{2, third}, Case{0, first}, Case{5, first}})
    {
        AvatarInstance& avatar = Avatar();
        Colour("AVCO_Tricolour", 0x0000FF00, 0x000000FF, 0x00FF8000);
        Collectable("AVCO_Vest", Type::UPPER_BODY, {"Vest"});
        auto& part = PartTemplate("Vest", Type::UPPER_BODY);
        // The index belongs to the template's material entry, while the look names only the
        // collectable and its colour. It has to be set before the look is applied.
        part._materials = {{Protos::Gmt::AvColorProto_Category::PART, "Cloth", "_RColor", c.index}};
        Protos::Gmt::PlayerAvatar look;
        look.BodyPart = {"AVCO_Vest"};
        Protos::Gmt::PlayerAvatar_CollectableColor colour;
        colour.CollectableRef = "AVCO_Vest";
        colour.ColorRef = "AVCO_Tricolour";
        look.CollectableColor = {colour};
        bool done = false;
        avatar.UpdateAvatar(look).OnCompleted([&done](const auto&) { done = true; });
        ASSERT_TRUE(done);
        const Part& made = *(*avatar.PartSets().at(0)->Parts())[0];
        EXPECT_EQ(made.Renderers()[0].MaterialInstances[0]->GetColor("_RColor"), c.expected) << c.index;
        // The avatar is destroyed and a frame run inside the loop, so the next case does not start
        // beside the objects of the last one.
        Runtime().Destroy(avatar.Owner());
        Frame();
    }
}

TEST_F(PartSetTest, AttachedPartHangsOnItsPointWithTheAssetIdOfASimpleModel)
{
    AvatarInstance& avatar = Avatar();
    Collectable("AVCO_Sword", Type::MELEE_WEAPON, {"Sword"});
    PartTemplate("Sword", Type::MELEE_WEAPON, Avatar::Mesh::AttachPoint::Prop_R_Hand, 4, {},
                 [this](Engine::Runtime& runtime) -> Engine::GameObject&
                 {
                     auto& model = BuildModel(runtime, "SwordModel", 2, {0}, {}, "Steel");
                     // This component sets the sword's model apart from the cap's. With it the
                     // attachment is listed under an asset id, without it under an empty one.
                     model.AddComponent<Mesh::SimpleMeshInstance>();
                     return model;
                 });
    PartTemplate("Cap", Type::HEAD, Avatar::Mesh::AttachPoint::Prop_R_Hand);
    bool loaded = false;
    auto set = Load(avatar, "AVCO_Sword", &loaded);
    ASSERT_TRUE(loaded);
    const Part& part = *(*set->Parts())[0];
    ASSERT_NE(part.Model(), nullptr);
    EXPECT_EQ(part.Model()->GetTransform().Parent(), avatar.Root()->Find("Hips/Spine/Prop_R_Hand"));
    EXPECT_EQ(avatar.AttachProvider()->GetAttachablesWithId("GUID-SWORD").size(), 1U); // ids ignore letter case
    EXPECT_FALSE(part.CanOptimize());
    EXPECT_EQ(avatar.Owner().GetTransform().Parent(), nullptr); // the owner's pose is put back after the build

    PartSet caps(avatar); // a model of another factory hangs there without an id
    ASSERT_TRUE(caps.LoadAndInstantiateSync({Content.Objects["Cap"].Get()}));
    EXPECT_EQ(avatar.AttachProvider()->GetAttachablesWithId("").size(), 1U);
    caps.Release();
    set->Release();
    // An empty result shows that release also takes the model out of the attach provider's
    // listing.
    EXPECT_TRUE(avatar.AttachProvider()->GetAttachablesWithId("guid-Sword").empty());
}

TEST_F(PartSetTest, ClothAndWeaponPartsAreNeverBaked)
{
    AvatarInstance& avatar = Avatar();
    PartTemplate("Cape", Type::BACKPACK, Avatar::Mesh::AttachPoint::None, 4, {"Hips"},
                 [this](Engine::Runtime& runtime) -> Engine::GameObject&
                 {
                     auto& model = BuildModel(runtime, "CapeModel", 4, {0}, {"Hips"}, "Cloth");
                     auto& cloth = model.AddComponent<Engine::Cloth>();
                     // The cloth is handed to the control as well as added to the model. The cape
                     // is skinned like the shirt, so cloth is what should keep it from being
                     // baked.
                     model.AddComponent<Animation::MagicaClothControl>().AddClothComponent(
                         Animation::MagicaClothControl::ClothType::Cape, &cloth, false);
                     return model;
                 });
    PartTemplate("Shirt", Type::UPPER_BODY);
    PartTemplate("Gun", Type::RANGED_WEAPON, Avatar::Mesh::AttachPoint::Prop_R_Hand);
    struct Case
    {
        std::string address;
        bool canOptimize;
    };
    // The cape carries cloth and the gun is a weapon on an attach point. The shirt is neither, and
    // it shows that the answer is not simply false for all parts.
    for (const Case& c : {Case{"Cape", false}, Case{"Shirt", true}, Case{"Gun", false}})
    {
        PartSet set(avatar);
        ASSERT_TRUE(set.LoadAndInstantiateSync({Content.Objects[c.address].Get()}));
        EXPECT_EQ((*set.Parts())[0]->CanOptimize(), c.canOptimize) << c.address;
        set.Release();
    }
}

TEST_F(PartSetTest, ReleasingAnImmediateLoadLeavesTheCallersListAlone)
{
    AvatarInstance& avatar = Avatar();
    auto& vest = PartTemplate("Vest", Type::UPPER_BODY);
    auto& cap = PartTemplate("Cap", Type::HEAD, Avatar::Mesh::AttachPoint::Prop_R_Hand);
    std::vector<Engine::GameObject*> templates{&vest.Owner(), &cap.Owner()};
    PartSet set(avatar);
    ASSERT_TRUE(set.LoadAndInstantiateSync(templates));
    // An immediate load has no collectable id to go by, so the set takes the instance id of the
    // first template as its own.
    EXPECT_EQ(set.Id(), std::to_string(vest.Owner().InstanceId()));
    EXPECT_EQ(set.Parts()->size(), 2U);
    set.Release();
    // Release must drop only what the set holds. The caller's vector keeps its length and its
    // pointers, so the same templates can be loaded again.
    EXPECT_EQ(templates.size(), 2U);
    EXPECT_EQ(templates[0], &vest.Owner());
    // An empty list counts as a failed load, since there is nothing to make a part from.
    EXPECT_FALSE(PartSet(avatar).LoadAndInstantiateSync({}));
}

TEST_F(PartSetTest, TemplateWithoutBodyPartIsSkippedAndFailingModelsStillCount)
{
    AvatarInstance& avatar = Avatar();
    // Has no BodyPart component at all, so it gives no part. The object after it has the component
    // but no factory, so it gives a part without a model.
    auto& plain = Runtime().CreateObject("Plain");
    auto& empty = Runtime().CreateObject("NoModel");
    empty.AddComponent<BodyPart>()._type = Type::HEAD; // no factory: no model
    PartSet set(avatar);
    // One part is enough for success, even a part whose model is null. Code that walks the parts
    // therefore has to test Model() before using it.
    EXPECT_TRUE(set.LoadAndInstantiateSync({&plain, &empty}));
    ASSERT_EQ(set.Parts()->size(), 1U);
    EXPECT_EQ((*set.Parts())[0]->Model(), nullptr);
    EXPECT_EQ(Log.Containing("Could not find type for body part Plain").size(), 1U);
    EXPECT_EQ(Log.Containing("did not instantiate a mesh").size(), 1U);
    // The owner is without a parent again although one template was skipped and the other built
    // nothing, so the failures did not cut the restoring step short.
    EXPECT_EQ(avatar.Owner().GetTransform().Parent(), nullptr);
    set.Release();
}

// The position in the vector is the layer number: {false, true} means layer 1 only, and an empty
// vector means no layer.
RegionData Region(BodyRegion region, std::vector<bool> layers)
{
    return RegionData{region, {std::move(layers)}, false, RegionData::Side::Both};
}

TEST(RegionDataTest, OverlapNeedsTheSameRegionAndASharedLayer)
{
    struct Case
    {
        RegionData a;
        RegionData b;
        bool overlaps;
    };
    // Layers are compared position by position. {true, true} and {false, true} share layer 1,
    // while {false, false, true} holds only layer 2, which the shorter {true, true} does not
    // reach. Lists of unequal length are valid, and an empty one overlaps nothing.
    const Case cases[] = {
        {Region(BodyRegion::Torso, {true, true}), Region(BodyRegion::Torso, {false, true}), true},
        {Region(BodyRegion::Torso, {true}), Region(BodyRegion::Torso, {false, true}), false},
        {Region(BodyRegion::Torso, {true}), Region(BodyRegion::Waist, {true}), false},
        {Region(BodyRegion::Torso, {false, false, true}), Region(BodyRegion::Torso, {true, true}), false},
        {Region(BodyRegion::Torso, {}), Region(BodyRegion::Torso, {true}), false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.a.Overlaps(c.b), c.overlaps);
        // Asked both ways round, because overlap must not depend on which side has the longer
        // list.
        EXPECT_EQ(c.b.Overlaps(c.a), c.overlaps);
    }
}

TEST(RegionDataTest, OcclusionIsByLayersStrictlyBelowTheHighest)
{
    struct Case
    {
        std::vector<bool> other;
        bool occluded;
    };
    const RegionData outer = Region(BodyRegion::Torso, {false, false, true});
    EXPECT_EQ(outer.MaxLayer(), 2);
    // With no layer set the answer is 0, not a negative number.
    EXPECT_EQ(Region(BodyRegion::Torso, {false, false}).MaxLayer(), 0);
    // The outer region's highest layer is 2, so others at layers 0 and 1 are hidden. One at layer
    // 2 is level with it and stays, and one at layer 3 lies above it.
    for (const Case& c : {Case{{true}, true}, Case{{false, true}, true}, Case{{false, false, true}, false},
                          Case{{false, false, false, true}, false}})
        EXPECT_EQ(outer.Occludes(Region(BodyRegion::Torso, c.other)), c.occluded);
    // Layer 0 would be low enough to be hidden, but the region differs, and that alone decides.
    EXPECT_FALSE(outer.Occludes(Region(BodyRegion::Waist, {true})));
}

TEST_F(PartSetTest, SetsOverlapThroughAnyOfTheirParts)
{
    AvatarInstance& avatar = Avatar();
    auto& coat = PartTemplate("Coat", Type::OUTERWEAR);
    // The coat holds torso layer 1 and biceps layer 0. It meets the shirt on torso layer 1 and has
    // no region in common with the belt.
    coat.Regions = {Region(BodyRegion::Torso, {false, true}), Region(BodyRegion::Biceps, {true})};
    auto& shirt = PartTemplate("Shirt", Type::UPPER_BODY);
    shirt.Regions = {Region(BodyRegion::Torso, {true, true})};
    auto& belt = PartTemplate("Belt", Type::LOWER_BODY);
    belt.Regions = {Region(BodyRegion::Waist, {true})};
    PartSet coats(avatar);
    PartSet shirts(avatar);
    PartSet belts(avatar);
    ASSERT_TRUE(coats.LoadAndInstantiateSync({&coat.Owner()}));
    ASSERT_TRUE(shirts.LoadAndInstantiateSync({&shirt.Owner()}));
    ASSERT_TRUE(belts.LoadAndInstantiateSync({&belt.Owner()}));
    EXPECT_TRUE(coats.Overlaps(shirts));
    EXPECT_FALSE(coats.Overlaps(belts));
    // The waist entry matches neither set. The coat is found through the biceps entry alone, so
    // the search must go on past a first entry that fails; the shirt covers only the torso and
    // stays clear.
    const std::vector<RegionData> arms{Region(BodyRegion::Waist, {false, true}), Region(BodyRegion::Biceps, {true})};
    EXPECT_TRUE(coats.Overlaps(std::span<const RegionData>(arms)));
    EXPECT_FALSE(shirts.Overlaps(std::span<const RegionData>(arms)));
    // The template components answer the same question themselves, without a set or an avatar.
    EXPECT_TRUE(coat.Overlaps(shirt));
    EXPECT_FALSE(shirt.Overlaps(belt));
}

} // namespace
} // namespace Ruvadi::Avatar::Testing
