#include "engine/anim/RuntimeAnimationGraphs.h"

#include "engine/Runtime.h"
#include "engine/anim/AnimationGraphCore.h"

#include <algorithm>

namespace Ruvadi::Engine
{

RuntimeAnimationGraphs::RuntimeAnimationGraphs(Runtime& runtime) : m_runtime(runtime)
{
    // Last in the animation step: the animators have taken their transitions when the graphs evaluate.
    m_stage = runtime.AddFrameStage(
        FrameStage::Animation, "animation graphs", [this] { Step(m_runtime.DeltaTime()); }, true);
}

RuntimeAnimationGraphs::~RuntimeAnimationGraphs()
{
    m_runtime.RemoveFrameStage(m_stage);
}

void RuntimeAnimationGraphs::Step(float gameSeconds)
{
    // Indexed and locked one at a time: an evaluation's events may make graphs.
    for (std::size_t i = 0; i < m_graphs.size(); ++i)
        if (const auto graph = m_graphs[i].lock();
            graph && graph->Valid && graph->Playing && graph->Mode == GraphUpdateMode::GameTime)
            graph->Evaluate(gameSeconds);
    std::erase_if(m_graphs,
                  [](const std::weak_ptr<AnimationGraphCore>& graph)
                  {
                      const auto held = graph.lock();
                      return held == nullptr || !held->Valid;
                  });
}

int RuntimeAnimationGraphs::Count() const
{
    return static_cast<int>(
        std::count_if(m_graphs.begin(), m_graphs.end(), [](const auto& graph) { return !graph.expired(); }));
}

} // namespace Ruvadi::Engine
