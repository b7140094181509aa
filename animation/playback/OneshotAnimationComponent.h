#pragma once
// Plays one clip once on a private graph for an object that has no animation component, and removes itself at
// the clip's end, leaving the clip's last pose on the model. Main thread only.
//
//     object.AddComponent<OneshotAnimationComponent>().PlayAnimation(flourish);

#include "engine/Component.h"
#include "engine/anim/AnimationGraph.h"

#include <memory>

namespace Ruvadi::Engine
{
class AnimationClip;
} // namespace Ruvadi::Engine

namespace Ruvadi::Animation::Playback
{

class OneshotAnimationComponent final : public Engine::Component
{
public:
    void PlayAnimation(std::shared_ptr<const Engine::AnimationClip> clip);

    [[nodiscard]] Engine::AnimationGraph PlayableGraph() const { return m_playableGraph; }
    [[nodiscard]] Engine::AnimationNode ClipPlayable() const { return m_clipPlayable; }

protected:
    // After every update of the frame: the graph moves on, and the component goes in the frame that reached the
    // clip's end.
    void LateUpdate() override;
    void OnDestroy() override;

private:
    std::shared_ptr<const Engine::AnimationClip> m_clip;
    Engine::AnimationGraph m_playableGraph;
    Engine::AnimationNode m_clipPlayable;
    bool m_ending = false;
};

} // namespace Ruvadi::Animation::Playback
