/*
 * Maps points between the world, the viewport and the screen for a camera, and keeps what goes
 * with drawing it: target texture, command buffers, hooks and replacement shader. The shape of the
 * view comes from the lens fields and from Aspect, which follows the pixel rectangle unless it is
 * pinned; the frustum planes, the default projection matrix and the point conversions build on
 * these. The pose is read from the owner's transform on each call, so no plane or view matrix is
 * cached. Cameras enter a list held by the runtime in OnEnable and leave it in OnDisable.
 */
#include "engine/Camera.h"

#include "engine/EngineLog.h"
#include "engine/GameObject.h"
#include "engine/RenderTargets.h"
#include "engine/RenderTexture.h"
#include "engine/Runtime.h"

#include <algorithm>
#include <cmath>

namespace Ruvadi::Engine
{
namespace
{

// The runtime's cameras that are on, for Camera::AllCameras.
struct EnabledCameras
{
    explicit EnabledCameras(Runtime& /*runtime*/) {}
    std::vector<Camera*> List;
};

} // namespace

Camera* Camera::Main(const Runtime& runtime)
{
    GameObject* object = runtime.Find(kMainCameraName);
    // An inactive object or a disabled camera counts as no main camera, so callers need only a
    // null test.
    if (object == nullptr || !object->ActiveInHierarchy())
        return nullptr;
    auto* camera = object->GetComponent<Camera>();
    return camera != nullptr && camera->Enabled() ? camera : nullptr;
}

std::shared_ptr<Camera> Camera::MainShared(const Runtime& runtime)
{
    GameObject* object = runtime.Find(kMainCameraName);
    if (object == nullptr || !object->ActiveInHierarchy())
        return nullptr;
    auto camera = object->GetComponentShared<Camera>();
    return camera != nullptr && camera->Enabled() ? camera : nullptr;
}

std::span<Camera* const> Camera::AllCameras(const Runtime& runtime)
{
    // The span looks straight into the live list, so enabling or disabling a camera while walking
    // the span can invalidate it. Before the first camera comes on there is no list and the span
    // is empty.
    const auto* cameras = runtime.FindExtension<EnabledCameras>();
    return cameras != nullptr ? std::span<Camera* const>(cameras->List) : std::span<Camera* const>();
}

void Camera::OnEnable()
{
    // Appended, so the list is in the order of coming on; a camera switched off and on again moves
    // to the end.
    GetRuntime().Extension<EnabledCameras>().List.push_back(this);
}

void Camera::OnDisable()
{
    // The runtime makes the list once, on the first camera that comes on; OnDisable follows an OnEnable.
    if (auto* cameras = GetRuntime().FindExtension<EnabledCameras>())
        std::erase(cameras->List, this);
}

float Camera::Aspect() const
{
    if (m_aspectPinned)
        return m_aspect;
    const Rect pixels = PixelRect();
    // The left half of a 1920 x 1080 screen gives 960 / 1080 = 0.889. A rectangle without height
    // falls back to 16:9 instead of dividing by zero.
    return pixels.height > 0.0f ? pixels.width / pixels.height : 16.0f / 9.0f;
}

Rect Camera::PixelRect() const
{
    float width = 1920.0f;
    float height = 1080.0f;
    if (m_targetTexture != nullptr)
    {
        width = static_cast<float>(m_targetTexture->Width());
        height = static_cast<float>(m_targetTexture->Height());
    }
    else if (!IsDestroyed())
    {
        width = static_cast<float>(GetRuntime().Screen().Width);
        height = static_cast<float>(GetRuntime().Screen().Height);
    }
    const Rect v = VisibleViewport();
    return {v.x * width, v.y * height, v.width * width, v.height * height};
}

Rect Camera::VisibleViewport() const
{
    const auto clamp = [](float value)
    {
        return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
    };
    // The edges are clamped, not the size: x = -0.25 with width 0.5 shows 0 to 0.25. A rectangle
    // wholly outside, or of negative size, ends up with size 0.
    const float x0 = clamp(ViewportRect.x);
    const float y0 = clamp(ViewportRect.y);
    const float x1 = clamp(ViewportRect.x + ViewportRect.width);
    const float y1 = clamp(ViewportRect.y + ViewportRect.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

float Camera::HalfHeightAt(float distance) const
{
    if (Orthographic)
        return OrthographicSize;
    constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;
    // FieldOfView is the full vertical angle in degrees: 60 at distance 10 gives 10 * tan(30) =
    // 5.77.
    return distance * std::tan(FieldOfView * 0.5f * kDegreesToRadians);
}

std::array<Plane, 6> Camera::FrustumPlanes() const
{
    const Transform& pose = Owner().GetTransform();
    const Vector3 eye = pose.Position();
    const Quaternion turn = pose.Rotation();
    const Vector3 right = turn * Vector3{1.0f, 0.0f, 0.0f};
    const Vector3 up = turn * Vector3::Up();
    const Vector3 forward = turn * Vector3::Forward();
    const float nearDistance = NearClipPlane;
    const float farDistance = FarClipPlane;
    // Normals point inwards, in the order left, right, bottom, top, near, far; both IsInFrustum
    // overloads take their planes from here.
    std::array<Plane, 6> planes;
    if (Orthographic)
    {
        const float halfHeight = OrthographicSize;
        const float halfWidth = halfHeight * Aspect();
        planes[0] = Plane(right, eye - right * halfWidth);
        planes[1] = Plane(right * -1.0f, eye + right * halfWidth);
        planes[2] = Plane(up, eye - up * halfHeight);
        planes[3] = Plane(up * -1.0f, eye + up * halfHeight);
    }
    else
    {
        // Each side plane passes through the eye; its inward normal leans forward by the half angle's tangent.
        const float tanHalfHeight = HalfHeightAt(1.0f);
        const float tanHalfWidth = tanHalfHeight * Aspect();
        // With a 90 degree view and aspect 1 the left normal is right + forward: one left and one
        // ahead lies on the plane, two left and one ahead lies outside.
        planes[0] = Plane(right + forward * tanHalfWidth, eye);
        planes[1] = Plane(right * -1.0f + forward * tanHalfWidth, eye);
        planes[2] = Plane(up + forward * tanHalfHeight, eye);
        planes[3] = Plane(up * -1.0f + forward * tanHalfHeight, eye);
    }
    planes[4] = Plane(forward, eye + forward * nearDistance);
    planes[5] = Plane(forward * -1.0f, eye + forward * farDistance);
    return planes;
}

bool Camera::IsInFrustum(Vector3 world) const
{
    // Negated so that a NaN distance counts as outside; a point exactly on a plane is inside.
    for (const Plane& plane : FrustumPlanes())
        if (!(plane.GetDistanceToPoint(world) >= 0.0f))
            return false;
    return true;
}

bool Camera::IsInFrustum(const Bounds& world) const
{
    const auto planes = FrustumPlanes();
    return Plane::TestPlanesAABB(planes, world);
}

void Camera::CopyFrom(const Camera& other)
{
    if (&other == this)
        return;
    // Only settings are copied. The target texture, command buffers, replacement shader, hooks and
    // render count stay this camera's own, as does its pose.
    AllowDynamicResolution = other.AllowDynamicResolution;
    AllowHDR = other.AllowHDR;
    AllowMSAA = other.AllowMSAA;
    BackgroundColor = other.BackgroundColor;
    Type = other.Type;
    ClearFlags = other.ClearFlags;
    ClearStencilAfterLightingPass = other.ClearStencilAfterLightingPass;
    CullingMask = other.CullingMask;
    Depth = other.Depth;
    DepthTextureMode = other.DepthTextureMode;
    EventMask = other.EventMask;
    FarClipPlane = other.FarClipPlane;
    FieldOfView = other.FieldOfView;
    NearClipPlane = other.NearClipPlane;
    OpaqueSortMode = other.OpaqueSortMode;
    Orthographic = other.Orthographic;
    OrthographicSize = other.OrthographicSize;
    ViewportRect = other.ViewportRect;
    RenderingPath = other.RenderingPath;
    TargetScene = other.TargetScene;
    TransparencySortAxis = other.TransparencySortAxis;
    TransparencySortMode = other.TransparencySortMode;
    UseJitteredProjectionMatrixForTransparentRendering = other.UseJitteredProjectionMatrixForTransparentRendering;
    UseOcclusionCulling = other.UseOcclusionCulling;
    m_projection = other.m_projection;
    m_customProjection = other.m_customProjection;
    // The pin travels with the value: copying from an unpinned camera makes this one follow its
    // own pixels again.
    m_aspect = other.m_aspect;
    m_aspectPinned = other.m_aspectPinned;
}

Matrix4x4 Camera::DefaultProjectionMatrix() const
{
    Matrix4x4 p;
    const float nearPlane = NearClipPlane;
    const float farPlane = FarClipPlane;
    const float depth = farPlane - nearPlane;
    const float aspect = Aspect();
    if (Orthographic)
    {
        p.At(0, 0) = 1.0f / (OrthographicSize * aspect);
        p.At(1, 1) = 1.0f / OrthographicSize;
        // With near 1 and far 3 the depth row reads -z - 2, so z = -1 gives -1 and z = -3 gives 1.
        p.At(2, 2) = -2.0f / depth;
        p.At(2, 3) = -(farPlane + nearPlane) / depth;
        return p;
    }
    const float focal = 1.0f / HalfHeightAt(1.0f);
    p.At(0, 0) = focal / aspect;
    p.At(1, 1) = focal;
    // The camera looks down -z, so w becomes the distance ahead. With near 1 and far 3 the depth
    // row is -2z - 3: z = -1 gives -1 / 1 = -1 and z = -3 gives 3 / 3 = 1.
    p.At(2, 2) = -(farPlane + nearPlane) / depth;
    p.At(2, 3) = -2.0f * farPlane * nearPlane / depth;
    p.At(3, 2) = -1.0f;
    p.At(3, 3) = 0.0f;
    return p;
}

Matrix4x4 Camera::ProjectionMatrix() const
{
    return m_customProjection ? m_projection : DefaultProjectionMatrix();
}

void Camera::SetProjectionMatrix(const Matrix4x4& projection)
{
    // Holds until reset: later changes to the lens fields no longer alter ProjectionMatrix or the
    // viewport conversion.
    m_projection = projection;
    m_customProjection = true;
}

void Camera::ResetProjectionMatrix()
{
    m_projection = Matrix4x4{};
    m_customProjection = false;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const
{
    Vector3 viewport;
    WorldToViewportPoints(std::span<const Vector3>(&world, 1), std::span<Vector3>(&viewport, 1));
    return viewport;
}

void Camera::WorldToViewportPoints(std::span<const Vector3> world, std::span<Vector3> viewport) const
{
    // The shorter span sets the count, and output entries beyond it are left alone.
    const std::size_t count = std::min(world.size(), viewport.size());
    const Transform& pose = Owner().GetTransform();
    const Quaternion inverse = pose.Rotation().Inverse();
    const Vector3 eye = pose.Position();
    if (m_customProjection)
    {
        // The camera's space looks down -z; clip coordinates over w are -1 to 1 across the viewport.
        const Matrix4x4& p = m_projection;
        for (std::size_t i = 0; i < count; ++i)
        {
            const Vector3 local = inverse * (world[i] - eye);
            const float view[4] = {local.x, local.y, -local.z, 1.0f};
            float clip[4] = {};
            for (int row = 0; row < 4; ++row)
                for (int column = 0; column < 4; ++column)
                    clip[row] += p.At(row, column) * view[column];
            // A w of 0 cannot be divided by, so the centre is answered; z still tells the distance
            // ahead.
            if (clip[3] == 0.0f || !std::isfinite(clip[3]))
                viewport[i] = {0.5f, 0.5f, local.z};
            else
                viewport[i] = {0.5f + 0.5f * clip[0] / clip[3], 0.5f + 0.5f * clip[1] / clip[3], local.z};
        }
        return;
    }
    const float aspect = Aspect();
    // HalfHeightAt's terms, taken once.
    constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;
    const float slope = Orthographic ? 0.0f : std::tan(FieldOfView * 0.5f * kDegreesToRadians);
    // inverse * v written out (the same operations in the same order), so the loop keeps it in registers.
    const Vector3 axis(inverse.x, inverse.y, inverse.z);
    for (std::size_t i = 0; i < count; ++i)
    {
        const Vector3 v = world[i] - eye;
        const Vector3 t = Vector3::Cross(axis, v) * 2.0f;
        const Vector3 local = v + t * inverse.w + Vector3::Cross(axis, t);
        // In perspective with slope 1 and aspect 1, the local point (1, 0, 2) lands at x = 0.5 +
        // 0.5 * 1 / 2 = 0.75. Behind the camera the half height turns negative, so x and y come
        // out mirrored and the negative z is what marks such a point.
        const float halfHeight = Orthographic ? OrthographicSize : local.z * slope;
        const float halfWidth = halfHeight * aspect;
        if (halfHeight == 0.0f || halfWidth == 0.0f)
            viewport[i] = {0.5f, 0.5f, local.z};
        else
            viewport[i] = {0.5f + 0.5f * local.x / halfWidth, 0.5f + 0.5f * local.y / halfHeight, local.z};
    }
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const
{
    const Vector3 viewport = WorldToViewportPoint(world);
    const Rect pixels = PixelRect();
    return {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const
{
    const Rect pixels = PixelRect();
    // Pixel 1440 of 1920 gives 0.75 * 2 - 1 = 0.5. A rectangle without size reads as the middle of
    // the view.
    const float ndcX = pixels.width > 0.0f ? (screen.x - pixels.x) / pixels.width * 2.0f - 1.0f : 0.0f;
    const float ndcY = pixels.height > 0.0f ? (screen.y - pixels.y) / pixels.height * 2.0f - 1.0f : 0.0f;
    const float halfHeight = HalfHeightAt(screen.z);
    // screen.z is measured along the view direction, not along the ray, so points with equal z lie
    // on one plane facing the camera.
    const Vector3 local(ndcX * halfHeight * Aspect(), ndcY * halfHeight, screen.z);
    const Transform& pose = Owner().GetTransform();
    return pose.Position() + pose.Rotation() * local;
}

Ray Camera::ScreenPointToRay(Vector2 screen) const
{
    const Vector3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, NearClipPlane});
    if (Orthographic)
        return {nearPoint, Owner().GetTransform().Rotation() * Vector3::Forward()};
    // A second point one unit deeper under the same pixel gives the direction. This works even
    // with a near distance of 0, where the first point is the eye itself.
    const Vector3 farPoint = ScreenToWorldPoint({screen.x, screen.y, NearClipPlane + 1.0f});
    return {nearPoint, (farPoint - nearPoint).Normalized()};
}

void Camera::SetTargetTexture(std::shared_ptr<RenderTexture> texture)
{
    m_targetTexture = std::move(texture);
    // RenderTargets learns of the camera through a weak reference, so being tracked does not keep
    // the camera alive.
    if (m_targetTexture != nullptr && !IsDestroyed())
        GetRuntime().Extension<RenderTargets>().Track(MakeWeakRef(this));
}

bool Camera::Render()
{
    if (m_targetTexture == nullptr || IsDestroyed())
        return false;
    // This copy keeps the target alive should code that runs during the render set another
    // texture.
    const std::shared_ptr<RenderTexture> target = m_targetTexture;
    return GetRuntime().Extension<RenderTargets>().Render(*this, *target);
}

int Camera::PixelWidth() const
{
    return static_cast<int>(PixelRect().width);
}

int Camera::PixelHeight() const
{
    return static_cast<int>(PixelRect().height);
}

void Camera::AddCommandBuffer(CameraEvent event, std::shared_ptr<CommandBuffer> buffer)
{
    // A null buffer is ignored. One attached twice to an event is kept twice, and a single
    // RemoveCommandBuffer for that event drops both.
    if (buffer != nullptr)
        m_commandBuffers.push_back({event, std::move(buffer)});
}

void Camera::RemoveCommandBuffer(CameraEvent event, const CommandBuffer& buffer)
{
    std::erase_if(m_commandBuffers,
                  [&](const AttachedBuffer& a) { return a.Event == event && a.Buffer.get() == &buffer; });
}

std::vector<std::shared_ptr<CommandBuffer>> Camera::GetCommandBuffers(CameraEvent event) const
{
    std::vector<std::shared_ptr<CommandBuffer>> found;
    for (const auto& attached : m_commandBuffers)
        if (attached.Event == event)
            found.push_back(attached.Buffer);
    return found;
}

std::vector<std::pair<CameraEvent, std::shared_ptr<CommandBuffer>>> Camera::AllCommandBuffers() const
{
    // Sorted on a copy, so the pointers can be moved out below without emptying the member. The
    // stable sort keeps the attach order within an event: late A, early B, late C comes out as B,
    // A, C.
    std::vector<AttachedBuffer> ordered = m_commandBuffers;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const AttachedBuffer& a, const AttachedBuffer& b)
                     { return static_cast<int>(a.Event) < static_cast<int>(b.Event); });
    std::vector<std::pair<CameraEvent, std::shared_ptr<CommandBuffer>>> all;
    for (auto& attached : ordered)
        all.emplace_back(attached.Event, std::move(attached.Buffer));
    return all;
}

void Camera::SetReplacementShader(std::shared_ptr<const Shader> shader, std::string tag)
{
    m_replacementShader = std::move(shader);
    m_replacementTag = std::move(tag);
}

void Camera::ResetReplacementShader()
{
    m_replacementShader.reset();
    m_replacementTag.clear();
}

int Camera::AddBeforeRender(BeforeRenderHook hook)
{
    // Both hook lists draw from one counter, so an id names one hook across them, and handing it
    // to the other list's remover does nothing.
    const int id = m_nextHookId++;
    m_beforeRender.push_back({id, std::move(hook)});
    return id;
}

void Camera::RemoveBeforeRender(int id)
{
    std::erase_if(m_beforeRender, [id](const Hook& h) { return h.Id == id; });
}

void Camera::NotifyBeforeRender()
{
    // Counted before the hooks run, so the count already includes the present render when they are
    // called.
    ++m_timesRendered;
    RunHooks(m_beforeRender, "before-render");
}

int Camera::AddAfterRender(BeforeRenderHook hook)
{
    const int id = m_nextHookId++;
    m_afterRender.push_back({id, std::move(hook)});
    return id;
}

void Camera::RemoveAfterRender(int id)
{
    std::erase_if(m_afterRender, [id](const Hook& h) { return h.Id == id; });
}

void Camera::NotifyAfterRender()
{
    RunHooks(m_afterRender, "after-render");
}

void Camera::RunHooks(const std::vector<Hook>& list, const char* what)
{
    // Copied: a hook may add or remove hooks, or render another camera.
    const auto hooks = list;
    // Hooks run in the order they were added. One added by a hook waits for the next run, and one
    // removed by a hook still runs this time.
    for (const auto& hook : hooks)
    {
        // Guarded one by one, so a hook that throws is logged and the rest still run.
        try
        {
            hook.Call(*this);
        }
        catch (const std::exception& e)
        {
            EngineLog::Write(LogType::Error,
                             std::string(what) + " hook failed on camera '" + Owner().Name() + "': " + e.what());
        }
        catch (...)
        {
            EngineLog::Write(LogType::Error, std::string(what) + " hook failed on camera '" + Owner().Name() + "'");
        }
    }
}

void Camera::SetAspect(float aspect)
{
    // While pinned, a new screen size, target or viewport no longer changes what Aspect answers.
    m_aspect = aspect;
    m_aspectPinned = true;
}

} // namespace Ruvadi::Engine
