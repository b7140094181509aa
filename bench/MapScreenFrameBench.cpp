// One frame of the map screen at 1080 x 2340, against a memcpy of the frame's bytes (goal: under 6 times it;
// MapScreenFramePaired reports the ratio).
//
// The scene is built as the client builds it after the landing, through the libraries' own parts: the map manager
// over the maps kit's stand-in city around the fix (its installed tile set), its tiles meshed by the ground, water,
// land-use, building and road builders on the map palette's materials; a handful of entities of the fixture's kinds
// streamed through the manager and standing in their coloured stand-in models at their scene positions; the player's
// location camera (sky-coloured clear, far plane over the whole map) at its starting zoom; and the map's HUD
// document (the map canvas with the map screen, the hub and the modals) over the view, its stand-in covers cleared.
// The scene is settled first (frames until no tile waits and the layouts are done).
//
// One timed frame is what a real frame does: the clock's step, the engine's tick (components' updates, the
// canvases' layout), the map's frame loop, and the renderer drawing the whole screen (the 3D view of the tiles and
// entities, then the canvas over it) into a new 1080 x 2340 surface. The other side copies 1080 x 2340 x 4 bytes.

#include "bench/FrameCopy.h"
#include "bench/TakingTurns.h"
#include "core/StaticCh.h"
#include "engine/Camera.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/ObjectTemplate.h"
#include "engine/Primitive.h"
#include "engine/Runtime.h"
#include "engine/ScreenInfo.h"
#include "engine/Transform.h"
#include "engine/render/DefaultFonts.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/LayoutContent.h"
#include "map/avatar/LocationCamera.h"
#include "map/cameras/MapCameraController.h"
#include "map/screens/views/MapScreensView.h"
#include "map/tiles/MapManager.h"
#include "map/tiles/tests/MapManagerTestKit.h"
#include "standin/MapTileBuilderTemplate.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Ruvadi::Bench
{
namespace
{

using namespace Map::Tiles::Testing;

constexpr int kWidth = 1080;
constexpr int kHeight = 2340;

// The entities' stand-in models: each kind its shape and colour, in the visuals' frame scaled by 12.
struct EntityLook
{
    const char* Id;
    Engine::PrimitiveType Shape;
    Engine::Color Colour;
    Engine::Vector3 Size;
    Engine::Vector3 Where; // scene metres from the player
};

const std::vector<EntityLook>& EntityLooks()
{
    static const std::vector<EntityLook> s_looks = {
        {"spawn-villain-1", Engine::PrimitiveType::Cube, {0.85f, 0.15f, 0.15f, 1}, {0.5f, 1.8f, 0.5f}, {40, 0, 90}},
        {"spawn-villain-2", Engine::PrimitiveType::Cube, {0.85f, 0.15f, 0.15f, 1}, {0.5f, 1.8f, 0.5f}, {-70, 0, 160}},
        {"spawn-villain-3", Engine::PrimitiveType::Cube, {0.85f, 0.15f, 0.15f, 1}, {0.5f, 1.8f, 0.5f}, {110, 0, 260}},
        {"poi-neutral-base", Engine::PrimitiveType::Cube, {0.70f, 0.70f, 0.65f, 1}, {1, 1, 1}, {-40, 0, 60}},
        {"poi-construction", Engine::PrimitiveType::Cube, {0.80f, 0.55f, 0.25f, 1}, {1, 1, 1}, {150, 0, 200}},
        {"base-wardens", Engine::PrimitiveType::Cube, {0.20f, 0.60f, 1.00f, 1}, {1, 1, 1}, {-160, 0, 320}},
        {"quest-giver", Engine::PrimitiveType::Sphere, {1.00f, 0.80f, 0.10f, 1}, {1, 1, 1}, {20, 0, 180}},
        {"heroic-choice", Engine::PrimitiveType::Sphere, {0.10f, 0.70f, 0.65f, 1}, {1, 1, 1}, {-110, 0, 110}},
        {"rift-rescue", Engine::PrimitiveType::Sphere, {0.55f, 0.25f, 0.85f, 1}, {1, 1, 1}, {80, 0, 400}},
    };
    return s_looks;
}

// The map screen after the landing, settled: the map tests' scene over the client's content, with the client's tile
// builders and a plain entity builder.
class MapScreen
{
public:
    MapScreen()
        : m_scene(MapManagerScene::Options{
              .TileTemplate = false, .EntityTemplate = false, .ContentPath = RUVADI_APP_CONTENT_DIR})
    {
        Engine::ScreenInfo screen;
        screen.Width = kWidth;
        screen.Height = kHeight;
        if (!m_runtime.SetScreen(screen) || Engine::DefaultFonts::Install(m_runtime) == nullptr)
            throw std::runtime_error("no screen or no fonts");
        Engine::Renderer::Attach(m_runtime);
        m_runtime.Content().Register(Map::Tiles::MapManager::TILE_BUILDER_ASSET,
                                     App::MakeMapTileBuilderTemplate(m_runtime));
        m_runtime.Content().Register(Map::Tiles::MapManager::ENTITY_BUILDER_ASSET,
                                     std::make_shared<Engine::ObjectTemplate>(
                                         Map::Tiles::MapManager::ENTITY_BUILDER_ASSET,
                                         [](Engine::Runtime& r) -> Engine::GameObject&
                                         {
                                             Engine::GameObject& object =
                                                 r.CreateObject(Map::Tiles::MapManager::ENTITY_BUILDER_ASSET);
                                             object.AddComponent<RecordingEntityBuilder>();
                                             return object;
                                         }));
        Core::StaticCh<Corvane::Platform::Mirrin::Location>::Set(Fix());
        if (!m_scene.StartUp())
            throw std::runtime_error("the map did not start");
        m_scene.Manager->SetMapVisible(1);
        m_scene.Manager->SetEntitiesVisible(1);
        BuildHud();
        MakeCamera();
        // Tiles meshed, entities streamed in and shown, layouts settled.
        for (int frame = 0;
             frame < 300 && (m_scene.Manager->TileCount() == 0 || m_scene.Manager->TileCounts().queued > 0); ++frame)
            Frame();
        ShowEntities();
        for (int frame = 0; frame < 5; ++frame)
            Frame();
    }

    // The frame's update: the clock, the engine's tick, the map's frame loop.
    void Frame() { m_scene.Frame(); }
    [[nodiscard]] Engine::RenderSurface Render() { return m_runtime.Extension<Engine::Renderer>().RenderScreen(); }
    [[nodiscard]] Engine::RasterStats LastStats() { return m_runtime.Extension<Engine::Renderer>().LastStats(); }
    [[nodiscard]] std::size_t Tiles() const { return m_scene.Manager->TileCount(); }
    [[nodiscard]] std::size_t Entities() const { return m_scene.Manager->GetAllEntities().size(); }
    [[nodiscard]] std::size_t Queued() const { return m_scene.Manager->TileCounts().queued; }

private:
    void BuildHud()
    {
        std::string error;
        const auto document = Engine::LayoutContent::Load(m_runtime, "ui/scenes/Map.layout", &error);
        if (document == nullptr)
            throw std::runtime_error("the map's document: " + error);
        Engine::GameObject& canvas = document->Instantiate(m_runtime);
        Map::Screens::MapScreensView::BuildOverMap(m_runtime, canvas);
        Map::Screens::MapScreensView::BuildModals(m_runtime, canvas);
        // The stand-in covers the map shows through.
        for (const char* cover : {"Backdrop", "Content/Title"})
            if (Engine::Transform* found = canvas.GetTransform().Find(cover); found != nullptr)
                found->Owner().SetActive(false);
    }

    void MakeCamera()
    {
        Engine::GameObject& object = m_runtime.CreateObject(std::string(Engine::Camera::kMainCameraName));
        object.SetActive(false);
        auto& camera = object.AddComponent<Engine::Camera>();
        camera.FarClipPlane = 2500.0f;
        camera.Depth = -1.0f;
        camera.ClearFlags = Engine::CameraClearFlags::SolidColor;
        camera.BackgroundColor = Engine::Color(0.62f, 0.76f, 0.88f, 1.0f);
        auto& view = object.AddComponent<Map::Avatar::LocationCamera>();
        view._locationOffset0 = {0.0f, 0.0f, -150.0f};
        view._locationOffset1 = {0.0f, 0.0f, -600.0f};
        object.AddComponent<Map::Cameras::MapCameraController>().AddCamera(camera);
        object.SetActive(true);
    }

    // Each entity streamed in through the manager, its stand-in model under the entities' root.
    void ShowEntities()
    {
        Engine::GameObject* root = m_scene.Manager->EntityRoot();
        for (const EntityLook& look : EntityLooks())
        {
            m_scene.Manager->EntityUpdate(TestSpot{look.Id, look.Where},
                                          Corvane::Platform::Mirrin::GameEventType::Visible);
            Engine::GameObject& visuals = m_runtime.CreateObject(std::string("Visuals ") + look.Id);
            if (root != nullptr)
                (void)visuals.GetTransform().SetParent(&root->GetTransform());
            visuals.GetTransform().LocalPosition = look.Where;
            visuals.GetTransform().LocalScale = Engine::Vector3(12.0f, 12.0f, 12.0f);
            Engine::GameObject& model = Engine::Primitive::Create(m_runtime, look.Shape, look.Id);
            (void)model.GetTransform().SetParent(&visuals.GetTransform());
            model.GetTransform().LocalPosition = Engine::Vector3(0.0f, look.Size.y * 0.5f, 0.0f);
            model.GetTransform().LocalScale = look.Size;
            auto material = std::make_shared<Engine::Material>(std::string("Look ") + look.Id);
            material->SetColor(Engine::Material::kMainColor, look.Colour);
            model.GetComponent<Engine::MeshRenderer>()->SetMaterial(std::move(material));
        }
    }

    MapManagerScene m_scene;
    Engine::Runtime& m_runtime = m_scene.Runtime();
};

// With RUVADI_BENCH_PICTURE set to a new PNG path, the settled frame is written there once, to look at.
void KeepPicture(const Engine::RenderSurface& picture)
{
    const char* path = std::getenv("RUVADI_BENCH_PICTURE");
    if (path != nullptr && *path != '\0')
        (void)Engine::Screenshot::Write(path, picture);
}

void MapScreenFrame(benchmark::State& state)
{
    MapScreen screen;
    KeepPicture(screen.Render());
    // The frame's two shares, the update and the picture, and what the picture drew.
    using Clock = std::chrono::steady_clock;
    Clock::duration update{};
    Clock::duration picture{};
    for (auto _ : state)
    {
        const auto start = Clock::now();
        screen.Frame();
        const auto updated = Clock::now();
        Engine::RenderSurface surface = screen.Render();
        benchmark::DoNotOptimize(surface);
        const auto drawn = Clock::now();
        update += updated - start;
        picture += drawn - updated;
    }
    const auto perFrameMs = [&state](Clock::duration total)
    {
        return std::chrono::duration<double, std::milli>(total).count() / static_cast<double>(state.iterations());
    };
    state.counters["update_ms"] = perFrameMs(update);
    state.counters["render_ms"] = perFrameMs(picture);
    state.counters["triangles"] = static_cast<double>(screen.LastStats().Triangles);
    state.counters["pixels"] = static_cast<double>(screen.LastStats().Pixels);
    state.counters["tiles"] = static_cast<double>(screen.Tiles());
    state.counters["entities"] = static_cast<double>(screen.Entities());
}
BENCHMARK(MapScreenFrame)->Unit(benchmark::kMillisecond);

void MemcpyMapScreen(benchmark::State& state)
{
    Ruvadi::Bench::FrameCopy copy(kWidth, kHeight);
    for (auto _ : state)
        copy();
    state.SetBytesProcessed(state.iterations() * copy.Bytes());
}
BENCHMARK(MemcpyMapScreen)->Unit(benchmark::kMillisecond);

// The frame and the copy in turns: ratio is the frame's time over the copy's (goal: under 6).
void MapScreenFramePaired(benchmark::State& state)
{
    MapScreen screen;
    Ruvadi::Bench::FrameCopy copy(kWidth, kHeight);
    const auto frame = [&screen]
    {
        screen.Frame();
        Engine::RenderSurface surface = screen.Render();
        benchmark::DoNotOptimize(surface);
    };
    TakeTurns(state, "frame_ms", frame, "memcpy_ms", copy);
    state.counters["tiles"] = static_cast<double>(screen.Tiles());
    state.counters["entities"] = static_cast<double>(screen.Entities());
}
BENCHMARK(MapScreenFramePaired)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Ruvadi::Bench

BENCHMARK_MAIN();
