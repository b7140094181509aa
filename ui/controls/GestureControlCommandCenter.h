#pragma once
// Turns the multi-finger drag of the gesture library into four direction events with a repeat interval: while the
// component is enabled it hears the delta event of the MultiFingerDrag on its own object; a delta counts once more
// than the interval of game time has passed since the last one it handled, and raises Right or Left when its x
// passes the threshold (x is tested first), else Up or Down when its y does. Main thread only.
//
//     auto& drag = pad.AddComponent<Engine::MultiFingerDrag>();
//     auto& center = pad.AddComponent<GestureControlCommandCenter>();
//     center.SetDragThreshold(20.0f);
//     center.Left().AddListener([&] { list.SelectPrevious(); });

#include "engine/Component.h"
#include "engine/Vector2.h"
#include "engine/WeakRef.h"
#include "engine/ui/UiEvent.h"

#include <cstdint>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::Engine
{
class MultiFingerDrag;
}

namespace Ruvadi::UI::Controls
{

class GestureControlCommandCenter final : public Engine::Component
{
public:
    static constexpr const char* kLogGroup = "ui.gesture_control_center";
    static constexpr float kDefaultInterval = 0.15f;

    [[nodiscard]] static const Core::LogGroup& Log();

    // The template's events; one with no listener is skipped.
    [[nodiscard]] Engine::UiEvent<>& Up() { return m_up; }
    [[nodiscard]] Engine::UiEvent<>& Left() { return m_left; }
    [[nodiscard]] Engine::UiEvent<>& Right() { return m_right; }
    [[nodiscard]] Engine::UiEvent<>& Down() { return m_down; }

    // The template's values: the repeat interval in seconds of game time and the threshold in screen units.
    void SetInterval(float seconds) { _interval = seconds; }
    [[nodiscard]] float Interval() const { return _interval; }
    void SetDragThreshold(float threshold) { _dragThreshold = threshold; }
    [[nodiscard]] float DragThreshold() const { return _dragThreshold; }

    // The listener of the drag's delta event: one direction at most, and the interval restarts for any delta that
    // arrives after it, a small one included.
    void OnDelta(Engine::Vector2 delta);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::UiEvent<> m_up;
    Engine::UiEvent<> m_left;
    Engine::UiEvent<> m_right;
    Engine::UiEvent<> m_down;
    float _interval = kDefaultInterval;
    float _dragThreshold = 0.0f;
    Engine::WeakRef<Engine::MultiFingerDrag> _leanComponent;
    // The game time of the last handled delta; the engine's clock starts at 0, so the first interval of the run
    // counts from there.
    double _lastScroll = 0.0;
    std::uint64_t m_deltaListener = 0;
};

} // namespace Ruvadi::UI::Controls
