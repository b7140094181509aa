#include "engine/render/Renderer.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/render/CanvasRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontRegistry.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

Color32 ToBytes(Color c, bool opaque)
{
    const auto byte = [](float v) { return static_cast<std::uint8_t>(std::nearbyint(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b), opaque ? std::uint8_t{255} : byte(c.a)};
}

struct SceneContents
{
    std::vector<const Camera*> Cameras;
    std::vector<const Canvas*> Canvases; // those that draw in a pass of their own
};

void Collect(const GameObject& object, SceneContents& out)
{
    if (!object.ActiveInHierarchy())
        return;
    if (const auto* camera = object.GetComponent<Camera>(); camera != nullptr && camera->Enabled())
        out.Cameras.push_back(camera);
    if (const auto* canvas = object.GetComponent<Canvas>();
        canvas != nullptr && canvas->IsActiveAndEnabled() && CanvasRenderer::SortsOnItsOwn(*canvas))
        out.Canvases.push_back(canvas);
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
    const auto edge = [](float value) { return static_cast<int>(std::nearbyint(std::clamp(value, -1.0e6f, 1.0e6f))); };
    const PixelRect r{edge(v.x * w), edge(h - (v.y + v.height) * h), edge((v.x + v.width) * w), edge(h - v.y * h)};
    return r.Intersect(target.Bounds());
}

} // namespace

Renderer::Renderer(Runtime& runtime) : m_runtime(runtime) {}

RenderSurface Renderer::RenderScreen()
{
    const ScreenInfo& screen = m_runtime.Screen();
    RenderSurface surface(screen.Width, screen.Height);
    if (!surface.Valid())
        return surface;
    ++m_renders;
    m_stats = {};
    surface.Clear({0, 0, 0, 255});
    const SceneContents contents = CollectScene(m_runtime);
    for (const Camera* camera : contents.Cameras)
        if (camera->Type == CameraType::Game)
            DrawCamera(*camera, surface, true);
    // Overlay canvases are in screen pixels, y up.
    const float height = static_cast<float>(surface.Height());
    CanvasRenderer canvases(
        surface, [height](Vector3 p) { return Vector3(p.x, height - p.y, 0.0f); }, m_diagnostics,
        m_runtime.FindExtension<FontRegistry>());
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
    DrawCamera(camera, target, false);
}

void Renderer::DrawCamera(const Camera& camera, RenderSurface& target, bool opaque)
{
    const PixelRect area = ViewportPixels(camera, target);
    if (area.Empty())
        return;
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
    CanvasRenderer canvases(target, project, m_diagnostics, m_runtime.FindExtension<FontRegistry>());
    for (const Canvas* canvas : contents.Canvases)
        if (CameraOf(*canvas, m_runtime) == &camera)
            canvases.DrawCanvas(*canvas);
    m_stats += canvases.Stats();
}

} // namespace Ruvadi::Engine
