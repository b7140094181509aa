#include "engine/render/Renderer.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/MapPalette.h"
#include "engine/Material.h"
#include "engine/Matrix4x4.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/RenderTargets.h"
#include "engine/RenderTexture.h"
#include "engine/Runtime.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/render/CanvasRenderer.h"
#include "engine/render/ColorMath.h"
#include "engine/render/DefaultFonts.h"
#include "engine/render/LineStrip.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontRegistry.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

using ColorMath::Lerp;

Color32 ToBytes(Color c, bool opaque)
{
    using ColorMath::ToByte;
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), opaque ? std::uint8_t{255} : ToByte(c.a)};
}

// A mesh to draw with its material: a mesh renderer's, or a skinned mesh renderer's in its bind pose.
struct MeshDraw
{
    const GameObject* Owner = nullptr;
    const Mesh* Shape = nullptr;
    const Material* Look = nullptr;
    // Where transparent meshes sort: the centre of their bounds in world space (unused for opaque ones).
    Vector3 Centre;
};

MeshDraw DrawOf(const MeshDrawer& drawer)
{
    const Material* material = drawer.GetMaterial();
    const bool transparent = material != nullptr && material->Transparent;
    return {&drawer.Owner(), drawer.DrawnMesh(), material, transparent ? drawer.WorldBoundsCentre() : Vector3()};
}

struct SceneContents
{
    std::vector<const Camera*> Cameras;
    std::vector<const Canvas*> Canvases; // those that draw in a pass of their own
    std::vector<const LineRenderer*> Lines;
    std::vector<MeshDraw> Meshes;
    std::vector<const SpriteRenderer*> Sprites;
};

bool Sees(const Camera& camera, const GameObject& object)
{
    const int layer = object.Layer();
    return layer < 0 || layer > 31 || (static_cast<std::uint32_t>(camera.CullingMask) >> layer & 1u) != 0;
}

void Collect(const GameObject& object, SceneContents& out)
{
    if (!object.ActiveInHierarchy())
        return;
    if (const auto* camera = object.GetComponent<Camera>(); camera != nullptr && camera->Enabled())
        out.Cameras.push_back(camera);
    if (const auto* canvas = object.GetComponent<Canvas>();
        canvas != nullptr && canvas->IsActiveAndEnabled() && CanvasRenderer::SortsOnItsOwn(*canvas))
        out.Canvases.push_back(canvas);
    if (const auto* line = object.GetComponent<LineRenderer>(); line != nullptr && line->Enabled())
        out.Lines.push_back(line);
    if (const auto* mesh = object.GetComponent<MeshRenderer>(); mesh != nullptr && mesh->Enabled())
        out.Meshes.push_back(DrawOf(*mesh));
    if (const auto* skinned = object.GetComponent<SkinnedMeshRenderer>(); skinned != nullptr && skinned->Enabled())
        out.Meshes.push_back(DrawOf(*skinned));
    if (const auto* sprite = object.GetComponent<SpriteRenderer>(); sprite != nullptr && sprite->Enabled())
        out.Sprites.push_back(sprite);
    for (const Transform* child : object.GetTransform().Children())
        Collect(child->Owner(), out);
}

SceneContents CollectScene(const Runtime& runtime)
{
    SceneContents contents;
    for (const std::string& name : runtime.SceneNames())
        if (const Scene* scene = runtime.GetScene(name))
            for (const GameObject* root : runtime.RootObjects(*scene))
                Collect(*root, contents);
    std::stable_sort(contents.Cameras.begin(), contents.Cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth < b->Depth; });
    std::stable_sort(contents.Canvases.begin(), contents.Canvases.end(),
                     [](const Canvas* a, const Canvas* b)
                     { return a->EffectiveSortingOrder() < b->EffectiveSortingOrder(); });
    return contents;
}

// The camera that shows a canvas, or null for one drawn over the screen.
const Camera* CameraOf(const Canvas& canvas, const Runtime& runtime)
{
    const Canvas& root = const_cast<Canvas&>(canvas).RootCanvas();
    if (root.RenderMode() == RenderMode::ScreenSpaceOverlay)
        return nullptr;
    if (root.WorldCamera() != nullptr)
        return root.WorldCamera();
    return root.RenderMode() == RenderMode::WorldSpace ? Camera::Main(runtime) : nullptr;
}

PixelRect ViewportPixels(const Camera& camera, const RenderSurface& target)
{
    const float w = static_cast<float>(target.Width());
    const float h = static_cast<float>(target.Height());
    const Rect& v = camera.ViewportRect;
    const auto edge = [](float value)
    {
        return static_cast<int>(std::nearbyint(std::clamp(value, -1.0e6f, 1.0e6f)));
    };
    const PixelRect r{edge(v.x * w), edge(h - (v.y + v.height) * h), edge((v.x + v.width) * w), edge(h - v.y * h)};
    return r.Intersect(target.Bounds());
}

// How far past the near plane cut vertices are placed, relative to the plane's distance.
constexpr float kNearCutMargin = 1e-4f;

ClipVertex Between(const ClipVertex& a, const ClipVertex& b, float distance)
{
    const float t = (distance - a.Depth) / (b.Depth - a.Depth);
    const auto mix = [t](float x, float y)
    {
        return x + (y - x) * t;
    };
    return ClipVertex{Vector3(mix(a.World.x, b.World.x), mix(a.World.y, b.World.y), mix(a.World.z, b.World.z)),
                      distance,
                      Color{mix(a.Colour.r, b.Colour.r), mix(a.Colour.g, b.Colour.g), mix(a.Colour.b, b.Colour.b),
                            mix(a.Colour.a, b.Colour.a)},
                      Vector2(mix(a.UV.x, b.UV.x), mix(a.UV.y, b.UV.y))};
}

// The triangles of indices with the parts nearer than the plane cut away: whole triangles behind it go, the ones
// that cross it become one or two (their new corners appended to vertices, projected like the rest). Indices that
// name no vertex are kept as they are, for the rasteriser to count.
std::vector<std::uint32_t> ClipAtNearPlane(const std::vector<ClipVertex>& world,
                                           const std::vector<std::uint32_t>& indices, const NearPlane& plane,
                                           const WorldToTarget& project, std::vector<RasterVertex>& vertices)
{
    std::vector<std::uint32_t> kept;
    kept.reserve(indices.size());
    const auto append = [&](const ClipVertex& v)
    {
        const Vector3 p = project(v.World);
        vertices.push_back({p.x, p.y, p.z, v.Colour, v.UV.x, v.UV.y});
        return static_cast<std::uint32_t>(vertices.size() - 1);
    };
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3)
    {
        const std::uint32_t corner[3] = {indices[t], indices[t + 1], indices[t + 2]};
        if (corner[0] >= world.size() || corner[1] >= world.size() || corner[2] >= world.size())
        {
            kept.insert(kept.end(), corner, corner + 3);
            continue;
        }
        int inFront = 0;
        for (const std::uint32_t c : corner)
            inFront += world[c].Depth >= plane.Distance ? 1 : 0;
        if (inFront == 3)
        {
            kept.insert(kept.end(), corner, corner + 3);
            continue;
        }
        if (inFront == 0)
            continue; // wholly nearer than the plane: nothing of it shows
        // The polygon left in front of the plane, in the triangle's winding (at most four corners).
        std::uint32_t polygon[4];
        int count = 0;
        for (int i = 0; i < 3; ++i)
        {
            const ClipVertex& a = world[corner[i]];
            const ClipVertex& b = world[corner[(i + 1) % 3]];
            const bool aIn = a.Depth >= plane.Distance;
            const bool bIn = b.Depth >= plane.Distance;
            if (aIn)
                polygon[count++] = corner[i];
            if (aIn != bIn)
                polygon[count++] = append(Between(a, b, plane.Distance));
        }
        for (int i = 1; i + 1 < count; ++i)
            kept.insert(kept.end(), {polygon[0], polygon[i], polygon[i + 1]});
    }
    return kept;
}

} // namespace

Renderer::Renderer(Runtime& runtime) : m_runtime(runtime) {}

void Renderer::Attach(Runtime& runtime)
{
    (void)DefaultFonts::Install(runtime);
    runtime.Extension<RenderTargets>().SetRenderer([&runtime](Camera& camera, RenderTexture& target)
                                                   { runtime.Extension<Renderer>().RenderCamera(camera, target); });
}

void Renderer::RenderCamera(const Camera& camera, RenderTexture& target)
{
    RenderSurface surface;
    if (!surface.Adopt(target.Width(), target.Height(), target.Pixels()))
        return;
    ++m_renders;
    m_stats = {};
    DrawCamera(camera, surface, false, Clearing::AlreadyCleared);
    target.Pixels() = surface.TakePixels();
}

RenderSurface Renderer::RenderScreen()
{
    const ScreenInfo& screen = m_runtime.Screen();
    RenderSurface surface(screen.Width, screen.Height, {0, 0, 0, 255}, RenderSurface::Fill::OnFirstUse);
    if (!surface.Valid())
        return surface;
    ++m_renders;
    m_stats = {};
    const SceneContents contents = CollectScene(m_runtime);
    for (const Camera* camera : contents.Cameras)
        if (camera->Type == CameraType::Game && camera->TargetTexture() == nullptr)
            DrawCamera(*camera, surface, true, Clearing::ByClearFlags, m_dump);
    // Overlay canvases are in screen pixels, y up.
    const float height = static_cast<float>(surface.Height());
    CanvasRenderer canvases(
        surface, [height](Vector3 p) { return Vector3(p.x, height - p.y, 0.0f); }, m_diagnostics,
        m_runtime.FindExtension<FontRegistry>());
    canvases.Record(m_dump);
    for (const Canvas* canvas : contents.Canvases)
        if (CameraOf(*canvas, m_runtime) == nullptr)
            canvases.DrawCanvas(*canvas);
    m_stats += canvases.Stats();
    return surface;
}

void Renderer::RenderCamera(const Camera& camera, RenderSurface& target)
{
    if (!target.Valid())
        return;
    ++m_renders;
    m_stats = {};
    DrawCamera(camera, target, false, Clearing::ByClearFlags);
}

void Renderer::DrawCamera(const Camera& camera, RenderSurface& target, bool opaque, Clearing clearing, UiDump* dump)
{
    const PixelRect area = ViewportPixels(camera, target);
    if (area.Empty())
        return;
    if (clearing == Clearing::AlreadyCleared)
        target.ClearDepth();
    else
        switch (camera.ClearFlags)
        {
        case CameraClearFlags::Skybox:
        case CameraClearFlags::SolidColor:
        {
            const Color32 background = ToBytes(camera.BackgroundColor, opaque);
            for (int row = area.Y0; row < area.Y1; ++row)
                std::fill(target.Row(row) + area.X0, target.Row(row) + area.X1, background);
            target.ClearDepth();
            break;
        }
        case CameraClearFlags::Depth:
            target.ClearDepth();
            break;
        case CameraClearFlags::Nothing:
            break;
        }
    const float w = static_cast<float>(target.Width());
    const float h = static_cast<float>(target.Height());
    const Rect viewport = camera.ViewportRect;
    const float nearPlane = camera.NearClipPlane;
    const float range = camera.FarClipPlane - camera.NearClipPlane;
    const WorldToTarget project = [&camera, w, h, viewport, nearPlane, range](Vector3 world)
    {
        const Vector3 v = camera.WorldToViewportPoint(world);
        const float depth = range > 0.0f ? (v.z - nearPlane) / range : 0.0f;
        return Vector3((viewport.x + v.x * viewport.width) * w, h - (viewport.y + v.y * viewport.height) * h, depth);
    };
    const SceneContents contents = CollectScene(m_runtime);
    DrawState state;
    state.Scissor = area;
    state.DropNearPlane = true;
    // A perspective view cuts its meshes at the near plane, so a pitched camera draws the ground up to the screen's
    // edge; an orthographic one sees nothing behind its plane that it could cut.
    NearPlane nearCut;
    const NearPlane* near = nullptr;
    if (!camera.Orthographic)
    {
        const Transform& eye = camera.Owner().GetTransform();
        nearCut.Eye = eye.Position();
        nearCut.Forward = (eye.Rotation() * Vector3::Forward()).Normalized();
        // Just past the plane, so that a cut vertex never reads as nearer than it after projection.
        nearCut.Distance = camera.NearClipPlane * (1.0f + kNearCutMargin) + kNearCutMargin;
        near = &nearCut;
    }
    // Opaque meshes first (depth tested and written), then transparent ones farthest first by the view depth of
    // their bounds' centre (depth tested, not written); equal depths keep the hierarchy order.
    std::vector<const MeshDraw*> opaqueMeshes;
    std::vector<std::pair<float, const MeshDraw*>> transparentMeshes;
    for (const MeshDraw& draw : contents.Meshes)
    {
        if (!Sees(camera, *draw.Owner))
            continue;
        if (draw.Look != nullptr && draw.Look->Transparent)
            transparentMeshes.emplace_back(project(draw.Centre).z, &draw);
        else
            opaqueMeshes.push_back(&draw);
    }
    std::stable_sort(transparentMeshes.begin(), transparentMeshes.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const MeshDraw* draw : opaqueMeshes)
        DrawMesh(*draw->Owner, draw->Shape, draw->Look, project, near, target, state);
    for (const auto& [depth, draw] : transparentMeshes)
        DrawMesh(*draw->Owner, draw->Shape, draw->Look, project, near, target, state);
    for (const SpriteRenderer* renderer : contents.Sprites)
        if (Sees(camera, renderer->Owner()))
            DrawSprite(*renderer, project, target, state);
    for (const LineRenderer* line : contents.Lines)
        if (Sees(camera, line->Owner()))
            DrawLine(*line, project, camera.Owner().GetTransform().Rotation() * Vector3(0.0f, 1.0f, 0.0f), target,
                     state);
    CanvasRenderer canvases(target, project, m_diagnostics, m_runtime.FindExtension<FontRegistry>());
    canvases.Record(dump);
    for (const Canvas* canvas : contents.Canvases)
        if (CameraOf(*canvas, m_runtime) == &camera && Sees(camera, canvas->Owner()))
            canvases.DrawCanvas(*canvas);
    m_stats += canvases.Stats();
}

void Renderer::DrawMesh(const GameObject& owner, const Mesh* mesh, const Material* material,
                        const WorldToTarget& project, const NearPlane* nearPlane, RenderSurface& target,
                        const DrawState& base)
{
    if (mesh == nullptr)
        return;
    // What the device holds: the uploaded copy. Missing colours read as white, missing texture coordinates as 0.
    const std::vector<Vector3>& positions = mesh->DeviceVertices();
    const std::vector<Color>& colours = mesh->DeviceColors();
    const std::vector<Vector2>& uvs = mesh->DeviceUVs();
    const Matrix4x4 toWorld = owner.GetTransform().LocalToWorldMatrix();
    // The palette shader replaces each vertex colour by the material's colour for its channel and reads neither
    // the main colour nor the texture; per vertex is exact, as the lookup is linear in the vertex colour.
    const bool palette = material != nullptr && MapPalette::IsPaletteMaterial(*material);
    std::vector<RasterVertex> vertices;
    vertices.reserve(positions.size());
    std::vector<ClipVertex> world;
    if (nearPlane != nullptr)
        world.reserve(positions.size());
    bool crossesNear = false;
    for (std::size_t i = 0; i < positions.size(); ++i)
    {
        const Vector3 w = toWorld.MultiplyPoint(positions[i]);
        const Vector3 p = project(w);
        const Vector2 uv = i < uvs.size() ? uvs[i] : Vector2();
        const Color colour = palette ? MapPalette::Resolve(*material, i < colours.size() ? colours[i] : Color::White())
                                     : (i < colours.size() ? colours[i] : Color::White());
        vertices.push_back({p.x, p.y, p.z, colour, uv.x, uv.y});
        if (nearPlane != nullptr)
        {
            const float depth = Vector3::Dot(w - nearPlane->Eye, nearPlane->Forward);
            crossesNear = crossesNear || depth < nearPlane->Distance;
            world.push_back({w, depth, colour, uv});
        }
    }
    const bool transparent = material != nullptr && material->Transparent;
    DrawState state = base;
    state.Tint = material != nullptr && !palette ? material->GetColor(Material::kMainColor) : Color::White();
    if (material != nullptr && !palette && material->MainTexture() != nullptr)
        state.Texture = TextureView::Of(*material->MainTexture());
    state.Cull = material == nullptr || material->CullBackFaces ? CullMode::Back : CullMode::None;
    state.DepthTest = true;
    state.DepthWrite = !transparent;
    if (!crossesNear)
    {
        Count(owner, Rasterizer::Draw(target, vertices, mesh->DeviceIndices(), state));
        return;
    }
    const std::vector<std::uint32_t> indices =
        ClipAtNearPlane(world, mesh->DeviceIndices(), *nearPlane, project, vertices);
    Count(owner, Rasterizer::Draw(target, vertices, indices, state));
}

void Renderer::DrawSprite(const SpriteRenderer& renderer, const WorldToTarget& project, RenderSurface& target,
                          const DrawState& base)
{
    const Sprite* sprite = renderer.GetSprite();
    if (sprite == nullptr || !(sprite->PixelsPerUnit() > 0.0f))
        return;
    // The sprite's rectangle in units around its pivot, in the object's space.
    const Rect r = sprite->TextureRect();
    const float w = r.width / sprite->PixelsPerUnit();
    const float h = r.height / sprite->PixelsPerUnit();
    const float x0 = -sprite->Pivot().x * w;
    const float y0 = -sprite->Pivot().y * h;
    const Vector4 uv = sprite->OuterUV();
    const Matrix4x4 toWorld = renderer.Owner().GetTransform().LocalToWorldMatrix();
    const Color tint = renderer.GetColor();
    const auto corner = [&](float x, float y, float u, float v)
    {
        const Vector3 p = project(toWorld.MultiplyPoint({x, y, 0.0f}));
        return RasterVertex{p.x, p.y, p.z, tint, u, v};
    };
    const RasterVertex quad[4] = {corner(x0, y0, uv.x, uv.y), corner(x0, y0 + h, uv.x, uv.w),
                                  corner(x0 + w, y0 + h, uv.z, uv.w), corner(x0 + w, y0, uv.z, uv.y)};
    static constexpr int kQuad[6] = {0, 1, 2, 2, 3, 0};
    DrawState state = base;
    if (sprite->Texture() != nullptr)
        state.Texture = TextureView::Of(*sprite->Texture());
    Count(renderer.Owner(), Rasterizer::Draw(target, quad, kQuad, state));
}

void Renderer::DrawLine(const LineRenderer& line, const WorldToTarget& project, Vector3 up, RenderSurface& target,
                        const DrawState& base)
{
    const std::vector<Vector3> world = line.WorldPositions();
    if (world.size() < 2)
        return;
    // A flat strip facing the camera, as wide at each point as the line's width there measured in target pixels at
    // the point's depth, with its corners and ends shaped as the renderer asks.
    const float last = static_cast<float>(line.Loop ? world.size() : world.size() - 1);
    std::vector<StripPoint> points;
    points.reserve(world.size());
    for (std::size_t i = 0; i < world.size(); ++i)
    {
        const float t = std::min(static_cast<float>(i) / last, 1.0f);
        const Vector3 at = project(world[i]);
        const Vector3 off = project(world[i] + up * line.WidthAt(t));
        points.push_back(
            {at.x, at.y, at.z, 0.5f * std::hypot(off.x - at.x, off.y - at.y), Lerp(line.StartColor, line.EndColor, t)});
    }
    const LineStrip strip = LineStrip::Build(points, LineShape{line.Loop, line.NumCornerVertices, line.NumCapVertices});
    Count(line.Owner(), Rasterizer::Draw(target, strip.Vertices, strip.Indices, base));
}

void Renderer::Count(const GameObject& object, const RasterStats& stats)
{
    m_stats += stats;
    m_diagnostics.Report(object.InstanceId(), object.Name(), stats);
}

} // namespace Ruvadi::Engine
