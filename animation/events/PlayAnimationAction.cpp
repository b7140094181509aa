/*
 * Resolves which object an event is meant for and plays one clip on it. The target starts as the
 * event source's object, may move to the first attachable held under the configured id, and may
 * then move to the first active renderer's object below that. The object left at the end gets the
 * clip through its animation component's layers if it has one, otherwise through an added one-shot
 * player.
 */
#include "animation/events/PlayAnimationAction.h"

#include "animation/events/PropData.h"
#include "animation/playback/AnimationClipData.h"
#include "animation/playback/OneshotAnimationComponent.h"
#include "animation/playback/SimpleAnimationComponent.h"
#include "avatar/mesh/IAttachPointProvider.h"
#include "avatar/mesh/IAttachable.h"
#include "engine/AnimationClip.h"
#include "engine/GameObject.h"
#include "engine/RendererComponent.h"
#include "engine/Transform.h"
#include "engine/WeakRef.h"
#include "engine/tween/Animator.h"

#include <string>
#include <utility>

namespace Ruvadi::Animation::Events
{

PlayAnimationAction::PlayAnimationAction(std::shared_ptr<const Engine::AnimationClip> clip, AnimationTarget target,
                                         Boot::Content::AssetReference attachableToPlayOn,
                                         Avatar::Mesh::AttachPoint attachableAttachPoint)
    : _clip(std::move(clip)), _target(target), _attachableToPlayOn(std::move(attachableToPlayOn)),
      _attachableAttachPoint(attachableAttachPoint)
{
}

const Core::LogGroup& PlayAnimationAction::Log()
{
    static const Core::LogGroup& s_log =
        Core::LogGroup::Create("animation.play_animation_action", Core::LogLevel::Error);
    return s_log;
}

void PlayAnimationAction::OnEvent(Engine::Transform* src, IAnimEventContextList* /*ctx*/,
                                  const Engine::FiredAnimationEvent* /*e*/,
                                  Avatar::Mesh::AttachPoint /*defaultAttach*/) const
{
    if (src == nullptr)
        return;
    // Checked before the target is searched for, since the log lines and the playback below
    // dereference the clip.
    if (_clip == nullptr)
    {
        Log().Error("{0} has no clip to play", ActionName());
        return;
    }
    Engine::GameObject* target = &src->Owner();
    // Without an asset GUID the id is empty, and the source's own object stays the target.
    if (const std::string id = GetAttachableId(_attachableToPlayOn.AssetGUID, _attachableAttachPoint); !id.empty())
    {
        auto* provider = target->GetComponent<Avatar::Mesh::IAttachPointProvider>();
        const auto held =
            provider != nullptr ? provider->GetAttachablesWithId(id) : std::vector<Avatar::Mesh::IAttachable*>();
        // Only the first attachable under the id is animated; without one the action stops rather
        // than animating the source instead.
        if (held.empty() || held.front() == nullptr)
        {
            Log().Error("Could not find attachable with id: {0}", id);
            return;
        }
        target = &held.front()->AttachTransform().Owner();
    }
    // Runs after the attachable step, so the renderer is looked for below the attachable when one
    // was configured.
    if (_target == AnimationTarget::Renderer)
    {
        auto* renderer = target->GetComponentInChildren<Engine::RendererComponent>(Engine::IncludeInactive::No);
        if (renderer == nullptr)
        {
            Log().Error("No renderer below {0} to play {1} on", target->Name(), _clip->Name());
            return;
        }
        target = &renderer->Owner();
    }
    if (target->GetComponent<Engine::Animator>() == nullptr)
        target->AddComponent<Engine::Animator>();
    // Only a warning: the clip is still played.
    if (_clip->HumanMotion)
        Log().Warning("PlayAnimationAction should not be used to play a character animation clip: {0}", _clip->Name());

    using Layer = Playback::SimpleAnimationComponentLayer;
    auto* animation = target->GetComponent<Playback::SimpleAnimationComponent>();
    if (animation == nullptr)
    {
        target->AddComponent<Playback::OneshotAnimationComponent>().PlayAnimation(_clip);
        return;
    }
    // The two weights are swapped as a pair, default from 1 to 0 and one-shot from 0 to 1; the end
    // handler below has to mirror both.
    animation->FadeLayer(Layer::Default, DISABlEDWEIGHT, 0.0f);
    animation->FadeLayer(Layer::Oneshot, ENABLEDWEIGHT, 0.0f);
    const auto played = animation->PlayAnimationClip(_clip, nullptr, FADETIME, Layer::Oneshot);
    if (played == nullptr)
        return;
    // The model's own clip instance carries the restore: the action itself stays free of per-model state.
    played->Events.OnAnimationEnd = [component = Engine::MakeWeakRef(animation)]
    {
        if (auto* live = component.Get())
        {
            live->FadeLayer(Layer::Default, ENABLEDWEIGHT, 0.0f);
            live->FadeLayer(Layer::Oneshot, DISABlEDWEIGHT, 0.0f);
        }
    };
}

} // namespace Ruvadi::Animation::Events
