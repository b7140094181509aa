/*
 * Brings a card into a playback: instantiating the actor builds an instance whose constructor sets
 * off the making of the object, and MakeObject dresses a new child of the root and hands it to the
 * base class. The instance refers back to the actor for name, layer and sprite, so the actor must
 * outlive it.
 */
#include "cinematics/actors/CardActor.h"

#include "animation/events/AnimEventHandler.h"
#include "cinematics/api/Cutscene.h"
#include "cinematics/api/IPlaybackContext.h"
#include "cinematics/api/RootMotionCancel.h"
#include "core/MiscHelper.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "engine/tween/Animator.h"

namespace Ruvadi::Cinematics::Actors
{

using Engine::IncludeInactive;

std::unique_ptr<AbstractActorInstance> CardActor::DoInstantiate(IPlaybackContext& context)
{
    return std::make_unique<Instance>(*this, context);
}

std::string CardActor::GetActorName(bool ignoreCharInfo) const
{
    // A card without a sprite goes through the same lookup under the class name, and a lookup that
    // finds no hero falls through to the stripped name.
    const std::string name = _sprite != nullptr ? _sprite->Name() : std::string(kKindName);
    if (!ignoreCharInfo)
        if (std::string hero = GetActorNameFromCharacterInfo(name); !hero.empty())
            return hero;
    return StripMeshPrefix(name);
}

CardActor::Instance::Instance(const CardActor& actor, IPlaybackContext& ctx)
    : AnimatedActorInstance(actor, ctx, true), m_actor(actor)
{
    // Called in this constructor's body because only now is m_actor bound and do virtual calls
    // reach this class's MakeObject.
    Create();
}

void CardActor::Instance::MakeObject(Engine::Transform& root)
{
    if (Disposed())
        return;
    Engine::GameObject& card = MakeChild(root, m_actor.Owner().Name());
    card.AddComponent<Engine::SpriteRenderer>().SetSprite(m_actor._sprite.get());
    Core::MiscHelper::SetLayerRecursively(&card, ActorLayers::LayerIndex(m_actor));
    Core::MiscHelper::GetOrAddComponent<Animation::Events::AnimEventHandler>(card);
    auto& animator = Core::MiscHelper::GetOrAddComponent<Engine::Animator>(card);
    UseAnimator(animator);
    Core::MiscHelper::GetOrAddComponent<RootMotionCancel>(card);
    for (auto* skinned : card.GetComponentsInChildren<Engine::SkinnedMeshRenderer>(IncludeInactive::Yes))
        skinned->UpdateWhenOffscreen = true;
    UseObject(card);
}

Engine::SpriteRenderer* CardActor::Instance::Sprite() const
{
    // Looked up at each call, so no renderer pointer is kept that could outlive the card.
    Engine::GameObject* card = GetRootGameObject();
    return card != nullptr ? card->GetComponent<Engine::SpriteRenderer>() : nullptr;
}

} // namespace Ruvadi::Cinematics::Actors
