/*
 * Builds a throwaway animation graph for a single clip, steps it by hand each frame and destroys
 * the component once the clip's length is reached. PlayAnimation creates the graph, LateUpdate
 * advances it and looks for the end, and OnDestroy writes the reached pose to the object before it
 * tears the graph down.
 */
#include "animation/playback/OneshotAnimationComponent.h"

#include "core/Guid.h"
#include "engine/AnimationClip.h"
#include "engine/GameObject.h"
#include "engine/RandomSource.h"
#include "engine/Runtime.h"
#include "engine/tween/Animator.h"

#include <random>
#include <string>

namespace Ruvadi::Animation::Playback
{

void OneshotAnimationComponent::PlayAnimation(std::shared_ptr<const Engine::AnimationClip> clip)
{
    // A second call replaces the running clip; the old graph goes first, as its handle is about to
    // be overwritten.
    if (m_playableGraph.IsValid())
        m_playableGraph.Destroy();
    m_clip = std::move(clip);
    std::mt19937_64 random(GetRuntime().Extension<Engine::RandomSource>().NextBits());
    std::string name = "Oneshot_";
    name += Owner().Name();
    name += "_";
    name += m_clip != nullptr ? m_clip->Name() : std::string();
    name += "_";
    name += Core::Guid::NewGuid(random).ToString();
    // In manual mode the graph advances through the Evaluate call in LateUpdate, so its time
    // follows the runtime's frame delta.
    m_playableGraph = Engine::AnimationGraph::Create(GetRuntime(), std::move(name), Engine::GraphUpdateMode::Manual);
    auto output = m_playableGraph.CreateOutput("Animation", Owner().GetComponent<Engine::Animator>());
    m_clipPlayable = m_playableGraph.CreateClipNode(m_clip);
    output.SetSource(m_clipPlayable);
    m_playableGraph.Play();
}

void OneshotAnimationComponent::LateUpdate()
{
    if (!m_playableGraph.IsValid() || m_clip == nullptr || m_ending)
        return;
    m_playableGraph.Evaluate(GetRuntime().DeltaTime());
    const double length = m_clip->Length();
    // True on the step that crosses the end: with length 1.0, a step from 0.98 to 1.01 qualifies.
    if (m_clipPlayable.GetPreviousTime() <= length && m_clipPlayable.GetTime() >= length)
    {
        // Keeps a further LateUpdate from evaluating again or asking for a second removal.
        m_ending = true;
        GetRuntime().Destroy(*this);
    }
}

void OneshotAnimationComponent::OnDestroy()
{
    // Must come before the graph is destroyed, since the time is read from its clip node. If the
    // component is removed early, the pose at the time reached so far is the one left.
    if (m_clip != nullptr && m_clipPlayable.IsValid())
        m_clip->SampleAnimation(Owner(), static_cast<float>(m_clipPlayable.GetTime()));
    m_playableGraph.Destroy();
}

} // namespace Ruvadi::Animation::Playback
