/*
 * Taps entities in a small scene seen from above and checks which EntityInteraction the
 * MapInputHandler sends, and when. A tap's screen point leads to an entity, the tutorial gate is
 * asked, and the interaction goes out on a static channel once the gate calls back. The fixture
 * collects what that channel delivers in Events. Input counts as off until a state is set on a
 * second static channel, so a test that expects an interaction calls SetInput first. Taps are
 * handed straight to the handler, except in the last test, which plays scripted touches through
 * the gesture source and the interface.
 */
#include "map/entities/MapInputHandler.h"

#include "boot/services/RuntimeTagHelper.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/Transform.h"
#include "engine/tests/TestRuntime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Finger.h"
#include "engine/ui/FingerTapSource.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputScript.h"
#include "engine/ui/InputState.h"
#include "engine/ui/RectTransform.h"
#include "map/api/EntityInteraction.h"
#include "map/api/IMapEntity.h"
#include "map/entities/MapInputState.h"
#include "progression/api/ITutorialManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Map::Entities
{
namespace
{

using Protos::Gmt::MapEntityThresholdSettings;
using MapEntityInteractionState = Protos::Gmt::MapEntityThresholdSettings_MapEntityInteractionState;

// A map entity that only answers what the input reads of it.
class FakeEntity final : public Engine::Component, public IMapEntity
{
public:
    std::string Id;
    MapEntityKind Kind = MapEntityKind::EncounterSpawn;
    // Empty stands for an entity that no distance band applies to. DistanceFromPlayer is fixed at
    // 0, so a test expresses near or far through this field and not through the position.
    std::optional<MapEntityThresholdSettings> Threshold;
    bool Available = true;

    Engine::GameObject* SceneObject() override { return &Owner(); }
    [[nodiscard]] std::string EntityId() const override { return Id; }
    [[nodiscard]] MapEntityKind EntityType() const override { return Kind; }
    [[nodiscard]] Corvane::Platform::Mirrin::Location Location() const override { return {}; }
    [[nodiscard]] Engine::Vector3 Position() const override { return Owner().GetTransform().Position(); }
    [[nodiscard]] Engine::Vector3 PositionOffset() const override { return {}; }
    void SetPositionOffset(const Engine::Vector3& /*offset*/) override {}
    [[nodiscard]] float DistanceFromPlayer() const override { return 0.0f; }
    // The pointer leads into Threshold itself, so it holds only while the entity lives and
    // Threshold is not reset. An empty Threshold gives null.
    const MapEntityThresholdSettings* GetCurrentThresholdSettings() override
    {
        return Threshold ? &*Threshold : nullptr;
    }
    // Looks for a helper on the object before adding one, so repeated calls give the same
    // component and the object never gathers a second through this method.
    Boot::Services::RuntimeTagHelper* GetRuntimeTagHelper() override
    {
        if (auto* helper = Owner().GetComponent<Boot::Services::RuntimeTagHelper>())
            return helper;
        return &Owner().AddComponent<Boot::Services::RuntimeTagHelper>();
    }
    [[nodiscard]] Engine::Vector2 CameraZoomOffset() const override { return {}; }
    void OnPlayerPositionUpdated(const Engine::Vector3& /*playerPos*/) override {}
    void SetVisible(bool /*visible*/) override {}
    void Created(MapEntityKind /*entityType*/, const MapEntityRecord& /*data*/) override {}
    void Updated(MapEntityKind /*entityType*/, const MapEntityRecord& /*data*/) override {}
    void Hidden() override {}
    void Deleted() override {}
    bool UpdateEntityVisuals() override { return true; }
    bool IsInteractionAvailable() override { return Available; }
};

// The tutorial gate: lets a tap through at once, keeps its callback as a waiting step would, or drops it as while
// another completion is in flight.
class FakeTutorial final : public Progression::ITutorialManager
{
public:
    enum class Mode
    {
        PassThrough,
        Wait,
        Drop,
    };
    struct Call
    {
        std::string TargetId;
        // Kept as a plain number so that a call that was never filled in reads -1, which differs
        // from the default interaction's 0.
        int InteractionType = -1;
        int ListIdx = 0;
        bool AutoRequest = true;
    };

    Mode Gate = Mode::PassThrough;
    std::vector<Call> Calls;
    // Holds the callback of a tap made in Wait mode. It is a single slot: a second waiting tap
    // replaces the first, so a test runs the callback before it taps again.
    std::function<void()> Waiting;

    [[nodiscard]] std::optional<std::string> CurrentTutorialId() const override { return std::nullopt; }
    // The call is recorded before the gate decides, so Calls also counts taps that are then held
    // or dropped. A test can tell a tap that never reached the gate (Calls unchanged) from one the
    // gate swallowed (Calls grows, Events does not).
    void TryTutorialComplete(std::string_view targetId, std::function<void()> callback,
                             InteractionType uiInteractionType, int listIdx, bool autoRequestTutorialComplete) override
    {
        // The target id arrives as a view and is copied into a string, so the record stays
        // readable after the caller's text is gone.
        Calls.push_back(
            {std::string(targetId), static_cast<int>(uiInteractionType), listIdx, autoRequestTutorialComplete});
        if (Gate == Mode::PassThrough)
            callback();
        else if (Gate == Mode::Wait)
            Waiting = std::move(callback);
    }
    void ClearTutorial() override {}
    void HideTutorialUI(bool /*hide*/) override {}
    void StartTutorial(std::string, std::function<void()>) override {}
    [[nodiscard]] bool IsTutorialCurrentlyRunning() const override { return CurrentTutorialId().has_value(); }
    [[nodiscard]] std::int32_t DevGetCurrentCheckpoint() const override { return -1; }
    [[nodiscard]] std::int32_t DevGetMaxCheckpoint() const override { return -1; }
    void DevSkipTutorial(std::int32_t) override {}
    void DevSkipTutorial() override {}
};

// The map seen from 100 m straight above, orthographic at one pixel a metre, north up; entities stand on the
// ground with a sphere collider 12 m across.
class MapInputHandlerTest : public Engine::TestRuntime
{
protected:
    void SetUp() override
    {
        TestRuntime::SetUp();
        auto& cameraObject = Runtime->CreateObject("MapCamera");
        cameraObject.GetTransform().LocalPosition = {0, 100, 0};
        // A quarter turn about x tips the view from north to straight down, and the top of the
        // picture then points along +z. A larger z is therefore higher on the screen.
        cameraObject.GetTransform().LocalRotation = Engine::Quaternion::Euler({90, 0, 0});
        Camera = &cameraObject.AddComponent<Engine::Camera>();
        Camera->Orthographic = true;
        // The orthographic size is half the visible height in world units, so half the pixel
        // height gives one metre to a pixel. With 600 pixels the size is 300 and the view spans
        // 600 m; an entity at z = 30 then lies 30 pixels above the centre.
        Camera->OrthographicSize = static_cast<float>(Camera->PixelHeight()) * 0.5f;
        Camera->FarClipPlane = 1000.0f;
        Source = &cameraObject.AddComponent<Engine::FingerTapSource>();
        Handler = &cameraObject.AddComponent<MapInputHandler>();
        // Subscribed before the first frame, so nothing the handler sends from its start onwards
        // is missed.
        Sent =
            Core::StaticCh<EntityInteraction>::Subscribe([this](const EntityInteraction& e) { Events.push_back(e); });
        Frame(); // the handler starts
    }
    // Both channels are static and outlive the fixture. The subscription captures this and must
    // end before Events goes; the input state must be cleared, or the next test would begin with
    // input already on and the check of a tap without any state would fail.
    void TearDown() override
    {
        Sent.Dispose();
        Core::StaticCh<MapInputState>::Clear();
        TestRuntime::TearDown();
    }

    static void SetInput(InputState state) { Core::StaticCh<MapInputState>::Set(MapInputState(state)); }

    // The id serves both as object name and entity id. The object has its collider and entity side
    // by side; the test with a child collider builds its own hierarchy instead.
    FakeEntity& PlaceEntity(const std::string& id, Engine::Vector3 at)
    {
        auto& object = Runtime->CreateObject(id);
        object.GetTransform().LocalPosition = at;
        object.AddComponent<Engine::SphereCollider>().Radius = 6.0f;
        auto& entity = object.AddComponent<FakeEntity>();
        entity.Id = id;
        return entity;
    }
    // A flat box that can be hit but carries no entity. It covers 10 m to each side of its place,
    // enough to lie over an entity's sphere of radius 6 at the same x and z.
    Engine::GameObject& PlaceDecoration(const std::string& name, Engine::Vector3 at)
    {
        auto& object = Runtime->CreateObject(name);
        object.GetTransform().LocalPosition = at;
        object.AddComponent<Engine::BoxCollider>().Size = {20, 1, 20};
        return object;
    }
    [[nodiscard]] Engine::Vector2 ScreenPointOf(Engine::Vector3 world) const
    {
        const Engine::Vector3 screen = Camera->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }
    // Calls the handler directly, so neither the gesture source nor the interface check takes
    // part. The handler still reads the input state itself.
    void TapAt(Engine::Vector3 world)
    {
        Engine::Finger finger;
        finger.ScreenPosition = ScreenPointOf(world);
        finger.Tap = true;
        Handler->OnFingerTap(finger);
    }
    [[nodiscard]] std::vector<std::string> SentIds() const
    {
        std::vector<std::string> ids;
        for (const auto& e : Events)
            ids.push_back(e.EntityId);
        return ids;
    }

    Engine::Camera* Camera = nullptr;
    Engine::FingerTapSource* Source = nullptr;
    MapInputHandler* Handler = nullptr;
    FakeTutorial Tutorial;
    // Declared after Tutorial and so destroyed before it: the singleton gets its former value back
    // while the fake still exists, and never points at a dead object.
    Core::Singleton<Progression::ITutorialManager>::Restore TutorialSwap =
        Core::Singleton<Progression::ITutorialManager>::Temp(Tutorial);
    Core::ChList Sent;
    std::vector<EntityInteraction> Events;
};

// Traces one tap through every field. The gate gets the entity's id with list index -1 and no
// automatic completion request, and the message carries the entity's band, here NEAR up to 40 m,
// and its own object as tag.
TEST_F(MapInputHandlerTest, ATapOnAnEntitySendsItsInteractionAfterTheTutorialLetItThrough)
{
    SetInput(InputState::ENABLED);
    FakeEntity& spawn = PlaceEntity("spawn-30", {0, 0, 30});
    MapEntityThresholdSettings near;
    near.MapEntityInteractionState = MapEntityInteractionState::NEAR;
    near.ExclusiveMaximumRange = 40;
    spawn.Threshold = near;
    TapAt({0, 0, 30});

    ASSERT_EQ(Tutorial.Calls.size(), 1u);
    EXPECT_EQ(Tutorial.Calls[0].TargetId, "spawn-30");
    EXPECT_EQ(Tutorial.Calls[0].InteractionType, 0); // the default interaction
    EXPECT_EQ(Tutorial.Calls[0].ListIdx, -1);
    EXPECT_FALSE(Tutorial.Calls[0].AutoRequest);
    ASSERT_EQ(Events.size(), 1u);
    const EntityInteraction& sent = Events[0];
    EXPECT_EQ(sent.EntityId, "spawn-30");
    EXPECT_EQ(sent.EntityType, MapEntityKind::EncounterSpawn);
    ASSERT_TRUE(sent.ThresholdSettings.has_value());
    EXPECT_EQ(sent.ThresholdSettings->MapEntityInteractionState, MapEntityInteractionState::NEAR);
    EXPECT_TRUE(sent.TagHelper.Is(&spawn.Owner()));
    EXPECT_FALSE(sent.IsPlayerExperienceQueue);
    EXPECT_FALSE(sent.OnFinished.HasCallback());
    EXPECT_TRUE(sent.IsInteractionAvailable);
}

// Neither availability nor distance stops a tap here. The message reports them, with
// IsInteractionAvailable false and no threshold, and leaves the decision to whoever receives it.
TEST_F(MapInputHandlerTest, AnUnavailableOrFarEntityStillSendsItsInteraction)
{
    SetInput(InputState::ENABLED);
    FakeEntity& far = PlaceEntity("spawn-300", {0, 0, 300});
    far.Available = false;
    far.Kind = MapEntityKind::Poi;
    TapAt({0, 0, 300});
    ASSERT_EQ(Events.size(), 1u);
    EXPECT_EQ(Events[0].EntityType, MapEntityKind::Poi);
    EXPECT_FALSE(Events[0].ThresholdSettings.has_value()); // no band applies
    EXPECT_FALSE(Events[0].IsInteractionAvailable);
}

// The empty Calls shows that these taps end before the gate is asked, not merely before sending.
// The later tap on the same entity goes through, which proves that the entity could be hit all
// along and that the input state made the difference.
TEST_F(MapInputHandlerTest, NothingIsSentWhileInputIsOffOrForATapOnNoEntity)
{
    PlaceEntity("spawn-30", {0, 0, 30});
    PlaceDecoration("Road", {100, 0, 0});
    TapAt({0, 0, 30}); // no input state yet: off
    SetInput(InputState::DISABLED);
    TapAt({0, 0, 30});
    SetInput(InputState::ENABLED);
    TapAt({100, 0, 0});  // a decoration only
    TapAt({-200, 0, 0}); // bare ground
    EXPECT_TRUE(Events.empty());
    EXPECT_TRUE(Tutorial.Calls.empty());
    TapAt({0, 0, 30});
    EXPECT_EQ(SentIds(), (std::vector<std::string>{"spawn-30"}));
    SetInput(InputState::DISABLED);
    TapAt({0, 0, 30});
    EXPECT_EQ(Events.size(), 1u);
}

// The vertical ray meets the bridge near y = 40, then "higher" at y = 26, then "lower" at y = 6.
// Taking the nearest entity would give "higher"; the result is "lower" because it was registered
// first. The bridge has no entity and is passed over.
TEST_F(MapInputHandlerTest, TheFirstEntityInTheQueryOrderIsTakenNotTheNearest)
{
    SetInput(InputState::ENABLED);
    // All under one screen point, seen from above: a decoration in front of everything, then an entity lower down
    // registered before one nearer the camera.
    PlaceDecoration("Bridge", {0, 40, 50});
    PlaceEntity("lower", {0, 0, 50});
    PlaceEntity("higher", {0, 20, 50});
    TapAt({0, 0, 50});
    EXPECT_EQ(SentIds(), (std::vector<std::string>{"lower"}));
}

TEST_F(MapInputHandlerTest, OnlyTheFirstFiveHitsAreConsidered)
{
    SetInput(InputState::ENABLED);
    // Five layers at heights 10, 15, 20, 25 and 30 are registered before the entity and use up the
    // five hits, which leaves "buried" as the sixth.
    for (int i = 0; i < 5; ++i)
        PlaceDecoration("Layer" + std::to_string(i), {0, 10.0f + 5.0f * static_cast<float>(i), -40});
    PlaceEntity("buried", {0, 0, -40});
    TapAt({0, 0, -40});
    EXPECT_TRUE(Events.empty());
    // At x = 60 the sphere spans 54 to 66, well clear of the layers, which end at x = 10. This tap
    // succeeds, so the first one failed because of the hit limit.
    PlaceEntity("alone", {60, 0, -40});
    TapAt({60, 0, -40});
    EXPECT_EQ(SentIds(), (std::vector<std::string>{"alone"}));
}

TEST_F(MapInputHandlerTest, AChildColliderFindsItsEntityThroughItsParents)
{
    SetInput(InputState::ENABLED);
    auto& root = Runtime->CreateObject("spawn-child");
    root.GetTransform().LocalPosition = {-50, 0, 0};
    auto& entity = root.AddComponent<FakeEntity>();
    entity.Id = "spawn-child";
    auto& visuals = Runtime->CreateObject("Visuals");
    visuals.GetTransform().SetParent(&root.GetTransform());
    auto& model = Runtime->CreateObject("Model");
    model.GetTransform().SetParent(&visuals.GetTransform());
    // The only collider sits two levels below the entity, so the handler must climb from Model
    // through Visuals to the root. The message is tagged with the root, not with the object that
    // was hit.
    model.AddComponent<Engine::CapsuleCollider>().Radius = 3.0f;
    TapAt({-50, 0, 0});
    ASSERT_EQ(SentIds(), (std::vector<std::string>{"spawn-child"}));
    EXPECT_TRUE(Events[0].TagHelper.Is(&root));
}

TEST_F(MapInputHandlerTest, AnEntityDestroyedInTheFrameOfTheTapIsNotActedOn)
{
    SetInput(InputState::ENABLED);
    FakeEntity& gone = PlaceEntity("gone", {0, 0, 80});
    Runtime->Destroy(gone.Owner()); // marked now, removed at the end of the frame
    // The object is still in the scene at this tap, so the handler has to notice the mark itself.
    // The tap after Frame covers the object being really gone.
    TapAt({0, 0, 80});
    Frame();
    TapAt({0, 0, 80});
    EXPECT_TRUE(Events.empty());
    EXPECT_TRUE(Tutorial.Calls.empty());
}

TEST_F(MapInputHandlerTest, AWaitingTutorialStepHoldsTheInteractionUntilItResolves)
{
    SetInput(InputState::ENABLED);
    PlaceEntity("spawn-30", {0, 0, 30});
    FakeEntity& other = PlaceEntity("spawn-60", {0, 0, 60});
    Tutorial.Gate = FakeTutorial::Mode::Wait;
    TapAt({0, 0, 30});
    EXPECT_TRUE(Events.empty());
    ASSERT_TRUE(Tutorial.Waiting);
    // The exchange empties the slot before the callback runs. A later exchange can then only find
    // a callback left by a newer tap, never this one again.
    std::exchange(Tutorial.Waiting, nullptr)();
    EXPECT_EQ(SentIds(), (std::vector<std::string>{"spawn-30"}));

    // The entity went while its step completed: the late callback sends nothing.
    TapAt({0, 0, 60});
    Runtime->Destroy(other.Owner());
    Frame();
    std::exchange(Tutorial.Waiting, nullptr)();
    EXPECT_EQ(Events.size(), 1u);

    // A completion in flight drops the tap.
    Tutorial.Gate = FakeTutorial::Mode::Drop;
    TapAt({0, 0, 30});
    EXPECT_EQ(Events.size(), 1u);
    // One call each for the held tap, the tap whose entity went, and the dropped tap. The last two
    // reached the gate and yet sent nothing.
    EXPECT_EQ(Tutorial.Calls.size(), 3u);
}

// Through the gesture library: a scripted touch on the entity's screen point, over the interface or not, with the
// handler enabled or not.
TEST_F(MapInputHandlerTest, ScriptedTapsReachTheHandlerOnlyWhenEnabledAndNotOverTheInterface)
{
    SetInput(InputState::ENABLED);
    PlaceEntity("spawn-30", {0, 0, 30});
    PlaceEntity("spawn-covered", {0, 0, 0});
    auto& canvasObject = Runtime->CreateObject("Canvas");
    canvasObject.AddComponent<Engine::RectTransform>();
    auto& canvas = canvasObject.AddComponent<Engine::Canvas>();
    canvasObject.AddComponent<Engine::GraphicRaycaster>();
    auto& panel = Runtime->CreateObject("Panel");
    panel.GetTransform().SetParent(&canvas.Owner().GetTransform());
    auto& rect = panel.AddComponent<Engine::RectTransform>();
    (void)rect.SetSizeDelta({10, 10}); // over the screen's centre, where the camera looks at (0, 0, 0)
    panel.AddComponent<Engine::Image>();
    Frame();

    const auto play = [this](Engine::Vector2 at)
    {
        // The touch is scheduled for the coming frame because the script counts absolute frames.
        // The frames that follow give the gesture time to begin, end and be reported as a tap
        // before the test looks at Events.
        Runtime->Extension<Engine::InputState>().Play(Engine::InputScript().Tap(Runtime->FrameCount() + 1, at));
        for (int i = 0; i < 3; ++i)
            Frame();
    };
    play(ScreenPointOf({0, 0, 0}));
    EXPECT_TRUE(Events.empty());
    play(ScreenPointOf({0, 0, 30}));
    EXPECT_EQ(SentIds(), (std::vector<std::string>{"spawn-30"}));
    Handler->SetEnabled(false);
    play(ScreenPointOf({0, 0, 30}));
    EXPECT_EQ(Events.size(), 1u);
    Handler->SetEnabled(true);
    play(ScreenPointOf({0, 0, 30}));
    EXPECT_EQ(Events.size(), 2u);
}

} // namespace
} // namespace Ruvadi::Map::Entities
