// The app's looks in the map scene: the sky dome whose material becomes the scene's skybox and takes the look's
// sun disk while giving the cameras no colour of its own, and the renderers each look places around the player
// (the interaction rings at the primary radii over the tiles' flat layers, the look's background under them, the
// playable area), placed by the controller as the look is applied.

#include "standin/RealityLooks.h"

#include "boot/BuiltInScenes.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/AppInfo.h"
#include "engine/AssetTable.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/RenderSettings.h"
#include "engine/Runtime.h"
#include "map/api/PrimaryThresholdRadius.h"
#include "map/api/Reality.h"
#include "map/ar/RealityList.h"
#include "map/ar/RealityVisualsController.h"
#include "map/entities/MapEntityDynamicBackground.h"
#include "map/entities/MapEntityInteractiveThresholdRenderer.h"
#include "map/tiles/MapPlayableArea.h"
#include "standin/MapTileBuilderTemplate.h"
#include "standin/PlayerRenderersContent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::App
{
namespace
{

using Map::AR::RealityVisualsController;
using Map::Entities::MapEntityDynamicBackground;
using Map::Entities::MapEntityInteractiveThresholdRenderer;

// Builds the real map scene content on a manual clock, so that a test decides when frames pass.
// MapSceneShowing does the common work: load a list of looks, load the scene, give its controller
// the list and let it apply the look.
class RealityLooksTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The tile builder template, the looks and the scene builder are all registered before a
        // test calls LoadScene, which draws on them.
        RegisterMapTileBuilderTemplate(m_runtime);
        RealityLooks::AddToMapScene(m_runtime);
        m_runtime.RegisterSceneBuilder("Map",
                                       [this](Engine::Runtime& runtime, Engine::Scene& scene)
                                       {
                                           auto& root = runtime.CreateObject("MapRoot", &scene);
                                           // The root stays inactive while its content is built,
                                           // which leaves room to set up the controller before it
                                           // starts. MapSceneShowing switches it on once the list
                                           // is in place.
                                           root.SetActive(false);
                                           m_root = &root;
                                           Boot::BuiltInScenes::BuildContent(runtime, scene, root, "Map");
                                       });
        // Radii of 60 and 40 metres, which the ring test expects back as scales of 120 and 80. The
        // channel is static, so TearDown clears it for the tests that follow.
        Core::StaticCh<Map::PrimaryThresholdRadius>::Set(Map::PrimaryThresholdRadius{{60, 40}});
    }
    void TearDown() override { Core::StaticCh<Map::PrimaryThresholdRadius>::Clear(); }

    // The map scene with its controller showing the list's look (as the player's reality would).
    RealityVisualsController& MapSceneShowing(std::string_view listName)
    {
        // The load finishes over several ticks, so it is polled for at most 30 frames, one second
        // on the manual clock. A load that does not finish then fails the check below instead of
        // hanging the run.
        auto list = RealityVisualsController::LoadVisualSettingsAddressable(listName);
        for (int frame = 0; frame < 30 && !list.IsDone(); ++frame)
            Tick();
        EXPECT_TRUE(list.IsDone() && list.Result() != nullptr) << list.Error();
        (void)m_runtime.LoadScene("Map");
        // The root is still inactive here, so the search has to include inactive objects or it
        // would miss the controller.
        auto* controller = m_root->GetComponentInChildren<RealityVisualsController>(Engine::IncludeInactive::Yes);
        EXPECT_NE(controller, nullptr);
        // This shared pointer points at the list but shares ownership of the load's state. The
        // list thus stays alive in the controller after the local load handle goes out of scope.
        controller->realityList = std::shared_ptr<const Map::AR::RealityList>(list.SharedState(), list.Result());
        controller->SHOW_ALTERNATE_REALITY = true;
        m_root->SetActive(true);
        // The ticks give the controller time to apply the look, since callers read its current
        // reality and renderers straight after the return.
        Tick();
        Tick();
        return *controller;
    }
    void Tick()
    {
        // The clock moves before the tick, so the frame sees a step of a thirtieth of a second; a
        // tick alone would see no time pass.
        m_clock->Advance(1.0f / 30.0f);
        m_runtime.Tick();
    }

    // Declared before the runtime, which takes it in its initializer; members are built in
    // declaration order.
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime m_runtime{m_clock, Engine::AppInfo{}, Engine::DeviceInfo{}};
    // Declared after the runtime, so the singleton slot is given back before the runtime is
    // destroyed.
    Core::Singleton<Engine::Runtime>::Restore m_runtimeSlot = Core::Singleton<Engine::Runtime>::Temp(m_runtime);
    // Not owned: set by the scene builder at each load of "Map" and stale once that root is
    // destroyed.
    Engine::GameObject* m_root = nullptr;
};

// Follows one material from the dome's renderer to the scene's render settings. The dome carries
// the look's sky values there, though it has no mesh to draw in these runs.
TEST_F(RealityLooksTest, TheSkyDomesMaterialIsTheSkyboxWithTheLooksSunDiskAndNoColourOfItsOwn)
{
    auto& controller = MapSceneShowing(RealityLooks::kPrimeList);
    ASSERT_NE(controller.CurrentReality(), nullptr);
    EXPECT_EQ(controller.CurrentReality()->Name(), "PrimeDay");
    auto* dome = m_runtime.Find(RealityLooks::kSkyRootName);
    ASSERT_NE(dome, nullptr);
    auto* halfdome = dome->GetTransform().Find(RealityLooks::kSkyDomeName);
    ASSERT_NE(halfdome, nullptr);
    auto* renderer = halfdome->Owner().GetComponent<Engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    const auto& sky = m_runtime.Extension<Engine::RenderSettings>().Skybox;
    ASSERT_NE(sky, nullptr);
    // Compares pointers, not contents: the look's changes go to the very instance the scene uses
    // as skybox, so a copy on either side would fail here.
    EXPECT_EQ(sky, renderer->Materials().front()) << "the dome's own instance";
    // The sun disk is stored twice on the material, as a keyword and as a number. Both must say
    // "none", or the two would disagree about the look.
    EXPECT_TRUE(sky->IsKeywordEnabled(RealityVisualsController::kSunDiskNone)) << "the look's sun disk";
    EXPECT_FLOAT_EQ(sky->GetFloat(RealityVisualsController::kSunDisk), 0.0f);
    EXPECT_FALSE(sky->HasProperty(Engine::Material::kMainColor))
        << "no colour: a camera that clears to the skybox keeps its background";
    EXPECT_EQ(renderer->GetMesh(), nullptr) << "the headless renderer has no sky shader to draw the dome with";
}

// Runs the same checks for both lists in one runtime, so it also shows that a second look can be
// placed after the first scene is gone.
TEST_F(RealityLooksTest, EachLookPlacesTheRingsAtThePrimaryRadiiItsBackgroundUnderTheTilesAndThePlayableArea)
{
    // Only the first element spells out std::pair; the second pair of braces takes its type from
    // it.
    for (const auto& [list, look] :
         {std::pair{RealityLooks::kPrimeList, "PrimeDay"}, {RealityLooks::kMirrorList, "MirrorNight"}})
    {
        SCOPED_TRACE(std::string(list));
        const std::string background = look + std::string(PlayerRenderersContent::kDynamicBackground);
        auto& controller = MapSceneShowing(list);
        const auto renderers = controller.Renderers();
        // The order is part of the check: rings first, then the background, then the playable
        // area. The indices below depend on it.
        ASSERT_EQ(renderers.size(), 3U);
        auto* rings = dynamic_cast<MapEntityInteractiveThresholdRenderer*>(renderers[0]);
        ASSERT_NE(rings, nullptr);
        // The x and z values differ in size and sign, so swapped or dropped axes would show in the
        // position checks.
        rings->UpdateLocation({12.0f, 0.0f, -7.0f});
        ASSERT_NE(rings->PrimaryRing(), nullptr);
        EXPECT_FLOAT_EQ(rings->PrimaryRing()->GetTransform().LocalScale.x, 120.0f) << "twice the 60 m radius";
        ASSERT_EQ(rings->InnerRings().size(), 1U);
        // The inner radius of 40 doubles to 80, as the scale is a diameter.
        EXPECT_FLOAT_EQ(rings->InnerRings()[0]->GetTransform().LocalScale.x, 80.0f);
        const Engine::Vector3 at = rings->PrimaryRing()->GetTransform().Position();
        EXPECT_FLOAT_EQ(at.x, 12.0f);
        EXPECT_FLOAT_EQ(at.z, -7.0f);
        // Together with the background's negative height below, this fixes the stacking:
        // background, ground, flat tile layers, rings.
        EXPECT_GT(at.y, 2.0f) << "over the tiles' flat layers";
        auto* ground = dynamic_cast<MapEntityDynamicBackground*>(renderers[1]);
        ASSERT_NE(ground, nullptr);
        EXPECT_EQ(ground->Owner().Name(), background);
        ASSERT_NE(ground->Background(), nullptr);
        EXPECT_LT(ground->Background()->GetTransform().Position().y, 0.0f) << "under the ground";
        auto* area = dynamic_cast<Map::Tiles::MapPlayableArea*>(renderers[2]);
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(area->Owner().Name(), PlayerRenderersContent::kPlayableArea);
        // Removes this look's scene and lets a tick pass before the next list loads, so the second
        // round does not meet the first round's objects.
        m_runtime.Destroy(*m_root);
        Tick();
    }
}

} // namespace
} // namespace Ruvadi::App
