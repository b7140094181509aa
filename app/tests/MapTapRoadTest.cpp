// The scripted tap on a map entity: through the top view camera and its map input, on the fake map manager's
// entities, once each has its visuals (a collider); the step holds the run until the interaction is sent.

#include "roads/map/MapTapRoad.h"

#include "app/tests/FakeMapManager.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/tests/LogCapture.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "map/api/EntityInteraction.h"
#include "map/api/IMapEntity.h"
#include "map/entities/MapInputState.h"
#include "roads/base/RoadSteps.h"
#include "roads/map/MapScreenRoadLines.h"
#include "roads/map/MapViewRoad.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::App
{
namespace
{

// An entity standing on the map at a distance from the player, with or without its visuals' collider.
class StandingEntity final : public Engine::Component, public Map::IMapEntity
{
public:
    std::string Id;
    float Distance = 0.0f;

    Engine::GameObject* SceneObject() override { return &Owner(); }
    [[nodiscard]] std::string EntityId() const override { return Id; }
    [[nodiscard]] Map::MapEntityKind EntityType() const override { return Map::MapEntityKind::EncounterSpawn; }
    [[nodiscard]] Corvane::Platform::Mirrin::Location Location() const override { return {}; }
    [[nodiscard]] Engine::Vector3 Position() const override { return Owner().GetTransform().Position(); }
    [[nodiscard]] Engine::Vector3 PositionOffset() const override { return {}; }
    void SetPositionOffset(const Engine::Vector3& /*offset*/) override {}
    [[nodiscard]] float DistanceFromPlayer() const override { return Distance; }
    const Protos::Gmt::MapEntityThresholdSettings* GetCurrentThresholdSettings() override { return nullptr; }
    Boot::Services::RuntimeTagHelper* GetRuntimeTagHelper() override { return nullptr; }
    [[nodiscard]] Engine::Vector2 CameraZoomOffset() const override { return {}; }
    void OnPlayerPositionUpdated(const Engine::Vector3& /*playerPos*/) override {}
    void SetVisible(bool /*visible*/) override {}
    void Created(Map::MapEntityKind /*entityType*/, const Map::MapEntityRecord& /*data*/) override {}
    void Updated(Map::MapEntityKind /*entityType*/, const Map::MapEntityRecord& /*data*/) override {}
    void Hidden() override {}
    void Deleted() override {}
    bool UpdateEntityVisuals() override { return true; }
    bool IsInteractionAvailable() override { return true; }
};

class MapTapRoadTest : public testing::Test
{
protected:
    MapTapRoadTest()
    {
        m_map.Counts = {.built = 1, .queued = 0, .deleted = 0}; // the view's own step is through at once
        AppOptions top;
        top.MapView = "top";
        MapViewRoad::Attach(m_runtime, top);
        m_sent = Core::StaticCh<Map::EntityInteraction>::Subscribe([this](const Map::EntityInteraction& e)
                                                                   { m_ids.push_back(e.EntityId); });
    }
    ~MapTapRoadTest() override { Core::StaticCh<Map::Entities::MapInputState>::Clear(); }

    void Frame()
    {
        m_clock->Advance(1.0 / 30);
        m_runtime.Tick();
    }
    StandingEntity& Place(const std::string& id, Engine::Vector3 at, float distance)
    {
        auto& object = m_runtime.CreateObject(id);
        object.GetTransform().LocalPosition = at;
        auto& entity = object.AddComponent<StandingEntity>();
        entity.Id = id;
        entity.Distance = distance;
        m_map.Listed.push_back(&entity);
        return entity;
    }
    static void LoadVisuals(StandingEntity& entity)
    {
        entity.Owner().AddComponent<Engine::SphereCollider>().Radius = 6;
    }
    void Attach(const std::string& wanted)
    {
        AppOptions options;
        options.TapMapEntity = wanted;
        MapTapRoad::Attach(m_runtime, options);
    }
    [[nodiscard]] RoadSteps& Steps() { return m_runtime.Extension<RoadSteps>(); }
    void Land()
    {
        Core::StaticCh<Map::Entities::MapInputState>::Set(
            Map::Entities::MapInputState(Map::Entities::InputState::ENABLED));
        Steps().MarkLanded();
    }

    Core::Testing::LogCapture m_capture;
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime m_runtime{m_clock, Engine::AppInfo{}, Engine::DeviceInfo{}};
    Testing::FakeMapManager m_map;
    Core::Singleton<Map::IMapManager>::Restore m_slot = Core::Singleton<Map::IMapManager>::Temp(m_map);
    Core::ChList m_sent;
    std::vector<std::string> m_ids;
};

TEST_F(MapTapRoadTest, TapsTheNearestEntityOnceEveryEntityHasItsVisualsAndWaitsForItsInteraction)
{
    StandingEntity& far = Place("spawn-120", {0, 0, 120}, 120);
    StandingEntity& near = Place("spawn-30", {30, 0, 0}, 30);
    Attach("nearest");
    Land();
    LoadVisuals(far);
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_TRUE(m_ids.empty()) << "spawn-30 has no visuals yet";
    EXPECT_TRUE(Steps().AnyPending());

    LoadVisuals(near);
    // No overview opens for it: the step ends once the map screen has had its time to open one.
    for (int i = 0; i < 5 + MapTapRoad::kOverviewWaitFrames && Steps().AnyPending(); ++i)
        Frame();
    EXPECT_EQ(m_ids, (std::vector<std::string>{"spawn-30"}));
    EXPECT_FALSE(Steps().AnyPending());
    EXPECT_TRUE(Steps().Failures().empty());
}

TEST_F(MapTapRoadTest, TapsTheEntityOfTheIdGiven)
{
    LoadVisuals(Place("spawn-30", {30, 0, 0}, 30));
    LoadVisuals(Place("spawn-120", {0, 0, -120}, 120));
    Attach("spawn-120");
    Land();
    for (int i = 0; i < 5 + MapTapRoad::kOverviewWaitFrames && Steps().AnyPending(); ++i)
        Frame();
    EXPECT_EQ(m_ids, (std::vector<std::string>{"spawn-120"}));
    EXPECT_FALSE(Steps().AnyPending());
}

// When the map screen opens the overview of the tapped spawn, the road presses go, then close a second later, and
// waits for the overview to close; a go that leaves for the encounter (near and affordable) leaves nothing to close.
class MapTapRoadOverviewTest : public MapTapRoadTest, public testing::WithParamInterface<bool>
{
};

TEST_P(MapTapRoadOverviewTest, PressesGoThenCloseAndWaitsForTheOverviewToClose)
{
    const bool goStartsTheEncounter = GetParam();
    auto& overview = m_runtime.CreateObject(std::string(MapTapRoad::kOverviewRoot));
    overview.AddComponent<Engine::RectTransform>();
    for (const char* name : {"btn_go", "btn_close"})
    {
        auto& button = m_runtime.CreateObject(name);
        button.AddComponent<Engine::RectTransform>();
        ASSERT_TRUE(button.GetTransform().SetParent(&overview.GetTransform()));
    }
    LoadVisuals(Place("spawn-30", {30, 0, 0}, 30));
    Attach("spawn-30");
    Land();
    for (int i = 0; i < 5 && m_ids.empty(); ++i)
        Frame();
    ASSERT_EQ(m_ids, (std::vector<std::string>{"spawn-30"}));
    Core::StaticCh<EvtVillainOverviewRoad>::Send({"spawn-120", true}); // another spawn's overview: not ours
    Frame();
    EXPECT_TRUE(m_capture.Containing("map tap btn_go").empty());
    Core::StaticCh<EvtVillainOverviewRoad>::Send({"spawn-30", true});
    Frame();
    EXPECT_EQ(m_capture.Containing("map tap btn_go at").size(), 1U);
    if (goStartsTheEncounter)
        overview.SetActive(false);
    for (int i = 0; i < 40; ++i) // a second and a bit at 30 frames a second
        Frame();
    EXPECT_EQ(m_capture.Containing("map tap btn_close at").size(), goStartsTheEncounter ? 0U : 1U);
    EXPECT_EQ(m_capture.Containing("map tap: the overview of spawn-30 went to its encounter").size(),
              goStartsTheEncounter ? 1U : 0U);
    EXPECT_EQ(Steps().AnyPending(), !goStartsTheEncounter);
    // A popup the map shows as the overview closes is closed before the step ends.
    auto& popup = m_runtime.CreateObject("CharacterEventPopup");
    popup.AddComponent<Engine::RectTransform>();
    auto& next = m_runtime.CreateObject("CharacterEvent_close");
    next.AddComponent<Engine::RectTransform>();
    ASSERT_TRUE(next.GetTransform().SetParent(&popup.GetTransform()));
    Core::StaticCh<EvtVillainOverviewRoad>::Send({"spawn-30", false});
    for (int i = 0; i < MapTapRoad::kClearFrames + 2; ++i)
        Frame();
    EXPECT_EQ(!m_capture.Containing("map tap CharacterEvent_close at").empty(), !goStartsTheEncounter);
    popup.SetActive(false);
    for (int i = 0; i < MapTapRoad::kClearFrames + MapTapRoad::kPromptSettleFrames + 2 && Steps().AnyPending(); ++i)
        Frame();
    EXPECT_FALSE(Steps().AnyPending());
    EXPECT_TRUE(Steps().Failures().empty());
}

INSTANTIATE_TEST_SUITE_P(GoFarOrNear, MapTapRoadOverviewTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info)
                         { return info.param ? std::string("GoStartsTheEncounter") : std::string("GoFromFarAway"); });

// A prompt the map shows is closed first, through its first button, as a player would; the entity's tap waits for
// it to go.
TEST_F(MapTapRoadTest, ClosesAShownPromptBeforeTappingTheEntity)
{
    auto& prompt = m_runtime.CreateObject(std::string(MapTapRoad::kPromptRoot));
    prompt.AddComponent<Engine::RectTransform>();
    auto& first = m_runtime.CreateObject(std::string(MapTapRoad::kPromptButton));
    first.AddComponent<Engine::RectTransform>();
    ASSERT_TRUE(first.GetTransform().SetParent(&prompt.GetTransform()));
    LoadVisuals(Place("spawn-30", {30, 0, 0}, 30));
    Attach("spawn-30");
    Land();
    for (int i = 0; i < 3 * MapTapRoad::kPromptSettleFrames; ++i)
        Frame();
    EXPECT_GE(m_capture.Containing("map tap first_btn at").size(), 2U) << "pressed again while it stays";
    EXPECT_TRUE(m_ids.empty());
    prompt.SetActive(false); // closed
    for (int i = 0; i < 2 * MapTapRoad::kPromptSettleFrames && m_ids.empty(); ++i)
        Frame();
    EXPECT_EQ(m_ids, (std::vector<std::string>{"spawn-30"}));
}

TEST_F(MapTapRoadTest, FailsForAnIdNotOnTheMap)
{
    LoadVisuals(Place("spawn-30", {30, 0, 0}, 30));
    Attach("spawn-999");
    Land();
    Frame();
    EXPECT_FALSE(Steps().AnyPending());
    ASSERT_EQ(Steps().Failures().size(), 1u);
    EXPECT_EQ(Steps().Failures()[0].Reason,
              "no map entity spawn-999 among the 1 on the map; known map entities: spawn-30");
}

TEST_F(MapTapRoadTest, GivesUpWhenTheTapSendsNoInteraction)
{
    LoadVisuals(Place("spawn-30", {30, 0, 0}, 30));
    Attach("nearest");
    Steps().MarkLanded(); // the map's taps stay off: the tap sends nothing
    for (std::int64_t frame = 0; frame <= MapTapRoad::kGiveUpAfterFrames && Steps().AnyPending(); ++frame)
        Frame();
    EXPECT_TRUE(m_ids.empty());
    ASSERT_EQ(Steps().Failures().size(), 1u);
    EXPECT_EQ(Steps().Failures()[0].Reason, "the tap on spawn-30 sent no interaction in 900 frames");
}

} // namespace
} // namespace Ruvadi::App
