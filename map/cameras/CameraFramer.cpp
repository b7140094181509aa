/*
 * Measures a target's renderers and moves the owner so that the measured height fills the view.
 * SetTargetObject collects the renderers and starts a countdown; Update runs Frame each time and
 * calls Measure when the countdown ends. Measuring yields a focus region, which Frame turns into a
 * rotation or a sideways shift, then into a distance. The current target and its renderers are raw
 * pointers paired with life tokens, which Frame and the measurements check before following them.
 */
#include "map/cameras/CameraFramer.h"

#include "core/LogGroup.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/RendererComponent.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Transform.h"
#include "engine/tween/Animator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace Ruvadi::Map::Cameras
{

namespace
{

// Warnings pass: a framer that cannot place its camera says so once instead of handing the camera a NaN.
const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("camera.framer", Core::LogLevel::Warning);
    return s_log;
}

bool Finite(Engine::Vector3 v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

void CameraFramer::SetTargetObject(Engine::GameObject* target)
{
    Target = target;
    m_currentTarget = target;
    m_targetLife = target != nullptr ? target->LifeToken() : std::weak_ptr<const void>();
    m_focusJoint = nullptr;
    m_focusJointLife.reset();
    m_renderers.clear();
    m_rendererLives.clear();
    m_framesToWait = 0;
    if (target == nullptr)
        return;
    for (auto* renderer : target->GetComponentsInChildren<Engine::RendererComponent>(Engine::IncludeInactive::No))
    {
        m_renderers.push_back(renderer);
        m_rendererLives.push_back(renderer->Owner().LifeToken());
        // A skinned model's bounds follow its pose even while it is off the screen, so framing can find it.
        if (auto* skinned = dynamic_cast<Engine::SkinnedMeshRenderer*>(renderer))
            skinned->UpdateWhenOffscreen = true;
    }
    // On an inactive object the renderers are collected but nothing is measured; OnEnable calls
    // this again with Target and starts the wait.
    if (!Owner().ActiveInHierarchy())
        return;
    m_framesToWait = std::max(WaitForFramesBeforeCalculatingBounds, 0);
    if (m_framesToWait == 0)
        Measure();
}

void CameraFramer::Measure()
{
    UpdateFocusJoint();
    UpdateBounds();
    UpdateFocusRegion();
}

bool CameraFramer::HasFocusJoint() const
{
    return m_focusJoint != nullptr && !m_focusJointLife.expired();
}

// Samples the joint's position once per call. Frame does not call this, so between measurements
// the region uses the stored position, even when LiveRefresh renews the bounds.
void CameraFramer::UpdateFocusJoint()
{
    if (!CenterFromFocusJoint && !ClampBoundsToFocusJoint)
        return;
    if (m_currentTarget == nullptr || m_targetLife.expired())
        return;
    // The joint is a path below the model's animator (its rig); a model without an animator has no joint.
    const auto* animator = m_currentTarget->GetComponentInChildren<Engine::Animator>(Engine::IncludeInactive::Yes);
    if (animator == nullptr)
        return;
    const Engine::Transform* joint = animator->Owner().GetTransform().Find(FocusJointName);
    if (joint == nullptr)
        return;
    m_focusJoint = &joint->Owner();
    m_focusJointLife = m_focusJoint->LifeToken();
    m_focusJointPosition = joint->Position();
}

void CameraFramer::UpdateBounds()
{
    bool first = true;
    Engine::Bounds grown;
    for (std::size_t i = 0; i < m_renderers.size(); ++i)
    {
        if (m_rendererLives[i].expired())
            continue;
        const auto bounds = m_renderers[i]->WorldBounds();
        if (first)
            grown = bounds;
        else
            grown.Encapsulate(bounds);
        first = false;
    }
    // Without a renderer the bounds keep their last value.
    if (!first)
        m_bounds = grown;
}

void CameraFramer::UpdateFocusRegion()
{
    const bool joint = HasFocusJoint();
    const Engine::Vector3 centre = m_bounds.Center;
    const float anchorX = CenterFromFocusJoint && joint ? m_focusJointPosition.x : centre.x;
    const float anchorZ = CenterFromFocusJoint && joint ? m_focusJointPosition.z : centre.z;
    const float bottom = m_bounds.Min().y;
    const float top = ClampBoundsToFocusJoint && joint ? m_focusJointPosition.y : m_bounds.Max().y;
    // Stops a minimum above the maximum from inverting the region before padding, and writes the
    // lowered value back to the public field. With bottom 0, top 2, minimum 0.5, maximum 1 and
    // padding 0.1 on both sides, the region runs from 2 * 0.4 = 0.8 to 2 * 1.1 = 2.2.
    NormalizedMin = std::min(NormalizedMin, NormalizedMax);
    const float height = top - bottom;
    m_focusRegionMin = {anchorX, bottom + height * (NormalizedMin - NormalizedPadding.x), anchorZ};
    m_focusRegionMax = {anchorX, bottom + height * (NormalizedMax + NormalizedPadding.y), anchorZ};
    m_focusRegionCenter = (m_focusRegionMin + m_focusRegionMax) * 0.5f;
}

void CameraFramer::Frame()
{
    if (m_currentTarget == nullptr || m_targetLife.expired())
        return;
    if (LiveRefresh)
        UpdateBounds();
    UpdateFocusRegion();

    auto& transform = Owner().GetTransform();
    const Engine::Vector3 centre = m_focusRegionCenter;
    // The new pose is worked out on copies and written once at the end, so a return on a bad value
    // leaves the camera where it was.
    Engine::Vector3 position = transform.Position();
    Engine::Quaternion rotation = transform.Rotation();
    if (!Finite(centre))
    {
        WarnOnce("the focus region is not a finite point");
        return;
    }
    if (Mode == FramingMode::ControlRotation)
    {
        // A centre on the camera gives no direction to look in: the rotation holds.
        if ((centre - position).SqrMagnitude() > 0.0f)
            rotation = Engine::Quaternion::LookRotation(centre - position);
    }
    const Engine::Vector3 forward = rotation * Engine::Vector3::Forward();
    if (Mode == FramingMode::ControlPosition)
    {
        // Moves by the part of the offset that is square to the view axis. With the camera at the
        // origin, forward (0, 0, 1) and the centre at (3, 1, 10), the shift is (3, 1, 0) and the
        // centre lies straight ahead. Dividing by the squared length allows for a forward that is
        // not unit length.
        const float forwardSq = Engine::Vector3::Dot(forward, forward);
        const Engine::Vector3 offset = centre - position;
        if (forwardSq < std::numeric_limits<float>::min())
            position = centre;
        else
            position += offset - forward * (Engine::Vector3::Dot(offset, forward) / forwardSq);
    }

    // Points from the centre to the side the camera must stand on. If the centre is behind the
    // camera the direction is flipped: with forward (0, 0, 1), the camera at z 5 and the centre at
    // z 0, (0, 0, 5) becomes (0, 0, -5), from where forward faces the centre.
    Engine::Vector3 direction = position - centre;
    if (Engine::Vector3::Dot(direction, forward) >= 0.0f)
        direction = -direction;

    const float fov = Camera != nullptr ? Camera->FieldOfView : 60.0f;
    const float halfTan = std::tan(fov * 0.5f * std::numbers::pi_v<float> / 180.0f);
    // The comparisons are negated so that a NaN, which fails every ordered comparison, is rejected
    // as well.
    if (!(fov > 0.0f && fov < 180.0f) || !(halfTan > 0.0f) || !std::isfinite(halfTan))
    {
        WarnOnce("the camera's field of view gives no distance");
        return;
    }
    const float length = direction.Magnitude();
    if (!(length > 0.0f) || !std::isfinite(length))
    {
        WarnOnce("the target sits on the camera");
        return;
    }
    // Half the region's height over the tangent of half the view angle: height 2 at 90 degrees
    // gives 1 / 1 = 1, and a zoom of 0.5 makes it 1.5, further back.
    m_desiredDistance = AdditionalZoom + (FocusRegionHeight() * 0.5f) / halfTan;
    const Engine::Vector3 placed = centre + direction / length * m_desiredDistance;
    if (!Finite(placed) || !std::isfinite(m_desiredDistance))
    {
        WarnOnce("the distance is not finite");
        return;
    }
    transform.SetPositionAndRotation(placed, rotation);
    m_warned = false;
}

void CameraFramer::WarnOnce(const char* why)
{
    if (m_warned)
        return;
    m_warned = true;
    Log().Warning("Camera framer on {0} holds its pose: {1}", Owner().Name(), why);
}

void CameraFramer::OnEnable()
{
    if (Target != nullptr)
        SetTargetObject(Target);
}

void CameraFramer::Update()
{
    // Framing comes before the countdown, so with a wait of 3 the third Update measures after its
    // own Frame and the fourth is the first to frame with that measurement.
    Frame();
    if (m_framesToWait > 0 && --m_framesToWait == 0)
        Measure();
}

} // namespace Ruvadi::Map::Cameras
