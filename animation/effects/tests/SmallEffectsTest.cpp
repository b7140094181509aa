/*
 * Tests the small effect components: pulses and scrolls on materials, camera followers, a spawner,
 * colour helpers, touch effects and data baked into meshes. The fixture supplies a runtime on a
 * manual clock, and most tests build an object, let frames pass and compare the state with values
 * worked out by hand. Components that gather materials or bake meshes on enable are set up on an
 * inactive object, which is activated once all their inputs are in place. Several tests also check
 * that shared content keeps its values while the object's own copy changes.
 */
#include "animation/effects/SmallEffects.h"

#include "animation/effects/CameraFacing.h"
#include "animation/effects/ColorChangeHelpers.h"
#include "animation/effects/MaterialAnimators.h"
#include "animation/effects/TouchAndDragVFX.h"
#include "animation/effects/VertexStreams.h"
#include "avatar/mesh/IMeshInstance.h"
#include "avatar/mesh/ObjectMeshInstance.h"
#include "core/Singleton.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/ObjectTemplate.h"
#include "engine/ParticleSystemRenderer.h"
#include "engine/Runtime.h"
#include "engine/Shader.h"
#include "engine/SpriteRenderer.h"
#include "engine/TrailRenderer.h"
#include "engine/Transform.h"
#include "engine/tween/AnimationDriver.h"
#include "engine/tween/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Animation::Effects
{
namespace
{

// Used for positions and directions. Values that build up over many frames get a wider 1e-3 where
// they are compared.
constexpr float kTolerance = 1e-4f;

void ExpectNear(Engine::Vector3 actual, Engine::Vector3 expected, float tolerance = kTolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class SmallEffectsTest : public testing::Test
{
protected:
    SmallEffectsTest()
        : m_runtime(std::make_shared<Engine::Runtime>(m_clock, NoFirstScene(), Engine::DeviceInfo{})),
          m_runtimeSwap(Core::Singleton<Engine::Runtime>::Temp(*m_runtime))
    {
        // Ticks once at time zero so that the runtime has started before a test adds objects.
        m_runtime->Tick();
    }

    static Engine::AppInfo NoFirstScene()
    {
        Engine::AppInfo app;
        app.FirstScene.clear();
        return app;
    }

    Engine::Runtime& Runtime() { return *m_runtime; }
    // Created under the engine's main camera name, which is how the followers can find it. Tests
    // that need a camera call this before their first frame; the others run in a runtime that has
    // none.
    Engine::Transform& MainCamera(Engine::Vector3 at)
    {
        auto& object = Runtime().CreateObject(Engine::Camera::kMainCameraName);
        object.AddComponent<Engine::Camera>();
        object.GetTransform().LocalPosition = at;
        return object.GetTransform();
    }
    // A material that carries the property (a value set before counts as carrying it).
    static std::shared_ptr<Engine::Material> MaterialWith(const std::string& property)
    {
        auto material = std::make_shared<Engine::Material>("Plain");
        // Writing zero is enough to make the property present. It serves for a texture name such
        // as _MainTex too, since the scroll effect only has to find the property by its name.
        material->SetFloat(property, 0.0f);
        return material;
    }
    void Frame(double seconds = 0.1)
    {
        // Moves the clock before the tick, so components see the new time in this very frame.
        m_clock->Advance(seconds);
        m_runtime->Tick();
    }
    void Run(double seconds, double step = 0.1)
    {
        // The quotient is rounded because a decimal step is inexact in binary: 0.7 / 0.1 comes out
        // just under 7 and would lose a frame if it were cut off.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / step)); ++i)
            Frame(step);
    }

private:
    // Declaration order matters: the runtime is built from the clock, and the swap refers to the
    // runtime. Destruction runs backwards, so the swap goes while the runtime is still there.
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    std::shared_ptr<Engine::Runtime> m_runtime;
    Core::Singleton<Engine::Runtime>::Restore m_runtimeSwap;
};

// PingPong is a triangle wave with a period of twice its length. For 3.25 and length 1, folding by
// 2 leaves 1.25, past the peak, so the result is 2 - 1.25 = 0.75. A negative clock folds upwards:
// -0.25 becomes 1.75 and then 0.25. Repeat drops back to zero instead of turning round: 5.5 minus
// two lengths of 2 is 1.5.
TEST_F(SmallEffectsTest, PingPongAndRepeatFoldTheClock)
{
    const struct
    {
        float X;
        float Length;
        float Expected;
    } cases[] = {{0.0f, 1.0f, 0.0f}, {0.5f, 1.0f, 0.5f},   {1.0f, 1.0f, 1.0f},   {1.5f, 1.0f, 0.5f},
                 {2.0f, 1.0f, 0.0f}, {3.25f, 1.0f, 0.75f}, {-0.25f, 1.0f, 0.25f}};
    for (const auto& c : cases)
        EXPECT_NEAR(PingPong(c.X, c.Length), c.Expected, kTolerance) << c.X;
    EXPECT_NEAR(Repeat(5.5f, 2.0f), 1.5f, kTolerance);
}

// With its default settings the pulse runs from 0.2 to 1.2 in one second and back in the next, so
// its value is 0.2 plus the ping-pong of the elapsed time. At 1.5 s that is 0.2 + 0.5 = 0.7, on
// the way down; at 2.5 s it is 0.7 again, on the way up.
TEST_F(SmallEffectsTest, AMeshPulseGoesUpAndBackOnTheMaterialsThatCarryItsProperty)
{
    auto& effect = Runtime().CreateObject("Scan");
    effect.SetActive(false);
    auto& renderer = effect.AddComponent<Engine::MeshRenderer>();
    const auto content = MaterialWith("_ScanLineStrength");
    renderer.SetSharedMaterials({content, std::make_shared<Engine::Material>("Plain")});
    auto& pulse = effect.AddComponent<MeshFloatPulse>();
    // Activation is what collects the materials, and it does so at once: the list is checked
    // before any frame has run.
    effect.SetActive(true);
    ASSERT_EQ(pulse.mat.size(), 1U); // only the material with the property
    const auto& material = *renderer.Materials()[0];
    EXPECT_NE(&material, content.get()); // the renderer's own instance, not the content's

    const struct
    {
        double At;
        float Value;
    } samples[] = {{0.5, 0.7f}, {1.0, 1.2f}, {1.5, 0.7f}, {2.0, 0.2f}, {2.5, 0.7f}};
    double now = 0.0;
    for (const auto& sample : samples)
    {
        // Runs only the time since the last sample, so the pulse keeps one continuous clock
        // through all five samples.
        Run(sample.At - now);
        now = sample.At;
        EXPECT_NEAR(material.GetFloat("_ScanLineStrength"), sample.Value, 1e-3f) << sample.At;
    }

    pulse.SetColorPropertyName("_Other"); // a property nobody has: nothing animates, the clock restarts
    EXPECT_TRUE(pulse.mat.empty());
    EXPECT_FLOAT_EQ(pulse.initialTime, 0.0f);
}

// The object itself carries a mesh renderer whose material has the right property, and the
// particle renderer sits on a child. A single entry therefore proves two things: the search goes
// down the hierarchy, and it selects by kind of renderer as well as by property.
TEST_F(SmallEffectsTest, AParticlePulseTakesOnlyParticleRenderers)
{
    auto& effect = Runtime().CreateObject("Heat");
    effect.SetActive(false);
    effect.AddComponent<Engine::MeshRenderer>().SetSharedMaterials({MaterialWith("_DistortionStrength")});
    auto& child = Runtime().CreateObject("Particles");
    child.GetTransform().SetParent(&effect.GetTransform());
    child.AddComponent<Engine::ParticleSystemRenderer>().SetSharedMaterials({MaterialWith("_DistortionStrength")});
    auto& pulse = effect.AddComponent<ParticleFloatPulse>();
    effect.SetActive(true);
    ASSERT_EQ(pulse.mat.size(), 1U);
    EXPECT_EQ(pulse.mat[0], child.GetComponent<Engine::ParticleSystemRenderer>()->Materials()[0]);
}

// The offset grows without being wrapped: 1 unit per second for 2.5 s gives 2.5, not 0.5.
TEST_F(SmallEffectsTest, AUvScrollMovesTheTextureOffsetBySpeedTimesTime)
{
    auto& effect = Runtime().CreateObject("Water");
    effect.SetActive(false);
    effect.AddComponent<Engine::MeshRenderer>().SetSharedMaterials({MaterialWith("_MainTex")});
    auto& scroll = effect.AddComponent<UVScroll_Mesh>();
    scroll.materialAScrollU = 1.0f;
    scroll.materialAScrollV = 0.0f;
    effect.SetActive(true);
    ASSERT_EQ(scroll.mat.size(), 1U);
    Run(2.5);
    const Engine::Vector2 offset = scroll.mat[0]->GetTextureOffset("_MainTex");
    EXPECT_NEAR(offset.x, 2.5f, 1e-3f);
    EXPECT_NEAR(offset.y, 0.0f, 1e-6f);

    effect.SetActive(false); // every enable restarts the clock
    effect.SetActive(true);
    EXPECT_FLOAT_EQ(scroll.initialTime, 0.0f);
}

// The camera stands at z = -10 and the sign at the origin, so facing it means a forward axis along
// -Z and looking away means +Z.
TEST_F(SmallEffectsTest, ABillboardFacesTheCameraOrTurnsItsBack)
{
    MainCamera({0.0f, 0.0f, -10.0f});
    for (const bool away : {false, true})
    {
        SCOPED_TRACE(away ? "away" : "facing");
        auto& object = Runtime().CreateObject("Sign");
        object.AddComponent<Billboard>()._lookAway = away;
        Frame();
        ExpectNear(object.GetTransform().Rotation() * Engine::Vector3::Forward(),
                   away ? Engine::Vector3{0.0f, 0.0f, 1.0f} : Engine::Vector3{0.0f, 0.0f, -1.0f});
    }
}

TEST_F(SmallEffectsTest, PointForwardTurnsAlongItsMoveAndHoldsStillForTinyMoves)
{
    MainCamera({0.0f, 10.0f, 0.0f});
    auto& object = Runtime().CreateObject("Comet");
    object.AddComponent<PointForward>();
    // The first frame gives the component a position to measure later moves from.
    Frame();
    const Engine::Quaternion before = object.GetTransform().Rotation();
    object.GetTransform().LocalPosition = {0.005f, 0.0f, 0.005f}; // squared length 5e-5: standing still
    Frame();
    // Compared exactly, since below the threshold the rotation must be left untouched and not
    // merely change by little.
    EXPECT_EQ(object.GetTransform().Rotation(), before);
    object.GetTransform().LocalPosition = {1.0f, 0.0f, 0.0f};
    Frame();
    // Holds only if the move is measured from the origin, the last place that counted. Measured
    // from the tiny step to (0.005, 0, 0.005) it would have a z part of about -0.005, some fifty
    // times the tolerance. Small moves thus add up instead of getting lost.
    ExpectNear(object.GetTransform().Rotation() * Engine::Vector3::Forward(), {1.0f, 0.0f, 0.0f});
}

TEST_F(SmallEffectsTest, CameraFollowersWithoutACameraDoNothing)
{
    auto& object = Runtime().CreateObject("Sign");
    object.AddComponent<Billboard>();
    // Moved off the origin so that any attempt to face some default point would turn it and show
    // up as a rotation.
    object.GetTransform().LocalPosition = {3.0f, 0.0f, 0.0f};
    Frame();
    EXPECT_EQ(object.GetTransform().Rotation(), Engine::Quaternion::Identity());
}

TEST_F(SmallEffectsTest, TheTestSpawnerPlacesItsInstancesOnAGridFiveWide)
{
    auto effect = std::make_shared<Engine::ObjectTemplate>(
        "Sparks", [](Engine::Runtime& r) -> Engine::GameObject& { return r.CreateObject("Sparks"); });
    auto& object = Runtime().CreateObject("Spawner");
    auto& spawner = object.AddComponent<TestVfxSpawner>();
    // Filled in before the first frame, because that is when the dropdown takes its names from the
    // templates.
    spawner.m_vfxTemplates = {effect};
    Frame();
    EXPECT_EQ(spawner.m_dropdownOptions, std::vector<std::string>{"Sparks"});
    spawner.OnSelected(0);
    for (int i = 0; i < 4; ++i)
        spawner.IncreaseCharacterCount();
    ASSERT_EQ(spawner._instances.size(), 5U);
    // Placement starts at index 1, with x = index % 5 - 2 and z = index / 5. The first instance
    // gets index 1 and lands at x = -1; the fifth gets index 5 and opens the next row at x = -2, z
    // = 1.
    ExpectNear(spawner._instances[0]->GetTransform().Position(), {-1.0f, 0.0f, 0.0f});
    ExpectNear(spawner._instances[4]->GetTransform().Position(), {-2.0f, 0.0f, 1.0f});
    // Four for five instances: the selection places the first one without counting it, and only
    // the increases add to this number.
    EXPECT_EQ(spawner._numVfx, 4);

    const auto firstLife = spawner._instances[0]->LifeToken();
    spawner.Reset();
    // The old instances are checked after a frame, which gives their destruction time to take
    // effect.
    Frame();
    EXPECT_TRUE(firstLife.expired());
    EXPECT_TRUE(spawner._instances.empty());
    EXPECT_EQ(spawner.m_placementIndex, 1);
}

TEST_F(SmallEffectsTest, PingPongBetweenTwoPointsGoesOutAndBackWithoutEnd)
{
    auto& object = Runtime().CreateObject("Buoy");
    auto& pingPong = object.AddComponent<ObjectPingPong2Points>();
    pingPong.xEndPosition = 2.0f;
    pingPong.duration = 1.0f;
    // A frame of zero length starts the motion without using up any of it, so the runs below line
    // up with whole legs.
    Frame(0.0);
    EXPECT_NEAR(object.GetTransform().LocalPosition.x, 0.0f, 1e-3f);
    Run(1.0);
    EXPECT_NEAR(object.GetTransform().LocalPosition.x, 2.0f, 1e-3f);
    Run(1.0);
    EXPECT_NEAR(object.GetTransform().LocalPosition.x, 0.0f, 1e-3f);
    // Two more round trips of 2 s each, which shows that the motion goes on past its first cycle.
    Run(4.0);
    EXPECT_NEAR(object.GetTransform().LocalPosition.x, 0.0f, 1e-3f);
}

TEST_F(SmallEffectsTest, ARealtimeParticleRunsWhileGameTimeIsPaused)
{
    auto& object = Runtime().CreateObject("Snow");
    auto& system = object.AddComponent<Engine::ParticleSystem>();
    // A long single run keeps the system's time from wrapping or ending within the measured
    // second, so the difference below is plain elapsed time.
    system.Main.Loop = false;
    system.Main.Duration = 10.0;
    object.AddComponent<RealtimeParticle>();
    Engine::AnimationDriver driver; // the engine's particle step
    driver.AttachTo(Runtime());
    driver.Add(object.GetComponentShared<Engine::ParticleSystem>());
    ASSERT_TRUE(Runtime().SetTimeScale(0.0f));
    // Lets the component start before the reference time is read.
    Frame();
    const double before = system.Time();
    Run(1.0);
    // At time scale 0 the driver has no game time to add, so the full second comes from
    // RealtimeParticle. The exact value also shows that the system isn't advanced twice.
    EXPECT_NEAR(system.Time() - before, 1.0, 1e-6);
}

TEST_F(SmallEffectsTest, SpriteSetValueWritesItsFieldsOnTheSpritesOwnMaterial)
{
    auto& object = Runtime().CreateObject("Ripple");
    auto& sprite = object.AddComponent<Engine::SpriteRenderer>();
    auto shared = std::make_shared<Engine::Material>("Plain");
    sprite.SetSharedMaterials({shared});
    auto& setter = object.AddComponent<SpriteSetValue>();
    setter.distortionValue = 0.75f;
    setter.colorValue = {1.0f, 0.0f, 0.0f, 0.5f};
    Frame();
    // Materials() gives the sprite's own instances, while the shared pointer still refers to the
    // content; the checks below need both to tell them apart.
    const auto& own = *sprite.Materials()[0];
    EXPECT_FLOAT_EQ(own.GetFloat("_DistortionStrength"), 0.75f);
    EXPECT_TRUE(
        Engine::Color::Approximately(own.GetColor(Engine::Shader::PropertyToID("_Color")), {1.0f, 0.0f, 0.0f, 0.5f}));
    EXPECT_FLOAT_EQ(shared->GetFloat("_DistortionStrength"), 0.0f); // the content's material is left alone
}

TEST_F(SmallEffectsTest, ColourHelpersSetTheStartColourOfTheirSystems)
{
    auto& effect = Runtime().CreateObject("Glow");
    auto& listed = effect.AddComponent<Engine::ParticleSystem>();
    auto& child = Runtime().CreateObject("Child");
    child.GetTransform().SetParent(&effect.GetTransform());
    auto& unlisted = child.AddComponent<Engine::ParticleSystem>();
    auto& helper = effect.AddComponent<ParticleColorChangeHelper>();
    // The member form colours just the systems in this list, even though the other one sits right
    // below the same object. That is why the child must still be white after the first call.
    helper._changedParticleSystems.push_back(Engine::MakeWeakRef(&listed));
    const Engine::Color red{1.0f, 0.0f, 0.0f, 1.0f};
    helper.ChangeColor(red);
    EXPECT_TRUE(Engine::Color::Approximately(listed.Main.StartColor, red));
    EXPECT_TRUE(Engine::Color::Approximately(unlisted.Main.StartColor, Engine::Color::White()));

    // The form over a parent takes every active system below it, the parent's own included.
    auto& hidden = Runtime().CreateObject("Hidden");
    hidden.GetTransform().SetParent(&effect.GetTransform());
    hidden.SetActive(false);
    auto& inactive = hidden.AddComponent<Engine::ParticleSystem>();
    const Engine::Color blue{0.0f, 0.0f, 1.0f, 1.0f};
    // The static form ignores the list and walks the hierarchy instead. The inactive child is
    // skipped and keeps its white start colour.
    IParticleColorChangeHelper::ChangeColor(effect.GetTransform(), blue);
    EXPECT_TRUE(Engine::Color::Approximately(listed.Main.StartColor, blue));
    EXPECT_TRUE(Engine::Color::Approximately(unlisted.Main.StartColor, blue));
    EXPECT_TRUE(Engine::Color::Approximately(inactive.Main.StartColor, Engine::Color::White()));
}

TEST_F(SmallEffectsTest, TouchAndDragTracksOneFingerAtATime)
{
    auto& canvas = Runtime().CreateObject("Canvas");
    canvas.AddComponent<Engine::RectTransform>();
    canvas.AddComponent<Engine::Canvas>();
    auto& object = Runtime().CreateObject("Touch");
    object.GetTransform().SetParent(&canvas.GetTransform());
    auto& drag = Runtime().CreateObject("Drag");
    drag.SetActive(false);
    auto& trail = drag.AddComponent<Engine::TrailRenderer>();
    auto& tap = Runtime().CreateObject("Tap").AddComponent<Engine::ParticleSystem>();
    // Without this the system could be playing by itself, and IsPlaying would no longer prove that
    // the tap started it.
    tap.Main.PlayOnAwake = false;
    auto& touch = object.AddComponent<TouchAndDragVFX>();
    touch._activateOnDrag = &drag;
    touch._playOnTap = &tap;
    Frame();
    EXPECT_EQ(touch._canvas, canvas.GetComponent<Engine::Canvas>());

    Engine::Finger first;
    first.Index = 0;
    Engine::Finger second;
    second.Index = 1;
    touch.OnFingerDown(first);
    EXPECT_TRUE(drag.ActiveSelf());
    EXPECT_TRUE(tap.IsPlaying());
    // The trail is cleared on each accepted touch, so that no streak is drawn from where the last
    // finger left off to the new one.
    EXPECT_EQ(trail.ClearCount(), 1);
    // Neither the press nor the release of a second finger may disturb the first: the trail would
    // be cut in mid-drag, or the drag object switched off while the first finger is still down.
    touch.OnFingerDown(second); // ignored while the first is down
    touch.OnFingerUp(second);
    EXPECT_EQ(trail.ClearCount(), 1);
    EXPECT_TRUE(drag.ActiveSelf());
    ASSERT_TRUE(touch._trackedFinger.has_value());
    EXPECT_EQ(touch._trackedFinger->Index, 0);
    touch.OnFingerUp(first);
    EXPECT_FALSE(drag.ActiveSelf());
    EXPECT_FALSE(touch._trackedFinger.has_value());
}

TEST_F(SmallEffectsTest, VertexStreamsBakeTheirPointIntoTheObjectsOwnMesh)
{
    auto shared = std::make_shared<Engine::Mesh>("Quad");
    // Three vertices, so a complete bake must write three entries per channel.
    shared->SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    auto& pivot = Runtime().CreateObject("Pivot");
    pivot.GetTransform().LocalPosition = {0.5f, 2.0f, 0.0f};

    const struct
    {
        const char* Name;
        bool World;
        bool Static;
        // Written into the UVs of each vertex, with w left at 0. The static case adds the object's
        // own position to the pivot: (0.5, 2, 0) + (3, 0, 1) = (3.5, 2, 1). The world case takes
        // the object's position alone and leaves the pivot out.
        Engine::Vector4 Expected;
    } cases[] = {{"pivot's local position", false, false, {0.5f, 2.0f, 0.0f, 0.0f}},
                 {"plus the static object's position", false, true, {3.5f, 2.0f, 1.0f, 0.0f}},
                 {"the object's world position", true, false, {3.0f, 0.0f, 1.0f, 0.0f}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        auto& object = Runtime().CreateObject("Flag");
        object.SetActive(false);
        object.GetTransform().LocalPosition = {3.0f, 0.0f, 1.0f};
        auto& filter = object.AddComponent<Engine::MeshFilter>();
        filter.SharedMesh = shared;
        auto& baker = object.AddComponent<SetShaderRotationPoint>();
        baker.rotationPoint = &pivot.GetTransform();
        baker.channel = 2;
        baker.useWorldPosition = c.World;
        baker.objectIsStatic = c.Static;
        object.AddComponent<SetVertexStream>();
        // Enabling runs both bakers. They have to end up with the same private mesh, as the UVs of
        // one and the tangents of the other are read from one SharedMesh below.
        object.SetActive(true);

        ASSERT_NE(filter.SharedMesh, shared); // its own copy
        const auto& uv = filter.SharedMesh->GetUVs(2);
        ASSERT_EQ(uv.size(), 3U);
        // Looks at the last vertex, so a bake that stopped after the first one would fail. Exact
        // comparison works because these sums have no rounding in float.
        EXPECT_EQ(uv[2].x, c.Expected.x);
        EXPECT_EQ(uv[2].y, c.Expected.y);
        EXPECT_EQ(uv[2].z, c.Expected.z);
        EXPECT_EQ(uv[2].w, 0.0f);
        const auto& tangents = filter.SharedMesh->Tangents();
        ASSERT_EQ(tangents.size(), 3U);
        EXPECT_EQ(tangents[0].x, 3.0f);
        EXPECT_EQ(tangents[0].z, 1.0f);
    }
    // One mesh served all three objects, so a bake into it would have leaked from one flag to the
    // next.
    EXPECT_TRUE(shared->GetUVs(2).empty()); // the content's mesh is left alone
    EXPECT_TRUE(shared->Tangents().empty());
}

// Three levels of hierarchy show that the layer change reaches grandchildren, including objects
// without a renderer. The tint is read from the root renderer's own material instance, the one the
// model is drawn with.
TEST_F(SmallEffectsTest, AFactionTintMovesTheModelToTheEffectsLayerAndTintsItsRoot)
{
    auto& root = Runtime().CreateObject("Hero");
    auto content = std::make_shared<Engine::Material>("Skin");
    root.AddComponent<Engine::MeshRenderer>().SetSharedMaterials({content});
    auto& hand = Runtime().CreateObject("Hand");
    hand.GetTransform().SetParent(&root.GetTransform());
    auto& ring = Runtime().CreateObject("Ring");
    ring.GetTransform().SetParent(&hand.GetTransform());
    Avatar::Mesh::ObjectMeshInstance instance(root);
    const Engine::Color gold{1.0f, 0.8f, 0.1f, 1.0f};
    MapFactionColorChangeHelper::SetColor(instance, gold);
    for (const Engine::GameObject* object : {&root, &hand, &ring})
        EXPECT_EQ(object->Layer(), MapFactionColorChangeHelper::TRANSPARENTFX_LAYER) << object->Name();
    const auto& own = *root.GetComponent<Engine::MeshRenderer>()->Materials()[0];
    EXPECT_TRUE(Engine::Color::Approximately(own.GetColor(MapFactionColorChangeHelper::BaseTint()), gold));
    EXPECT_EQ(MapFactionColorChangeHelper::BaseTint(), Engine::Shader::PropertyToID("_BaseTint"));
}

} // namespace
} // namespace Ruvadi::Animation::Effects
