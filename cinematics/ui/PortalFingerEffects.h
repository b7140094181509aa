#pragma once
// What the two portal-opening elements share: the particle effects under their finger object, played while a
// finger is down and stopped when it leaves, the portal's point on the screen (the middle of its width at a height
// fraction), and their finger subscriptions on the runtime's gesture system, removed with the element. Main thread
// only.

#include "engine/Vector2.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Ruvadi::Engine
{
class GameObject;
class GestureSystem;
class ParticleSystem;
class Runtime;
struct Finger;
} // namespace Ruvadi::Engine

namespace Ruvadi::Cinematics::UI
{

class PortalFingerEffects
{
public:
    using FingerListener = std::function<void(const Engine::Finger&)>;

    PortalFingerEffects() = default;
    PortalFingerEffects(const PortalFingerEffects&) = delete;
    PortalFingerEffects& operator=(const PortalFingerEffects&) = delete;
    ~PortalFingerEffects() { Unsubscribe(); }

    // The effects under the object (none without one), collected again.
    void Collect(const Engine::GameObject* fingerObject);
    void PlayAll() const;
    void StopAll() const;
    // (screen width × 0.5, screen height × heightFraction) in pixels.
    [[nodiscard]] static Engine::Vector2 ScreenPoint(const Engine::Runtime& runtime, float heightFraction);

    // Replaces the earlier subscriptions; a listener left empty is not subscribed.
    void Subscribe(Engine::Runtime& runtime, FingerListener down, FingerListener update, FingerListener expired);
    void Unsubscribe();
    [[nodiscard]] bool Listening() const { return m_gestures != nullptr; }

private:
    std::vector<Engine::ParticleSystem*> m_systems;
    Engine::GestureSystem* m_gestures = nullptr;
    std::uint64_t m_down = 0;
    std::uint64_t m_update = 0;
    std::uint64_t m_expired = 0;
};

} // namespace Ruvadi::Cinematics::UI
