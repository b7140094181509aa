/*
 * Keeps the pose, scale and visibility of one animated scene object and mirrors each change onto
 * the object while it exists. Create or a root-motion request makes the object through MakeObject,
 * and UseObject then applies the values kept so far. Clip attributes go to the animation helper
 * instead. OnTickStart and OnTickDone bracket the actions' writes in a tick, and the second turns
 * root motion into ordinary position and rotation writes. Once the helper is disposed, animation
 * reads give defaults and writes are dropped.
 */
#include "cinematics/AnimatedActorInstance.h"

#include "cinematics/AttributeChecks.h"
#include "cinematics/api/Cutscene.h"
#include "cinematics/api/IPlaybackContext.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/tween/Animator.h"

namespace Ruvadi::Cinematics
{

int ActorLayers::LayerIndex(const AbstractActor& actor)
{
    const Cutscene* cutscene = actor.OwningCutscene();
    return cutscene != nullptr ? cutscene->LayerMaskToLayerIndex(actor.LayerMask()) : 0;
}

int ActorLayers::CharacterLayerIndex(const AbstractActor& actor)
{
    if (const Cutscene* cutscene = actor.OwningCutscene())
        return cutscene->CharacterLayerMaskToLayerIndex(actor.LayerMask());
    // Without a cutscene to map the mask, a negative mask (no layers chosen) falls back to the
    // character layer and any other mask to layer 0.
    return actor.LayerMask() < 0 ? Cutscene::CHARACTER_LAYER : 0;
}

int ActorLayers::CullingMask(const AbstractActor& actor, bool includeDefaultLayers, bool includeSceneLayers)
{
    const Cutscene* cutscene = actor.OwningCutscene();
    // Outside a cutscene the actor's own mask is returned as it is, and the two include flags have
    // no effect.
    return cutscene != nullptr ? cutscene->LayerMaskToMask(actor.LayerMask(), includeDefaultLayers, includeSceneLayers)
                               : actor.LayerMask();
}

AnimatedActorInstance::AnimatedActorInstance(const AbstractActor& actor, IPlaybackContext& ctx, bool writeRigs)
    : AbstractActorInstance(actor), m_ctx(ctx), m_writeRigs(writeRigs), m_helper(std::make_unique<AnimationHelper>())
{
    const Engine::Transform& own = actor.Owner().GetTransform();
    m_pos = own.LocalPosition;
    m_rot = own.LocalRotation;
    // Scale is uniform and taken from x alone, so an authored scale of (2, 1, 1) shows the object
    // at (2, 2, 2).
    m_scale = own.LocalScale.x;
}

AnimatedActorInstance::~AnimatedActorInstance()
{
    // Dispose resets the helper, so the graph is disposed here only when Dispose was not called
    // before.
    if (m_helper != nullptr)
        m_helper->DisposeGraph();
}

void AnimatedActorInstance::Create()
{
    // In a simulation no object is made here; the values are still kept, and turning root motion
    // on can make the object later.
    if (!m_ctx.IsSimulation() && m_ctx.Root() != nullptr)
        MakeObject(*m_ctx.Root());
}

void AnimatedActorInstance::UseObject(Engine::GameObject& object)
{
    m_object = &object;
    Engine::Transform& transform = object.GetTransform();
    transform.LocalPosition = m_pos;
    transform.LocalRotation = m_rot;
    transform.LocalScale = Engine::Vector3{m_scale, m_scale, m_scale};
    // Visibility is a float but the object is either on or off: 0.6 shows it, while exactly 0.5
    // hides it.
    object.SetActive(m_visibility > 0.5f);
}

std::string AnimatedActorInstance::ContentActorName(std::string_view name, bool ignoreCharInfo)
{
    if (!ignoreCharInfo)
        if (std::string hero = AbstractActor::GetActorNameFromCharacterInfo(name); !hero.empty())
            return hero;
    return AbstractActor::StripMeshPrefix(name);
}

Engine::GameObject& AnimatedActorInstance::MakeChild(Engine::Transform& root, std::string name)
{
    Engine::GameObject& child = root.Owner().GetRuntime().CreateObject(std::move(name));
    child.GetTransform().SetParent(&root);
    return child;
}

void AnimatedActorInstance::UseAnimator(Engine::Animator& animator)
{
    if (m_helper == nullptr)
        return;
    // Animation must go on while the object is out of view, or the pose and root motion would
    // depend on the camera.
    animator.CullingMode = Engine::AnimatorCullingMode::AlwaysAnimate;
    m_helper->SetAnimator(&animator);
    m_helper->Apply();
}

void AnimatedActorInstance::OnTickStart()
{
    if (m_helper != nullptr)
        m_tick.Start(*m_helper);
}

void AnimatedActorInstance::OnTickDone()
{
    if (m_helper == nullptr)
        return;
    // The current pose is the starting value that Done may change, so the kept pose stays
    // untouched until the result is accepted below.
    Engine::Vector3 position = m_pos;
    Engine::Quaternion rotation = m_rot;
    // Done stands first in the condition so that the tick is closed even for a kind that declines
    // root motion; swapping the two would skip it.
    if (m_tick.Done(*m_helper, position, rotation) && AppliesRootMotion())
    {
        // Going through Set updates the kept value and the object together, under the same finite
        // check as an action's write.
        Set(Attribute::Position, position);
        Set(Attribute::Rotation, rotation);
    }
}

void AnimatedActorInstance::DisposeHelper()
{
    if (m_helper != nullptr)
    {
        m_helper->DisposeGraph();
        m_helper.reset();
    }
}

void AnimatedActorInstance::Dispose()
{
    // The helper goes before the base releases the action instances, so an animation write made
    // during that release finds no helper and does nothing.
    DisposeHelper();
    m_disposed = true;
    AbstractActorInstance::Dispose();
}

float AnimatedActorInstance::GetFloat(Attribute attribute) const
{
    switch (attribute)
    {
    case Attribute::Scale:
        return m_scale;
    case Attribute::Visibility:
        return m_visibility;
    case Attribute::RootMotion:
        // Reported as 1 or 0, whatever number was written: after writing 0.7 it reads 1.
        return m_helper != nullptr && m_helper->RootMotionActive() ? 1.0f : 0.0f;
    default:
        return m_helper != nullptr ? AnimatedAttributes::GetFloat(*m_helper, attribute) : 0.0f;
    }
}

Engine::Vector3 AnimatedActorInstance::GetVector3(Attribute attribute) const
{
    return attribute == Attribute::Position ? m_pos : Engine::Vector3{};
}

Engine::Quaternion AnimatedActorInstance::GetQuaternion(Attribute attribute) const
{
    return attribute == Attribute::Rotation ? m_rot : Engine::Quaternion{};
}

std::any AnimatedActorInstance::GetObject(Attribute attribute) const
{
    return m_helper != nullptr ? AnimatedAttributes::Get(*m_helper, attribute) : std::any{};
}

void AnimatedActorInstance::Set(Attribute attribute, float value)
{
    // A refused value leaves both the kept value and the object as they were.
    if (!AcceptsFinite(Data(), attribute, value))
        return;
    Engine::GameObject* object = m_object.Get();
    switch (attribute)
    {
    case Attribute::Scale:
        m_scale = value;
        // With no object yet, the value is only kept and UseObject applies it later.
        if (object != nullptr)
            object->GetTransform().LocalScale = Engine::Vector3{value, value, value};
        return;
    case Attribute::Visibility:
        m_visibility = value;
        if (object != nullptr)
            object->SetActive(value > 0.5f);
        return;
    case Attribute::RootMotion:
        if (m_helper == nullptr)
            return;
        // The helper learns of root motion before the object is made, so the Apply call in
        // UseAnimator already runs with the new setting.
        m_helper->SetRootMotionActive(value > 0.5f);
        // An authoring preview makes the object once root motion is asked for.
        if (value > 0.5f && m_ctx.IsSimulation() && !m_object.IsSet() && m_ctx.Root() != nullptr)
            MakeObject(*m_ctx.Root());
        return;
    default:
        // Any other float attribute belongs to the helper and is lost when there is none, as no
        // copy is kept here.
        if (m_helper != nullptr)
            AnimatedAttributes::SetFloat(*m_helper, attribute, value);
        return;
    }
}

void AnimatedActorInstance::Set(Attribute attribute, Engine::Vector3 value)
{
    if (attribute != Attribute::Position || !AcceptsFinite(Data(), attribute, value))
        return;
    m_pos = value;
    if (Engine::GameObject* object = m_object.Get())
        object->GetTransform().LocalPosition = value;
}

// Nothing kept here is a Vector4, so such writes are dropped.
void AnimatedActorInstance::Set(Attribute /*attribute*/, Engine::Vector4 /*value*/) {}

void AnimatedActorInstance::Set(Attribute attribute, Engine::Quaternion value)
{
    if (attribute != Attribute::Rotation || !AcceptsFinite(Data(), attribute, value))
        return;
    m_rot = value;
    if (Engine::GameObject* object = m_object.Get())
        object->GetTransform().LocalRotation = value;
}

void AnimatedActorInstance::Set(Attribute attribute, const std::any& value)
{
    // The helper's code receives m_writeRigs with each write, as the kind chose it at
    // construction; mesh actors pass true.
    if (m_helper != nullptr)
        AnimatedAttributes::SetObject(*m_helper, attribute, value, m_writeRigs);
}

} // namespace Ruvadi::Cinematics
