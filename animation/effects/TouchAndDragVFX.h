#pragma once
// An effect that follows the player's finger on a canvas: the first finger down is tracked (a second one is ignored
// until the first is lifted), clears the trail of the drag object, plays the tap effect and shows the drag object;
// every frame the object stands at the finger's point in the parent canvas's rectangle; the finger's release hides
// the drag object. Listens to the touch-gesture library from its start until it is destroyed. Main thread only.

#include "engine/Component.h"
#include "engine/ui/Finger.h"

#include <cstdint>
#include <optional>

namespace Ruvadi::Engine
{
class Canvas;
class GameObject;
class ParticleSystem;
} // namespace Ruvadi::Engine

namespace Ruvadi::Animation::Effects
{

class TouchAndDragVFX final : public Engine::Component
{
public:
    Engine::Canvas* _canvas = nullptr;
    std::optional<Engine::Finger> _trackedFinger;
    Engine::ParticleSystem* _playOnTap = nullptr;
    Engine::GameObject* _activateOnDrag = nullptr;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnFingerDown(const Engine::Finger& finger);
    void OnFingerUp(const Engine::Finger& finger);

protected:
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;

private:
    std::uint64_t m_downListener = 0;
    std::uint64_t m_upListener = 0;
    bool m_listening = false;
};

} // namespace Ruvadi::Animation::Effects
