/*
 * Tests the zoom camera against a fake camera manager whose instances only record what is asked of
 * them, so nothing is drawn. Input arrives as channel events: taps, stops, the reality select
 * opening and closing, and rendering requests. The outcome is read from the target updates
 * collected in m_targets, the instance's Renders flag and the enabled state of the two map
 * cameras. The swap back and the portal are delayed steps, so a test has to move the manual clock
 * with Run to see them.
 */
#include "map/cameras/MapZoomCamera.h"

#include "activities/api/EvtRealitySelectClosed.h"
#include "activities/api/EvtRealitySelectOpened.h"
#include "boot/services/RuntimeTagHelper.h"
#include "boot/services/RuntimeTagManager.h"
#include "combat/presentation/api/IEncounterHelper.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/tests/LogCapture.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "map/api/CameraEvents.h"
#include "map/api/EntityInteraction.h"
#include "map/api/EvtMapCameraRenderingUpdate.h"
#include "map/api/ICameraManager.h"
#include "map/api/IMapEntity.h"
#include "map/cameras/tests/OffsetEntity.h"
#include "map/entities/tests/MapEntitiesTestKit.h"
#include "protocol/world/EncounterCombat.msg.h"
#include "state/rules/GmtStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Map::Cameras
{
namespace
{

using Boot::Services::RuntimeTagHelper;
using Entities::Testing::Sources;
using Entities::Testing::Templates;
using Testing::OffsetEntity;

[[maybe_unused]] const Core::LogGroup& s_zoomLog =
    Core::LogGroup::Create(MapZoomCamera::kLogGroup, Core::LogLevel::Error);

// What the zoom camera did to the instance it loaded.
class FakeInstance final : public ICameraInstance
{
public:
    void SetCameraRendering(bool shouldRender, bool toggleUpdating) override
    {
        Renders = shouldRender;
        // Latches: once a call has asked to toggle updating, the flag stays set, while Renders
        // keeps just the latest request.
        TogglesUpdating = TogglesUpdating || toggleUpdating;
    }
    [[nodiscard]] Engine::Camera* GetActiveCamera() const override { return nullptr; }
    [[nodiscard]] Engine::Camera* GetRenderingCamera() const override { return nullptr; }
    void SetBackupCamera(Engine::Camera* camera) override { Backup = camera; }
    [[nodiscard]] Engine::Camera* GetBackupCamera() const override { return Backup; }
    [[nodiscard]] Boot::Services::SceneLUTCommandBufferManager* GetActiveLUT() const override { return nullptr; }
    void Dispose() override { ++Disposed; }

    // Starts as true, so a test that finds false knows that the zoom camera switched rendering
    // off.
    bool Renders = true;
    bool TogglesUpdating = false;
    Engine::Camera* Backup = nullptr;
    // A count and not a flag, so a second disposal of the same instance would show.
    int Disposed = 0;
};

class FakeCameraManager final : public ICameraManager
{
public:
    std::shared_ptr<ICameraInstance> LoadCameraPrefab(const Engine::GameObject& cameraPrefab,
                                                      Engine::Transform* parent) override
    {
        Prefab = &cameraPrefab;
        Parent = parent;
        // Earlier instances are kept, so a test can still inspect the disposed one after the zoom
        // camera has loaded another.
        Loaded.push_back(std::make_shared<FakeInstance>());
        return Loaded.back();
    }
    [[nodiscard]] std::shared_ptr<ICameraInstance> CurrentCameraInstance() const override
    {
        // Null until the first load, because back on an empty vector is undefined.
        return Loaded.empty() ? nullptr : Loaded.back();
    }
    [[nodiscard]] Boot::Services::SceneLUTCommandBufferManager* GetActiveLUTComponent() const override
    {
        return nullptr;
    }
    void EnableHighlight(std::span<Engine::SkinnedMeshRenderer* const>) override {}
    void DisableHighlight(std::span<Engine::SkinnedMeshRenderer* const>) override {}

    std::vector<std::shared_ptr<FakeInstance>> Loaded;
    const Engine::GameObject* Prefab = nullptr;
    Engine::Transform* Parent = nullptr;
};

// The encounter lookups answered from the templates in the locator, as the client's stand-in does.
class TemplateEncounters final : public Combat::Presentation::IEncounterHelper
{
public:
    [[nodiscard]] std::optional<Protos::Gmt::EncounterProto> GetEncounterProtoById(std::string_view id) const override
    {
        // Require needs a store in the singleton, which the fixture installs before the zoom
        // camera is enabled.
        const auto* found = Core::Singleton<State::IGmtManager>::Require().TryGet<Protos::Gmt::EncounterProto>(id);
        // An id without a template comes back as nullopt; the ghost spawn takes this path.
        return found != nullptr ? std::optional(*found) : std::nullopt;
    }
    [[nodiscard]] std::optional<std::string> GetAssociatedMission(const Protos::EncounterSpawnProto&) const override
    {
        return std::nullopt;
    }
    [[nodiscard]] std::optional<Protos::Gmt::Combat::CombatCoreDataProto>
    GetCcodProtoFromEncId(std::string_view) const override
    {
        return std::nullopt;
    }
    [[nodiscard]] std::int32_t GetEncoMainEnemyLevelFromEncId(std::string_view) const override { return 0; }
    [[nodiscard]] std::int32_t GetCRFromEncounter(const Protos::Gmt::CRDifficulty&) const override { return 1; }
    [[nodiscard]] std::optional<std::string>
    GetLocationCategoryIdFromEnum(Protos::Common::RuvadiLocationCategory) const override
    {
        return std::nullopt;
    }
    void PopulateLocationInfo(const Protos::LocationCategoryWrapperProto*, UI::Framework::IImageElement&,
                              UI::Framework::ITextElement&, UI::Framework::IImageElement&) const override
    {
    }
};

// The parts of a target update that the tests compare, copied out so that they outlast the event.
// A Time of -1 marks a cut.
struct TargetUpdate
{
    std::string Target;
    float Time;
    BlendType Blend;
};

// A fixture with the services, markers and cameras a zoom camera needs, and one zoom camera
// already enabled. The member initialisers install the services first, then the constructor body
// fills the scene. Loading and the first target update have therefore already happened when a test
// body begins, which is why counts of targets start at one.
class MapZoomCameraTest : public testing::Test
{
protected:
    MapZoomCameraTest()
    {
        // spawn-30 leads to a combat that asks for confirmation, spawn-120 to one that skips the map screen,
        // rift-1 to a rift rescue, incident-1 to an incident; ghost names an encounter that does not exist.
        Templates templates;
        // The reference that is set decides the encounter's kind. For a combat, a second template
        // with the referenced id holds the SkipMapScreen choice.
        Encounter(templates, "spawn-30").SetRefEncoCombat("spawn-30");
        templates.Add<Protos::Gmt::EncounterCombatProto>("spawn-30").MutableEncounterCombat().SkipMapScreen = false;
        Encounter(templates, "spawn-120").SetRefEncoCombat("spawn-120");
        templates.Add<Protos::Gmt::EncounterCombatProto>("spawn-120").MutableEncounterCombat().SkipMapScreen = true;
        Encounter(templates, "rift-1").SetRefRrRiftRescue("rift-1");
        Encounter(templates, "incident-1").SetRefIncIncident("incident-1");
        // The encounter exists but the combat it refers to does not, so SkipMapScreen cannot be
        // looked up.
        Encounter(templates, "lost-combat").SetRefEncoCombat("no-such-combat");
        templates.Into(m_store);
        // Spawn records are separate from encounter templates: ghost gets a record here but no
        // encounter above, while an id such as nowhere has neither.
        for (const char* id : {"spawn-30", "spawn-120", "rift-1", "incident-1", "ghost", "lost-combat"})
        {
            Protos::EncounterSpawnProto spawn;
            spawn.Id = id;
            spawn.RefEncEncounterId = id;
            m_sources.Local.Entries[id].Encounter = spawn;
        }

        // The start point lies on the negative z side of the origin, so the close-up of a spawn at
        // the origin moves along z alone.
        Tagged("start", "ZoomStart").GetTransform().LocalPosition = {0.0f, 0.0f, -100.0f};
        m_endPoint = &Tagged("end", "ZoomEnd");
        m_portalSpot = &Tagged("portal spot", "PortalSpot");
        m_avatar = &Tagged("avatar", "MapAvatar");
        // Facing +x and not the default +z, so a test can tell that the avatar's heading was
        // passed on to the offset object.
        m_avatar->GetTransform().LocalRotation = Engine::Quaternion::LookRotation({1.0f, 0.0f, 0.0f});

        m_mapCamera = &m_runtime.CreateObject("map camera").AddComponent<Engine::Camera>();
        m_tileCamera = &m_runtime.CreateObject("tile camera").AddComponent<Engine::Camera>();
        m_offset = &m_runtime.CreateObject("avatar offset");
        m_prefab = &m_runtime.CreateObject("zoom camera template");
        m_portal = &m_runtime.CreateObject("portal template");
        // A local position other than zero shows whether the spawned portal keeps the template's
        // placement below its new parent.
        m_portal->GetTransform().LocalPosition = {0.0f, 3.0f, 0.0f};

        auto blends = std::make_shared<MapCameraBlendOptions>();
        // The single pair in the table. Other changes of state use the fallback, one second of
        // linear blend, so the way back differs from the way in.
        blends->Blends.push_back(
            {MapCameraState::TouchControlCamera, MapCameraState::SelectedEntityCamera, 1.0f, BlendType::EaseInEaseOut});
        m_tags = std::make_shared<MapCameraStateTags>(
            std::vector{MapCameraState::TouchControlCamera, MapCameraState::SelectedEntityCamera,
                        MapCameraState::AvatarShoulderCamera},
            std::vector<std::string>{"TouchControlCamera", "SelectedEntityCamera", "AvatarShoulderCamera"}, blends);

        m_zoomObject = &m_runtime.CreateObject("zoom");
        // Inactive while the fields are filled, because enabling is what reads them: it loads the
        // template and sends the first target.
        m_zoomObject->SetActive(false);
        m_zoom = &m_zoomObject->AddComponent<MapZoomCamera>();
        m_zoom->_startPointTag = "ZoomStart";
        m_zoom->_endPointTag = "ZoomEnd";
        m_zoom->_portalLocationTag = "PortalSpot";
        m_zoom->_mapAvatarTag = "MapAvatar";
        m_zoom->m_portalPrefab = m_portal;
        m_zoom->_avatarOffset = m_offset;
        m_zoom->_mapCamera = m_mapCamera;
        m_zoom->_tileCamera = m_tileCamera;
        m_zoom->m_cameraPrefab = m_prefab;
        m_zoom->CameraHelper = m_tags;
        m_runtime.Tick();
        m_zoomObject->SetActive(true);
    }

    static Engine::AppInfo NoFirstScene()
    {
        Engine::AppInfo app;
        app.FirstScene.clear();
        return app;
    }

    static Protos::Gmt::EncounterProto& Encounter(Templates& templates, const std::string& name)
    {
        return templates.Add<Protos::Gmt::EncounterProto>(name).MutableEncounter();
    }

    Engine::GameObject& Tagged(const std::string& name, const std::string& tag)
    {
        auto& object = m_runtime.CreateObject(name);
        object.AddComponent<RuntimeTagHelper>().AddUniqueTag(tag);
        return object;
    }

    // A tapped spawn at `at`, with a map entity of that zoom offset when one is given.
    Engine::GameObject& Spawn(Engine::Vector3 at, std::optional<Engine::Vector2> offset = Engine::Vector2{10.0f, 2.0f})
    {
        auto& spawn = m_runtime.CreateObject("spawn");
        spawn.GetTransform().LocalPosition = at;
        if (offset)
            spawn.AddComponent<OffsetEntity>(*offset);
        return spawn;
    }

    void Tap(const std::string& id, Engine::GameObject* tapped, MapEntityKind kind = MapEntityKind::EncounterSpawn)
    {
        // Goes through the channel and not straight to the zoom camera, so the same helper also
        // shows that a disabled one hears nothing. A null object is passed on as it is.
        Core::StaticCh<EntityInteraction>::Send(EntityInteraction(id, kind, std::nullopt, tapped, false, {}, true));
    }
    static void Stop() { Core::StaticCh<EntityStopInteraction>::Send(EntityStopInteraction{}); }

    // Frames of 0.25 s on the game clock.
    void Run(double seconds)
    {
        // Rounds to whole frames, so 0.75 s gives three. Time that is not a multiple of 0.25 s is
        // not kept exactly: 0.3 s would advance a single frame.
        for (int frames = static_cast<int>(std::lround(seconds / 0.25)); frames > 0; --frames)
        {
            m_clock->Advance(0.25);
            m_runtime.Tick();
        }
    }

    // The instance loaded last. At least one load must have happened, which holds once the
    // constructor has enabled the zoom camera.
    [[nodiscard]] FakeInstance& Instance() const { return *m_cameras->Loaded.back(); }
    // Not the opposite of MapCamerasOff: with one camera on and the other off both answer false,
    // so a half-finished swap fails whichever is expected.
    [[nodiscard]] bool MapCamerasOn() const { return m_mapCamera->Enabled() && m_tileCamera->Enabled(); }
    [[nodiscard]] bool MapCamerasOff() const { return !m_mapCamera->Enabled() && !m_tileCamera->Enabled(); }

    Core::Testing::LogCapture m_log;
    // The clock is built before the runtime that takes it. The services further down exist before
    // the constructor body enables the zoom camera, which looks for them at that moment.
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime m_runtime{m_clock, NoFirstScene(), Engine::DeviceInfo{}};
    std::shared_ptr<Boot::Services::RuntimeTagManager> m_tagManager =
        std::make_shared<Boot::Services::RuntimeTagManager>();
    Core::Singleton<Boot::Services::IRuntimeTagManager>::Restore m_tagSlot =
        Core::Singleton<Boot::Services::IRuntimeTagManager>::Temp(m_tagManager);
    State::Rules::GmtStore m_store;
    Core::Singleton<State::IGmtManager>::Restore m_storeSlot = Core::Singleton<State::IGmtManager>::Temp(m_store);
    TemplateEncounters m_encounters;
    Core::Singleton<Combat::Presentation::IEncounterHelper>::Restore m_encounterSlot =
        Core::Singleton<Combat::Presentation::IEncounterHelper>::Temp(m_encounters);
    std::shared_ptr<FakeCameraManager> m_cameras = std::make_shared<FakeCameraManager>();
    Core::Singleton<ICameraManager>::Restore m_cameraSlot = Core::Singleton<ICameraManager>::Temp(m_cameras);
    Sources m_sources;
    std::vector<TargetUpdate> m_targets;
    // Declared after m_targets, which the handler fills, and in place before the constructor body
    // runs, so the very first update is caught as well.
    Core::ChList m_targetSubscription = Core::StaticCh<EvtCameraTargetUpdate>::Subscribe(
        [this](const EvtCameraTargetUpdate& update)
        {
            // Checked inside the handler, so it holds for each update that a test of this fixture
            // causes.
            EXPECT_EQ(update.Tag, "OutputCamera");
            m_targets.push_back({update.Target, update.BlendOptions.Time, update.BlendOptions.Blend});
        });

    // Shared with the zoom camera and kept by the fixture, so the camera state it remembers
    // survives disabling and enabling the object. The raw pointers below refer to objects that
    // belong to m_runtime.
    std::shared_ptr<MapCameraStateTags> m_tags;
    Engine::GameObject* m_endPoint = nullptr;
    Engine::GameObject* m_portalSpot = nullptr;
    Engine::GameObject* m_avatar = nullptr;
    Engine::GameObject* m_offset = nullptr;
    Engine::GameObject* m_prefab = nullptr;
    Engine::GameObject* m_portal = nullptr;
    Engine::Camera* m_mapCamera = nullptr;
    Engine::Camera* m_tileCamera = nullptr;
    Engine::GameObject* m_zoomObject = nullptr;
    MapZoomCamera* m_zoom = nullptr;
};

TEST_F(MapZoomCameraTest, EnablingLoadsTheTemplateAndLeavesTheScreenToTheMapCameras)
{
    ASSERT_EQ(m_cameras->Loaded.size(), 1u);
    EXPECT_EQ(m_cameras->Prefab, m_prefab);
    EXPECT_EQ(m_cameras->Parent, &m_zoomObject->GetTransform());
    EXPECT_EQ(Instance().Backup, m_mapCamera);
    EXPECT_FALSE(Instance().Renders);
    // The view stops rendering, but without a request to toggle the instance's updating.
    EXPECT_FALSE(Instance().TogglesUpdating);
    EXPECT_TRUE(MapCamerasOn());
    EXPECT_FALSE(m_zoom->IsActiveCamera());
    // The update sent while the constructor enabled the zoom camera.
    ASSERT_EQ(m_targets.size(), 1u);
    // The first state after loading is a cut.
    EXPECT_EQ(m_targets[0].Target, "TouchControlCamera");
    EXPECT_EQ(m_targets[0].Time, -1.0f);
}

TEST_F(MapZoomCameraTest, ATapZoomsInAndTheStopHandsBackAfterTheZoomDuration)
{
    auto& spawn = Spawn({0.0f, 0.0f, 0.0f});
    Tap("spawn-30", &spawn);

    EXPECT_TRUE(m_zoom->IsActiveCamera());
    EXPECT_TRUE(Instance().Renders);
    EXPECT_TRUE(MapCamerasOff());
    ASSERT_EQ(m_targets.size(), 2u);
    EXPECT_EQ(m_targets[1].Target, "SelectedEntityCamera");
    EXPECT_EQ(m_targets[1].Time, 1.0f);
    EXPECT_EQ(m_targets[1].Blend, BlendType::EaseInEaseOut);
    // 10 m from the spawn towards the start point, 2 + 20 m up, looking at the spawn's look-at height of 2 m.
    const auto end = m_endPoint->GetTransform().Position();
    EXPECT_NEAR(end.x, 0.0f, 1e-4f);
    EXPECT_NEAR(end.y, 22.0f, 1e-4f);
    EXPECT_NEAR(end.z, -10.0f, 1e-4f);
    const auto forward = m_endPoint->GetTransform().Rotation() * Engine::Vector3::Forward();
    // From (0, 22, -10) to the look-at point (0, 2, 0) the direction is (0, -20, 10), whose length
    // is the square root of 500. The normalised y is therefore about -0.894 and z about 0.447.
    EXPECT_NEAR(forward.y, -20.0f / std::sqrt(500.0f), 1e-4f);
    EXPECT_NEAR(forward.z, 10.0f / std::sqrt(500.0f), 1e-4f);

    Run(0.5);
    Stop();
    ASSERT_EQ(m_targets.size(), 3u);
    EXPECT_EQ(m_targets[2].Target, "TouchControlCamera");
    // Selected entity to touch control is not in the table: a second of linear blend.
    EXPECT_EQ(m_targets[2].Time, 1.0f);
    EXPECT_EQ(m_targets[2].Blend, BlendType::Linear);

    // The duration counts from the stop and not from the tap: 1.25 s have passed since the tap by
    // now, but just 0.75 s since the stop, so the zoom view must still be on. The next 0.25 s
    // complete the second.
    Run(0.75);
    EXPECT_TRUE(m_zoom->IsActiveCamera()) << "the zoom view stays while it blends back";
    EXPECT_TRUE(MapCamerasOff());
    Run(0.25);
    EXPECT_FALSE(m_zoom->IsActiveCamera());
    EXPECT_FALSE(Instance().Renders);
    EXPECT_TRUE(MapCamerasOn());
}

// The swap back is scheduled by the stop; a tap within the zoom duration must end on the new close-up.
TEST_F(MapZoomCameraTest, AZoomWithinTheZoomDurationIsNotSwitchedOffByTheOlderSwap)
{
    auto& spawn = Spawn({0.0f, 0.0f, 0.0f});
    Tap("spawn-30", &spawn);
    Stop();
    Run(0.5);
    Tap("spawn-30", &spawn);
    // The stop's swap was due 1 s after it, and the second tap came at 0.5 s. This run ends at 2.5
    // s, well past the older swap's time.
    Run(2.0);

    EXPECT_TRUE(m_zoom->IsActiveCamera());
    EXPECT_TRUE(Instance().Renders);
    EXPECT_TRUE(MapCamerasOff());
    EXPECT_EQ(m_targets.back().Target, "SelectedEntityCamera");
    // Neither the overtaken swap nor the new tap may leave a step waiting.
    EXPECT_EQ(m_zoom->PendingSteps(), 0u);

    // The next stop still hands back on time.
    Stop();
    Run(1.0);
    EXPECT_FALSE(m_zoom->IsActiveCamera());
    EXPECT_TRUE(MapCamerasOn());
}

// A tap that must not zoom. WithObject false sends a null object, and an empty Error means that no
// missing encounter may be logged.
struct IgnoredTap
{
    std::string Name;
    std::string Id;
    MapEntityKind Kind;
    bool WithObject;
    std::string Error;
};

// Adds a parameter to the fixture through WithParamInterface; TestWithParam would bring in
// testing::Test a second time.
class MapZoomCameraIgnoredTest : public MapZoomCameraTest, public testing::WithParamInterface<IgnoredTap>
{
};

TEST_P(MapZoomCameraIgnoredTest, LeavesTheViewAndTheStopStillHandsBack)
{
    const IgnoredTap& c = GetParam();
    auto& spawn = Spawn({0.0f, 0.0f, 0.0f});
    Tap(c.Id, c.WithObject ? &spawn : nullptr, c.Kind);

    EXPECT_FALSE(m_zoom->IsActiveCamera());
    EXPECT_TRUE(MapCamerasOn());
    // Still just the update from enabling, so the tap has sent no target.
    EXPECT_EQ(m_targets.size(), 1u);
    // The marker was created at the origin and has not been moved. A zoom would have put it at (0,
    // 22, -10), so the spawn also being at the origin does not hide a move.
    EXPECT_NEAR(m_endPoint->GetTransform().Position().Magnitude(), 0.0f, 1e-6f);
    if (c.Error.empty())
        EXPECT_TRUE(m_log.Containing("Could not find encounter").empty());
    else
        EXPECT_EQ(m_log.Containing(c.Error).size(), 1u);

    Stop();
    ASSERT_EQ(m_targets.size(), 2u);
    EXPECT_EQ(m_targets[1].Target, "TouchControlCamera");
    EXPECT_EQ(m_targets[1].Time, -1.0f) << "already in touch control: a cut";
    // A stop schedules the swap back even when no zoom came before it. The step runs out after the
    // usual second and leaves the map cameras as they were.
    EXPECT_EQ(m_zoom->PendingSteps(), 1u);
    Run(1.0);
    EXPECT_EQ(m_zoom->PendingSteps(), 0u);
    EXPECT_TRUE(MapCamerasOn());
}

// The Poi, IncidentSpawn and Queued rows reuse spawn-30, which does zoom in a plain tap, so the
// kind or the missing object alone stops them. NoRecord stays silent because the id has no spawn
// record, while ghost has a record whose encounter cannot be found, and that is logged.
INSTANTIATE_TEST_SUITE_P(Taps, MapZoomCameraIgnoredTest,
                         testing::Values(
                             // name, entity id, kind, tapped object, error
                             IgnoredTap{"RiftRescue", "rift-1", MapEntityKind::EncounterSpawn, true, ""},
                             IgnoredTap{"CombatThatSkipsTheMapScreen", "spawn-120", MapEntityKind::EncounterSpawn, true,
                                        ""},
                             IgnoredTap{"Poi", "spawn-30", MapEntityKind::Poi, true, ""},
                             IgnoredTap{"IncidentSpawn", "spawn-30", MapEntityKind::IncidentSpawn, true, ""},
                             IgnoredTap{"Queued", "spawn-30", MapEntityKind::EncounterSpawn, false, ""},
                             IgnoredTap{"NoRecord", "nowhere", MapEntityKind::EncounterSpawn, true, ""},
                             IgnoredTap{"UnknownEncounter", "ghost", MapEntityKind::EncounterSpawn, true,
                                        "Could not find encounter with id ghost"}),
                         [](const testing::TestParamInfo<IgnoredTap>& info) { return info.param.Name; });

// Every other kind of encounter frames, and so does a combat whose combat template is missing (the overview asks).
TEST_F(MapZoomCameraTest, IncidentEncountersAndCombatsWithoutTheirTemplateFrame)
{
    // Each round ends with the view handed back, so the second id starts from the map cameras and
    // cannot pass on the zoom of the first.
    for (const char* id : {"incident-1", "lost-combat"})
    {
        auto& spawn = Spawn({0.0f, 0.0f, 0.0f});
        Tap(id, &spawn);
        EXPECT_TRUE(m_zoom->IsActiveCamera()) << id;
        Stop();
        Run(1.0);
        EXPECT_FALSE(m_zoom->IsActiveCamera()) << id;
    }
}

// Input and expected result of the close-up calculation. Offset holds the horizontal distance from
// the entity in x and the look-at height in y; an empty Offset stands for a tapped object that is
// no map entity.
struct CloseUpCase
{
    std::string Name;
    Engine::Vector3 Start;
    Engine::Vector3 Entity;
    std::optional<Engine::Vector2> Offset;
    Engine::Vector3 EndPoint;
    Engine::Vector3 LookAt;
};

class MapZoomCameraCloseUpTest : public testing::TestWithParam<CloseUpCase>
{
};

TEST_P(MapZoomCameraCloseUpTest, StandsOnTheStartPointsSide)
{
    const CloseUpCase& c = GetParam();
    // Called without an object or a runtime, as the result depends on these arguments alone. The
    // 20 is the height added above the look-at point.
    const CloseUp closeUp = MapZoomCamera::CloseUpPoint(c.Start, c.Entity, c.Offset, 20.0f);
    // The length of the difference puts all three axes under one tolerance; the message prints the
    // point so that a failure shows which axis is off.
    EXPECT_NEAR((closeUp.EndPoint - c.EndPoint).Magnitude(), 0.0f, 1e-4f)
        << "end point (" << closeUp.EndPoint.x << ", " << closeUp.EndPoint.y << ", " << closeUp.EndPoint.z << ")";
    EXPECT_NEAR((closeUp.LookAt - c.LookAt).Magnitude(), 0.0f, 1e-4f)
        << "look-at (" << closeUp.LookAt.x << ", " << closeUp.LookAt.y << ", " << closeUp.LookAt.z << ")";
}

// In the first row the start lies (30, -40) from the entity horizontally, 50 m away, so 10 m along
// that direction gives (6, -8). The height is 1 + 2 + 20 = 23, and the start's own height of 50
// plays no part. A start directly above the entity gives no direction, so the point stays over it.
// Without an offset both points are the entity's position and the 20 m are not added.
INSTANTIATE_TEST_SUITE_P(
    Points, MapZoomCameraCloseUpTest,
    testing::Values(
        // name, start, entity, zoom offset, end point, look-at
        CloseUpCase{"TowardsTheStart", {30, 50, -40}, {0, 1, 0}, Engine::Vector2{10, 2}, {6, 23, -8}, {0, 3, 0}},
        // An offset beyond the start point's distance stops above the start point's horizontal position.
        CloseUpCase{"BeyondTheStart", {3, 0, -4}, {0, 1, 0}, Engine::Vector2{10, 2}, {3, 23, -4}, {0, 3, 0}},
        CloseUpCase{"NoOffset", {3, 0, -4}, {5, 1, 5}, Engine::Vector2{0, 0}, {5, 21, 5}, {5, 1, 5}},
        CloseUpCase{"StartAboveTheEntity", {5, 80, 5}, {5, 1, 5}, Engine::Vector2{10, 2}, {5, 23, 5}, {5, 3, 5}},
        CloseUpCase{"NotAMapEntity", {3, 0, -4}, {5, 1, 5}, std::nullopt, {5, 1, 5}, {5, 1, 5}}),
    [](const testing::TestParamInfo<CloseUpCase>& info) { return info.param.Name; });

TEST_F(MapZoomCameraTest, AZeroOffsetLooksStraightDownAtTheSpawn)
{
    auto& spawn = Spawn({4.0f, 0.0f, 4.0f}, Engine::Vector2{0.0f, 0.0f});
    Tap("spawn-30", &spawn);

    const auto& marker = m_endPoint->GetTransform();
    // No distance and no look-at height leave just the 20 m straight above the spawn.
    EXPECT_NEAR(marker.Position().y, 20.0f, 1e-4f);
    const auto forward = marker.Rotation() * Engine::Vector3::Forward();
    // The view runs parallel to the vertical axis here, where a look rotation has no sideways
    // direction to derive from the usual up vector. The marker must still end up facing down.
    EXPECT_NEAR(forward.y, -1.0f, 1e-4f);
}

TEST_F(MapZoomCameraTest, RenderingRequestsReachTheZoomViewOnlyWhileItIsOnOrToStop)
{
    // Set by hand to the opposite of what the request asks for, so the flag would change if the
    // request were passed on.
    Instance().Renders = false;
    Core::StaticCh<EvtMapCameraRenderingUpdate>::Send(EvtMapCameraRenderingUpdate{true});
    EXPECT_FALSE(Instance().Renders) << "the map cameras have the screen";
    // Turned back on by hand: a request to stop has to get through even while the map cameras have
    // the screen.
    Instance().Renders = true;
    Core::StaticCh<EvtMapCameraRenderingUpdate>::Send(EvtMapCameraRenderingUpdate{false});
    EXPECT_FALSE(Instance().Renders);

    auto& spawn = Spawn({0.0f, 0.0f, 0.0f});
    Tap("spawn-30", &spawn);
    // With the zoom view on, requests in both directions reach the instance.
    Core::StaticCh<EvtMapCameraRenderingUpdate>::Send(EvtMapCameraRenderingUpdate{false});
    EXPECT_FALSE(Instance().Renders);
    Core::StaticCh<EvtMapCameraRenderingUpdate>::Send(EvtMapCameraRenderingUpdate{true});
    EXPECT_TRUE(Instance().Renders);
}

TEST_F(MapZoomCameraTest, TheRealitySelectShowsTheShoulderViewAndThePortalAfterTheZoomDuration)
{
    Core::StaticCh<Activities::EvtRealitySelectOpened>::Send({});

    EXPECT_TRUE(m_zoom->IsActiveCamera());
    EXPECT_TRUE(MapCamerasOff());
    EXPECT_EQ(m_targets.back().Target, "AvatarShoulderCamera");
    // The avatar was set to face +x, so a forward x of 1 shows that the offset object took over
    // its heading.
    const auto turned = m_offset->GetTransform().Rotation() * Engine::Vector3::Forward();
    EXPECT_NEAR(turned.x, 1.0f, 1e-5f);
    // The portal waits for the zoom duration, so it must not be there at the moment of opening.
    EXPECT_EQ(m_zoom->CurrentPortal(), nullptr);

    Run(1.0);
    auto* portal = m_zoom->CurrentPortal();
    ASSERT_NE(portal, nullptr);
    EXPECT_EQ(portal->GetTransform().Parent(), &m_portalSpot->GetTransform());
    // The 3 m come from the portal template and are kept as a local position below the portal
    // spot.
    EXPECT_NEAR(portal->GetTransform().LocalPosition.y, 3.0f, 1e-6f);

    Core::StaticCh<Activities::EvtRealitySelectClosed>::Send({});
    // A single tick, so the portal and the spot's children are read one frame after closing. The
    // manual clock does not move, which leaves the full second before the swap back still ahead.
    m_runtime.Tick();
    EXPECT_EQ(m_zoom->CurrentPortal(), nullptr);
    EXPECT_TRUE(m_portalSpot->GetTransform().Children().empty());
    EXPECT_EQ(m_targets.back().Target, "TouchControlCamera");
    EXPECT_TRUE(m_zoom->IsActiveCamera());
    Run(1.0);
    EXPECT_FALSE(m_zoom->IsActiveCamera());
    EXPECT_TRUE(MapCamerasOn());
}

// Closed before the portal's time: the portal of the closed screen must not appear afterwards.
TEST_F(MapZoomCameraTest, APortalDueAfterTheScreenClosedIsNotSpawned)
{
    Core::StaticCh<Activities::EvtRealitySelectOpened>::Send({});
    Run(0.5);
    Core::StaticCh<Activities::EvtRealitySelectClosed>::Send({});
    // The portal was due 1 s after opening and the screen closed at 0.5 s. Running to 2.5 s passes
    // both that time and the swap back, due at 1.5 s.
    Run(2.0);

    EXPECT_EQ(m_zoom->CurrentPortal(), nullptr);
    EXPECT_TRUE(m_portalSpot->GetTransform().Children().empty());
    EXPECT_FALSE(m_zoom->IsActiveCamera());
}

TEST_F(MapZoomCameraTest, ClosingWithoutAPortalClearsWhatHangsAtThePortalSpot)
{
    auto& stray = m_runtime.CreateObject("stray portal");
    // The zoom camera did not spawn this object, so CurrentPortal cannot lead to it. Closing has
    // to clear the spot by its children.
    stray.GetTransform().SetParent(&m_portalSpot->GetTransform());
    Core::StaticCh<Activities::EvtRealitySelectClosed>::Send({});
    m_runtime.Tick();

    EXPECT_TRUE(m_portalSpot->GetTransform().Children().empty());
}

TEST_F(MapZoomCameraTest, DisablingDisposesTheInstanceAndEnablingLoadsAFreshOne)
{
    auto& spawn = Spawn({0.0f, 0.0f, 0.0f});
    Tap("spawn-30", &spawn);
    // Stopping first leaves a swap pending when the object is disabled, and also puts the shared
    // tags back into touch control, on which the cut at the end depends.
    Stop();
    m_zoomObject->SetActive(false);
    EXPECT_EQ(m_cameras->Loaded[0]->Disposed, 1);

    // Nothing reaches a disabled zoom camera, and its pending swap is gone.
    Tap("spawn-30", &spawn);
    Run(2.0);
    // The three are from enabling, the first tap and the stop. The tap sent while disabled would
    // have made a fourth.
    EXPECT_EQ(m_targets.size(), 3u);

    m_zoomObject->SetActive(true);
    // The fake keeps the disposed instance at index 0, so the fresh one is at index 1.
    ASSERT_EQ(m_cameras->Loaded.size(), 2u);
    EXPECT_FALSE(m_cameras->Loaded[1]->Renders);
    // The tags kept their last state (touch control): the first target after re-enabling is a cut.
    EXPECT_EQ(m_targets.back().Target, "TouchControlCamera");
    EXPECT_EQ(m_targets.back().Time, -1.0f);
}

TEST_F(MapZoomCameraTest, AMapCameraDestroyedMeanwhileIsPassedOver)
{
    auto& spawn = Spawn({0.0f, 0.0f, 0.0f});
    Tap("spawn-30", &spawn);
    // The tile camera goes away while it is switched off for the zoom, so the swap back meets a
    // camera that no longer exists.
    m_runtime.Destroy(m_tileCamera->Owner());
    m_runtime.Tick();
    Stop();
    Run(1.0);

    EXPECT_FALSE(m_zoom->IsActiveCamera());
    // Asks the map camera alone, because MapCamerasOn would also read the destroyed tile camera.
    // Being on shows that the swap carried on past the missing one.
    EXPECT_TRUE(m_mapCamera->Enabled());
}

// A plain test and not one of the fixture's, because the fixture would install the camera manager
// whose absence is examined here.
TEST(MapZoomCameraWithoutServices, KeepsTheMapCamerasAndSaysWhy)
{
    Core::Testing::LogCapture log;
    Engine::AppInfo app;
    app.FirstScene.clear();
    Engine::Runtime runtime{std::make_shared<Engine::ManualClock>(), app, Engine::DeviceInfo{}};
    auto& mapCamera = runtime.CreateObject("map camera").AddComponent<Engine::Camera>();
    // Switched off beforehand, so finding it on afterwards shows that the zoom camera gave the
    // screen back and did not merely leave it alone.
    mapCamera.SetEnabled(false);
    auto& object = runtime.CreateObject("zoom");
    object.SetActive(false);
    auto& zoom = object.AddComponent<MapZoomCamera>();
    zoom._mapCamera = &mapCamera;
    // Enabling looks for the camera manager. Without one no instance is loaded, the reason is
    // logged once and the map camera is turned on.
    object.SetActive(true);

    EXPECT_EQ(zoom.CameraInstance(), nullptr);
    EXPECT_TRUE(mapCamera.Enabled());
    EXPECT_EQ(log.Containing("has no camera manager").size(), 1u);
    // A stop without tags or instance still hands back without fault.
    Core::StaticCh<EntityStopInteraction>::Send(EntityStopInteraction{});
}

} // namespace
} // namespace Ruvadi::Map::Cameras
