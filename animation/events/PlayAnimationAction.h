#pragma once
// The action that plays a clip on a model or on one of its attachables (a bow string, a prop's flourish): on its
// animation component's one-shot layer, which covers the default layer until the clip ends, or, for an object
// without one, once on a one-shot player that removes itself at the end. Main thread only.

#include "animation/events/IAnimEventAction.h"
#include "boot/content/AssetReference.h"
#include "core/LogGroup.h"

#include <cstdint>
#include <memory>

namespace Ruvadi::Engine
{
class AnimationClip;
} // namespace Ruvadi::Engine

namespace Ruvadi::Animation::Events
{

enum class AnimationTarget : std::int32_t
{
    Object = 0,
    Renderer = 1, // the first renderer's object below the target, the target included
};

class PlayAnimationAction final : public IAnimEventAction
{
public:
    static constexpr float FADETIME = 0.0f;
    static constexpr float ENABLEDWEIGHT = 1.0f;
    static constexpr float DISABlEDWEIGHT = 0.0f;

    PlayAnimationAction(std::shared_ptr<const Engine::AnimationClip> clip,
                        AnimationTarget target = AnimationTarget::Object,
                        Boot::Content::AssetReference attachableToPlayOn = {},
                        Avatar::Mesh::AttachPoint attachableAttachPoint = Avatar::Mesh::AttachPoint::None);

    // "animation.play_animation_action", from Error.
    [[nodiscard]] static const Core::LogGroup& Log();

    void OnEvent(Engine::Transform* src, IAnimEventContextList* ctx, const Engine::FiredAnimationEvent* e,
                 Avatar::Mesh::AttachPoint defaultAttach) const override;

private:
    std::shared_ptr<const Engine::AnimationClip> _clip;
    AnimationTarget _target;
    Boot::Content::AssetReference _attachableToPlayOn;
    Avatar::Mesh::AttachPoint _attachableAttachPoint;
};

} // namespace Ruvadi::Animation::Events
