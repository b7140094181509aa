#pragma once
// The animation step: advances the animators (on game time) and particle systems (on game or real time) that
// were handed to it, once per frame in the runtime's animation stage, after the tween step. Holds them weakly: a
// component that is gone drops out; a disabled one waits. Owned by whoever drives the frames; main thread only.

#include "engine/FrameStage.h"

#include <memory>
#include <vector>

namespace Ruvadi::Engine
{
class Runtime;

class Animator;
class ParticleSystem;

class AnimationDriver
{
public:
    AnimationDriver() = default;
    AnimationDriver(const AnimationDriver&) = delete;
    AnimationDriver& operator=(const AnimationDriver&) = delete;
    // Leaves the runtime's animation slot empty.
    ~AnimationDriver();

    // Steps in the runtime's animation slot from now on; the runtime must outlive the driver.
    void AttachTo(Runtime& runtime);
    void Add(const std::shared_ptr<Animator>& animator) { m_animators.push_back(animator); }
    void Add(const std::shared_ptr<ParticleSystem>& system) { m_systems.push_back(system); }
    void Step(double gameSeconds, double unscaledSeconds);

private:
    Runtime* m_runtime = nullptr;
    FrameStageId m_stage = 0;
    std::vector<std::weak_ptr<Animator>> m_animators;
    std::vector<std::weak_ptr<ParticleSystem>> m_systems;
};

} // namespace Ruvadi::Engine
