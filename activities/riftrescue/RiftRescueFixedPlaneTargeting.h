#pragma once
// The rift rescue's aim: turns a pull on the input panel into a world ray that starts on the cast-from plane (through
// a fixed point, facing the main camera) and points at an aim point in the x-y plane through the cast-to origin,
// offset by two curves of the pull's normalised end position. While the player drags it shows the arrow, follows the
// aim with its own transform and draws the projection line; a completed pull raises CastComplete with the aim.
// An engine component of the rift rescue scene; main thread only.
//
//     targeting.Configure(settings);                       // the scene template's values
//     targeting.CastComplete().Add([&](const RiftRescueCastTargetingData& aim) { logic.Shoot(aim); });
//     targeting.OnPullComplete(pull);                       // from the input panel

#include "activities/riftrescue/RiftRescueCastTargetingData.h"
#include "activities/riftrescue/RiftRescueEvent.h"
#include "activities/riftrescue/RiftRescuePullData.h"
#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/Plane.h"
#include "engine/Vector3.h"
#include "engine/WeakRef.h"

namespace Ruvadi::Engine
{
class Camera;
class LineRenderer;
} // namespace Ruvadi::Engine

namespace Ruvadi::Activities::RiftRescue
{

class RiftRescueFixedPlaneTargeting final : public Engine::Component
{
public:
    using CastTargetingEvent = RiftRescueEvent<const RiftRescueCastTargetingData&>;

    // What the scene template sets.
    struct Settings
    {
        Engine::ObjectRef ArrowUi;           // shown while dragging; may be empty
        Engine::Vector3 CastFromPlaneOrigin; // a point of the plane the aim starts on
        Engine::Vector3 CastToPlaneOrigin;   // the origin of the aim area
        float MaxZDistance = 0.0f;           // copied into every aim
        float MinZDistance = 0.0f;
        Engine::AnimationCurve XCurve;                        // normalised x -> world x offset
        Engine::AnimationCurve YCurve;                        // normalised y -> world y offset
        Engine::WeakRef<Engine::LineRenderer> ProjectionLine; // optional
        float ProjectionDistance = 0.5f;                      // world units
        // The rift rescue scene's own camera; empty: the runtime's main camera. The scene loads beside others
        // (the map's), whose camera may be the one the runtime calls main.
        Engine::WeakRef<Engine::Camera> SceneCamera;
    };

    // Takes the template's values and fixes the aim area's bounds from them; a curve without keys is logged and
    // reads as 0 everywhere.
    void Configure(Settings settings);

    void OnPullDrag(const RiftRescuePullData& pullData);
    void OnPullComplete(const RiftRescuePullData& pullData);
    [[nodiscard]] CastTargetingEvent& CastComplete() { return _castComplete; }

    // The aim a pull ending there makes (the pull's start is not used).
    [[nodiscard]] RiftRescueCastTargetingData BuildTargetingData(const RiftRescuePullData& pullData) const;
    // The normalised end position whose aim point is this world point of the aim plane (its x and y; the curves
    // must rise over [0, 1]); what a scripted player releases at to aim at a point. Clamped to [0, 1].
    [[nodiscard]] Engine::Vector2 NormalizedPositionAiming(Engine::Vector3 worldPoint) const;

    [[nodiscard]] float XMin() const { return m_xMin; }
    [[nodiscard]] float XMax() const { return m_xMax; }
    [[nodiscard]] float YMin() const { return m_yMin; }
    [[nodiscard]] float YMax() const { return m_yMax; }
    [[nodiscard]] const Settings& Values() const { return m_settings; }

private:
    [[nodiscard]] Engine::Camera* MainCamera() const;
    [[nodiscard]] Engine::Plane CastFromPlane() const;
    void ShowArrow(bool shown) const;

    Settings m_settings;
    CastTargetingEvent _castComplete;
    float m_xMin = 0.0f;
    float m_xMax = 0.0f;
    float m_yMin = 0.0f;
    float m_yMax = 0.0f;
};

} // namespace Ruvadi::Activities::RiftRescue
