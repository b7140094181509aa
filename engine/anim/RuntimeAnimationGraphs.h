#pragma once
// The runtime's game-time animation graphs (Runtime::Extension<RuntimeAnimationGraphs>()): every graph made on the
// runtime is listed here, and the runtime's animation step advances each one that plays in game-time mode by the
// frame's scaled time, after the animators and particle systems of the animation step (AnimationDriver). Holds the
// graphs weakly: a graph nobody holds any more is gone. Main thread only.

#include "engine/FrameStage.h"

#include <memory>
#include <vector>

namespace Ruvadi::Engine
{

class AnimationGraphCore;
class Runtime;

class RuntimeAnimationGraphs
{
public:
    explicit RuntimeAnimationGraphs(Runtime& runtime);
    RuntimeAnimationGraphs(const RuntimeAnimationGraphs&) = delete;
    RuntimeAnimationGraphs& operator=(const RuntimeAnimationGraphs&) = delete;
    ~RuntimeAnimationGraphs();

    void Add(const std::shared_ptr<AnimationGraphCore>& graph) { m_graphs.push_back(graph); }
    // Advances the playing game-time graphs by the scaled frame time (what the animation step does).
    void Step(float gameSeconds);
    // Graphs still held by someone (valid or not).
    [[nodiscard]] int Count() const;

private:
    Runtime& m_runtime;
    FrameStageId m_stage = 0;
    std::vector<std::weak_ptr<AnimationGraphCore>> m_graphs;
};

} // namespace Ruvadi::Engine
