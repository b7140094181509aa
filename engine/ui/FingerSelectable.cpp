/*
 * Holds only the index of the selecting finger and looks the finger itself up in the gesture
 * system when asked. Enabling hooks finger down, which leads through IsUnder to Select, and finger
 * up, which leads to Deselect; disabling unhooks both and then deselects.
 */
#include "engine/ui/FingerSelectable.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GestureSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Ruvadi::Engine
{

// The pointer aims into the gesture system's own finger list, which the next Process changes, so
// use it within the frame. Null as well when the list no longer holds the index.
const Finger* FingerSelectable::SelectingFinger() const
{
    if (!m_finger || IsDestroyed())
        return nullptr;
    const auto* gestures = GetRuntime().FindExtension<GestureSystem>();
    if (gestures == nullptr)
        return nullptr;
    for (const Finger& finger : gestures->Fingers())
        if (finger.Index == *m_finger)
            return &finger;
    return nullptr;
}

bool FingerSelectable::Select(const Finger& finger)
{
    if (!IsActive())
        return false;
    if (m_finger)
        return true;
    // Set before the event goes out, so a listener that calls Select again returns above without a
    // second event.
    m_finger = finger.Index;
    m_onSelected.Invoke(finger);
    return true;
}

void FingerSelectable::Deselect()
{
    if (!m_finger)
        return;
    m_finger.reset();
    m_onDeselected.Invoke();
}

bool FingerSelectable::IsUnder(const Finger& finger) const
{
    if (m_anyFinger)
        return true;
    const RectTransform* rect = GetRectTransform();
    if (rect == nullptr)
        return false;
    const Canvas* canvas = Canvas::Of(Owner());
    const Camera* camera =
        canvas != nullptr && canvas->RenderMode() != RenderMode::ScreenSpaceOverlay ? canvas->WorldCamera() : nullptr;
    return RectTransformUtility::RectangleContainsScreenPoint(*rect, finger.StartScreenPosition, camera);
}

void FingerSelectable::OnEnable()
{
    auto& gestures = GetRuntime().Extension<GestureSystem>();
    m_downListener = gestures.OnFingerDown().AddListener(
        [this](const Finger& finger)
        {
            if (!m_finger && IsUnder(finger))
                Select(finger);
        });
    m_upListener = gestures.OnFingerUp().AddListener(
        [this](const Finger& finger)
        {
            if (m_finger && *m_finger == finger.Index)
                Deselect();
        });
}

void FingerSelectable::OnDisable()
{
    // FindExtension may yield null, and then there is nothing to unhook.
    if (auto* gestures = GetRuntime().FindExtension<GestureSystem>())
    {
        gestures->OnFingerDown().RemoveListener(m_downListener);
        gestures->OnFingerUp().RemoveListener(m_upListener);
    }
    Deselect();
}

} // namespace Ruvadi::Engine
