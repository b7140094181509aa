#pragma once
// The rift rescue's touch area: a drag over it becomes pulls for the fixed-plane targeting (dragging while the finger
// stays inside, complete when it is lifted inside, cancelled the moment it leaves), and the shot image fades out
// while the player drags or no shot is available. The area is on a canvas over the screen, so its world space is
// screen pixels. An engine component of the rift rescue scene, called by the engine's event system; main thread only.
//
//     panel.Configure({.TouchRect = rect, .ShotImageGroup = group, .TweenVisibilityTime = 0.25f,
//                      .Targeting = targeting});
//     panel.SetShotAvailable(false); // no touches reach the area, the image fades out

#include "activities/riftrescue/RiftRescueEvent.h"
#include "activities/riftrescue/RiftRescuePullData.h"
#include "engine/RoutineHost.h"
#include "engine/Vector2.h"
#include "engine/WeakRef.h"
#include "engine/ui/EventHandlers.h"

#include <cstdint>
#include <optional>

namespace Ruvadi::Engine
{
class CanvasGroup;
class RectTransform;
} // namespace Ruvadi::Engine

namespace Ruvadi::Activities::RiftRescue
{

class RiftRescueFixedPlaneTargeting;

class RiftRescueInputPanel final : public Engine::RoutineHost,
                                   public Engine::IBeginDragHandler,
                                   public Engine::IDragHandler,
                                   public Engine::IEndDragHandler
{
public:
    using PullEvent = RiftRescueEvent<const RiftRescuePullData&>;
    using ShotVisibleEvent = RiftRescueEvent<bool>;
    static constexpr float kDefaultTweenVisibilityTime = 0.25f; // seconds of a whole fade

    // What the scene template sets.
    struct Settings
    {
        Engine::WeakRef<Engine::RectTransform> TouchRect;
        Engine::WeakRef<Engine::CanvasGroup> ShotImageGroup;
        float TweenVisibilityTime = kDefaultTweenVisibilityTime;
        Engine::WeakRef<RiftRescueFixedPlaneTargeting> Targeting;
    };

    void Configure(Settings settings);

    // Lets touches reach the area (or not) and fades the shot image in (or out).
    void SetShotAvailable(bool available);

    void OnBeginDrag(Engine::PointerEventData& data) override;
    void OnDrag(Engine::PointerEventData& data) override;
    void OnEndDrag(Engine::PointerEventData& data) override;

    [[nodiscard]] PullEvent& PullDragEvent() { return m_pullDragEvent; }
    [[nodiscard]] PullEvent& PullCompleteEvent() { return m_pullCompleteEvent; }
    [[nodiscard]] ShotVisibleEvent& ShotImageVisibleEvent() { return m_shotImageVisibleEvent; }

    // The screen point of a normalised point of the touch area ((0, 0) its left and bottom), for a scripted pull;
    // none without a touch area.
    [[nodiscard]] std::optional<Engine::Vector2> ScreenPointOf(Engine::Vector2 normalized) const;
    [[nodiscard]] bool IsShotImageFading() const { return m_fade != 0; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // Normalises the current gesture into pull data; whether the end point lies inside the touch area.
    bool NormalizeToRectTransform(RiftRescuePullData& pull) const;
    [[nodiscard]] RiftRescuePullData PullOf(RiftRescuePullData::State state) const;
    void SetShotImageVisibility(bool visible);
    void Unsubscribe();

    Settings m_settings;
    PullEvent m_pullDragEvent;
    PullEvent m_pullCompleteEvent;
    ShotVisibleEvent m_shotImageVisibleEvent;
    Engine::Vector2 _startPosition;
    Engine::Vector2 _endPosition;
    Engine::RoutineId m_fade = 0; // the running fade of the shot image, 0 when none
    PullEvent::ListenerId m_dragListener = 0;
    PullEvent::ListenerId m_completeListener = 0;
};

} // namespace Ruvadi::Activities::RiftRescue
