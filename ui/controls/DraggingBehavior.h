#pragma once
// Announces, once per touch, that a finger has moved anywhere on the screen: a finger going down arms it with the
// finger's position; the first frame of the gesture library's gesture event whose first finger stands elsewhere
// sends EvtOnDragAnywhere and disarms it, as the finger going up does. It hears the gesture library from its
// creation to its destruction. Main thread only.
//
//     screen.AddComponent<DraggingBehavior>();
//     m_subscriptions = Core::StaticCh<EvtOnDragAnywhere>::Subscribe([this](const auto&) { CloseTooltip(); });

#include "engine/Component.h"
#include "engine/Vector2.h"

#include <cstdint>
#include <vector>

namespace Ruvadi::Engine
{
struct Finger;
}

namespace Ruvadi::UI::Controls
{

class DraggingBehavior final : public Engine::Component
{
public:
    // Arms the announcement with the finger's position, unless a touch already armed it.
    void SubscribeToOnGesture(const Engine::Finger& finger);
    // Disarms it; nothing when it is not armed.
    void UnsubscribeToGesture(const Engine::Finger& finger);
    // The armed gesture listener: sends the event and disarms when the first finger has moved.
    void FireDragEvent(const std::vector<Engine::Finger>& fingers);

    [[nodiscard]] bool IsArmed() const { return _eventSubscribed; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Disarm();

    Engine::Vector2 _currentFingerPos;
    bool _eventSubscribed = false;
    std::uint64_t m_downListener = 0;
    std::uint64_t m_upListener = 0;
    std::uint64_t m_gestureListener = 0;
};

} // namespace Ruvadi::UI::Controls
