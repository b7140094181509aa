#pragma once
// The player's gestures on the combat board, as the combat buttons would send them: a tap is the melee attack
// (TapTriggeredEvt) and a sideways swipe the swipe attack towards that side (PositionSwitchEvt with PerformSwipe).
// Fingers that start over the combat interface are its buttons' and are left to them; a swipe more up or down than
// sideways means nothing in a fight. A component of the combat scene, listening to the touch-gesture library from
// its start to its end; main thread only.

#include "engine/Component.h"

#include <cstdint>
#include <memory>

namespace Ruvadi::Engine
{
struct Finger;
}

namespace Ruvadi::Combat::Presentation
{

class CombatGestureInput final : public Engine::Component
{
public:
    void OnFingerTap(const Engine::Finger& finger);
    void OnFingerSwipe(const Engine::Finger& finger);

protected:
    void Start() override;
    void OnDestroy() override;
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;

private:
    std::uint64_t m_tapListener = 0;
    std::uint64_t m_swipeListener = 0;
    bool m_listening = false;
};

} // namespace Ruvadi::Combat::Presentation
