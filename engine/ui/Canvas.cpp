/*
 * Places root canvases over the screen or in front of a camera and answers questions about the
 * canvas hierarchy. Setters, enabling and a new parent lead to UpdatePlacement, which saves the
 * canvas's own rect and pose before first driving them and puts them back once the canvas is
 * nested. Camera and pixel size are taken from the root canvas, so nested canvases agree with it.
 * Enabling, disabling and moving a canvas also notify the behaviours below it.
 */
#include "engine/ui/Canvas.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCheck.h"
#include "engine/ui/UiKinds.h"

#include <vector>

namespace Ruvadi::Engine
{
namespace
{

constexpr const char* kKind = "canvas";

// A disabled canvas counts as absent, so the upward searches pass through it to the next one.
Canvas* EnabledCanvasOn(const GameObject& object)
{
    auto* canvas = UiKind::First<Canvas>(object, UiKind::kCanvas);
    return canvas != nullptr && canvas->IsActive() ? canvas : nullptr;
}

} // namespace

Canvas* Canvas::Of(const GameObject& object)
{
    // Starts at the object itself, so a canvas looking for the one above it has to pass its
    // parent.
    for (const Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent())
        if (Canvas* canvas = EnabledCanvasOn(t->Owner()))
            return canvas;
    return nullptr;
}

void Canvas::SetRenderMode(Engine::RenderMode mode)
{
    if (mode == m_renderMode)
        return;
    m_renderMode = mode;
    UpdatePlacement();
}

void Canvas::SetWorldCamera(const std::shared_ptr<Camera>& camera)
{
    m_worldCamera = camera;
    UpdatePlacement();
}

bool Canvas::SetPlaneDistance(float metres)
{
    if (!AcceptFinite(*this, kKind, "PlaneDistance", {metres}))
        return false;
    m_planeDistance = metres;
    UpdatePlacement();
    return true;
}

bool Canvas::SetScaleFactor(float factor)
{
    if (!AcceptFinite(*this, kKind, "ScaleFactor", {factor}))
        return false;
    if (factor <= 0.0f)
    {
        ReportRefused(*this, kKind, "ScaleFactor", "not positive");
        return false;
    }
    // An unchanged factor is a success but skips the placement work.
    if (factor == m_scaleFactor)
        return true;
    m_scaleFactor = factor;
    UpdatePlacement();
    return true;
}

bool Canvas::SetReferencePixelsPerUnit(float pixels)
{
    if (!AcceptFinite(*this, kKind, "ReferencePixelsPerUnit", {pixels}))
        return false;
    m_referencePixelsPerUnit = pixels;
    return true;
}

bool Canvas::IsRootCanvas() const
{
    const Transform* parent = Owner().GetTransform().Parent();
    // Depends only on the canvases above: disabling the last enabled one turns this into a root.
    return parent == nullptr || Of(parent->Owner()) == nullptr;
}

Canvas& Canvas::RootCanvas()
{
    // Each enabled canvas found replaces the last, so the topmost wins; with none above, this
    // canvas is its own root.
    Canvas* root = this;
    for (const Transform* t = Owner().GetTransform().Parent(); t != nullptr; t = t->Parent())
        if (Canvas* canvas = EnabledCanvasOn(t->Owner()))
            root = canvas;
    return *root;
}

int Canvas::EffectiveSortingOrder() const
{
    if (m_overrideSorting || IsRootCanvas())
        return m_sortingOrder;
    // Not being a root guarantees both a parent and an enabled canvas above, so neither pointer
    // can be null here. The recursion climbs until a canvas overrides sorting or is the root.
    return Of(Owner().GetTransform().Parent()->Owner())->EffectiveSortingOrder();
}

Camera* Canvas::EventCamera()
{
    Canvas& root = RootCanvas();
    if (root.m_renderMode == Engine::RenderMode::ScreenSpaceOverlay)
        return nullptr;
    if (Camera* camera = root.WorldCamera())
        return camera;
    // A world canvas without its own camera is seen through the main camera; a camera canvas without one is drawn
    // over the screen.
    return root.m_renderMode == Engine::RenderMode::WorldSpace ? Camera::Main(GetRuntime()) : nullptr;
}

Vector2 Canvas::PixelSize()
{
    Canvas& root = RootCanvas();
    if (root.m_renderMode == Engine::RenderMode::WorldSpace)
    {
        const RectTransform* rect = root.GetRectTransform();
        if (rect == nullptr)
            return {};
        const Rect area = rect->GetRect();
        // A 100 by 50 rect with a scale factor of 2 counts as 200 by 100 pixels.
        return Vector2(area.width, area.height) * root.m_scaleFactor;
    }
    if (root.m_renderMode == Engine::RenderMode::ScreenSpaceCamera)
        if (const Camera* camera = root.WorldCamera())
        {
            const Rect area = camera->PixelRect();
            return {area.width, area.height};
        }
    // Serves overlay canvases, and camera canvases whose camera is not set.
    const ScreenInfo& screen = GetRuntime().Screen();
    return {static_cast<float>(screen.Width), static_cast<float>(screen.Height)};
}

void Canvas::KeepOwnPlacement()
{
    const RectTransform* rect = GetRectTransform();
    // Saved once only: by the second update the rect already holds driven values, and saving those
    // would lose the canvas's own.
    if (m_ownPlacement.has_value() || rect == nullptr)
        return;
    const Transform& pose = Owner().GetTransform();
    m_ownPlacement = OwnPlacement{rect->AnchorMin(), rect->AnchorMax(),  rect->Pivot(),  rect->AnchoredPosition3D(),
                                  rect->SizeDelta(), pose.LocalRotation, pose.LocalScale};
}

void Canvas::RestoreOwnPlacement()
{
    RectTransform* rect = GetRectTransform();
    if (!m_ownPlacement.has_value() || rect == nullptr)
        return;
    const OwnPlacement own = *m_ownPlacement;
    // Emptied so that the next time the canvas becomes a driven root, its placement at that moment
    // is saved afresh.
    m_ownPlacement.reset();
    Transform& pose = Owner().GetTransform();
    pose.LocalRotation = own.LocalRotation;
    pose.LocalScale = own.LocalScale;
    (void)rect->SetAnchors(own.AnchorMin, own.AnchorMax);
    (void)rect->SetPivot(own.Pivot);
    (void)rect->SetSizeDelta(own.SizeDelta);
    (void)rect->SetAnchoredPosition3D(own.AnchoredPosition);
}

void Canvas::UpdatePlacement()
{
    // A world canvas keeps the pose and rect it has.
    if (IsDestroyed() || m_renderMode == Engine::RenderMode::WorldSpace)
        return;
    if (!IsRootCanvas())
    {
        RestoreOwnPlacement();
        return;
    }
    RectTransform* rect = GetRectTransform();
    if (rect == nullptr)
        return;
    // Has to come before the first write below.
    KeepOwnPlacement();
    const ScreenInfo& screen = GetRuntime().Screen();
    const Vector2 pixels(static_cast<float>(screen.Width), static_cast<float>(screen.Height));
    Transform& pose = Owner().GetTransform();
    const Camera* camera = m_renderMode == Engine::RenderMode::ScreenSpaceCamera ? WorldCamera() : nullptr;
    // The rect shrinks by the factor that the scale then restores: a 1920 by 1080 screen at factor
    // 2 gives a 960 by 540 rect scaled by 2.
    Vector2 size = pixels * (1.0f / m_scaleFactor);
    if (camera == nullptr)
    {
        pose.LocalScale = Vector3(m_scaleFactor, m_scaleFactor, m_scaleFactor);
        (void)rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        (void)rect->SetPivot({0.5f, 0.5f});
        (void)rect->SetSizeDelta(size);
        // The screen's middle in world units, whatever the pose of the objects above: a cinematic stage placed away
        // from the map carries its overlay canvases, which still cover the screen.
        pose.SetPositionAndRotation({pixels.x * 0.5f, pixels.y * 0.5f, 0.0f}, Quaternion::Identity());
        (void)rect->SetAnchoredPosition3D(pose.LocalPosition);
        return;
    }
    const Rect area = camera->PixelRect();
    // The camera's own pixel area replaces the screen size, as it may cover only part of the
    // screen.
    size = Vector2(area.width, area.height) * (1.0f / m_scaleFactor);
    const Transform& cameraPose = camera->Owner().GetTransform();
    const float halfHeight = camera->HalfHeightAt(m_planeDistance);
    // World units per canvas unit, so that the rect fills the view height at the plane distance: a
    // half height of 5 and a rect 1000 high give 0.01. An area without height falls back to 1 and
    // avoids dividing by zero.
    const float unit = size.y > 0.0f ? 2.0f * halfHeight / size.y : 1.0f;
    pose.SetPositionAndRotation(cameraPose.Position() + cameraPose.Rotation() * Vector3(0.0f, 0.0f, m_planeDistance),
                                cameraPose.Rotation());
    pose.LocalScale = Vector3(unit, unit, unit);
    (void)rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    (void)rect->SetPivot({0.5f, 0.5f});
    (void)rect->SetSizeDelta(size);
    // The pose above is the rect's place: an anchored position at the pose keeps what SetPositionAndRotation set.
    (void)rect->SetAnchoredPosition3D(pose.LocalPosition);
}

void Canvas::Awake()
{
    // The placement code gives up without a rect, so one is added when missing.
    if (GetRectTransform() == nullptr)
        Owner().AddComponent<RectTransform>();
}

void Canvas::OnEnable()
{
    GetRuntime().Extension<CanvasUpdateRegistry>().RegisterCanvas(*this);
    UpdatePlacement();
    NotifyHierarchy();
}

void Canvas::OnDisable()
{
    // Only looks the registry up, so disabling does not create one where none exists.
    if (auto* registry = GetRuntime().FindExtension<CanvasUpdateRegistry>())
        registry->UnregisterCanvas(*this);
    NotifyHierarchy();
}

void Canvas::OnTransformParentChanged()
{
    UpdatePlacement();
    NotifyHierarchy();
}

void Canvas::NotifyHierarchy()
{
    // The objects are gathered before any handler is called.
    auto objects = Subtree(Owner());
    CallBehaviours(objects, "OnCanvasHierarchyChanged", &UIBehaviour::OnCanvasHierarchyChanged);
}

} // namespace Ruvadi::Engine
