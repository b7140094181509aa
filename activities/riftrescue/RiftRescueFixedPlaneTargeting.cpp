/*
 * Converts the end of a pull into a world ray and reports it when the pull completes. Drag and
 * completion both go through BuildTargetingData, so the preview and the shot follow the same rule.
 * Configure must come first, as the planes, curves and references are all read from the stored
 * settings. The inverse, NormalizedPositionAiming, searches the same curves for the input that
 * leads to a given point.
 */
#include "activities/riftrescue/RiftRescueFixedPlaneTargeting.h"

#include "core/LogGroup.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/Quaternion.h"
#include "engine/Transform.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Ruvadi::Activities::RiftRescue
{

namespace
{

Core::LogGroup& s_log = Core::LogGroup::Create("riftrescue.targeting", Core::LogLevel::Error);

constexpr float kMinDirectionLength = 0.00001f;
constexpr float kParallel = 1e-6f;

// The input in [0, 1] at which the curve gives value, by bisection; a curve falling over [0, 1] is searched the other
// way. Clamped to the ends when the value lies outside the curve's range there.
float InverseOverUnit(const Engine::AnimationCurve& curve, float value)
{
    const float low = curve.Evaluate(0.0f);
    const float high = curve.Evaluate(1.0f);
    // Only the two end values decide the direction, so the curve has to run one way in between for
    // the search to be exact.
    const bool rising = high >= low;
    float a = 0.0f;
    float b = 1.0f;
    // Each pass halves the interval; forty leave it about as narrow as a float can express.
    for (int i = 0; i < 40; ++i)
    {
        const float mid = 0.5f * (a + b);
        const bool below = curve.Evaluate(mid) < value;
        // For a line from -4 to 4 and value 2, mid 0.5 gives 0, which is below, so a becomes 0.5;
        // mid 0.75 gives 2, so b becomes 0.75, and the search closes in on 0.75. On a falling
        // curve the same test moves the other end.
        if (below == rising)
            a = mid;
        else
            b = mid;
    }
    return std::clamp(0.5f * (a + b), 0.0f, 1.0f);
}

} // namespace

void RiftRescueFixedPlaneTargeting::Configure(Settings settings)
{
    m_settings = std::move(settings);
    if (m_settings.XCurve.Keys().empty())
        s_log.Warning("Rift rescue targeting x curve has no keys; the aim does not move sideways");
    if (m_settings.YCurve.Keys().empty())
        s_log.Warning("Rift rescue targeting y curve has no keys; the aim does not move up or down");
    // The aim area is fixed now; later changes of the curves or the origin do not move it.
    m_xMin = m_settings.CastToPlaneOrigin.x + m_settings.XCurve.Evaluate(0.0f);
    m_xMax = m_settings.CastToPlaneOrigin.x + m_settings.XCurve.Evaluate(1.0f);
    // The bounds are the curve's values at inputs 0 and 1, not its extremes. An origin y of 2 with
    // a line from -2 to 4 gives 0 and 6; a falling curve would make the min the larger one.
    m_yMin = m_settings.CastToPlaneOrigin.y + m_settings.YCurve.Evaluate(0.0f);
    m_yMax = m_settings.CastToPlaneOrigin.y + m_settings.YCurve.Evaluate(1.0f);
}

Engine::Camera* RiftRescueFixedPlaneTargeting::MainCamera() const
{
    // Looked up on every call, so a scene camera that is gone gives way to the runtime's main
    // camera.
    if (Engine::Camera* own = m_settings.SceneCamera.Get())
        return own;
    return Engine::Camera::Main(GetRuntime());
}

Engine::Plane RiftRescueFixedPlaneTargeting::CastFromPlane() const
{
    const Engine::Camera* camera = MainCamera();
    // The plane turns with the camera; without one it faces world forward.
    const Engine::Vector3 forward = camera != nullptr
                                        ? camera->Owner().GetTransform().Rotation() * Engine::Vector3::Forward()
                                        : Engine::Vector3::Forward();
    return Engine::Plane(forward, m_settings.CastFromPlaneOrigin);
}

RiftRescueCastTargetingData RiftRescueFixedPlaneTargeting::BuildTargetingData(const RiftRescuePullData& pullData) const
{
    const Engine::Camera* camera = MainCamera();
    Engine::Ray cameraRay{.Origin = {}, .Direction = Engine::Vector3::Forward()};
    if (camera != nullptr)
        cameraRay = camera->ScreenPointToRay(pullData.ScreenSpaceEndPosition);
    else
        s_log.Warning("Rift rescue targeting has no main camera; aiming from the world origin");

    // The point of the camera ray on the cast-from plane; a ray along the plane keeps its own origin.
    const Engine::Plane plane = CastFromPlane();
    const float along = Engine::Vector3::Dot(plane.Normal, cameraRay.Direction);
    // The signed distance to the plane divided by the approach speed along its normal. A ray from
    // z = -8 straight at a plane at z = -5 has distance -3 and along 1, so it travels 3. A plane
    // behind the ray's origin gives a negative distance.
    const float distance = std::fabs(along) > kParallel ? -plane.GetDistanceToPoint(cameraRay.Origin) / along : 0.0f;
    const Engine::Vector3 start = cameraRay.GetPoint(std::isfinite(distance) ? distance : 0.0f);

    // With the origin (0, 2, 6), x from -4 to 4 and y from -2 to 4, an end position of (0.75, 0.5)
    // adds 2 and 1 and aims at (2, 3, 6).
    const Engine::Vector3 aimPoint =
        m_settings.CastToPlaneOrigin +
        Engine::Vector3::Up() * m_settings.YCurve.Evaluate(pullData.NormalizedEndPosition.y) +
        Engine::Vector3{1.0f, 0.0f, 0.0f} * m_settings.XCurve.Evaluate(pullData.NormalizedEndPosition.x);
    const Engine::Vector3 toAim = aimPoint - start;
    const float length = toAim.Magnitude();
    // A start practically on the aim point has no direction; zero is given instead of dividing by
    // a vanishing length.
    const Engine::Vector3 direction = length > kMinDirectionLength ? toAim / length : Engine::Vector3::Zero();
    return RiftRescueCastTargetingData{.WorldSpaceTargetingRay = {.Origin = start, .Direction = direction},
                                       .MaxZDistance = m_settings.MaxZDistance,
                                       .MinZDistance = m_settings.MinZDistance};
}

Engine::Vector2 RiftRescueFixedPlaneTargeting::NormalizedPositionAiming(Engine::Vector3 worldPoint) const
{
    // Undoes only the curve offsets, so neither the camera nor the point's z matters: (2, 3, 6)
    // from the example above gives back (0.75, 0.5).
    return {InverseOverUnit(m_settings.XCurve, worldPoint.x - m_settings.CastToPlaneOrigin.x),
            InverseOverUnit(m_settings.YCurve, worldPoint.y - m_settings.CastToPlaneOrigin.y)};
}

void RiftRescueFixedPlaneTargeting::ShowArrow(bool shown) const
{
    if (Engine::GameObject* arrow = m_settings.ArrowUi.Get())
        arrow->SetActive(shown);
}

void RiftRescueFixedPlaneTargeting::OnPullDrag(const RiftRescuePullData& pullData)
{
    if (pullData.PullState != RiftRescuePullData::State::Dragging)
        return;
    ShowArrow(true);
    const RiftRescueCastTargetingData aim = BuildTargetingData(pullData);
    const Engine::Ray& ray = aim.WorldSpaceTargetingRay;
    Owner().GetTransform().SetPositionAndRotation(ray.Origin, Engine::Quaternion::LookRotation(ray.Direction));
    if (Engine::LineRenderer* line = m_settings.ProjectionLine.Get())
    {
        // The far end comes first and the ray's origin second.
        const std::array<Engine::Vector3, 2> points{ray.Origin + ray.Direction * m_settings.ProjectionDistance,
                                                    ray.Origin};
        line->SetPositions(points);
    }
}

void RiftRescueFixedPlaneTargeting::OnPullComplete(const RiftRescuePullData& pullData)
{
    // Hidden before the state is tested, so a pull that ends in another state also clears the
    // arrow.
    ShowArrow(false);
    if (pullData.PullState != RiftRescuePullData::State::Complete)
        return;
    // The aim is built anew from the final pull, not taken from the last drag. It is a temporary
    // passed by reference: a listener that needs it later must copy it.
    _castComplete.Invoke(BuildTargetingData(pullData));
}

} // namespace Ruvadi::Activities::RiftRescue
