#pragma once
// The runtime's renderer (Runtime::Extension): makes a picture only when one is asked for. The screen is every
// enabled camera that draws to it, in depth order (each clearing its area by its clear flags, the skybox drawn as
// the skybox material's colour or else the background colour, then its mesh renderers and skinned meshes in their
// bind pose under the scene's sun, ambient light and fog, sprite renderers, line renderers, camera and world
// canvases, then the image effects on the camera's object), then the overlay canvases by sorting order. A run that
// asks for no picture never makes the renderer and pays nothing. Main thread only: the scene is read on the calling
// thread; working a camera's meshes' vertices out from what was read and rasterising them goes to the renderer's
// workers and the calling thread, each drawing row bands of the picture (RasterBands), and a call returns when all of
// them are done.
//
//     RenderSurface screen = runtime.Extension<Renderer>().RenderScreen();

#include "engine/Color.h"
#include "engine/Rect.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/render/CanvasRenderer.h"
#include "engine/render/RasterBands.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderDiagnostics.h"
#include "engine/render/RenderSurface.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace Ruvadi::Engine
{

class Camera;
class GameObject;
class LineRenderer;
class Material;
class Mesh;
class RenderTexture;
class SpriteRenderer;
class Runtime;
class UiDump;
struct MeshLighting;
struct SceneContents;

// The near plane a perspective view cuts its meshes at: the eye, its unit forward axis and the distance along it.
struct NearPlane
{
    Vector3 Eye;
    Vector3 Forward{0.0f, 0.0f, 1.0f};
    float Distance = 0.0f;
};

// A mesh vertex in the world with its depth along a view's forward axis, before projection.
struct ClipVertex
{
    Vector3 World;
    float Depth = 0.0f;
    Color Colour;
    Vector2 UV;
    float Fog = 1.0f; // how much of the colour shows through the fog
};

// A camera's mapping of world points to target pixels (x right, y down) and depth (0 at the near plane, 1 at the
// far one): one point, or many at once with the same values to the bit.
struct CameraToTarget
{
    const Camera* View = nullptr;
    float Width = 0.0f;
    float Height = 0.0f;
    Rect Viewport;
    float Near = 0.0f;
    float Range = 0.0f;

    [[nodiscard]] Vector3 operator()(Vector3 world) const;
    // target[i] = (*this)(world[i]); min(world.size(), target.size()) points.
    void Project(std::span<const Vector3> world, std::span<Vector3> target) const;

private:
    [[nodiscard]] Vector3 FromViewport(Vector3 v) const
    {
        const float depth = Range > 0.0f ? (v.z - Near) / Range : 0.0f;
        return {(Viewport.x + v.x * Viewport.width) * Width, Height - (Viewport.y + v.y * Viewport.height) * Height,
                depth};
    }
};

class Renderer
{
public:
    explicit Renderer(Runtime& runtime);
    ~Renderer();
    // Readies a runtime for pictures without making any: the default fonts, and the hook through which cameras with
    // a target texture are drawn in the frame's render step (the renderer itself is made on the first picture).
    static void Attach(Runtime& runtime);
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The screen as it shows now, at the runtime's screen size (opaque).
    [[nodiscard]] RenderSurface RenderScreen();
    // One camera into a target of its own: its clear, then what it sees, through its viewport rectangle.
    void RenderCamera(const Camera& camera, RenderSurface& target);
    // The same into a render texture that its owner already created and cleared by the camera's clear flags.
    void RenderCamera(const Camera& camera, RenderTexture& target);

    // How many threads rasterise a camera's meshes (1: all on the calling thread; below 1 reads as 1) and into how
    // many row bands a picture is cut for them (0: one a thread, the calling thread's among them). The pictures, the
    // counts and the diagnostics are the same whatever the numbers. The workers are made here, once, and kept until the
    // next call or the renderer's end. A new renderer starts with RasterBands::DefaultThreads().
    void SetRasterThreads(int threads, int bands = 0);
    [[nodiscard]] int RasterThreads() const { return m_bands->Threads(); }

    // While set, each screen drawn (RenderScreen) adds an entry to the dump for each graphic its canvases draw.
    void SetRecorder(UiDump* dump) { m_dump = dump; }

    // Pictures made so far (screens and camera targets).
    [[nodiscard]] std::int64_t Renders() const { return m_renders; }
    [[nodiscard]] const RasterStats& LastStats() const { return m_stats; }
    [[nodiscard]] RenderDiagnostics& Diagnostics() { return m_diagnostics; }

private:
    enum class Clearing
    {
        ByClearFlags,
        AlreadyCleared,
    };
    // The screen's cameras add what their canvases draw to the dump, when one is given.
    // The scene's contents are collected for it, unless given (collected since anything could change the scene).
    // Whether the camera's image effects ran (they may change the scene).
    bool DrawCamera(const Camera& camera, RenderSurface& target, bool opaque, Clearing clearing, UiDump* dump = nullptr,
                    const SceneContents* given = nullptr);
    // Perspective views pass their near plane: the parts of triangles nearer than it are cut away.
    // What one draw of a mesh covers: the mesh's device copy, or a skinned pose of it (the positions and normals
    // given), and the indices of one sub-mesh or all of them.
    struct MeshGeometry
    {
        const Mesh* Shape = nullptr;
        const std::vector<Vector3>* Positions = nullptr; // null: the mesh's own
        const std::vector<Vector3>* Normals = nullptr;   // null: the mesh's own
        std::span<const std::uint32_t> Indices;
    };
    struct MeshJob;
    // How a picture's area is dealt out to several bands: each row's stripe, stripe s going to band s % Bands.
    struct BandLayout
    {
        int Bands = 1;
        PixelRect Area;
        std::vector<int> RowStripe;
    };
    // What a draw's vertices are worked out against: the camera's mapping to the target, its near plane (null for an
    // orthographic view), the scene's light and fog, and the area of the target the view draws.
    struct MeshView
    {
        const CameraToTarget* Project = nullptr;
        const NearPlane* Near = nullptr;
        const MeshLighting* Lighting = nullptr;
        PixelRect Area;
        const BandLayout* Bands = nullptr; // with several bands: each band's triangles are dealt out to it
    };
    // Reads what a draw of the mesh needs from the scene (its object's pose, its material), on the calling thread.
    static void PrepareMesh(MeshJob& job, const GameObject& owner, const MeshGeometry& geometry,
                            const Material* material, const MeshLighting& lighting, const DrawState& base);
    // Works a prepared draw's vertices out (any thread: it reads only what PrepareMesh took and the mesh's device
    // copy); leaves it not drawn when nothing of it can show.
    static void WorkOut(MeshJob& job, const MeshView& view);
    static void DealTriangles(MeshJob& job, const BandLayout& bands);
    // What a camera's clear leaves to the bands: its area's colour, and the whole target's depth.
    struct BandClear
    {
        bool Colour = false;
        Color32 Fill;
        bool Depth = false;
    };
    // The clear and then the mesh draws (m_meshes, sized before), rasterised in row bands by the workers from
    // StartMeshes on as this thread prepares them one by one, each draw's vertices worked out by the first band that
    // comes for them, up to FinishMeshes, which has this thread take the bands left, waits for all and puts each
    // draw's counts to the stats and the diagnostics in order.
    void StartMeshes(RenderSurface& target, const PixelRect& area, const BandClear& clear, const MeshView& view);
    void FinishMeshes();
    // The first draws prepared, for the bands to take; AbandonMeshes ends a run whose draws were not all prepared,
    // counting nothing.
    void PreparedMeshes(std::size_t draws);
    void AbandonMeshes();
    // Whether draw j's vertices are worked out, working the next unclaimed draws out while another thread has it
    // (false: a draw failed, and the run ends); the time spent working draws out here is added to working.
    bool AwaitMesh(std::size_t j, std::chrono::steady_clock::duration& working);
    void WorkOutMesh(std::size_t j);
    struct MeshFeed;
    // Updates the rows' costs from the time each band of the run took.
    void LearnRowCosts(const MeshFeed& feed);
    // One band's share: its rows of the clear, then each draw as it comes.
    void DrawBand(int index);
    void DrawBandRows(int index);
    // The camera's image effects, each over what the one before left, on the camera's area of the target; whether
    // any ran.
    bool ApplyImageEffects(const Camera& camera, const PixelRect& area, RenderSurface& target, bool opaque);
    void DrawSprite(const SpriteRenderer& renderer, const WorldToTarget& project, RenderSurface& target,
                    const DrawState& base);
    void DrawLine(const LineRenderer& line, const WorldToTarget& project, Vector3 up, RenderSurface& target,
                  const DrawState& base);
    void Count(const GameObject& object, const RasterStats& stats);

    Runtime& m_runtime;
    RenderDiagnostics m_diagnostics;
    RasterStats m_stats;
    std::int64_t m_renders = 0;
    UiDump* m_dump = nullptr;
    // The pixels and depth memory of the last screen given up, for the next one.
    RenderSurface::MemoryStore m_screens = std::make_shared<RenderSurface::Memory>();
    // A camera's mesh draws, kept between pictures with their memory.
    std::vector<MeshJob> m_meshes;
    std::unique_ptr<MeshFeed> m_feed; // while a camera's meshes are drawn
    // What drawing each row of a camera's area cost in the last pictures, against the mean row's: where the bands'
    // stripes are cut (the picture is the same wherever they are).
    std::vector<double> m_rowCost;
    PixelRect m_rowCostArea;
    std::unique_ptr<RasterBands> m_bands;
    int m_bandCount = 0; // 0: one a thread
};

} // namespace Ruvadi::Engine
