#pragma once
// The simple animation component placed on a scene object that carries an animator: Init builds its layers and
// PlayAnimationClip starts a clip on a layer. Declared here so that the map's avatars can add one to their models;
// the animation library gives it its blending. This stand-in records what it is asked to play and whether root
// motion moves its object. Main thread only.
//
//     auto& animation = model.AddComponent<SimpleAnimationComponent>();
//     animation.Init();
//     animation.SetRootMotionActive(false);

#include "engine/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class AnimationClip;
} // namespace Ruvadi::Engine

namespace Ruvadi::Animation
{

enum class SimpleAnimationComponentLayer
{
    Default = 0,
};

// The handle of one clip started on a layer.
struct AnimationClipData
{
    std::shared_ptr<const Engine::AnimationClip> Clip;
    float FadeTime = 0.0f;
    SimpleAnimationComponentLayer Layer = SimpleAnimationComponentLayer::Default;
};

class SimpleAnimationComponent : public Engine::Component
{
public:
    void Init() { m_initialised = true; }
    [[nodiscard]] bool IsInitialised() const { return m_initialised; }

    std::shared_ptr<AnimationClipData>
    PlayAnimationClip(std::shared_ptr<const Engine::AnimationClip> clip, float fadeTime,
                      SimpleAnimationComponentLayer layer = SimpleAnimationComponentLayer::Default)
    {
        auto data = std::make_shared<AnimationClipData>(AnimationClipData{std::move(clip), fadeTime, layer});
        m_played.push_back(data);
        return data;
    }
    [[nodiscard]] const std::vector<std::shared_ptr<AnimationClipData>>& Played() const { return m_played; }

    // Whether the animator's root motion moves the object.
    void SetRootMotionActive(bool active) { m_rootMotion = active; }
    [[nodiscard]] bool RootMotionActive() const { return m_rootMotion; }

private:
    bool m_initialised = false;
    bool m_rootMotion = true;
    std::vector<std::shared_ptr<AnimationClipData>> m_played;
};

} // namespace Ruvadi::Animation
