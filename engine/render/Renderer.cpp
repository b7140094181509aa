#include "engine/render/Renderer.h"

#include "engine/Camera.h"
#include "engine/EngineLog.h"
#include "engine/GameObject.h"
#include "engine/ImageEffect.h"
#include "engine/Light.h"
#include "engine/LineRenderer.h"
#include "engine/MapPalette.h"
#include "engine/Material.h"
#include "engine/Matrix4x4.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/Quaternion.h"
#include "engine/RenderSettings.h"
#include "engine/RenderTargets.h"
#include "engine/RenderTexture.h"
#include "engine/Runtime.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "engine/render/CanvasRenderer.h"
#include "engine/render/ColorMath.h"
#include "engine/render/ComicShader.h"
#include "engine/render/DefaultFonts.h"
#include "engine/render/LineStrip.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontRegistry.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstring>
#include <exception>
#include <limits>
#include <thread>
#include <utility>
#include <vector>

namespace Ruvadi::Engine
{

// What the scene's lighting settings do to the meshes one camera draws: each vertex colour is multiplied by the
// light it gets, the sun's colour times its intensity with the ambient colour filling what the sun leaves dark
// (per channel s + a * (1 - min(s, 1)), so a white sun of intensity 1 shows the material's own colours), and fog
// mixes the fog colour in by the vertex's depth along the camera's forward axis.
struct MeshLighting
{
    bool Lit = false; // the sun is not plain white at intensity 1
    Color Sun{1.0f, 1.0f, 1.0f, 1.0f};
    AmbientMode Ambient = AmbientMode::Trilight;
    Color Sky;
    Color Equator;
    Color Ground;

    bool Fog = false;
    FogMode Falloff = FogMode::Linear;
    Color FogColour;
    float Start = 0.0f;
    float End = 0.0f;
    float Density = 0.0f;
    Vector3 Eye;
    Vector3 Forward{0.0f, 0.0f, 1.0f};

    // The light on a vertex whose world normal is given (none: facing up).
    [[nodiscard]] Color LightAt(Vector3 normal) const
    {
        Color ambient = Sky;
        if (Ambient == AmbientMode::Trilight)
        {
            const float y = std::isfinite(normal.y) ? std::clamp(normal.y, -1.0f, 1.0f) : 1.0f;
            ambient = y >= 0.0f ? ColorMath::Lerp(Equator, Sky, y) : ColorMath::Lerp(Equator, Ground, -y);
        }
        const auto fill = [](float sun, float light)
        {
            return sun + light * (1.0f - std::min(sun, 1.0f));
        };
        return {fill(Sun.r, ambient.r), fill(Sun.g, ambient.g), fill(Sun.b, ambient.b), 1.0f};
    }

    // How much of a vertex's colour shows through the fog: 1 all of it, 0 only the fog colour. Linear fog is left
    // unclamped (the rasteriser clamps each pixel), so that it interpolates exactly across a triangle and along the
    // edges a near plane cuts.
    [[nodiscard]] float VisibilityAt(Vector3 world) const
    {
        const float depth = Vector3::Dot(world - Eye, Forward);
        const float ahead = std::max(0.0f, depth);
        float visible = 1.0f;
        switch (Falloff)
        {
        case FogMode::Linear:
            visible = End > Start ? (End - depth) / (End - Start) : (depth < End ? 1.0f : 0.0f);
            return std::isfinite(visible) ? visible : 1.0f;
        case FogMode::Exponential:
            visible = std::exp(-Density * ahead);
            break;
        case FogMode::ExponentialSquared:
            visible = std::exp(-(Density * ahead) * (Density * ahead));
            break;
        }
        return std::isfinite(visible) ? std::clamp(visible, 0.0f, 1.0f) : 1.0f;
    }
};

namespace
{

using ColorMath::Lerp;

Color32 ToBytes(Color c, bool opaque)
{
    using ColorMath::ToByte;
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), opaque ? std::uint8_t{255} : ToByte(c.a)};
}

// One draw of a mesh with a material: a mesh renderer's, or a skinned mesh renderer's in its current pose; one per
// sub-mesh that has a material slot (all of a mesh of one sub-mesh, or of a renderer without materials).
struct MeshDraw
{
    const GameObject* Owner = nullptr;
    const Mesh* Shape = nullptr;
    const Material* Look = nullptr;
    // Where transparent meshes sort: the centre of their bounds in world space (unused for opaque ones).
    Vector3 Centre;
    // The skinned pose, shared by the draws of one renderer's sub-meshes; null for a mesh drawn as uploaded.
    std::shared_ptr<const SkinnedMeshRenderer::Pose> Posed;
    // The sub-mesh's indices; empty with WholeMesh for every index of the mesh.
    std::span<const std::uint32_t> Indices;
    bool WholeMesh = true;
};

void AddDraws(const MeshDrawer& drawer, std::shared_ptr<const SkinnedMeshRenderer::Pose> posed,
              std::vector<MeshDraw>& out)
{
    const Mesh* mesh = drawer.DrawnMesh();
    const auto& materials = drawer.SharedMaterials();
    const auto centreFor = [&drawer](const Material* material)
    {
        return material != nullptr && material->Transparent ? drawer.WorldBoundsCentre() : Vector3();
    };
    const std::size_t parts = mesh != nullptr ? mesh->DeviceSubMeshes().size() : 0;
    if (parts <= 1 || materials.empty())
    {
        const Material* material = drawer.GetMaterial();
        out.push_back({&drawer.Owner(), mesh, material, centreFor(material), std::move(posed), {}, true});
        return;
    }
    const std::vector<std::uint32_t>& indices = mesh->DeviceIndices();
    for (std::size_t i = 0; i < parts && i < materials.size(); ++i)
    {
        const SubMeshDescriptor& part = mesh->DeviceSubMeshes()[i];
        const auto start = static_cast<std::size_t>(std::max(part.IndexStart, 0));
        const std::size_t count = std::min(static_cast<std::size_t>(std::max(part.IndexCount, 0)),
                                           indices.size() > start ? indices.size() - start : 0);
        const Material* material = materials[i].get();
        out.push_back({&drawer.Owner(), mesh, material, centreFor(material), posed,
                       std::span<const std::uint32_t>(indices).subspan(start < indices.size() ? start : 0,
                                                                       start < indices.size() ? count : 0),
                       false});
    }
}

} // namespace

struct SceneContents
{
    std::vector<Camera*> Cameras;
    std::vector<const Light*> DirectionalLights;
    std::vector<const Canvas*> Canvases; // those that draw in a pass of their own
    std::vector<const LineRenderer*> Lines;
    std::vector<MeshDraw> Meshes;
    std::vector<const SpriteRenderer*> Sprites;
};

// The box around a mesh's vertices, when there are some and every one is finite.
struct MeshVertexBox
{
    bool Finite = false;
    Vector3 Low;
    Vector3 High;
};

// One mesh draw of a camera: what the calling thread reads from the scene for it before the bands start, and its
// vertices, worked out by whichever thread comes for them first (each draw by one thread), as the bands rasterise it.
struct Renderer::MeshJob
{
    const GameObject* Owner = nullptr;
    MeshGeometry Geometry;
    Matrix4x4 ToWorld;
    Quaternion Turn;
    bool Palette = false;
    MapPalette::Channels Channels;
    DrawState State;

    // false: nothing of it can show, so nothing is drawn or counted for it.
    bool Drawn = false;
    std::vector<RasterVertex> Vertices;
    // The indices: the mesh's own, or those left by the near plane's cut.
    std::span<const std::uint32_t> Indices;
    std::vector<std::uint32_t> CutIndices;
    bool Cut = false;
    std::vector<float> Fog;
    std::vector<float> FogDepth;
    // With several bands, each band's triangles of the indices: those it counts or whose rows reach its own, in
    // their order (the others it would pass over).
    std::vector<std::vector<std::uint32_t>> BandIndices;
    // The box around the mesh's vertices and whether its indices name them (-1: not known yet), for the mesh's
    // device copy of the revision and the indices kept (a skinned pose keeps none).
    struct KeptChecks
    {
        const Mesh* Shape = nullptr;
        std::uint64_t Revision = 0;
        const std::uint32_t* Indices = nullptr;
        std::size_t Count = 0;
        friend bool operator==(const KeptChecks&, const KeptChecks&) = default;
    };
    KeptChecks Kept;
    MeshVertexBox Box;
    int Named = -1;
    // The vertices in the world, projected, and their depths along a perspective view, kept between pictures.
    std::vector<Vector3> WorldPoints;
    std::vector<Vector3> Projected;
    std::vector<float> Depths;
};

namespace
{

bool Sees(const Camera& camera, const GameObject& object)
{
    const int layer = object.Layer();
    return layer < 0 || layer > 31 || (static_cast<std::uint32_t>(camera.CullingMask) >> layer & 1u) != 0;
}

void Collect(const GameObject& object, SceneContents& out)
{
    if (!object.ActiveInHierarchy())
        return;
    if (auto* camera = object.GetComponent<Camera>(); camera != nullptr && camera->Enabled())
        out.Cameras.push_back(camera);
    if (const auto* light = object.GetComponent<Light>();
        light != nullptr && light->Enabled() && light->Type == LightType::Directional)
        out.DirectionalLights.push_back(light);
    if (const auto* canvas = object.GetComponent<Canvas>();
        canvas != nullptr && canvas->IsActiveAndEnabled() && CanvasRenderer::SortsOnItsOwn(*canvas))
        out.Canvases.push_back(canvas);
    if (const auto* line = object.GetComponent<LineRenderer>(); line != nullptr && line->Enabled())
        out.Lines.push_back(line);
    if (const auto* mesh = object.GetComponent<MeshRenderer>(); mesh != nullptr && mesh->Enabled())
        AddDraws(*mesh, nullptr, out.Meshes);
    if (const auto* skinned = object.GetComponent<SkinnedMeshRenderer>(); skinned != nullptr && skinned->Enabled())
        AddDraws(*skinned, std::make_shared<const SkinnedMeshRenderer::Pose>(skinned->CurrentPose()), out.Meshes);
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

// A value from the scene's settings as the renderer uses it: one that is not a number reads as the fallback.
float Sane(float value, float fallback)
{
    return std::isfinite(value) ? value : fallback;
}

Color SaneColour(Color c, float fallback)
{
    return {std::max(0.0f, Sane(c.r, fallback)), std::max(0.0f, Sane(c.g, fallback)),
            std::max(0.0f, Sane(c.b, fallback)), std::clamp(Sane(c.a, 1.0f), 0.0f, 1.0f)};
}

// The scene's sun: the settings' light while it is active and enabled, else the first enabled directional light;
// none lights nothing differently (white at intensity 1).
MeshLighting LightingFor(const Camera& camera, const SceneContents& contents, const RenderSettings* settings)
{
    MeshLighting lighting;
    if (settings == nullptr)
        return lighting;
    const Light* sun = settings->Sun;
    if (sun != nullptr && !sun->IsActiveAndEnabled())
        sun = nullptr;
    if (sun == nullptr && !contents.DirectionalLights.empty())
        sun = contents.DirectionalLights.front();
    if (sun != nullptr)
    {
        const float intensity = std::max(0.0f, Sane(sun->Intensity, 1.0f));
        const Color colour = SaneColour(sun->LightColor, 1.0f);
        lighting.Sun = {colour.r * intensity, colour.g * intensity, colour.b * intensity, 1.0f};
    }
    lighting.Lit = lighting.Sun.r != 1.0f || lighting.Sun.g != 1.0f || lighting.Sun.b != 1.0f;
    lighting.Ambient = settings->Ambient;
    lighting.Sky = SaneColour(settings->AmbientSkyColor, 0.0f);
    lighting.Equator = SaneColour(settings->AmbientEquatorColor, 0.0f);
    lighting.Ground = SaneColour(settings->AmbientGroundColor, 0.0f);
    // Fog whose distances or density are not numbers cannot be drawn: it is left out.
    const bool fogReadable = settings->FogFalloff == FogMode::Linear
                                 ? std::isfinite(settings->FogStartDistance) && std::isfinite(settings->FogEndDistance)
                                 : std::isfinite(settings->FogDensity);
    lighting.Fog = settings->Fog && fogReadable;
    if (lighting.Fog)
    {
        lighting.Falloff = settings->FogFalloff;
        lighting.FogColour = SaneColour(settings->FogColor, 0.0f);
        lighting.Start = Sane(settings->FogStartDistance, 0.0f);
        lighting.End = Sane(settings->FogEndDistance, 0.0f);
        lighting.Density = std::max(0.0f, Sane(settings->FogDensity, 0.0f));
        const Transform& eye = camera.Owner().GetTransform();
        lighting.Eye = eye.Position();
        lighting.Forward = (eye.Rotation() * Vector3::Forward()).Normalized();
    }
    return lighting;
}

// The colour a camera that clears to the skybox fills with: the skybox material's main colour, or the camera's
// background colour without one.
Color SkyColour(const Camera& camera, const RenderSettings* settings)
{
    if (settings != nullptr && settings->Skybox != nullptr && settings->Skybox->HasProperty(Material::kMainColor))
        return SaneColour(settings->Skybox->GetColor(Material::kMainColor), 0.0f);
    return camera.BackgroundColor;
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
                      Vector2(mix(a.UV.x, b.UV.x), mix(a.UV.y, b.UV.y)), mix(a.Fog, b.Fog)};
}

// The triangles of indices with the parts nearer than the plane cut away: whole triangles behind it go, the ones
// that cross it become one or two (their new corners appended to vertices, projected like the rest). Indices that
// name no vertex are kept as they are, for the rasteriser to count.
std::vector<std::uint32_t> ClipAtNearPlane(const std::vector<ClipVertex>& world, std::span<const std::uint32_t> indices,
                                           const NearPlane& plane, const WorldToTarget& project,
                                           std::vector<RasterVertex>& vertices, std::vector<float>& fog,
                                           std::vector<float>& fogDepth)
{
    std::vector<std::uint32_t> kept;
    kept.reserve(indices.size());
    const auto append = [&](const ClipVertex& v)
    {
        const Vector3 p = project(v.World);
        vertices.push_back({p.x, p.y, p.z, v.Colour, v.UV.x, v.UV.y});
        if (!fog.empty())
            fog.push_back(v.Fog);
        if (!fogDepth.empty())
            fogDepth.push_back(v.Depth);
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

// The row of a y clamped into the area (whose rows are not negative, so truncation is the floor), as the rasteriser
// finds a triangle's rows for the bands.
int RowOf(float y, const PixelRect& area)
{
    return static_cast<int>(std::clamp(y, static_cast<float>(area.Y0), static_cast<float>(area.Y1 - 1)));
}

// Whether every index names a vertex (else the rasteriser has faults to count).
bool AllIndicesName(const std::vector<Vector3>& positions, std::span<const std::uint32_t> indices)
{
    for (const std::uint32_t index : indices)
        if (index >= positions.size())
            return false;
    return true;
}

MeshVertexBox BoxOf(const std::vector<Vector3>& positions)
{
    MeshVertexBox box;
    if (positions.empty())
        return box;
    Vector3 low = positions.front();
    Vector3 high = low;
    for (const Vector3& v : positions)
    {
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
            return box;
        low = {std::min(low.x, v.x), std::min(low.y, v.y), std::min(low.z, v.z)};
        high = {std::max(high.x, v.x), std::max(high.y, v.y), std::max(high.z, v.z)};
    }
    return {true, low, high};
}

// Whether none of a mesh's triangles can reach a pixel of the view's area, so that drawing it would change nothing:
// every vertex finite (the box's) and every index naming one (indicesName, asked last; else the rasteriser counts
// the faults), and the box around the vertices wholly behind the near plane, or wholly in front of it and projected
// wholly past one side of the area with pixels to spare for the rounding of the vertices' own projections.
template <typename IndicesName>
bool OutsideView(const MeshVertexBox& box, IndicesName&& indicesName, const Matrix4x4& toWorld,
                 const CameraToTarget& project, const NearPlane* nearPlane, const PixelRect& area)
{
    if (!box.Finite)
        return false;
    const Vector3 low = box.Low;
    const Vector3 high = box.High;
    Vector3 corners[8];
    for (int corner = 0; corner < 8; ++corner)
        corners[corner] = toWorld.MultiplyPoint({(corner & 1) != 0 ? high.x : low.x, (corner & 2) != 0 ? high.y : low.y,
                                                 (corner & 4) != 0 ? high.z : low.z});
    if (nearPlane != nullptr)
    {
        float nearest = std::numeric_limits<float>::infinity();
        float farthest = -nearest;
        for (const Vector3& corner : corners)
        {
            const float depth = Vector3::Dot(corner - nearPlane->Eye, nearPlane->Forward);
            nearest = std::min(nearest, depth);
            farthest = std::max(farthest, depth);
        }
        if (!std::isfinite(nearest) || !std::isfinite(farthest))
            return false;
        const float slack = 1e-3f * (std::abs(nearPlane->Distance) + (farthest - nearest)) + 1e-3f;
        if (farthest < nearPlane->Distance - slack)
            return indicesName(); // every triangle is cut away whole
        // The projection keeps the box's inside within its projected corners only for points well in front.
        if (nearest < std::max(2.0f * nearPlane->Distance, 1.0f))
            return false;
    }
    constexpr float kSpare = 8.0f;
    Vector3 projected[8];
    project.Project(corners, projected);
    float minX = std::numeric_limits<float>::infinity();
    float minY = minX;
    float maxX = -minX;
    float maxY = -minX;
    for (const Vector3& p : projected)
    {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    if (!std::isfinite(minX) || !std::isfinite(minY) || !std::isfinite(maxX) || !std::isfinite(maxY))
        return false;
    if (!(maxX < static_cast<float>(area.X0) - kSpare || minX > static_cast<float>(area.X1) + kSpare ||
          maxY < static_cast<float>(area.Y0) - kSpare || minY > static_cast<float>(area.Y1) + kSpare))
        return false;
    return indicesName();
}

} // namespace

Vector3 CameraToTarget::operator()(Vector3 world) const
{
    return FromViewport(View->WorldToViewportPoint(world));
}

void CameraToTarget::Project(std::span<const Vector3> world, std::span<Vector3> target) const
{
    View->WorldToViewportPoints(world, target);
    const std::size_t count = std::min(world.size(), target.size());
    for (std::size_t i = 0; i < count; ++i)
        target[i] = FromViewport(target[i]);
}

Renderer::Renderer(Runtime& runtime)
    : m_runtime(runtime), m_bands(std::make_unique<RasterBands>(RasterBands::DefaultThreads()))
{
}

Renderer::~Renderer() = default;

void Renderer::SetRasterThreads(int threads, int bands)
{
    threads = std::max(threads, 1);
    if (threads != m_bands->Threads())
    {
        m_bands.reset();
        m_bands = std::make_unique<RasterBands>(threads);
    }
    m_bandCount = std::max(bands, 0);
}

void Renderer::Attach(Runtime& runtime)
{
    (void)DefaultFonts::Install(runtime);
    ComicShader::Install(runtime);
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
    RenderSurface surface(screen.Width, screen.Height, {0, 0, 0, 255}, RenderSurface::Fill::OnFirstUse, m_screens);
    if (!surface.Valid())
        return surface;
    ++m_renders;
    m_stats = {};
    const SceneContents contents = CollectScene(m_runtime);
    // The cameras draw what this walk found while nothing could have changed the scene since: a camera's render
    // hooks and image effects are game code.
    bool fresh = true;
    for (Camera* camera : contents.Cameras)
        if (camera->Type == CameraType::Game && camera->TargetTexture() == nullptr)
        {
            const bool hooked = camera->HasRenderHooks();
            camera->NotifyBeforeRender();
            const bool effects = DrawCamera(*camera, surface, true, Clearing::ByClearFlags, m_dump,
                                            fresh && !hooked ? &contents : nullptr);
            camera->NotifyAfterRender();
            fresh = fresh && !hooked && !effects;
        }
    // Overlay canvases are in screen pixels, y up.
    const float height = static_cast<float>(surface.Height());
    CanvasRenderer canvases(
        surface, [height](Vector3 p) { return Vector3(p.x, height - p.y, 0.0f); }, m_diagnostics,
        m_runtime.FindExtension<FontRegistry>(), m_bands.get());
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

bool Renderer::DrawCamera(const Camera& camera, RenderSurface& target, bool opaque, Clearing clearing, UiDump* dump,
                          const SceneContents* given)
{
    const PixelRect area = ViewportPixels(camera, target);
    if (area.Empty())
        return false;
    const auto* settings = m_runtime.FindExtension<RenderSettings>();
    // The clear is the bands' first work, each its own rows.
    BandClear clear;
    const auto fill = [&](Color colour)
    {
        clear.Colour = true;
        clear.Fill = ToBytes(colour, opaque);
    };
    if (clearing == Clearing::AlreadyCleared)
    {
        // The target was cleared to the background colour; a skybox material paints its sky over it.
        if (camera.ClearFlags == CameraClearFlags::Skybox && settings != nullptr && settings->Skybox != nullptr)
            fill(SkyColour(camera, settings));
        clear.Depth = true;
    }
    else
        switch (camera.ClearFlags)
        {
        case CameraClearFlags::Skybox:
            fill(SkyColour(camera, settings));
            clear.Depth = true;
            break;
        case CameraClearFlags::SolidColor:
        {
            fill(camera.BackgroundColor);
            clear.Depth = true;
            break;
        }
        case CameraClearFlags::Depth:
            clear.Depth = true;
            break;
        case CameraClearFlags::Nothing:
            break;
        }
    const float w = static_cast<float>(target.Width());
    const float h = static_cast<float>(target.Height());
    // A viewport that reaches outside the target is drawn fitted to the part inside, as a device draws it.
    const Rect viewport = camera.VisibleViewport();
    const CameraToTarget toTarget{
        &camera, w, h, viewport, camera.NearClipPlane, camera.FarClipPlane - camera.NearClipPlane};
    const WorldToTarget project = [&toTarget](Vector3 world)
    {
        return toTarget(world);
    };
    SceneContents collected;
    if (given == nullptr)
        collected = CollectScene(m_runtime);
    const SceneContents& contents = given != nullptr ? *given : collected;
    const MeshLighting lighting = LightingFor(camera, contents, settings);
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
    const auto geometryOf = [](const MeshDraw& draw)
    {
        MeshGeometry geometry;
        geometry.Shape = draw.Shape;
        if (draw.Shape == nullptr)
            return geometry;
        geometry.Positions = draw.Posed != nullptr ? &draw.Posed->Vertices : nullptr;
        geometry.Normals = draw.Posed != nullptr ? &draw.Posed->Normals : nullptr;
        geometry.Indices = draw.WholeMesh ? std::span<const std::uint32_t>(draw.Shape->DeviceIndices()) : draw.Indices;
        return geometry;
    };
    // Each draw's share of the scene is read here; the bands work the vertices out as they come to them.
    // The bands start on the clear while each draw's share of the scene is read here, a draw at a time.
    m_meshes.resize(opaqueMeshes.size() + transparentMeshes.size());
    StartMeshes(target, area, clear, MeshView{&toTarget, near, &lighting, area});
    try
    {
        std::size_t slot = 0;
        const auto prepare = [&](const MeshDraw& draw)
        {
            PrepareMesh(m_meshes[slot], *draw.Owner, geometryOf(draw), draw.Look, lighting, state);
            PreparedMeshes(++slot);
        };
        for (const MeshDraw* draw : opaqueMeshes)
            prepare(*draw);
        for (const auto& [depth, draw] : transparentMeshes)
            prepare(*draw);
    }
    catch (...)
    {
        AbandonMeshes();
        throw;
    }
    FinishMeshes();
    for (const SpriteRenderer* renderer : contents.Sprites)
        if (Sees(camera, renderer->Owner()))
            DrawSprite(*renderer, project, target, state);
    for (const LineRenderer* line : contents.Lines)
        if (Sees(camera, line->Owner()))
            DrawLine(*line, project, camera.Owner().GetTransform().Rotation() * Vector3(0.0f, 1.0f, 0.0f), target,
                     state);
    CanvasRenderer canvases(target, project, m_diagnostics, m_runtime.FindExtension<FontRegistry>(), m_bands.get());
    canvases.Record(dump);
    for (const Canvas* canvas : contents.Canvases)
        if (CameraOf(*canvas, m_runtime) == &camera && Sees(camera, canvas->Owner()))
            canvases.DrawCanvas(*canvas);
    m_stats += canvases.Stats();
    return ApplyImageEffects(camera, area, target, opaque);
}

// A camera's mesh draws as the bands take them: each draw's vertices are worked out once, by the first thread that
// claims it (claims go in the draws' order), and every band draws them all in order, each waiting for a draw whose
// vertices another thread is still working out by claiming the next ones meanwhile.
struct Renderer::MeshFeed
{
    // Stripes a band takes in turn. One: each band has one run of rows, so that a triangle is set up by as few bands
    // as can be; the rows' learned costs (LearnRowCosts) keep the runs of even cost, the sky's and the ground's alike.
    static constexpr int kStripesABand = 1;

    enum Stage : std::uint8_t
    {
        Waiting,
        Ready,
        Failed,
    };

    RenderSurface* Target = nullptr;
    PixelRect Area;
    BandClear Clear;
    bool Depth = false;
    MeshView View;
    std::vector<Color32*> Rows; // the clear's, from the area's first column
    int Bands = 1;
    std::vector<std::vector<RowSpan>> BandRows; // each band's
    BandLayout Layout;
    std::size_t Draws = 0;
    std::vector<RasterStats> Counts; // per band, per draw
    std::vector<double> BandSeconds; // per band, the time it worked (drawing, and working vertices out)
    std::unique_ptr<std::atomic<std::uint8_t>[]> Stages;
    std::atomic<std::size_t> NextClaim{0};
    // Draws whose share of the scene the calling thread has read, the first ones: only those are claimed.
    std::atomic<std::size_t> PreparedDraws{0};
    // Draws worked out (or failed) so far: what a band that sleeps waits on.
    std::atomic<std::uint64_t> Progress{0};
    std::atomic<int> Sleepers{0};
    std::atomic<bool> Failing{false};
    // Bands begun and ended, and the thread that started the run (it takes the bands left over at the end).
    std::atomic<int> BandsBegun{0};
    std::atomic<int> BandsEnded{0};
    std::thread::id Caller;
    std::function<void(int)> Work;

    void Prepared(std::size_t draws)
    {
        PreparedDraws.store(draws);
        Progress.fetch_add(1);
        if (Sleepers.load() > 0)
            Progress.notify_all();
    }
    void Abandoned()
    {
        Failing.store(true);
        Progress.fetch_add(1);
        if (Sleepers.load() > 0)
            Progress.notify_all();
    }
    void Settled(std::size_t j, Stage stage)
    {
        Stages[j].store(stage, std::memory_order_release);
        if (stage == Failed)
            Failing.store(true);
        Progress.fetch_add(1);
        if (Sleepers.load() > 0)
            Progress.notify_all();
    }
};

void Renderer::StartMeshes(RenderSurface& target, const PixelRect& area, const BandClear& clear, const MeshView& view)
{
    const std::size_t draws = m_meshes.size();
    m_feed = std::make_unique<MeshFeed>();
    MeshFeed& feed = *m_feed;
    feed.Target = &target;
    feed.Area = area;
    feed.Clear = clear;
    feed.View = view;
    feed.Depth = clear.Depth || (draws > 0 && !target.HasDepth());
    feed.Draws = draws;
    feed.Stages = std::make_unique<std::atomic<std::uint8_t>[]>(draws);
    for (std::size_t j = 0; j < draws; ++j)
        feed.Stages[j].store(MeshFeed::Waiting, std::memory_order_relaxed);
    // Done on this thread: the rows the clear writes whole are written off as the fill owed to them, the area's
    // other rows get theirs, and the depth buffer its memory; the bands then only write pixels of their own rows.
    if (clear.Colour)
    {
        feed.Rows.resize(static_cast<std::size_t>(area.Y1 - area.Y0));
        for (int row = area.Y0; row < area.Y1; ++row)
            feed.Rows[static_cast<std::size_t>(row - area.Y0)] = target.RowToOverwrite(row, area.X0, area.X1) + area.X0;
    }
    target.SettleRowsNow(area.Y0, area.Y1);
    if (feed.Depth)
        target.ReadyDepth();
    const int threads = m_bands->Threads();
    const int height = area.Y1 - area.Y0;
    // By default a band a thread, the calling thread's among them.
    feed.Bands = std::clamp(m_bandCount > 0 ? m_bandCount : threads, 1, height);
    // Stripe by stripe, each band a stripe in turn, the stripes of even cost by the rows' costs as the last
    // picture of the same area found them (even heights without one).
    if (m_rowCostArea != area || m_rowCost.size() != static_cast<std::size_t>(height))
    {
        m_rowCost.assign(static_cast<std::size_t>(height), 1.0);
        m_rowCostArea = area;
    }
    double total = 0.0;
    for (const double cost : m_rowCost)
        total += cost;
    feed.BandRows.assign(static_cast<std::size_t>(feed.Bands), {});
    feed.Layout.Bands = feed.Bands;
    feed.Layout.Area = area;
    feed.Layout.RowStripe.resize(static_cast<std::size_t>(height));
    const int stripes = MeshFeed::kStripesABand * feed.Bands;
    int from = area.Y0;
    double reached = 0.0;
    int row = area.Y0;
    for (int stripe = 0; stripe < stripes; ++stripe)
    {
        const double goal = total * (stripe + 1) / stripes;
        while (row < area.Y1 &&
               (stripe == stripes - 1 || reached + 0.5 * m_rowCost[static_cast<std::size_t>(row - area.Y0)] < goal))
        {
            reached += m_rowCost[static_cast<std::size_t>(row - area.Y0)];
            feed.Layout.RowStripe[static_cast<std::size_t>(row - area.Y0)] = stripe;
            ++row;
        }
        if (row > from)
            feed.BandRows[static_cast<std::size_t>(stripe % feed.Bands)].push_back({from, row});
        from = row;
    }
    if (feed.Bands > 1)
        feed.View.Bands = &feed.Layout;
    feed.BandSeconds.assign(static_cast<std::size_t>(feed.Bands), 0.0);
    feed.Counts.resize(static_cast<std::size_t>(feed.Bands) * draws);
    feed.Caller = std::this_thread::get_id();
    feed.Work = [this](int index)
    {
        DrawBand(index);
    };
    m_bands->Start(feed.Bands, feed.Work);
}

bool Renderer::AwaitMesh(std::size_t j, std::chrono::steady_clock::duration& working)
{
    MeshFeed& feed = *m_feed;
    for (int spins = 0;; ++spins)
    {
        const std::uint64_t seen = feed.Progress.load();
        const std::uint8_t stage = feed.Stages[j].load(std::memory_order_acquire);
        if (stage == MeshFeed::Ready)
            return true;
        if (stage == MeshFeed::Failed || feed.Failing.load(std::memory_order_relaxed))
            return false;
        // Draw j is not prepared yet, or another thread works it out: the next prepared draw nobody has claimed is
        // worked out here meanwhile.
        std::size_t next = feed.NextClaim.load();
        if (next < feed.PreparedDraws.load())
        {
            if (feed.NextClaim.compare_exchange_strong(next, next + 1))
            {
                const auto from = std::chrono::steady_clock::now();
                WorkOutMesh(next);
                working += std::chrono::steady_clock::now() - from;
                spins = 0;
            }
            continue;
        }
        if (spins < 4000)
        {
#if defined(__x86_64__) || defined(__i386__)
            __builtin_ia32_pause();
#endif
            continue;
        }
        feed.Sleepers.fetch_add(1);
        feed.Progress.wait(seen);
        feed.Sleepers.fetch_sub(1);
    }
}

void Renderer::WorkOutMesh(std::size_t j)
{
    MeshFeed& feed = *m_feed;
    try
    {
        WorkOut(m_meshes[j], feed.View);
    }
    catch (...)
    {
        feed.Settled(j, MeshFeed::Failed);
        throw;
    }
    feed.Settled(j, MeshFeed::Ready);
}

void Renderer::DrawBand(int index)
{
    MeshFeed& feed = *m_feed;
    feed.BandsBegun.fetch_add(1);
    try
    {
        DrawBandRows(index);
    }
    catch (...)
    {
        feed.BandsEnded.fetch_add(1);
        throw;
    }
    feed.BandsEnded.fetch_add(1);
    // The calling thread, its band done while every other band is under way, waits for them awake for a while: the
    // run's end is then not held up by its waking.
    if (std::this_thread::get_id() != feed.Caller)
        return;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point until = Clock::now() + std::chrono::milliseconds(2);
    for (int spins = 1; feed.BandsBegun.load() == feed.Bands && feed.BandsEnded.load() < feed.Bands; ++spins)
    {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
        if (spins % 256 == 0 && Clock::now() > until)
            return;
    }
}

void Renderer::DrawBandRows(int index)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point began = Clock::now();
    Clock::duration waited{};
    MeshFeed& feed = *m_feed;
    RenderSurface& target = *feed.Target;
    const PixelRect& area = feed.Area;
    const auto width = static_cast<std::size_t>(area.X1 - area.X0);
    const std::vector<RowSpan>& own = feed.BandRows[static_cast<std::size_t>(index)];
    for (const RowSpan& rows : own)
    {
        const int top = rows.From;
        const int bottom = rows.To;
        if (feed.Clear.Colour)
            for (int row = top; row < bottom; ++row)
                RenderSurface::FillPixels(feed.Rows[static_cast<std::size_t>(row - area.Y0)], width, feed.Clear.Fill);
        if (feed.Depth)
            target.ClearDepthRows(top, bottom);
    }
    // The rows outside the area, which no band draws, go to the first band.
    if (feed.Depth && index == 0)
    {
        target.ClearDepthRows(0, area.Y0);
        target.ClearDepthRows(area.Y1, target.Height());
    }
    for (std::size_t j = 0; j < feed.Draws; ++j)
    {
        if (feed.Stages[j].load(std::memory_order_acquire) != MeshFeed::Ready)
        {
            const Clock::time_point from = Clock::now();
            Clock::duration working{};
            if (!AwaitMesh(j, working))
                return; // a draw failed: the run ends with its exception
            waited += Clock::now() - from - working;
        }
        const MeshJob& job = m_meshes[j];
        if (!job.Drawn)
            continue;
        std::span<const std::uint32_t> indices = job.Cut ? std::span<const std::uint32_t>(job.CutIndices) : job.Indices;
        if (feed.Bands > 1)
        {
            indices = job.BandIndices[static_cast<std::size_t>(index)];
            if (indices.empty())
                continue;
        }
        DrawState state = job.State;
        if (feed.Bands > 1)
            state.Band = DrawState::BandRows{own, index == 0};
        state.Fog = job.Fog;
        state.FogDepth = job.FogDepth;
        feed.Counts[static_cast<std::size_t>(index) * feed.Draws + j] =
            Rasterizer::Draw(target, job.Vertices, indices, state);
    }
    feed.BandSeconds[static_cast<std::size_t>(index)] =
        std::chrono::duration<double>(Clock::now() - began - waited).count();
}

void Renderer::LearnRowCosts(const MeshFeed& feed)
{
    // Each band's time spread evenly over its rows, against the mean row's; mixed into what earlier pictures found.
    if (feed.Bands < 2 || m_rowCostArea != feed.Area)
        return;
    double seconds = 0.0;
    for (const double band : feed.BandSeconds)
        seconds += band;
    const double perRow = seconds / static_cast<double>(m_rowCost.size());
    if (!(perRow > 0.0) || !std::isfinite(perRow))
        return;
    for (int band = 0; band < feed.Bands; ++band)
    {
        const std::vector<RowSpan>& own = feed.BandRows[static_cast<std::size_t>(band)];
        int rows = 0;
        for (const RowSpan& span : own)
            rows += span.To - span.From;
        if (rows == 0)
            continue;
        // Bounded, so that no row's stripe grows without end or shrinks to nothing.
        const double cost = std::clamp(feed.BandSeconds[static_cast<std::size_t>(band)] / rows / perRow, 0.1, 10.0);
        for (const RowSpan& span : own)
            for (int row = span.From; row < span.To; ++row)
            {
                double& kept = m_rowCost[static_cast<std::size_t>(row - feed.Area.Y0)];
                kept = 0.5 * kept + 0.5 * cost;
            }
    }
}

void Renderer::PreparedMeshes(std::size_t draws)
{
    m_feed->Prepared(draws);
}

void Renderer::AbandonMeshes()
{
    m_feed->Abandoned();
    try
    {
        m_bands->Finish();
    }
    catch (...)
    {
    }
    m_feed.reset();
}

void Renderer::FinishMeshes()
{
    MeshFeed& feed = *m_feed;
    try
    {
        m_bands->Finish();
    }
    catch (...)
    {
        m_feed.reset();
        throw;
    }
    // Every triangle is counted by one band, every pixel by its band.
    for (std::size_t j = 0; j < feed.Draws; ++j)
    {
        if (!m_meshes[j].Drawn)
            continue;
        RasterStats stats;
        for (int index = 0; index < feed.Bands; ++index)
            stats += feed.Counts[static_cast<std::size_t>(index) * feed.Draws + j];
        Count(*m_meshes[j].Owner, stats);
    }
    LearnRowCosts(feed);
    m_feed.reset();
}

bool Renderer::ApplyImageEffects(const Camera& camera, const PixelRect& area, RenderSurface& target, bool opaque)
{
    std::vector<IImageEffect*> effects;
    for (const auto& component : camera.Owner().Components())
        if (component->Enabled())
            if (auto* effect = dynamic_cast<IImageEffect*>(component.get()))
                effects.push_back(effect);
    if (effects.empty())
        return false;
    const int width = area.X1 - area.X0;
    const int height = area.Y1 - area.Y0;
    RenderTexture source(width, height, 0);
    source.SetName(camera.Owner().Name() + " image");
    if (!source.Create())
        return true;
    for (int row = 0; row < height; ++row)
        std::memcpy(source.Pixels().data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(width),
                    target.Row(area.Y0 + row) + area.X0, static_cast<std::size_t>(width) * sizeof(Color32));
    for (IImageEffect* effect : effects)
    {
        RenderTexture destination(width, height, 0);
        destination.SetName(source.Name());
        (void)destination.Create();
        destination.Pixels() = source.Pixels();
        try
        {
            effect->OnRenderImage(source, destination);
        }
        catch (const std::exception& e)
        {
            EngineLog::Write(LogType::Error,
                             "image effect failed on camera '" + camera.Owner().Name() + "': " + e.what());
            continue;
        }
        catch (...)
        {
            EngineLog::Write(LogType::Error, "image effect failed on camera '" + camera.Owner().Name() + "'");
            continue;
        }
        // An effect that changed the destination's size leaves the picture as it was.
        if (destination.Pixels().size() == source.Pixels().size())
            std::swap(source.Pixels(), destination.Pixels());
    }
    for (int row = 0; row < height; ++row)
    {
        Color32* out = target.Row(area.Y0 + row) + area.X0;
        std::memcpy(out, source.Pixels().data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(width),
                    static_cast<std::size_t>(width) * sizeof(Color32));
        if (opaque)
            for (int x = 0; x < width; ++x)
                out[x].a = 255;
    }
    return true;
}

void Renderer::PrepareMesh(MeshJob& job, const GameObject& owner, const MeshGeometry& geometry,
                           const Material* material, const MeshLighting& lighting, const DrawState& base)
{
    job.Owner = &owner;
    job.Geometry = geometry;
    job.Drawn = false;
    if (geometry.Shape == nullptr)
        return;
    const Transform& pose = owner.GetTransform();
    job.ToWorld = pose.LocalToWorldMatrix();
    job.Turn = pose.Rotation();
    // The palette shader replaces each vertex colour by the material's colour for its channel and reads neither
    // the main colour nor the texture; per vertex is exact, as the lookup is linear in the vertex colour.
    job.Palette = material != nullptr && MapPalette::IsPaletteMaterial(*material);
    job.Channels = job.Palette ? MapPalette::ChannelsOf(*material) : MapPalette::Channels{};
    const bool transparent = material != nullptr && material->Transparent;
    DrawState& state = job.State;
    state = base;
    state.Tint = material != nullptr && !job.Palette ? material->GetColor(Material::kMainColor) : Color::White();
    if (material != nullptr && !job.Palette && material->DrawnTexture() != nullptr)
        state.Texture = TextureView::Of(*material->DrawnTexture());
    state.Cull = material == nullptr || material->CullBackFaces ? CullMode::Back : CullMode::None;
    state.DepthTest = true;
    state.DepthWrite = !transparent;
    state.FogColour = lighting.FogColour;
}

void Renderer::WorkOut(MeshJob& job, const MeshView& view)
{
    const MeshGeometry& geometry = job.Geometry;
    const Mesh* mesh = geometry.Shape;
    if (mesh == nullptr)
        return;
    const CameraToTarget& project = *view.Project;
    const NearPlane* nearPlane = view.Near;
    const MeshLighting& lighting = *view.Lighting;
    // What the device holds: the uploaded copy (or its skinned pose). Missing colours read as white, missing
    // texture coordinates as 0.
    const std::vector<Vector3>& positions =
        geometry.Positions != nullptr ? *geometry.Positions : mesh->DeviceVertices();
    const std::vector<Color>& colours = mesh->DeviceColors();
    const std::vector<Vector2>& uvs = mesh->DeviceUVs();
    const Matrix4x4& toWorld = job.ToWorld;
    // A mesh wholly out of the view draws nothing: its vertices are not worked through. The box around a mesh's
    // device copy, and whether its indices name its vertices, are kept for the same revision of it.
    const bool uploaded = geometry.Positions == nullptr;
    const MeshJob::KeptChecks want{mesh, mesh->DeviceRevision(), geometry.Indices.data(), geometry.Indices.size()};
    if (!uploaded || job.Kept != want)
    {
        job.Box = BoxOf(positions);
        job.Named = -1;
        job.Kept = uploaded ? want : MeshJob::KeptChecks{};
    }
    const auto indicesName = [&]
    {
        if (job.Named < 0)
            job.Named = AllIndicesName(positions, geometry.Indices) ? 1 : 0;
        return job.Named == 1;
    };
    if (OutsideView(job.Box, indicesName, toWorld, project, nearPlane, view.Area))
        return;
    const bool palette = job.Palette;
    const MapPalette::Channels& channels = job.Channels;
    std::vector<RasterVertex>& vertices = job.Vertices;
    // Each vertex's depth along a perspective view, and the vertices in the world for the near plane's cut, made
    // only for a mesh that crosses it.
    std::vector<float>& depths = job.Depths;
    depths.clear();
    std::vector<ClipVertex> world;
    // The scene's light and fog, only where they change something: under a white sun of intensity 1 without fog
    // the vertices keep their colours to the bit.
    const std::vector<Vector3>& normals = geometry.Normals != nullptr ? *geometry.Normals : mesh->DeviceNormals();
    const bool hasNormals = normals.size() == positions.size();
    const Quaternion turn = job.Turn;
    std::vector<float>& fog = job.Fog;
    fog.clear();
    // Perspective views interpolate the fog by the vertices' depth.
    std::vector<float>& fogDepth = job.FogDepth;
    fogDepth.clear();
    bool fogged = false;
    if (lighting.Fog)
        fog.reserve(positions.size());
    bool crossesNear = false;
    // The world points first, projected all at once.
    std::vector<Vector3>& worldPoints = job.WorldPoints;
    worldPoints.resize(positions.size());
    {
        // Matrix4x4::MultiplyPoint written out (the same operations in the same order) with the matrix in registers.
        const float m00 = toWorld.At(0, 0), m01 = toWorld.At(0, 1), m02 = toWorld.At(0, 2), m03 = toWorld.At(0, 3);
        const float m10 = toWorld.At(1, 0), m11 = toWorld.At(1, 1), m12 = toWorld.At(1, 2), m13 = toWorld.At(1, 3);
        const float m20 = toWorld.At(2, 0), m21 = toWorld.At(2, 1), m22 = toWorld.At(2, 2), m23 = toWorld.At(2, 3);
        const Vector3* const from = positions.data();
        Vector3* const to = worldPoints.data();
        for (std::size_t i = 0; i < positions.size(); ++i)
        {
            const Vector3 p = from[i];
            to[i] = {m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
                     m20 * p.x + m21 * p.y + m22 * p.z + m23};
        }
    }
    std::vector<Vector3>& projected = job.Projected;
    projected.resize(positions.size());
    project.Project(worldPoints, projected);
    // The vertices pass by pass, each loop reading only what it needs from arrays the loop does not write.
    const std::size_t count = positions.size();
    vertices.resize(count);
    RasterVertex* const out = vertices.data();
    const Vector3* const points = worldPoints.data();
    const Vector3* const onTarget = projected.data();
    const Color* const given = colours.data();
    const std::size_t givenCount = std::min(colours.size(), count);
    const Vector2* const texel = uvs.data();
    const std::size_t texelCount = std::min(uvs.size(), count);
    const auto put = [&](auto&& colourOf)
    {
        for (std::size_t i = 0; i < count; ++i)
        {
            const Vector3 p = onTarget[i];
            const Vector2 uv = i < texelCount ? texel[i] : Vector2();
            out[i] = {p.x, p.y, p.z, colourOf(i < givenCount ? given[i] : Color::White()), uv.x, uv.y};
        }
    };
    if (palette)
    {
        // Neighbouring vertices mostly share a colour: the lookup is kept for the same bits.
        const auto bits = [](Color c)
        {
            return std::array<std::uint32_t, 4>{std::bit_cast<std::uint32_t>(c.r), std::bit_cast<std::uint32_t>(c.g),
                                                std::bit_cast<std::uint32_t>(c.b), std::bit_cast<std::uint32_t>(c.a)};
        };
        std::array<std::uint32_t, 4> lastGiven = bits(Color::White());
        Color lastResolved = MapPalette::Resolve(channels, Color::White());
        put(
            [&](Color colour)
            {
                if (const auto now = bits(colour); now != lastGiven)
                {
                    lastGiven = now;
                    lastResolved = MapPalette::Resolve(channels, colour);
                }
                return lastResolved;
            });
    }
    else
        put([](Color colour) { return colour; });
    if (lighting.Lit)
        for (std::size_t i = 0; i < count; ++i)
        {
            const Color light = lighting.LightAt(hasNormals ? (turn * normals[i]).Normalized() : Vector3::Up());
            Color& colour = out[i].Colour;
            colour = {colour.r * light.r, colour.g * light.g, colour.b * light.b, colour.a};
        }
    if (lighting.Fog)
        for (std::size_t i = 0; i < count; ++i)
        {
            const float visible = lighting.VisibilityAt(points[i]);
            fog.push_back(visible);
            fogged = fogged || visible < 1.0f;
        }
    if (nearPlane != nullptr)
    {
        depths.resize(count);
        float* const depthOut = depths.data();
        const Vector3 eye = nearPlane->Eye;
        const Vector3 forward = nearPlane->Forward;
        const float distance = nearPlane->Distance;
        for (std::size_t i = 0; i < count; ++i)
        {
            const float depth = Vector3::Dot(points[i] - eye, forward);
            crossesNear = crossesNear || depth < distance;
            depthOut[i] = depth;
        }
        if (lighting.Fog)
            fogDepth.assign(depths.begin(), depths.end());
    }
    if (crossesNear)
    {
        world.reserve(positions.size());
        for (std::size_t i = 0; i < positions.size(); ++i)
        {
            const RasterVertex& v = vertices[i];
            world.push_back({worldPoints[i], depths[i], v.Colour, Vector2(v.U, v.V), lighting.Fog ? fog[i] : 1.0f});
        }
    }
    if (!fogged)
    {
        fog.clear();
        fogDepth.clear();
    }
    job.Indices = geometry.Indices;
    job.Cut = crossesNear;
    if (crossesNear)
        job.CutIndices = ClipAtNearPlane(
            world, geometry.Indices, *nearPlane, [&project](Vector3 at) { return project(at); }, vertices, fog,
            fogDepth);
    if (view.Bands != nullptr)
        DealTriangles(job, *view.Bands);
    job.Drawn = true;
}

void Renderer::DealTriangles(MeshJob& job, const BandLayout& bands)
{
    const std::span<const std::uint32_t> indices =
        job.Cut ? std::span<const std::uint32_t>(job.CutIndices) : job.Indices;
    const std::span<const RasterVertex> vertices(job.Vertices);
    const auto count = static_cast<std::size_t>(bands.Bands);
    job.BandIndices.resize(count);
    for (std::vector<std::uint32_t>& own : job.BandIndices)
        own.clear();
    const PixelRect& area = bands.Area;
    const auto stripeOf = [&](int row)
    {
        return bands.RowStripe[static_cast<std::size_t>(row - area.Y0)];
    };
    const auto give = [&](std::size_t band, const std::uint32_t* corners)
    {
        job.BandIndices[band].insert(job.BandIndices[band].end(), corners, corners + 3);
    };
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3)
    {
        const std::uint32_t* corners = indices.data() + t;
        if (corners[0] >= vertices.size() || corners[1] >= vertices.size() || corners[2] >= vertices.size())
        {
            give(0, corners); // counted by the first band
            continue;
        }
        const float y0 = vertices[corners[0]].Y;
        const float y1 = vertices[corners[1]].Y;
        const float y2 = vertices[corners[2]].Y;
        if (std::isnan(y0) || std::isnan(y1) || std::isnan(y2))
        {
            give(0, corners);
            continue;
        }
        // As the rasteriser finds a band's triangles: counted by the band holding its top row, and drawn by every
        // band whose rows meet its rows with a row either side, unless it lies wholly past the area.
        const float top = std::min({y0, y1, y2});
        const float bottom = std::max({y0, y1, y2});
        if (bottom < static_cast<float>(area.Y0) - 1.0f || top > static_cast<float>(area.Y1) + 1.0f)
        {
            give(static_cast<std::size_t>(stripeOf(RowOf(top, area)) % bands.Bands), corners);
            continue;
        }
        const int first = stripeOf(RowOf(top - 1.0f, area));
        const int last = stripeOf(RowOf(bottom + 1.0f, area));
        if (last - first + 1 >= bands.Bands)
            for (std::size_t band = 0; band < count; ++band)
                give(band, corners);
        else
            for (int stripe = first; stripe <= last; ++stripe)
                give(static_cast<std::size_t>(stripe % bands.Bands), corners);
    }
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
