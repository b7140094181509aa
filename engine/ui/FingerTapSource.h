#pragma once
// A component that raises its finger-tap event for every tap of the gesture library while it is active, leaving out
// taps that started over a UI element unless told otherwise. Main thread only.

#include "engine/ui/Finger.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UiEvent.h"

#include <cstdint>

namespace Ruvadi::Engine
{

class FingerTapSource final : public UIBehaviour
{
public:
    [[nodiscard]] bool IgnoreStartedOverGui() const { return m_ignoreOverGui; }
    void SetIgnoreStartedOverGui(bool ignore) { m_ignoreOverGui = ignore; }
    [[nodiscard]] UiEvent<const Finger&>& OnFingerTap() { return m_onTap; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool m_ignoreOverGui = true;
    UiEvent<const Finger&> m_onTap;
    std::uint64_t m_listener = 0;
};

// A component that raises its delta event every frame with the mean screen delta of the fingers on the screen (those
// that started over a UI element left out unless told otherwise), while at least the required fingers are down.
class MultiFingerDrag final : public UIBehaviour
{
public:
    [[nodiscard]] int RequiredFingers() const { return m_required; }
    void SetRequiredFingers(int fingers) { m_required = fingers < 1 ? 1 : fingers; }
    void SetIgnoreStartedOverGui(bool ignore) { m_ignoreOverGui = ignore; }
    [[nodiscard]] UiEvent<Vector2>& OnDelta() { return m_onDelta; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int m_required = 1;
    bool m_ignoreOverGui = true;
    UiEvent<Vector2> m_onDelta;
    std::uint64_t m_listener = 0;
};

} // namespace Ruvadi::Engine
