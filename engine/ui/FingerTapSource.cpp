/*
 * Both components hook a gesture system event while enabled, filter what it brings and pass the
 * rest on through an event of their own; the stored listener id lets OnDisable unhook the lambda
 * that captures this.
 */
#include "engine/ui/FingerTapSource.h"

#include "engine/Runtime.h"
#include "engine/ui/GestureSystem.h"

#include <vector>

namespace Ruvadi::Engine
{

void FingerTapSource::OnEnable()
{
    m_listener = GetRuntime().Extension<GestureSystem>().OnFingerTap().AddListener(
        [this](const Finger& finger)
        {
            if (!(m_ignoreOverGui && finger.StartedOverGui))
                m_onTap.Invoke(finger);
        });
}

void FingerTapSource::OnDisable()
{
    if (auto* gestures = GetRuntime().FindExtension<GestureSystem>())
        gestures->OnFingerTap().RemoveListener(m_listener);
}

void MultiFingerDrag::OnEnable()
{
    m_listener = GetRuntime().Extension<GestureSystem>().OnGesture().AddListener(
        [this](const std::vector<Finger>& all)
        {
            std::vector<Finger> fingers;
            for (const Finger& f : all)
                if (!f.Up && !(m_ignoreOverGui && f.StartedOverGui))
                    fingers.push_back(f);
            // The count is taken after filtering: with three fingers down, one of them started
            // over the UI, a requirement of 2 is met and 3 is not.
            if (static_cast<int>(fingers.size()) >= m_required)
                m_onDelta.Invoke(GestureSystem::GetScreenDelta(fingers));
        });
}

void MultiFingerDrag::OnDisable()
{
    if (auto* gestures = GetRuntime().FindExtension<GestureSystem>())
        gestures->OnGesture().RemoveListener(m_listener);
}

} // namespace Ruvadi::Engine
