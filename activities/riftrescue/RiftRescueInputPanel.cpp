/*
 * Turns pointer drags into pulls, with positions given both in screen space and as fractions of
 * the touch rectangle, and hands them to the targeting through the panel's own drag and complete
 * events. A gesture runs from OnBeginDrag through OnDrag to OnEndDrag, and ends early as a
 * cancelled pull when it leaves the rectangle. The shot image is hidden when a gesture begins and
 * shown again when it ends, by a fade routine whose id is kept in m_fade. Configure has to come
 * before Start, which subscribes only if a targeting is set.
 */
#include "activities/riftrescue/RiftRescueInputPanel.h"

#include "activities/riftrescue/RiftRescueFixedPlaneTargeting.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>

namespace Ruvadi::Activities::RiftRescue
{

namespace
{

// The inverse linear interpolation of value between a and b, clamped to [0, 1]; 0 for an empty span.
float InverseLerp(float a, float b, float value)
{
    return a != b ? std::clamp((value - a) / (b - a), 0.0f, 1.0f) : 0.0f;
}

} // namespace

void RiftRescueInputPanel::Configure(Settings settings)
{
    m_settings = std::move(settings);
}

void RiftRescueInputPanel::Start()
{
    RiftRescueFixedPlaneTargeting* targeting = m_settings.Targeting.Get();
    if (targeting == nullptr)
        return;
    // The listeners hold the weak reference and resolve it on each pull, so a targeting destroyed
    // in the meantime is skipped.
    m_dragListener = m_pullDragEvent.Add(
        [targeting = m_settings.Targeting](const RiftRescuePullData& pull)
        {
            if (auto* live = targeting.Get())
                live->OnPullDrag(pull);
        });
    m_completeListener = m_pullCompleteEvent.Add(
        [targeting = m_settings.Targeting](const RiftRescuePullData& pull)
        {
            if (auto* live = targeting.Get())
                live->OnPullComplete(pull);
        });
}

void RiftRescueInputPanel::OnDestroy()
{
    Unsubscribe();
    RoutineHost::OnDestroy();
}

void RiftRescueInputPanel::Unsubscribe()
{
    if (m_dragListener != 0)
        m_pullDragEvent.Remove(m_dragListener);
    if (m_completeListener != 0)
        m_pullCompleteEvent.Remove(m_completeListener);
    // Zero means no subscription, so a repeated call removes nothing twice.
    m_dragListener = m_completeListener = 0;
}

void RiftRescueInputPanel::SetShotAvailable(bool available)
{
    // Raycast blocking switches at once, while the image's alpha follows over the fade.
    if (Engine::CanvasGroup* group = m_settings.ShotImageGroup.Get())
        group->SetBlocksRaycasts(available);
    SetShotImageVisibility(available);
}

// The result speaks for the end position only; a start outside the rectangle is merely clamped to
// its edge. A missing rectangle or an end point that cannot be converted counts as outside.
bool RiftRescueInputPanel::NormalizeToRectTransform(RiftRescuePullData& pull) const
{
    const Engine::RectTransform* rect = m_settings.TouchRect.Get();
    if (rect == nullptr)
        return false;
    const Engine::Rect area = rect->GetRect();
    bool inside = false;
    const auto normalize = [&](Engine::Vector2 screen, Engine::Vector2& normalized, bool isEnd)
    {
        const auto local = Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screen, nullptr);
        if (!local)
            return;
        // With area.x at -200 and a width of 400, a local x of 100 gives 300 / 400 = 0.75. A local
        // x of 260 is clamped to 1, which is why the inside test below uses the unclamped point.
        normalized = {InverseLerp(area.x, area.x + area.width, local->x),
                      InverseLerp(area.y, area.y + area.height, local->y)};
        if (isEnd)
            inside = local->x >= area.x && local->x <= area.x + area.width && local->y >= area.y &&
                     local->y <= area.y + area.height;
    };
    normalize(pull.ScreenSpaceStartPos, pull.NormalizedStartPos, false);
    normalize(pull.ScreenSpaceEndPosition, pull.NormalizedEndPosition, true);
    return inside;
}

RiftRescuePullData RiftRescueInputPanel::PullOf(RiftRescuePullData::State state) const
{
    return RiftRescuePullData{.ScreenSpaceStartPos = _startPosition,
                              .ScreenSpaceEndPosition = _endPosition,
                              .NormalizedStartPos = {},
                              .NormalizedEndPosition = {},
                              .PullState = state};
}

void RiftRescueInputPanel::OnBeginDrag(Engine::PointerEventData& data)
{
    SetShotImageVisibility(false);
    _startPosition = data.Position;
}

void RiftRescueInputPanel::OnDrag(Engine::PointerEventData& data)
{
    _endPosition = data.Position;
    RiftRescuePullData pull = PullOf(RiftRescuePullData::State::Dragging);
    if (NormalizeToRectTransform(pull))
    {
        m_pullDragEvent.Invoke(pull);
        return;
    }
    // The cancelled pull still carries its positions, with the normalized end clamped to the edge
    // that was crossed.
    pull.PullState = RiftRescuePullData::State::Cancelled;
    m_pullCompleteEvent.Invoke(pull);
    // The gesture ends here: the event system sends this touch no further drag or end of drag.
    data.PointerDrag.Reset();
    data.Dragging = false;
    SetShotAvailable(true);
}

void RiftRescueInputPanel::OnEndDrag(Engine::PointerEventData& data)
{
    _endPosition = data.Position;
    SetShotImageVisibility(true);
    RiftRescuePullData pull = PullOf(RiftRescuePullData::State::Complete);
    if (NormalizeToRectTransform(pull))
        m_pullCompleteEvent.Invoke(pull);
}

void RiftRescueInputPanel::SetShotImageVisibility(bool visible)
{
    // The old fade is stopped first, or two routines would write the same alpha in turn.
    if (m_fade != 0)
        StopRoutine(m_fade);
    m_fade = 0;
    // Raised before the early return, so listeners hear of the change even when there is no image
    // or the panel is inactive.
    m_shotImageVisibleEvent.Invoke(visible);
    Engine::CanvasGroup* group = m_settings.ShotImageGroup.Get();
    if (group == nullptr || IsDestroyed() || !Owner().ActiveInHierarchy())
        return;
    const float duration = m_settings.TweenVisibilityTime;
    const float startAlpha = visible ? 0.0f : 1.0f;
    const float endAlpha = visible ? 1.0f : 0.0f;
    // With a duration of 0.4 s and a fade-out cut short at alpha 0.25, fading in starts at 0.4 *
    // 0.25 = 0.1 s, which again gives alpha 0.25, so the image does not jump.
    const float current = group->Alpha();
    // An interrupted fade goes on from the alpha it reached.
    float elapsed = visible ? duration * current : duration * (1.0f - current);
    const Engine::RoutineId fade = StartRoutine(
        [this, group = m_settings.ShotImageGroup, duration, startAlpha, endAlpha, elapsed]() mutable
        {
            Engine::CanvasGroup* live = group.Get();
            if (live == nullptr || !(elapsed < duration))
            {
                // A duration of zero or less never reaches the interpolation below, so the end
                // alpha is set here. A timed fade needs no such step, as its last clamped step
                // lands on the end alpha.
                if (live != nullptr && !(duration > 0.0f))
                    live->SetAlpha(endAlpha);
                m_fade = 0;
                return Engine::RoutineWait::Finish();
            }
            elapsed += GetRuntime().DeltaTime();
            live->SetAlpha(startAlpha + std::clamp(elapsed / duration, 0.0f, 1.0f) * (endAlpha - startAlpha));
            return Engine::RoutineWait::NextFrame();
        });
    // The first step can finish before StartRoutine returns, so the zero it wrote to m_fade must
    // not be replaced by the id of an ended routine.
    m_fade = IsRunning(fade) ? fade : 0; // a fade with nothing to do ends in its first step
}

// The way back from NormalizeToRectTransform: with area.x at -200 and a width of 400, 0.75 gives a
// local x of 100. The input is not clamped, so values outside 0 to 1 give points outside the
// rectangle.
std::optional<Engine::Vector2> RiftRescueInputPanel::ScreenPointOf(Engine::Vector2 normalized) const
{
    const Engine::RectTransform* rect = m_settings.TouchRect.Get();
    if (rect == nullptr)
        return std::nullopt;
    const Engine::Rect area = rect->GetRect();
    const Engine::Vector3 local{area.x + normalized.x * area.width, area.y + normalized.y * area.height, 0.0f};
    const Engine::Vector3 world = rect->Owner().GetTransform().LocalToWorldMatrix().MultiplyPoint(local);
    return Engine::RectTransformUtility::WorldToScreenPoint(nullptr, world);
}

} // namespace Ruvadi::Activities::RiftRescue
