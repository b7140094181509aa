/*
 * Plays camera actors through their whole life and checks the live engine camera each instance
 * makes from the authored one, the attributes that reach it and the pictures it draws. A test
 * authors actors with CameraOn, sets their fields, and calls Play, which instantiates and
 * registers them. Composites need one step more: Fixup runs once all sources have been played,
 * since it joins the cameras' render textures together. Some effects, such as a custom projection
 * or a target texture, are checked only after a runtime tick. The last two tests render a small
 * screen and compare single pixels.
 */
#include "cinematics/actors/CameraActor.h"

#include "boot/services/SceneLUTCommandBufferManager.h"
#include "cinematics/actors/CameraMatrixFix.h"
#include "cinematics/actors/CinematicRenderTexture.h"
#include "cinematics/actors/CompositeCameraActors.h"
#include "cinematics/actors/MapCameraActors.h"
#include "cinematics/actors/tests/ActorTestKit.h"
#include "core/Singleton.h"
#include "engine/Camera.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/ObjectTemplate.h"
#include "engine/Primitive.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "map/api/IARManager.h"
#include "map/ar/ARBuiltInAssets.h"
#include "map/ar/ARCameraActor.h"
#include "map/ar/ARComicFilter.h"
#include "map/ar/ARManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace Ruvadi::Cinematics::Actors
{
namespace
{

// Shared steps for authoring a camera actor and playing it. The two are separate calls so that a
// test can change the actor's fields in between, before the live camera is made from them.
class CameraActorTest : public ActorTest
{
protected:
    // Authors a disabled engine camera with values unlike one another, so a test can see which of
    // them were copied to the live camera. A negative layer mask, the default, keeps the authored
    // culling mask; a test that needs the cutscene's own layers passes a number.
    template <typename A = CameraActor> A& CameraOn(const std::string& name, int layers = -1)
    {
        Engine::GameObject& object = Runtime.CreateObject(name);
        object.GetTransform().SetParent(&Root.GetTransform());
        auto& authored = object.AddComponent<Engine::Camera>();
        authored.SetEnabled(false);
        authored.FieldOfView = 50.0f;
        authored.Depth = 3.0f;
        // Layers 0 and 2.
        authored.CullingMask = 0x5;
        authored.ClearFlags = Engine::CameraClearFlags::SolidColor;
        auto& actor = object.AddComponent<A>();
        actor.LayerMask(layers);
        Scene.AddActor(actor);
        return actor;
    }

    // The caller owns the instance and has to keep it for as long as the playback is used. Fixup
    // is left out on purpose: composites may run it only when their sources have instances too.
    std::unique_ptr<AbstractActorInstance> Play(AbstractActor& actor)
    {
        auto instance = actor.DoInstantiate(Playback);
        EXPECT_TRUE(Playback.AddActorInstance(actor, *instance));
        return instance;
    }

    static CameraActor::Instance& AsCamera(AbstractActorInstance& instance)
    {
        // The reference cast throws when the actor made some other kind of instance, so a wrong
        // type fails here and not later through a bad pointer.
        return dynamic_cast<CameraActor::Instance&>(instance);
    }
};

TEST_F(CameraActorTest, MakesALiveCameraUnderTheRootFromTheAuthoredOne)
{
    CameraActor& actor = CameraOn("Cam_Main");
    actor.Owner().GetTransform().LocalPosition = Engine::Vector3{0.0f, 1.0f, -5.0f};
    auto instance = Play(actor);
    CameraActor::Instance& camera = AsCamera(*instance);
    Engine::Camera* live = camera.GetCamera();
    ASSERT_NE(live, nullptr);
    // The live camera is a second one; the authored camera stays untouched and only supplies the
    // starting values.
    EXPECT_NE(live, actor.AuthoredCamera());
    EXPECT_EQ(live->Owner().GetTransform().Parent(), &PlaybackRoot.GetTransform());
    EXPECT_EQ(live->Owner().Name(), "Cam_Main");
    EXPECT_TRUE(live->Enabled());
    EXPECT_FLOAT_EQ(live->FieldOfView, 50.0f);
    EXPECT_EQ(live->CullingMask, 0x5) << "a negative layer mask keeps the authored culling mask";
    EXPECT_EQ(live->Owner().GetTransform().LocalPosition, (Engine::Vector3{0.0f, 1.0f, -5.0f}));
    // While an instance lives, the actor hands out that instance's camera and render texture.
    // Other actors find their sources this way, which is why both must be null again after
    // Dispose.
    EXPECT_EQ(actor.GetForegroundCamera(), live);
    EXPECT_NE(live->Owner().GetComponent<Boot::Services::SceneLUTCommandBufferManager>(), nullptr);
    ASSERT_NE(actor.GetRenderTexture(), nullptr);
    EXPECT_EQ(camera.GetRenderTexture(), actor.GetRenderTexture());
    // The attributes start from the authored camera, so a ramp on its first tick begins at 50
    // degrees and not at zero. Solid colour reads as 2.
    EXPECT_FLOAT_EQ(instance->GetFloat(Attribute::FieldOfView), 50.0f);
    EXPECT_FLOAT_EQ(instance->GetFloat(Attribute::CameraDepth), 3.0f);
    EXPECT_FLOAT_EQ(instance->GetFloat(Attribute::CameraClearFlag), 2.0f);

    instance->Dispose();
    Runtime.Tick();
    EXPECT_EQ(actor.GetForegroundCamera(), nullptr);
    EXPECT_EQ(actor.GetRenderTexture(), nullptr);
}

TEST_F(CameraActorTest, ALayerMaskGivesTheCutscenesCullingMask)
{
    CameraActor& actor = CameraOn("Cam", 1);
    actor._includeDefaultLayers = false;
    auto instance = Play(actor);
    // The expected mask is computed by the scene, so the test holds the camera to the scene's rule
    // and not to a fixed number. The authored 0x5 no longer plays a part.
    EXPECT_EQ(AsCamera(*instance).GetCamera()->CullingMask, Scene.LayerMaskToMask(1, false, false));
}

TEST_F(CameraActorTest, AttributesReachTheCamera)
{
    CameraActor& actor = CameraOn("Cam");
    // Starting switched off makes the later switch to enabled visible.
    actor._enabledAtStart = false;
    auto instance = Play(actor);
    Engine::Camera* live = AsCamera(*instance).GetCamera();
    EXPECT_FALSE(live->Enabled());
    // Visibility is a float, and a value short of 1 is enough to turn the camera on.
    instance->Set(Attribute::Visibility, 0.7f);
    EXPECT_TRUE(live->Enabled());
    instance->Set(Attribute::FieldOfView, 35.0f);
    instance->Set(Attribute::CameraDepth, 4.0f);
    // Cutting 3.9 down gives 3, the depth-only mode; rounding would give 4.
    instance->Set(Attribute::CameraClearFlag, 3.9f);
    instance->Set(Attribute::Rotation, Engine::Quaternion{0.0f, 1.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(live->FieldOfView, 35.0f);
    EXPECT_FLOAT_EQ(live->Depth, 4.0f);
    EXPECT_EQ(live->ClearFlags, Engine::CameraClearFlags::Depth) << "truncated to a whole number";
    // The attribute keeps the 7 as written, while the camera stays on its last valid mode. The two
    // may therefore differ, and the attribute is no proof of what the camera does.
    instance->Set(Attribute::CameraClearFlag, 7.0f);
    EXPECT_EQ(live->ClearFlags, Engine::CameraClearFlags::Depth) << "no clear mode: the camera keeps its own";
    EXPECT_FLOAT_EQ(instance->GetFloat(Attribute::CameraClearFlag), 7.0f);
    EXPECT_EQ(live->Owner().GetTransform().LocalRotation, (Engine::Quaternion{0.0f, 1.0f, 0.0f, 0.0f}));
    instance->Set(Attribute::FreezeCamera, 1.0f);
    // A freeze acts on the render texture, not on the engine camera.
    EXPECT_TRUE(AsCamera(*instance).GetRenderTexture()->IsFrozen());
    EXPECT_FLOAT_EQ(instance->GetFloat(Attribute::FreezeCamera), 1.0f);
}

TEST_F(CameraActorTest, AViewportOutsideTheScreenGetsTheFixOnceAndKeepsIt)
{
    CameraActor& actor = CameraOn("Cam");
    auto instance = Play(actor);
    Engine::Camera* live = AsCamera(*instance).GetCamera();
    // From x = 0.5 with width 1 the viewport reaches to 1.5, past the right edge, so the instance
    // adds the component that corrects the projection.
    instance->Set(Attribute::Viewport, Engine::Vector4{0.5f, 0.0f, 1.0f, 1.0f});
    EXPECT_EQ(live->ViewportRect, (Engine::Rect{0.5f, 0.0f, 1.0f, 1.0f}));
    ASSERT_NE(live->Owner().GetComponent<CameraMatrixFix>(), nullptr);
    // The component sets the projection during the tick, not at the write, so the check has to
    // wait for it.
    Runtime.Tick();
    EXPECT_TRUE(live->HasCustomProjection());
    instance->Set(Attribute::Viewport, Engine::Vector4{0.0f, 0.0f, 1.0f, 1.0f});
    Runtime.Tick();
    // Back inside the screen the component stays but gives the projection back. Exactly one may
    // exist, or two of them would compete for the same camera.
    EXPECT_EQ(live->Owner().GetComponents<CameraMatrixFix>().size(), 1u);
    EXPECT_FALSE(live->HasCustomProjection()) << "inside the screen the engine's projection stays";
}

// An offset is the cut part divided by the visible part, and only a vertical cut scales. For
// "above", a viewport starting at 0.75 has 0.25 visible and 0.75 cut: offset 0.75 / 0.25 = 3,
// scale 1 / 0.25 = 4. For "right", 0.5 / 0.5 gives 1 and the scale stays 1. Cuts on the left or
// below make the offset negative.
TEST(CameraMatrixFix, ShiftsByTheCutPartAndScalesOnlyVertically)
{
    struct Case
    {
        const char* Name;
        Engine::Rect Viewport;
        float X, Y, Scale;
    };
    const Case cases[] = {
        {"right", {0.5f, 0.0f, 1.0f, 1.0f}, 1.0f, 0.0f, 1.0f},
        {"left", {-0.5f, 0.0f, 1.0f, 1.0f}, -1.0f, 0.0f, 1.0f},
        {"below", {0.0f, -0.5f, 1.0f, 1.0f}, 0.0f, -1.0f, 2.0f},
        {"above", {0.0f, 0.75f, 1.0f, 1.0f}, 0.0f, 3.0f, 4.0f},
        {"inside", {0.25f, 0.25f, 0.5f, 0.5f}, 0.0f, 0.0f, 1.0f},
        {"wholly off", {1.0f, 0.0f, 1.0f, 1.0f}, 0.0f, 0.0f, 1.0f},
    };
    for (const Case& c : cases)
    {
        const CameraMatrixFix::Fit fit = CameraMatrixFix::Offsets(c.Viewport);
        EXPECT_FLOAT_EQ(fit.Offset.x, c.X) << c.Name;
        EXPECT_FLOAT_EQ(fit.Offset.y, c.Y) << c.Name;
        EXPECT_FLOAT_EQ(fit.Scale, c.Scale) << c.Name;
    }
}

TEST_F(CameraActorTest, TheFadeColourKeepsTheOpacitysAlpha)
{
    // Stands for the authored overlay: the actor needs a template whose object has both a canvas
    // and an image, as the fade tints the image and binds the canvas to the live camera.
    auto overlay = std::make_shared<Engine::ObjectTemplate>("FadeOverlay",
                                                            [](Engine::Runtime& runtime) -> Engine::GameObject&
                                                            {
                                                                Engine::GameObject& made =
                                                                    runtime.CreateObject("FadeOverlay");
                                                                made.AddComponent<Engine::Canvas>();
                                                                made.AddComponent<Engine::Image>();
                                                                return made;
                                                            });
    CameraActor& actor = CameraOn("Cam");
    actor._fadeOverlayTemplate = overlay;
    auto instance = Play(actor);
    instance->Set(Attribute::Opacity, 0.5f);
    // The alpha of 0.3 is replaced by the current opacity of 0.5, both in the stored attribute and
    // on the image. Opacity has a single source this way, whichever of the two is written last.
    instance->Set(Attribute::CameraFadeColor, Engine::Vector4{1.0f, 0.0f, 0.0f, 0.3f});
    EXPECT_EQ(instance->GetVector4(Attribute::CameraFadeColor), (Engine::Vector4{1.0f, 0.0f, 0.0f, 0.5f}));
    Engine::GameObject* spawned = AsCamera(*instance).FadeOverlay();
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->GetComponent<Engine::Image>()->Color(), (Engine::Color{1.0f, 0.0f, 0.0f, 0.5f}));
    EXPECT_EQ(spawned->GetComponent<Engine::Canvas>()->WorldCamera(), AsCamera(*instance).GetCamera());
    // A later opacity changes the overlay that was already spawned.
    instance->Set(Attribute::Opacity, 0.25f);
    EXPECT_FLOAT_EQ(spawned->GetComponent<Engine::Image>()->Color().a, 0.25f);
}

TEST_F(CameraActorTest, ValuesThatAreNotFiniteAreRefusedAndTheOldOnesKept)
{
    CameraActor& actor = CameraOn("Cam");
    auto instance = Play(actor);
    Engine::Camera* live = AsCamera(*instance).GetCamera();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Each refused write must leave the camera and the stored attribute at their old values. If
    // only the camera were guarded, a later reader of the attribute would still pick up the bad
    // number.
    instance->Set(Attribute::FieldOfView, inf);
    instance->Set(Attribute::Opacity, nan);
    instance->Set(Attribute::Position, Engine::Vector3{nan, 0.0f, 0.0f});
    // One bad component is enough to refuse the whole vector; the finite parts are not taken over.
    instance->Set(Attribute::Viewport, Engine::Vector4{0.0f, nan, 1.0f, 1.0f});
    instance->Set(Attribute::Rotation, Engine::Quaternion{nan, 0.0f, 0.0f, 1.0f});
    EXPECT_FLOAT_EQ(live->FieldOfView, 50.0f);
    EXPECT_FLOAT_EQ(instance->GetFloat(Attribute::FieldOfView), 50.0f);
    EXPECT_FLOAT_EQ(instance->GetFloat(Attribute::Opacity), 0.0f);
    EXPECT_EQ(instance->GetVector3(Attribute::Position), (Engine::Vector3{}));
    EXPECT_EQ(live->ViewportRect, (Engine::Rect{0.0f, 0.0f, 1.0f, 1.0f}));
    EXPECT_EQ(live->Owner().GetTransform().LocalRotation, (Engine::Quaternion{}));

    MaskSetting panel;
    panel.KeyCurtain = true;
    panel.Curtain = 0.5f;
    // A good panel goes in first, so that the refused one has something to fall back on.
    instance->Set(Attribute::MaskSetting, std::any(panel));
    MaskSetting broken = panel;
    broken.Curtain = nan;
    // The number is buried in an object, so the check has to look inside the setting. The mask
    // material is read as well, because a NaN there would spoil the picture even if the attribute
    // were right.
    instance->Set(Attribute::MaskSetting, std::any(broken));
    EXPECT_FLOAT_EQ(std::any_cast<MaskSetting>(instance->GetObject(Attribute::MaskSetting)).Curtain, 0.5f);
    EXPECT_FLOAT_EQ(AsCamera(*instance).GetRenderTexture()->MaskMaterial()->GetFloat("_StartX"), 0.5f);
}

TEST_F(CameraActorTest, CompositeCamerasDrawAtDepthZeroWhateverTheirAttributeSays)
{
    auto& blend = CameraOn<BlendMaskCameraActor>("Blend");
    auto instance = Play(blend);
    // The value is stored and still reads as 5, but around a tick the camera is held at depth 0.
    // Code that orders cameras by the attribute would be wrong for a composite.
    instance->Set(Attribute::CameraDepth, 5.0f);
    instance->OnTickStart();
    instance->OnTickDone();
    EXPECT_FLOAT_EQ(AsCamera(*instance).GetCamera()->Depth, 0.0f);
    EXPECT_FLOAT_EQ(instance->GetFloat(Attribute::CameraDepth), 5.0f);
    EXPECT_EQ(blend.GetForegroundCamera(), nullptr) << "a composite is never the foreground camera";
    EXPECT_EQ(AsCamera(*instance).GetCamera()->Owner().GetComponent<Boot::Services::SceneLUTCommandBufferManager>(),
              nullptr);
}

TEST_F(CameraActorTest, ACompositeFindsSourcesThatComeLaterInTheActorList)
{
    // The composite is authored first: its sources have no camera yet when it is made.
    auto& blend = CameraOn<BlendMaskCameraActor>("Blend");
    CameraActor& a = CameraOn("A");
    CameraActor& b = CameraOn("B");
    CameraActor& mask = CameraOn("Mask");
    blend._textureACamera._actor = &a;
    blend._textureBCamera._actor = &b;
    blend._blendMaskCamera._actor = &mask;
    // At this point none of the three sources has an instance or a render texture, so the
    // composite cannot resolve them while it is being made.
    auto composite = Play(blend);
    auto first = Play(a);
    auto second = Play(b);
    auto third = Play(mask);
    // Runs only after all four are played, which makes the order in the actor list irrelevant.
    // This is also the step that switches the sources to drawing into their textures only.
    for (AbstractActorInstance* instance : {composite.get(), first.get(), second.get(), third.get()})
        instance->Fixup(Playback);
    CinematicRenderTexture* texture = AsCamera(*composite).GetRenderTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->CompositeMode());
    EXPECT_TRUE(texture->IsBlending());
    EXPECT_TRUE(a.GetRenderTexture()->RenderTextureOnlyMode());
    EXPECT_TRUE(b.GetRenderTexture()->RenderTextureOnlyMode());
    EXPECT_TRUE(mask.GetRenderTexture()->RenderTextureOnlyMode());
}

// The AR mask camera takes the AR camera's picture as it is made ready: the comic filter's own texture when the
// filter is on (the filter is switched to draw into it), else the feed's video; the blend mask kind takes nothing.
TEST_F(CameraActorTest, AnARMaskCameraTakesTheARCamerasFilteredPictureWhenItsComicFilterIsOn)
{
    // Kept in a named local because a discarded result would be destroyed at the end of the
    // statement.
    const auto runtimeSlot = Core::Singleton<Engine::Runtime>::Temp(Runtime);
    Map::AR::ARBuiltInAssets::Register(Runtime);
    // Has to come before Require, which needs the manager to be in place.
    Map::AR::ARManager::Create();
    auto& ar = Core::Singleton<Map::IARManager>::Require();
    // Filtered holds only when both other flags do: the mask must be the AR kind and the filter
    // must be on. The third case has the filter on and still expects no picture, which shows that
    // the kind of mask matters too.
    struct Case
    {
        const char* Name;
        bool ARMask;
        bool FilterOn;
        bool Filtered;
    };
    for (const Case& c :
         {Case{"an AR mask, filter on", true, true, true}, Case{"an AR mask, filter off", true, false, false},
          Case{"a blend mask, filter on", false, true, false}})
    {
        SCOPED_TRACE(c.Name);
        Map::AR::ARCameraActor& arCamera = ar.CreateARCamera(c.FilterOn);
        // Inactive children are searched as well, so the lookup does not depend on whether the
        // filter is switched on.
        auto* filter = arCamera.Owner().GetComponentInChildren<Map::AR::ARComicFilter>(Engine::IncludeInactive::Yes);
        ASSERT_NE(filter, nullptr);
        ASSERT_EQ(filter->Enabled(), c.FilterOn);
        // Both branches are cast to the common base because a conditional expression needs one
        // type for its result.
        CameraActor& composite = c.ARMask ? static_cast<CameraActor&>(CameraOn<ARMaskCameraActor>("ARMask"))
                                          : static_cast<CameraActor&>(CameraOn<BlendMaskCameraActor>("Blend"));
        auto instance = Play(composite);
        instance->Fixup(Playback);
        const CinematicRenderTexture* texture = AsCamera(*instance).GetRenderTexture();
        ASSERT_NE(texture, nullptr);
        EXPECT_TRUE(texture->CompositeMode());
        // Taking the filtered picture also changes the filter: it now draws into its texture only.
        // In the other two cases it must be left as it was.
        EXPECT_EQ(filter->RenderToTextureOnly(), c.Filtered);
        if (c.Filtered)
        {
            EXPECT_NE(texture->FilteredArCameraFeed(), nullptr);
            EXPECT_EQ(texture->FilteredArCameraFeed(), filter->GetRenderTexture());
        }
        else
            EXPECT_EQ(texture->FilteredArCameraFeed(), nullptr);
        EXPECT_EQ(texture->ArCameraFeed(), nullptr) << "the stand-in feed has no picture without a running session";
        // Each case removes its instance and its AR camera, and the tick completes that before the
        // next round. A camera left over could be the one the next composite finds.
        instance->Dispose();
        Runtime.Destroy(arCamera.Owner());
        Runtime.Tick();
    }
    Core::Singleton<Map::IARManager>::Clear();
}

TEST_F(CameraActorTest, ACompositeCameraBlendsInItsPreviousCamera)
{
    CameraActor& main = CameraOn("Main");
    // An ordinary camera actor becomes a composite through this flag. It lays its picture over the
    // previous camera's and so counts as composite but not as blending, which is the mode that
    // uses a mask camera.
    main._isCompositeCamera = true;
    CameraActor& previous = CameraOn("Previous");
    main._prevCamera._actor = &previous;
    auto composite = Play(main);
    auto source = Play(previous);
    composite->Fixup(Playback);
    source->Fixup(Playback);
    EXPECT_TRUE(main.GetRenderTexture()->CompositeMode());
    EXPECT_FALSE(main.GetRenderTexture()->IsBlending());
    EXPECT_TRUE(previous.GetRenderTexture()->RenderTextureOnlyMode());
    // Target textures are looked at after a tick: the source then draws into its own texture, and
    // the composite has none because it draws to the screen.
    Runtime.Tick();
    EXPECT_EQ(AsCamera(*source).GetCamera()->TargetTexture(), previous.GetRenderTexture()->Rt());
    EXPECT_EQ(AsCamera(*composite).GetCamera()->TargetTexture(), nullptr) << "the composite draws to the screen";
}

// An authoring preview stores what is written without a camera, and makes the camera under its root once root motion
// or a query of the object it animates asks for one; a composite makes none for a query.
TEST_F(CameraActorTest, ASimulationMakesTheCameraOnlyWhenRootMotionOrTheRootObjectAsksForIt)
{
    // Set before any instance is made, as it decides whether instantiating creates a camera at
    // all.
    Playback.Simulation = true;
    struct Case
    {
        const char* Name;
        bool Composite;
        bool ByRootMotion;
        bool Made;
    };
    for (const Case& c : {Case{"by root motion", false, true, true}, Case{"by the root query", false, false, true},
                          Case{"a composite by the root query", true, false, false}})
    {
        SCOPED_TRACE(c.Name);
        CameraActor& actor =
            c.Composite ? static_cast<CameraActor&>(CameraOn<BlendMaskCameraActor>("Blend")) : CameraOn("Cam");
        // Instantiated directly and not registered: these cases ask only the instance itself.
        auto instance = actor.DoInstantiate(Playback);
        // The value is kept by the instance alone, so it can be read back although no camera
        // exists.
        instance->Set(Attribute::FieldOfView, 20.0f);
        EXPECT_FLOAT_EQ(instance->GetFloat(Attribute::FieldOfView), 20.0f);
        EXPECT_EQ(AsCamera(*instance).GetCamera(), nullptr) << "nothing made by a write";
        if (c.ByRootMotion)
        {
            instance->Set(Attribute::RootMotion, 1.0f);
            EXPECT_FLOAT_EQ(instance->GetFloat(Attribute::RootMotion), 1.0f);
        }
        // For an ordinary camera this query is itself enough to create the object, so reading it
        // has a side effect. A composite answers null and stays without a camera.
        Engine::GameObject* root = instance->GetRootGameObject();
        EXPECT_EQ(root != nullptr, c.Made);
        EXPECT_EQ(AsCamera(*instance).GetCamera() != nullptr, c.Made);
        if (c.Made)
        {
            ASSERT_NE(root, nullptr);
            EXPECT_EQ(root->GetTransform().Parent(), &PlaybackRoot.GetTransform());
            // Asking again must return the same object; making a new one each time would leave
            // extra cameras under the root.
            EXPECT_EQ(instance->GetRootGameObject(), root) << "made once";
        }
        instance->Dispose();
        // The query that normally makes a camera must not bring one back after Dispose, as nobody
        // would be left to destroy it.
        EXPECT_EQ(instance->GetRootGameObject(), nullptr) << "a disposed instance makes nothing";
    }
}

TEST_F(CameraActorTest, AMapCameraRendersTheMapLayersWithItsClearFlagsAndNothingOfTheCutsceneCamerasExtras)
{
    auto& map = CameraOn<MapCameraActor>("MapCam", 1);
    map._includeUserLayers = true; // not a map camera's: the scene layers never come in
    // Layer mask 1 is used instead of the authored culling mask, and the user layer flag set above
    // must not show in the result.
    auto instance = Play(map);
    Engine::Camera* live = AsCamera(*instance).GetCamera();
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(live->CullingMask, Scene.LayerMaskToMask(1, true, false));
    EXPECT_EQ(live->Owner().GetComponent<Boot::Services::SceneLUTCommandBufferManager>(), nullptr);
    EXPECT_EQ(map.GetForegroundCamera(), nullptr);
    EXPECT_EQ(map.GetRenderTexture(), AsCamera(*instance).GetRenderTexture()) << "shared by the actor's instances";
    instance->Set(Attribute::CameraClearFlag, 1.0f);
    EXPECT_EQ(live->ClearFlags, Engine::CameraClearFlags::Skybox);
    // Without an overlay the write is dropped altogether: it reads back as 0, unlike a cutscene
    // camera, which stores it.
    instance->Set(Attribute::Opacity, 0.5f);
    EXPECT_FLOAT_EQ(instance->GetFloat(Attribute::Opacity), 0.0f) << "no fade overlay";

    auto& blend = CameraOn<MapBlendMaskCameraActor>("MapBlend");
    auto& source = CameraOn<MapCameraActor>("Source");
    // Only the scene camera and the mask render camera are named. That is enough for composite
    // mode but not for blending, which also needs a mask texture camera.
    blend._sceneCamera._actor = &source;
    blend._maskRenderCamera._actor = &map;
    auto composite = Play(blend);
    auto sourceInstance = Play(source);
    // Only the composite is fixed up, and this alone switches its source to drawing into the
    // texture.
    composite->Fixup(Playback);
    composite->Set(Attribute::CameraDepth, 7.0f);
    // The depth of 7 is overridden around the tick, as with the cutscene composites.
    composite->OnTickStart();
    composite->OnTickDone();
    EXPECT_FLOAT_EQ(AsCamera(*composite).GetCamera()->Depth, 0.0f);
    EXPECT_TRUE(AsCamera(*composite).GetRenderTexture()->CompositeMode());
    EXPECT_FALSE(AsCamera(*composite).GetRenderTexture()->IsBlending()) << "no mask texture camera named";
    EXPECT_TRUE(source.GetRenderTexture()->RenderTextureOnlyMode());
    EXPECT_FLOAT_EQ(composite->GetFloat(Attribute::CameraClearFlag), 2.0f) << "the map's composite keeps clear flags";
}

TEST_F(CameraActorTest, AViewportHalfOffTheScreenShowsTheMatchingHalfOfItsPicture)
{
    // At 40 by 20 pixels the aspect is 2. An orthographic size of 5 shows 10 units of height and
    // so 20 of width, which the two blocks fill exactly: red from -10 to 0, green from 0 to 10.
    ASSERT_TRUE(Runtime.SetScreen({.Width = 40, .Height = 20, .Dpi = 420.0f}));
    Engine::Renderer::Attach(Runtime);
    // The world the whole viewport sees: red on its left half, green on its right half.
    const auto block = [this](const char* name, float x, Engine::Color colour)
    {
        Engine::GameObject& cube = Engine::Primitive::Create(Runtime, Engine::PrimitiveType::Cube, name);
        cube.GetTransform().LocalPosition = Engine::Vector3{x, 0.0f, 0.0f};
        cube.GetTransform().LocalScale = Engine::Vector3{10.0f, 10.0f, 1.0f};
        auto material = std::make_shared<Engine::Material>(std::string(name));
        material->SetColor(Engine::Material::kMainColor, colour);
        cube.GetComponent<Engine::MeshRenderer>()->SetSharedMaterials({material});
    };
    block("Red", -5.0f, Engine::Color{1.0f, 0.0f, 0.0f, 1.0f});
    block("Green", 5.0f, Engine::Color{0.0f, 1.0f, 0.0f, 1.0f});
    CameraActor& actor = CameraOn("Cam");
    actor._isUICamera = true;
    // Changed before Play, because the live camera takes these values from the authored one when
    // it is made.
    Engine::Camera& authored = *actor.AuthoredCamera();
    authored.Orthographic = true;
    authored.OrthographicSize = 5.0f;
    authored.BackgroundColor = Engine::Color{0.0f, 0.0f, 0.0f, 1.0f};
    actor.Owner().GetTransform().LocalPosition = Engine::Vector3{0.0f, 0.0f, -10.0f};
    auto instance = Play(actor);
    // The viewport spans pixels 20 to 60, of which 20 to 40 are on the screen. That is its left
    // half, so both pixels 22 and 37 must be red; squeezing the whole picture into the visible
    // part would turn 37 green.
    instance->Set(Attribute::Viewport, Engine::Vector4{0.5f, 0.0f, 1.0f, 1.0f});
    // Lets the projection fix take effect before the screen is rendered.
    Runtime.Tick();
    const Engine::RenderSurface screen = Runtime.Extension<Engine::Renderer>().RenderScreen();
    const Engine::Color32 red{255, 0, 0, 255};
    EXPECT_EQ(screen.Pixel(22, 10), red);
    EXPECT_EQ(screen.Pixel(37, 10), red) << "the right half of the screen shows the viewport's left half";
    EXPECT_EQ(screen.Pixel(10, 10), (Engine::Color32{0, 0, 0, 255})) << "nothing left of the viewport";
}

TEST_F(CameraActorTest, ACompositeShowsItsPanelOverThePreviousCamerasPicture)
{
    ASSERT_TRUE(Runtime.SetScreen({.Width = 40, .Height = 20, .Dpi = 420.0f}));
    Engine::Renderer::Attach(Runtime);
    // Each camera sees one wall: the previous camera a red one (layer 3), the composite a green one (layer 4).
    const auto wall = [this](const char* name, int layer, Engine::Color colour)
    {
        Engine::GameObject& cube = Engine::Primitive::Create(Runtime, Engine::PrimitiveType::Cube, name);
        // Both walls stand at the same place and have the same size, so only the layers decide
        // which of them a camera sees.
        cube.GetTransform().LocalScale = Engine::Vector3{40.0f, 20.0f, 1.0f};
        cube.SetLayer(layer);
        auto material = std::make_shared<Engine::Material>(std::string(name));
        material->SetColor(Engine::Material::kMainColor, colour);
        cube.GetComponent<Engine::MeshRenderer>()->SetSharedMaterials({material});
    };
    wall("Red", 3, Engine::Color{1.0f, 0.0f, 0.0f, 1.0f});
    wall("Green", 4, Engine::Color{0.0f, 1.0f, 0.0f, 1.0f});
    const auto place = [](CameraActor& actor, int layer)
    {
        Engine::Camera& authored = *actor.AuthoredCamera();
        authored.Orthographic = true;
        // CameraOn leaves the layer mask negative here, so this authored mask reaches the live
        // camera unchanged.
        authored.CullingMask = 1 << layer;
        actor._isUICamera = true;
        actor.Owner().GetTransform().LocalPosition = Engine::Vector3{0.0f, 0.0f, -10.0f};
    };
    CameraActor& main = CameraOn("Main");
    CameraActor& previous = CameraOn("Previous");
    place(main, 4);
    place(previous, 3);
    main._isCompositeCamera = true;
    main._prevCamera._actor = &previous;
    auto composite = Play(main);
    auto source = Play(previous);
    composite->Fixup(Playback);
    source->Fixup(Playback);
    MaskSetting half;
    // The border is keyed by default and is switched off, so that only the two wall colours are
    // expected in the picture.
    half.KeyBorder = false;
    half.KeyCurtain = true;
    // Half a curtain leaves the composite's own picture on the left half, pixels 0 to 20. Pixel 5
    // lies inside it and is green; pixel 35 lies outside and shows the previous camera's red.
    half.Curtain = 0.5f;
    composite->Set(Attribute::MaskSetting, std::any(half));
    Runtime.Tick(); // the previous camera renders into its texture
    const Engine::RenderSurface screen = Runtime.Extension<Engine::Renderer>().RenderScreen();
    EXPECT_EQ(screen.Pixel(5, 10), (Engine::Color32{0, 255, 0, 255})) << "the composite's own panel";
    EXPECT_EQ(screen.Pixel(35, 10), (Engine::Color32{255, 0, 0, 255})) << "the previous camera outside the panel";
}

} // namespace
} // namespace Ruvadi::Cinematics::Actors
