// The zoom camera's picture of a tapped spawn: the real camera manager and lerp blend carry the view from the map's
// camera high above to the close-up, and the renderer draws it.

#include "boot/services/RuntimeTagHelper.h"
#include "boot/services/RuntimeTagManager.h"
#include "combat/presentation/api/IEncounterHelper.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/Runtime.h"
#include "engine/ScreenInfo.h"
#include "engine/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/render/tests/GoldenImage.h"
#include "map/api/EntityInteraction.h"
#include "map/cameras/CameraBlends.h"
#include "map/cameras/CameraComponentData.h"
#include "map/cameras/CameraInstance.h"
#include "map/cameras/CameraManager.h"
#include "map/cameras/MapZoomCamera.h"
#include "map/cameras/tests/OffsetEntity.h"
#include "map/entities/tests/MapEntitiesTestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace Ruvadi::Map::Cameras
{
namespace
{

// Turns whatever id it is asked for into an incident encounter, so the tapped spawn gets past the
// zoom camera's encounter check without a template store. An incident is used because it frames
// without a combat template being consulted. The remaining lookups give empty or fixed answers.
class IncidentEncounters final : public Combat::Presentation::IEncounterHelper
{
public:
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

// Scales byte channels to the 0 to 1 range with full alpha, so 230 becomes about 0.902. Values
// outside 0 to 255 are not clamped here.
Engine::Color Rgb(int r, int g, int b)
{
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, 1.0f};
}

// A flat square on the ground (y = height), facing up.
void Ground(Engine::Runtime& runtime, const std::string& name, Engine::Vector3 centre, float half, float height,
            Engine::Color colour)
{
    auto mesh = std::make_shared<Engine::Mesh>(name);
    // The height goes into the vertices and not into the object's position. The pads lie at 0.05
    // and 0.1 over ground at 0, so the surfaces do not share a plane and compete for the same
    // pixels.
    mesh->SetVertices({{-half, height, -half}, {-half, height, half}, {half, height, half}, {half, height, -half}});
    mesh->SetUVs({{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}});
    // Both triangles share the diagonal between corner 0 and corner 2.
    mesh->SetTriangles({0, 1, 2, 2, 3, 0});
    mesh->UploadMeshData(true);
    auto material = std::make_shared<Engine::Material>(name);
    material->SetColor(Engine::Material::kMainColor, colour);
    // With culling off the square is drawn whichever way its triangles wind.
    material->CullBackFaces = false;
    auto& object = runtime.CreateObject(name);
    object.GetTransform().LocalPosition = centre;
    auto& renderer = object.AddComponent<Engine::MeshRenderer>();
    renderer.SetMesh(std::move(mesh));
    renderer.SetMaterial(std::move(material));
}

class MapZoomCameraPictureTest : public testing::Test
{
protected:
    static Engine::AppInfo NoFirstScene()
    {
        Engine::AppInfo app;
        app.FirstScene.clear();
        return app;
    }

    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime m_runtime{m_clock, NoFirstScene(), Engine::DeviceInfo{}};
    std::shared_ptr<Boot::Services::RuntimeTagManager> m_tags = std::make_shared<Boot::Services::RuntimeTagManager>();
    // Each Restore is declared after the service it installs, so it is destroyed before that
    // service. Keep this order when adding one, above all for m_encounters, which is a plain
    // member and not held by a shared pointer.
    Core::Singleton<Boot::Services::IRuntimeTagManager>::Restore m_tagSlot =
        Core::Singleton<Boot::Services::IRuntimeTagManager>::Temp(m_tags);
    std::shared_ptr<CameraManager> m_cameras = std::make_shared<CameraManager>();
    Core::Singleton<ICameraManager>::Restore m_cameraSlot = Core::Singleton<ICameraManager>::Temp(m_cameras);
    IncidentEncounters m_encounters;
    Core::Singleton<Combat::Presentation::IEncounterHelper>::Restore m_encounterSlot =
        Core::Singleton<Combat::Presentation::IEncounterHelper>::Temp(m_encounters);
    Entities::Testing::Sources m_sources;
};

TEST_F(MapZoomCameraPictureTest, TheCloseUpShowsTheSpawnInTheMiddle)
{
    Engine::ScreenInfo screen;
    screen.Width = 160;
    screen.Height = 120;
    ASSERT_TRUE(m_runtime.SetScreen(screen));
    // The renderer has to be attached before the runtime is asked for its Renderer extension at
    // the end of the test.
    Engine::Renderer::Attach(m_runtime);
    Protos::EncounterSpawnProto record;
    record.Id = "spawn-30";
    record.RefEncEncounterId = "spawn-30";
    // Stored under the id that the tap sends below; a tap whose id has no record would leave the
    // view alone.
    m_sources.Local.Entries["spawn-30"].Encounter = record;

    // The map: grey ground around the spawn (all of it before the close-up's near plane), the spawn's red pad on it,
    // and a blue pad off to the side, inside the map camera's view but not the close-up's.
    Ground(m_runtime, "ground", {10.0f, 0.0f, 10.0f}, 8.0f, 0.0f, Rgb(90, 90, 90));
    Ground(m_runtime, "elsewhere", {-30.0f, 0.0f, 20.0f}, 4.0f, 0.05f, Rgb(40, 60, 220));
    auto& spawn = m_runtime.CreateObject("spawn-30");
    spawn.GetTransform().LocalPosition = {10.0f, 0.0f, 10.0f};
    // The offset asks for a view 12 m from the spawn towards the start point, looking at a height
    // of 1 m. From (10, 0, 10) towards (0, 0, -40) the horizontal direction is about (-0.196,
    // -0.981), so with 20 m of height added the close-up stands near (7.6, 21, -1.8).
    spawn.AddComponent<Testing::OffsetEntity>(Engine::Vector2{12.0f, 1.0f});
    Ground(m_runtime, "spawn pad", {10.0f, 0.0f, 10.0f}, 2.0f, 0.1f, Rgb(230, 40, 40));

    auto& mapObject = m_runtime.CreateObject("map camera");
    // The camera looks straight down, so the up vector has to be the z axis: the y axis would be
    // parallel to the view and give no roll.
    mapObject.GetTransform().SetPositionAndRotation({0.0f, 100.0f, 0.0f},
                                                    Engine::Quaternion::LookRotation({0, -1, 0}, {0, 0, 1}));
    auto& mapCamera = mapObject.AddComponent<Engine::Camera>();
    // This tag makes the map camera the view that the blend starts from, as it is both the lerp
    // target below and the tag of the touch control state.
    mapObject.AddComponent<Boot::Services::RuntimeTagHelper>().AddUniqueTag("TouchControlCamera");
    auto& start = m_runtime.CreateObject("start");
    start.GetTransform().LocalPosition = {0.0f, 0.0f, -40.0f};
    start.AddComponent<Boot::Services::RuntimeTagHelper>().AddUniqueTag("ZoomStart");
    auto& end = m_runtime.CreateObject("end");
    // One marker carries both tags. The zoom camera finds it as ZoomEnd and moves it to the
    // close-up, and the blend finds the same object as SelectedEntityCamera and carries the view
    // there.
    auto& endTags = end.AddComponent<Boot::Services::RuntimeTagHelper>();
    endTags.AddUniqueTag("ZoomEnd");
    endTags.AddUniqueTag("SelectedEntityCamera");

    auto& prefab = m_runtime.CreateObject("zoom template");
    auto& description = prefab.AddComponent<CameraComponentData>();
    description._foregroundOnly = false;
    description._clearFlags = static_cast<int>(Engine::CameraClearFlags::SolidColor);
    auto& output = m_runtime.CreateObject("output");
    // The blend has to hang below the template root to be part of what the camera manager loads.
    output.GetTransform().SetParent(&prefab.GetTransform());
    auto& blend = output.AddComponent<CameraLerpBlend>();
    blend.Priority = 1000;
    // Target updates from the zoom camera are addressed to this tag; under another one the blend
    // would stay on the map camera.
    blend.Tags = {"OutputCamera"};
    blend._lerpTarget = "TouchControlCamera";

    auto blends = std::make_shared<MapCameraBlendOptions>();
    blends->Blends.push_back(
        {MapCameraState::TouchControlCamera, MapCameraState::SelectedEntityCamera, 1.0f, BlendType::EaseInEaseOut});
    auto& rig = m_runtime.CreateObject("zoom");
    // Enabling the zoom camera loads the template and sends the first target, so the object stays
    // inactive until its fields are filled.
    rig.SetActive(false);
    auto& zoom = rig.AddComponent<MapZoomCamera>();
    zoom._startPointTag = "ZoomStart";
    zoom._endPointTag = "ZoomEnd";
    zoom._mapCamera = &mapCamera;
    zoom.m_cameraPrefab = &prefab;
    zoom.CameraHelper = std::make_shared<MapCameraStateTags>(
        std::vector{MapCameraState::TouchControlCamera, MapCameraState::SelectedEntityCamera},
        std::vector<std::string>{"TouchControlCamera", "SelectedEntityCamera"}, blends);
    rig.SetActive(true);
    // The zoom camera hands out the interface; the concrete type is needed because the loop below
    // drives Update by hand.
    auto* instance = dynamic_cast<CameraInstance*>(zoom.CameraInstance().get());
    ASSERT_NE(instance, nullptr);

    Core::StaticCh<EntityInteraction>::Send(
        EntityInteraction("spawn-30", MapEntityKind::EncounterSpawn, std::nullopt, &spawn, false, {}, true));
    // Eight frames of 0.25 s make 2 s, twice the 1 s blend, so the picture shows the finished
    // close-up. The clock, the runtime and the instance advance by the same step.
    for (int frame = 0; frame < 8; ++frame)
    {
        m_clock->Advance(0.25);
        m_runtime.Tick();
        (void)instance->Update(0.25f);
    }

    const auto picture = m_runtime.Extension<Engine::Renderer>().RenderScreen();
    // The middle of a 160 by 120 screen. The line of sight meets the pad about half a metre from
    // its centre, well inside its 2 m half width. Red above 150 rules out the grey ground (90) and
    // the blue pad (40), and green below 100 fits the pad's 40.
    const auto centre = picture.Pixel(80, 60);
    EXPECT_GT(centre.r, 150);
    EXPECT_LT(centre.g, 100);
    // The two pixel checks say what must be in the middle even without the stored image; the
    // comparison covers the rest, such as the blue pad staying out of view.
    EXPECT_TRUE(Engine::GoldenImage::Matches(picture, "map_zoom_camera_spawn"));
}

} // namespace
} // namespace Ruvadi::Map::Cameras
