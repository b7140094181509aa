// The decorations on map entity templates: billboards that face the map camera, labels lifted onto the near sorting
// layer within the primary radius, rarity colours on meshes (one shared block per colour) and on particle effects,
// and the start effect that comes before the entity's model.

#include "animation/api/ParticleColorChangeHelper.h"
#include "core/StaticCh.h"
#include "core/tests/LogCapture.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/MaterialPropertyBlock.h"
#include "engine/MeshRenderer.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/SortingLayer.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextMesh.h"
#include "engine/Transform.h"
#include "engine/tween/ParticleSystem.h"
#include "map/api/MapCameraLocation.h"
#include "map/api/PrimaryThresholdRadius.h"
#include "map/entities/AnimateMapEntity.h"
#include "map/entities/MapBillboard.h"
#include "map/entities/MapBillboardSortingLayers.h"
#include "map/entities/RarityVFXInstance.h"
#include "map/entities/SpawnRarityMesh.h"
#include "map/entities/SpawnRarityVFX.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <memory>
#include <string>

namespace Ruvadi::Map::Entities
{
namespace
{

using testing::SizeIs;

// Time stands still between calls to Frame, so the pause tests decide exactly how much of it a
// routine sees.
class Decorations : public testing::Test
{
protected:
    // These two values are reached through static calls and not through the fixture, so they are
    // cleared here to keep one test's camera or radii from reaching the next.
    ~Decorations() override
    {
        Core::StaticCh<MapCameraLocation>::Clear();
        Core::StaticCh<PrimaryThresholdRadius>::Clear();
    }

    Engine::GameObject& Object(const std::string& name, Engine::GameObject* parent = nullptr)
    {
        auto& object = Runtime.CreateObject(name);
        if (parent != nullptr)
            object.GetTransform().SetParent(&parent->GetTransform());
        return object;
    }
    // The clock moves before the tick, so the tick already sees the new time. In the other order a
    // pause would end one Frame later than the tests count.
    void Frame(double seconds = 1.0 / 30)
    {
        Clock->Advance(seconds);
        Runtime.Tick();
    }
    // Takes the colour unsigned because an opaque ARGB literal does not fit a signed 32-bit value.
    // The cast keeps the bits: 0xFF00FF00 is stored as -16711936.
    static Protos::Gmt::RarityDataProto Rarity(std::uint32_t argb)
    {
        Protos::Gmt::RarityDataProto data;
        data.ColorRarity = static_cast<std::int32_t>(argb);
        return data;
    }

    // Must be declared before Runtime, whose initialiser uses it; members are initialised in the
    // order of their declaration.
    std::shared_ptr<Engine::ManualClock> Clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime Runtime{Clock, Engine::AppInfo{}, Engine::DeviceInfo{}};
};

// --- Billboards

TEST_F(Decorations, ABillboardFacesTheCameraOrStraightAwayFromIt)
{
    auto& facing = Object("facing");
    facing.AddComponent<MapBillboard>();
    auto& away = Object("away");
    away.AddComponent<MapBillboard>().SetLookAway(true);

    // Set after both billboards exist and with no Frame before the checks, so they have to turn
    // without waiting for a tick.
    Core::StaticCh<MapCameraLocation>::Set(MapCameraLocation(0, 0, -10, 0, 0, 0, 1));

    // Both objects stand at the origin and the camera at z = -10, so the unit direction toward it
    // is (0, 0, -1). The billboard that looks away must give the negated vector.
    const Engine::Vector3 towardCamera{0.0f, 0.0f, -1.0f};
    EXPECT_LT(Engine::Vector3::Distance(facing.GetTransform().Rotation() * Engine::Vector3::Forward(), towardCamera),
              1e-5f);
    EXPECT_LT(Engine::Vector3::Distance(away.GetTransform().Rotation() * Engine::Vector3::Forward(), -towardCamera),
              1e-5f);
}

// --- Sorting layers by radius

struct SortingCase
{
    const char* Name;
    // The list is published as it stands. The largest entry is the one that counts, and an empty
    // list acts as a radius of 0.
    std::vector<std::int32_t> Radii;
    float Distance;
    bool Near;
};

class SortingByRadius : public Decorations, public testing::WithParamInterface<SortingCase>
{
};

TEST_P(SortingByRadius, LiftsTheLabelsWithinThePrimaryRadius)
{
    const auto& c = GetParam();
    // Published before the sorting component is added, so the component has to pick up a value
    // that is already there.
    Core::StaticCh<PrimaryThresholdRadius>::Set(PrimaryThresholdRadius{c.Radii});
    auto& root = Object("entity");
    auto& icon = Object("icon", &root).AddComponent<Engine::SpriteRenderer>();
    // The two labels start with different layers and orders, so the far cases would notice if one
    // label were given the other's values.
    icon.SortingLayerID = Engine::SortingLayer::NameToID("MapLabels");
    icon.SortingOrder = 3;
    auto& level = Object("level", &root).AddComponent<Engine::TextMesh>();
    level.SortingLayerID = Engine::SortingLayer::NameToID("MapEntities");
    level.SortingOrder = 7;
    auto& layers = root.AddComponent<MapBillboardSortingLayers>();
    layers.SetIcon(&icon);
    layers.SetLevelText(&level); // the crime badge stays unset
    layers.SetNearSortingLayer("MapLabelsNear");
    layers.SetNearSortingOrder(50);

    layers.CheckDistanceFromPlayerAndUpdateLayers(c.Distance);

    const std::int32_t nearLayer = Engine::SortingLayer::NameToID("MapLabelsNear");
    if (c.Near)
    {
        EXPECT_EQ(icon.SortingLayerID, nearLayer);
        EXPECT_EQ(icon.SortingOrder, 50);
        EXPECT_EQ(level.SortingLayerID, nearLayer);
        EXPECT_EQ(level.SortingOrder, 50);
    }
    else
    {
        EXPECT_EQ(icon.SortingLayerID, Engine::SortingLayer::NameToID("MapLabels"));
        EXPECT_EQ(icon.SortingOrder, 3);
        EXPECT_EQ(level.SortingLayerID, Engine::SortingLayer::NameToID("MapEntities"));
        EXPECT_EQ(level.SortingOrder, 7);
    }
}

// The radius itself is inside: 60 is near for a radius of 60, and 60.01 is not. With {80, 60} a
// distance of 70 is near just because 80 counts, so taking the last or the smallest entry would
// fail. An empty list leaves 0.5 outside and 0 inside.
INSTANTIATE_TEST_SUITE_P(Cases, SortingByRadius,
                         testing::Values(SortingCase{"OnTheRadius", {60}, 60.0f, true},
                                         SortingCase{"JustBeyond", {60}, 60.01f, false},
                                         SortingCase{"LargestRadiusCounts", {80, 60}, 70.0f, true},
                                         SortingCase{"NoRadiiMeansZero", {}, 0.5f, false},
                                         SortingCase{"AtZeroWithNoRadii", {}, 0.0f, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(Decorations, LabelsGoBackToTheirRememberedLayersWhenThePlayerLeaves)
{
    auto& root = Object("entity");
    auto& badge = Object("badge", &root).AddComponent<Engine::SpriteRenderer>();
    badge.SortingLayerID = Engine::SortingLayer::NameToID("MapLabels");
    badge.SortingOrder = 4;
    auto& layers = root.AddComponent<MapBillboardSortingLayers>();
    layers.SetCrimeTypeInfo(&badge);
    layers.SetNearSortingLayer("MapLabelsNear");
    layers.SetNearSortingOrder(9);

    // No radius is published in this test, which is not the same as publishing an empty list. The
    // component then falls back on a radius of its own, which must be at least 10 and below 200
    // for both checks to hold.
    layers.CheckDistanceFromPlayerAndUpdateLayers(10.0f);
    ASSERT_EQ(badge.SortingOrder, 9);
    // The values restored must be those from before the first lift. Remembering them again at this
    // call would save order 9 instead of 4.
    layers.CheckDistanceFromPlayerAndUpdateLayers(200.0f);
    EXPECT_EQ(badge.SortingLayerID, Engine::SortingLayer::NameToID("MapLabels"));
    EXPECT_EQ(badge.SortingOrder, 4);
}

// --- Rarity meshes

TEST_F(Decorations, MeshesOfOneRarityColourShareOneBlock)
{
    // The renderer is added before the rarity component, so it is already on the object when
    // Configure needs it. The renderer is returned because the checks read its block, and the
    // rarity component is reached through its owner.
    auto makeMesh = [this](const std::string& name) -> Engine::MeshRenderer&
    {
        auto& object = Object(name);
        auto& renderer = object.AddComponent<Engine::MeshRenderer>();
        object.AddComponent<SpawnRarityMesh>();
        return renderer;
    };
    auto& first = makeMesh("first");
    auto& second = makeMesh("second");
    auto& third = makeMesh("third");
    // A colour of this test's own, so blocks made by other tests cannot be mistaken for these.
    const auto rare = Rarity(0xFF1E90FEu);
    first.Owner().GetComponent<SpawnRarityMesh>()->Configure(rare);
    second.Owner().GetComponent<SpawnRarityMesh>()->Configure(rare);
    third.Owner().GetComponent<SpawnRarityMesh>()->Configure(Rarity(0xFFA335EEu));

    ASSERT_NE(first.GetPropertyBlock(), nullptr);
    // This compares the pointers and not the contents: two equal but separate blocks would fail.
    EXPECT_EQ(first.GetPropertyBlock(), second.GetPropertyBlock());
    EXPECT_NE(first.GetPropertyBlock(), third.GetPropertyBlock());
    // No property names were set on these meshes, so this is the name the component uses by
    // default.
    const auto tint = first.GetPropertyBlock()->GetColor("_HighlightTint");
    ASSERT_TRUE(tint.has_value());
    // The bytes after alpha are red, green and blue: 0x1E, 0x90 and 0xFE give 30, 144 and 254 out
    // of 255, and alpha 0xFF gives 1.
    EXPECT_TRUE(Engine::Color::Approximately(*tint, {0x1E / 255.0f, 0x90 / 255.0f, 0xFE / 255.0f, 1.0f}));
}

TEST_F(Decorations, ARarityBlockSetsEveryNamedProperty)
{
    auto& object = Object("mesh");
    auto& renderer = object.AddComponent<Engine::MeshRenderer>();
    auto& rarity = object.AddComponent<SpawnRarityMesh>();
    // Replaces the default name instead of adding to it, which is why the last check finds no
    // _HighlightTint. The names are set before Configure fills the block.
    rarity.SetColorPropertyNames({"_Tint", "_RimColor"});
    rarity.Configure(Rarity(0x80FF0001u)); // half transparent

    const auto& block = renderer.GetPropertyBlock();
    ASSERT_NE(block, nullptr);
    ASSERT_TRUE(block->GetColor("_RimColor").has_value());
    // Alpha comes from the top byte: 0x80 is 128, and 128 / 255 is about 0.502, not exactly one
    // half.
    EXPECT_NEAR(block->GetColor("_Tint")->a, 128 / 255.0f, 1e-6f);
    EXPECT_FALSE(block->GetColor("_HighlightTint").has_value());
}

// --- Rarity effects

TEST_F(Decorations, ARarityEffectIsMadeAboveTheEntityAndTinted)
{
    auto& root = Object("spawn");
    root.GetTransform().LocalPosition = {5.0f, 0.0f, 5.0f};
    // The template nests a second particle system under the first, so tinting just the top object
    // would leave the sparks in their old colour and fail the loop below.
    auto effect = std::make_shared<Engine::ObjectTemplate>("glow",
                                                           [](Engine::Runtime& runtime) -> Engine::GameObject&
                                                           {
                                                               auto& glow = runtime.CreateObject("glow");
                                                               glow.AddComponent<Engine::ParticleSystem>();
                                                               auto& sparks = runtime.CreateObject("sparks");
                                                               sparks.GetTransform().SetParent(&glow.GetTransform());
                                                               sparks.AddComponent<Engine::ParticleSystem>();
                                                               return glow;
                                                           });
    auto& vfx = root.AddComponent<SpawnRarityVFX>();
    vfx.SetEffectTemplate(effect);
    vfx.Configure(Rarity(0xFF00FF00u));

    ASSERT_NE(vfx.VfxInstance(), nullptr);
    auto& made = vfx.VfxInstance()->Owner();
    EXPECT_EQ(made.GetTransform().Parent(), &root.GetTransform());
    // The entity stands at (5, 0, 5) and no height offset was set, so the default raises the
    // effect by 10. The entity is off the origin so that an effect left at the world's centre
    // would be noticed.
    EXPECT_EQ(made.GetTransform().Position(), Engine::Vector3(5.0f, 10.0f, 5.0f));
    for (const auto* system : made.GetComponentsInChildren<Engine::ParticleSystem>(Engine::IncludeInactive::Yes))
        EXPECT_TRUE(Engine::Color::Approximately(system->Main.StartColor, {0.0f, 1.0f, 0.0f, 1.0f}));
}

// A recolouring helper of an effect over the systems it lists.
class ListedSystemsColour final : public Animation::IParticleColorChangeHelper
{
public:
    // These pointers are not owned. The systems listed must live as long as ChangeColor can be
    // called.
    std::vector<Engine::ParticleSystem*> Systems;
    void ChangeColor(Engine::Color color) override
    {
        for (Engine::ParticleSystem* system : Systems)
            system->Main.StartColor = color;
    }
};

TEST_F(Decorations, WithoutATemplateTheMarkedEffectBelowIsRaisedOnEachCall)
{
    auto& root = Object("spawn");
    // The marked object sits two levels below the root, so looking at direct children alone would
    // miss it.
    auto& marked = Object("marked", &Object("holder", &root));
    marked.SetActive(false); // found among inactive children too
    marked.AddComponent<RarityVFXInstance>();
    auto& system = marked.AddComponent<Engine::ParticleSystem>();
    // The effect's own helper recolours what it lists (the effects library's helper lists its authored systems).
    auto& helper = marked.AddComponent<ListedSystemsColour>();
    // Without this entry the helper would have nothing to recolour, and the system would keep its
    // start colour.
    helper.Systems.push_back(&system);
    auto& vfx = root.AddComponent<SpawnRarityVFX>();
    vfx.SetHeightOffset(2.0f);

    vfx.Configure(Rarity(0xFFFF0000u));
    // The height adds up while the colour is replaced: two calls with an offset of 2 lift the
    // effect from 0 to 4, and blue takes the place of red.
    vfx.Configure(Rarity(0xFF0000FFu));

    EXPECT_EQ(vfx.VfxInstance(), marked.GetComponent<RarityVFXInstance>());
    EXPECT_FLOAT_EQ(marked.GetTransform().Position().y, 4.0f);
    EXPECT_TRUE(Engine::Color::Approximately(system.Main.StartColor, {0.0f, 0.0f, 1.0f, 1.0f}));
}

TEST_F(Decorations, NoEffectToColourIsAnErrorNamingTheObject)
{
    // The capture must exist before Configure runs, or the error would be logged before anything
    // listens.
    Core::Testing::LogCapture log;
    auto& root = Object("lonely");
    auto& vfx = root.AddComponent<SpawnRarityVFX>();
    vfx.Configure(Rarity(0xFFFFFFFFu));
    EXPECT_EQ(vfx.VfxInstance(), nullptr);
    // The message carries the instance id after the name, so objects that share a name can be told
    // apart in the log.
    EXPECT_THAT(
        log.Containing("Could not find vfx rarity instances on object lonely:" + std::to_string(root.InstanceId())),
        SizeIs(1));
}

// --- The start effect

TEST_F(Decorations, TheModelAppearsAfterTheStartEffectsPause)
{
    auto& root = Object("entity");
    auto& puff = Object("puff", &root);
    auto& model = Object("model", &root);
    auto& animate = root.AddComponent<AnimateMapEntity>();
    animate.SetOnStartVfx(&puff);
    animate.SetAnimatedObject(&model);
    animate.SetTimeBetweenVfxAndAnim(0.5f);

    Frame(); // Start
    EXPECT_TRUE(puff.ActiveSelf());
    EXPECT_FALSE(model.ActiveSelf());
    // Two steps of 0.3 s straddle the 0.5 s pause: after the first, 0.3 s have passed and the
    // model stays hidden; after the second, 0.6 s have passed and it shows.
    Frame(0.3);
    EXPECT_FALSE(model.ActiveSelf());
    Frame(0.3);
    EXPECT_TRUE(model.ActiveSelf());
    EXPECT_TRUE(puff.ActiveSelf()); // the effect stays
    EXPECT_FALSE(animate.IsRunning());
}

TEST_F(Decorations, AZeroPauseStillShowsTheModelOneStepAfterTheEffect)
{
    auto& root = Object("entity");
    auto& puff = Object("puff", &root);
    auto& model = Object("model", &root);
    auto& animate = root.AddComponent<AnimateMapEntity>();
    animate.SetOnStartVfx(&puff);
    animate.SetAnimatedObject(&model);

    // No pause was set, so the default applies. The first tick shows the effect and must still
    // leave the model hidden, so the two do not appear in the same step.
    Frame();
    EXPECT_TRUE(puff.ActiveSelf());
    EXPECT_FALSE(model.ActiveSelf());
    Frame();
    EXPECT_TRUE(model.ActiveSelf());
}

TEST_F(Decorations, WithoutAnEffectTheModelShowsAtOnceAndWithoutEitherAnErrorIsLogged)
{
    auto& withModel = Object("entity");
    auto& model = Object("model", &withModel);
    // Switched off by hand, so finding it active later proves that the component turned it on.
    model.SetActive(false);
    withModel.AddComponent<AnimateMapEntity>().SetAnimatedObject(&model);

    Core::Testing::LogCapture log;
    Object("empty").AddComponent<AnimateMapEntity>();
    // One tick starts both components. The single log entry therefore also shows that the entity
    // with a model logged no such error.
    Frame();

    EXPECT_TRUE(model.ActiveSelf());
    EXPECT_THAT(log.Containing("Map entity is null. Make sure _animatedObject is set to the map entity mesh "
                               "assembler's base."),
                SizeIs(1));
}

TEST_F(Decorations, DestroyingTheEntityDuringThePauseStopsTheRoutine)
{
    auto& root = Object("entity");
    auto& puff = Object("puff", &root);
    // The model is deliberately not a child of the entity. It outlives the destroyed root, so its
    // state can still be read at the end.
    auto& model = Object("model");
    auto& animate = root.AddComponent<AnimateMapEntity>();
    animate.SetOnStartVfx(&puff);
    animate.SetAnimatedObject(&model);
    animate.SetTimeBetweenVfxAndAnim(1.0f);
    Frame();
    ASSERT_TRUE(animate.IsRunning());
    // Puts the model in a known state, so a routine that kept running would be caught switching it
    // on.
    model.SetActive(false);

    Runtime.Destroy(root);
    // One step of 2 s already passes the 1 s pause. The second gives a routine that resumes a tick
    // late the chance to show itself.
    Frame(2.0);
    Frame(2.0);
    EXPECT_FALSE(model.ActiveSelf());
}

} // namespace
} // namespace Ruvadi::Map::Entities
