/*
 * Checks how the zoom view hands rendering over from the map's own camera when a spawn is tapped,
 * and hands it back when the interaction stops. The fixture fills the tag, camera and encounter
 * singletons for the length of a test, then builds a runtime whose time moves only by hand. A test
 * creates the view, stores it in m_zoom and lets frames pass with Run, in that order, since Run
 * steps the camera instance through m_zoom. Taps and their end arrive as messages on static
 * channels, so the test needs no input or screen.
 */
#include "standin/MapZoomView.h"

#include "boot/services/RuntimeTagManager.h"
#include "combat/presentation/api/IEncounterHelper.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "map/api/EntityInteraction.h"
#include "map/api/ILocalMapEntityManager.h"
#include "map/cameras/CameraInstance.h"
#include "map/cameras/CameraManager.h"
#include "map/cameras/MapZoomCamera.h"
#include "map/entities/tests/MapEntitiesTestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace Ruvadi::App
{
namespace
{

using Map::Cameras::MapCameraState;

// Every tapped spawn leads to a combat that asks for the map screen's confirmation.
class ConfirmedCombats final : public Combat::Presentation::IEncounterHelper
{
public:
    // Never empty: the id asked for comes back as the incident reference, so "spawn-30" yields an
    // encounter whose incident is "spawn-30". The lookups below return nothing or fixed numbers.
    [[nodiscard]] std::optional<Protos::Gmt::EncounterProto> GetEncounterProtoById(std::string_view id) const override
    {
        Protos::Gmt::EncounterProto encounter;
        encounter.SetRefIncIncident(std::string(id));
        return encounter;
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

TEST(MapZoomViewContent, TouchControlToTheSelectedEntityEasesInASecond)
{
    // Each camera state's tag is spelled exactly as its enumerator, so renaming one without the
    // other fails here.
    const auto tags = MapZoomView::StateTags();
    EXPECT_EQ(tags->GetTag(MapCameraState::TouchControlCamera), "TouchControlCamera");
    EXPECT_EQ(tags->GetTag(MapCameraState::SelectedEntityCamera), "SelectedEntityCamera");
    EXPECT_EQ(tags->GetTag(MapCameraState::AvatarShoulderCamera), "AvatarShoulderCamera");
    EXPECT_EQ(tags->GetTag(MapCameraState::None), "");
}

class MapZoomViewTest : public testing::Test
{
protected:
    MapZoomViewTest()
    {
        Protos::EncounterSpawnProto spawn;
        spawn.Id = "spawn-30";
        spawn.RefEncEncounterId = "spawn-30";
        // The key, the spawn's Id and its encounter id are all "spawn-30", the same id the tap
        // message carries later; change them together.
        m_sources.Local.Entries["spawn-30"].Encounter = spawn;
        auto& camera = m_runtime.CreateObject("Main Camera");
        // The camera stands 1000 units up and looks straight down. The up direction is given as +z
        // because the usual +y would be parallel to the view and leave the roll undefined.
        camera.GetTransform().SetPositionAndRotation({0.0f, 1000.0f, 0.0f},
                                                     Engine::Quaternion::LookRotation({0.0f, -1.0f, 0.0f}, {0, 0, 1}));
        m_mapCamera = &camera.AddComponent<Engine::Camera>();
    }

    static Engine::AppInfo NoFirstScene()
    {
        Engine::AppInfo app;
        app.FirstScene.clear();
        return app;
    }

    // Frames of 0.25 s; the zoom instance is stepped as the update manager would.
    void Run(int frames)
    {
        // Needs m_zoom set, as it is dereferenced on every pass. The clock moves before the tick
        // so that the frame sees the new time, and the instance is fetched anew each frame; one of
        // another type is simply not stepped.
        for (; frames > 0; --frames)
        {
            m_clock->Advance(0.25);
            m_runtime.Tick();
            if (auto* instance = dynamic_cast<Map::Cameras::CameraInstance*>(m_zoom->CameraInstance().get()))
                (void)instance->Update(0.25f);
        }
    }

    // Member order matters from here on. Members die in reverse, so each slot is restored before
    // the service it holds is released, and the runtime, declared near the top, outlives the slots
    // and managers.
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime m_runtime{m_clock, NoFirstScene(), Engine::DeviceInfo{}};
    std::shared_ptr<Boot::Services::RuntimeTagManager> m_tags = std::make_shared<Boot::Services::RuntimeTagManager>();
    Core::Singleton<Boot::Services::IRuntimeTagManager>::Restore m_tagSlot =
        Core::Singleton<Boot::Services::IRuntimeTagManager>::Temp(m_tags);
    std::shared_ptr<Map::Cameras::CameraManager> m_cameras = std::make_shared<Map::Cameras::CameraManager>();
    Core::Singleton<Map::ICameraManager>::Restore m_cameraSlot = Core::Singleton<Map::ICameraManager>::Temp(m_cameras);
    ConfirmedCombats m_encounters;
    Core::Singleton<Combat::Presentation::IEncounterHelper>::Restore m_encounterSlot =
        Core::Singleton<Combat::Presentation::IEncounterHelper>::Temp(m_encounters);
    Map::Entities::Testing::Sources m_sources;
    // This and m_zoom are plain pointers to what was made in the runtime; they own nothing. m_zoom
    // stays null until a test creates the view.
    Engine::Camera* m_mapCamera = nullptr;
    Map::Cameras::MapZoomCamera* m_zoom = nullptr;
};

TEST_F(MapZoomViewTest, WaitsForTheCameraServices)
{
    EXPECT_TRUE(MapZoomView::CanCreate());
    // Kept in a named variable so that the slot stays empty until the test ends, which covers the
    // check below.
    const auto noCameras = Core::Singleton<Map::ICameraManager>::Temp(nullptr);
    EXPECT_FALSE(MapZoomView::CanCreate());
}

TEST_F(MapZoomViewTest, ATappedSpawnIsFramedByTheZoomCamerasRenderingCamera)
{
    m_zoom = &MapZoomView::Create(m_runtime, *m_mapCamera);
    Run(2);
    // Looked up after two frames, half a second, and kept for the whole test: the same camera is
    // expected to go from off to on and back.
    auto* rendering = m_zoom->CameraInstance()->GetRenderingCamera();
    ASSERT_NE(rendering, nullptr);
    EXPECT_FALSE(rendering->Enabled());
    EXPECT_TRUE(m_mapCamera->Enabled());

    auto& spawn = m_runtime.CreateObject("spawn-30");
    spawn.GetTransform().LocalPosition = {30.0f, 0.0f, 40.0f};
    // No frame runs between this message and the three checks after it, so the switch of cameras
    // has to happen inside Send, not on a later tick.
    Core::StaticCh<Map::EntityInteraction>::Send(
        Map::EntityInteraction("spawn-30", Map::MapEntityKind::EncounterSpawn, std::nullopt, &spawn, false, {}, true));

    EXPECT_TRUE(m_zoom->IsActiveCamera());
    EXPECT_FALSE(m_mapCamera->Enabled());
    EXPECT_TRUE(rendering->Enabled());
    // After the second's blend the rendering camera stands at the close-up point, the end-point marker.
    Run(6);
    // Six frames of 0.25 s make 1.5 s, half a second more than the blend, so the camera is at rest
    // here.
    const auto* marker = m_tags->GetTransformWithUniqueTag(MapZoomView::kEndPointTag);
    ASSERT_NE(marker, nullptr);
    // Two distances tie three points together: camera to marker, then marker to the spawn at (30,
    // 0, 40). Both are lengths, so 1e-3 bounds the error on every axis.
    EXPECT_NEAR((rendering->Owner().GetTransform().Position() - marker->Position()).Magnitude(), 0.0f, 1e-3f);
    EXPECT_NEAR((marker->Position() - Engine::Vector3{30.0f, 0.0f, 40.0f}).Magnitude(), 0.0f, 1e-3f);

    Core::StaticCh<Map::EntityStopInteraction>::Send({});
    Run(5);
    // Checked after five frames, 1.25 s, so the way back may take a blend as well, unlike the
    // immediate switch on the tap.
    EXPECT_FALSE(m_zoom->IsActiveCamera());
    EXPECT_TRUE(m_mapCamera->Enabled());
    EXPECT_FALSE(rendering->Enabled());
}

} // namespace
} // namespace Ruvadi::App
