/*
 * Playing the actor builds an Instance, which asks the live combat context for the character in
 * its role, takes over that character's model and returns it on disposal. Outside live combat the
 * model comes from the authored template or a placeholder, and an unfilled player-avatar role gets
 * an avatar built asynchronously. These routes meet in TakeOver, which readies the model for the
 * cutscene. After that, each tick start may fill gaps between clips with the idle. Dispose must
 * tell borrowed from made models, and m_borrowed is what marks the difference.
 */
#include "combat/presentation/board/SwappableCombatMeshActor.h"

#include "animation/playback/SimpleAnimationComponent.h"
#include "avatar/api/IAvatarInstance.h"
#include "avatar/api/IAvatarManager.h"
#include "avatar/mesh/AbstractMeshData.h"
#include "avatar/mesh/IDisposable.h"
#include "avatar/mesh/IMeshAssembler.h"
#include "avatar/mesh/SimpleMeshAssembler.h"
#include "cinematics/actors/PlayerAvatarActor.h"
#include "cinematics/api/IPlaybackContext.h"
#include "cinematics/api/RootMotionCancel.h"
#include "combat/presentation/board/CharacterVisuals.h"
#include "combat/presentation/board/CombatCutsceneActionSupport.h"
#include "combat/presentation/board/CombatCutsceneInstanceContext.h"
#include "core/Format.h"
#include "core/MiscHelper.h"
#include "core/Singleton.h"
#include "engine/AnimationClip.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Transform.h"
#include "engine/tween/Animator.h"

#include <optional>

namespace Ruvadi::Combat::Presentation
{

using Cinematics::Attribute;
using Engine::IncludeInactive;

namespace
{

// The clip as the cutscene attributes carry it. The character's priority-set list keeps its loaded clips for the
// whole fight, longer than a cutscene runs, so the reference does not own it.
std::shared_ptr<const Engine::AnimationClip> Borrow(const Engine::AnimationClip* clip)
{
    // Sharing an empty owner gives a pointer that is non-null but counts no references, so
    // dropping the last copy deletes nothing.
    return clip != nullptr ? std::shared_ptr<const Engine::AnimationClip>(std::shared_ptr<const void>(), clip)
                           : nullptr;
}

} // namespace

std::unique_ptr<Cinematics::AbstractActorInstance>
SwappableCombatMeshActor::DoInstantiate(Cinematics::IPlaybackContext& ctx)
{
    // The instance keeps a reference to this actor and writes its _meshInstance, so the actor has
    // to outlive it.
    return std::make_unique<Instance>(*this, ctx);
}

std::string SwappableCombatMeshActor::GetActorName(bool ignoreCharInfo) const
{
    // Without a template the kind's name is used even when m_meshName is filled in.
    const std::string meshName = _mesh != nullptr ? m_meshName : std::string(kKindName);
    return Cinematics::AnimatedActorInstance::ContentActorName(meshName, ignoreCharInfo);
}

SwappableCombatMeshActor::Instance::Instance(SwappableCombatMeshActor& actor, Cinematics::IPlaybackContext& ctx)
    : AnimatedActorInstance(actor, ctx, true), _actor(actor)
{
    // A simulation stops here: no role is looked up, m_liveCombat stays false and Create is not
    // called from this constructor.
    if (ctx.IsSimulation())
        return;
    if (auto combat = LiveCombatContext(&actor, ctx))
    {
        m_liveCombat = true;
        _mesh = combat->GetRoleReplacement(actor._role);
        // An unfilled role clears the reference, so an object left from an earlier playback is not
        // shown as this one's model.
        actor._meshInstance = _mesh != nullptr ? _mesh->Mesh() : nullptr;
    }
    // CreateMesh reads _mesh and m_liveCombat, so both are settled before Create. Calling it from
    // this constructor body also means that MakeObject already resolves to this class's override.
    Create();
}

SwappableCombatMeshActor::Instance::~Instance()
{
    // The call is made here because the base's destructor could no longer reach this override, and
    // a borrowed model would not be given back. After an explicit Dispose it does nothing.
    Dispose();
}

bool SwappableCombatMeshActor::Instance::LiveCombat() const
{
    return m_liveCombat && !Context().IsSimulation();
}

Engine::GameObject* SwappableCombatMeshActor::Instance::GetRootGameObject() const
{
    if (_mesh != nullptr)
        if (Engine::GameObject* model = _mesh->Mesh())
            return model;
    return _actor._meshInstance.Get();
}

void SwappableCombatMeshActor::Instance::CreateMesh(Engine::Transform& root)
{
    if (Disposed())
        return;
    Engine::GameObject* model = _mesh != nullptr ? _mesh->Mesh() : nullptr;
    // Only a playback outside live combat makes its own model. In live combat a missing model is
    // left to the checks below.
    if (!LiveCombat() && model == nullptr)
    {
        if (_actor._mesh != nullptr)
            _mesh = _actor._mesh->CreateInstance(
                Avatar::Mesh::AbstractMeshData(Engine::Vector3{}, Engine::Quaternion::Identity(), &root), std::nullopt);
        model = _mesh != nullptr ? _mesh->Mesh() : nullptr;
        // Reached both without a template and when the template yielded no model. An actor on an
        // object named "Grunt" then gets a child "[missing:Grunt]".
        if (model == nullptr)
        {
            Engine::GameObject& missing = MakeChild(root, Ruvadi::Core::Format("[missing:{0}]", _actor.Owner().Name()));
            missing.AddComponent<Avatar::Mesh::SimpleMeshInstance>();
            // The placeholder becomes the mesh instance, so GetRootGameObject and Dispose treat it
            // like any made model.
            _mesh = missing.GetComponentShared<Avatar::Mesh::SimpleMeshInstance>();
            model = &missing;
        }
        _actor._meshInstance = model;
    }
    // This path returns without a model, since the avatar arrives later and its completion calls
    // TakeOver itself.
    if (LiveCombat() && model == nullptr &&
        _actor.Owner().GetComponent<Cinematics::Actors::PlayerAvatarActor>() != nullptr)
        return BuildPlayerAvatar(root);
    // Any other live combat role that nobody fills leaves the actor without a model.
    if (model != nullptr)
        TakeOver(*model, root);
}

void SwappableCombatMeshActor::Instance::TakeOver(Engine::GameObject& model, Engine::Transform& root)
{
    // A role's model belongs to its character and goes back; what the actor made for itself is its own.
    if (LiveCombat() && !m_ownsModel)
    {
        // The snapshot has to come before the steps below, which change the components, layer and
        // parent that it records.
        auto borrowed = std::make_unique<Borrowed>();
        const Engine::Transform& placement = model.GetTransform();
        borrowed->Parent = placement.Parent();
        // The raw parent pointer cannot tell whether its object still exists, so a reference to
        // that object is kept beside it for GiveBack to check.
        borrowed->ParentObject = placement.Parent() != nullptr ? &placement.Parent()->Owner() : nullptr;
        borrowed->LocalPosition = placement.LocalPosition;
        borrowed->LocalRotation = placement.LocalRotation;
        borrowed->LocalScale = placement.LocalScale;
        borrowed->Layer = model.Layer();
        borrowed->Active = model.ActiveSelf();
        m_borrowed = std::move(borrowed);
    }
    // The cutscene drives the animator, not the model's own animation component.
    for (auto* component :
         model.GetComponentsInChildren<Animation::Playback::SimpleAnimationComponent>(IncludeInactive::Yes))
        if (component->Enabled())
        {
            // Only components that were enabled are switched off and noted, so GiveBack does not
            // turn on one that the fight had disabled.
            component->SetEnabled(false);
            if (m_borrowed != nullptr)
                m_borrowed->DisabledAnimationComponents.emplace_back(&component->Owner());
        }
    Ruvadi::Core::MiscHelper::SetLayerRecursively(&model, Cinematics::ActorLayers::CharacterLayerIndex(_actor));
    model.GetTransform().SetParent(&root);
    if (auto* animator = model.GetComponentInChildren<Engine::Animator>(IncludeInactive::Yes))
    {
        UseAnimator(*animator);
        // The cutscene, not the animator, moves the model.
        Ruvadi::Core::MiscHelper::GetOrAddComponent<Cinematics::RootMotionCancel>(animator->Owner());
        Engine::Transform& node = animator->Owner().GetTransform();
        node.LocalPosition = Engine::Vector3{};
        node.SetRotation(Engine::Quaternion::Identity());
    }
    for (auto* skinned : model.GetComponentsInChildren<Engine::SkinnedMeshRenderer>(IncludeInactive::Yes))
        skinned->UpdateWhenOffscreen = true;
    // Only a weak reference is kept, so the cutscene does not prolong the visuals' life. A model
    // without them gets no idle clip.
    auto visuals = CharacterVisualsOf(model);
    _characterVisuals = visuals;
    if (visuals != nullptr)
        _idleAnimation = Borrow(visuals->GetIdleAnimation());
    UseObject(model);
}

void SwappableCombatMeshActor::Instance::BuildPlayerAvatar(Engine::Transform& root)
{
    auto* avatars = Ruvadi::Core::Singleton<Avatar::IAvatarManager>::Get(); // none: the actor shows nothing
    const auto look = avatars != nullptr ? avatars->GetPlayerAvatar() : std::nullopt;
    // With no manager or no player avatar, _mesh stays null and m_buildingAvatar stays false, so
    // the playback is not held up.
    if (!look)
        return;
    const Engine::Animator* animator = _actor.Owner().GetComponentInChildren<Engine::Animator>(IncludeInactive::Yes);
    Avatar::AvatarBuildInfo buildInfo{.Optimize = true,
                                      .GetGraph = [animator]() -> const Engine::AnimatorController* {
                                          return animator != nullptr ? animator->RuntimeAnimatorController().get()
                                                                     : nullptr;
                                      },
                                      .Feature = State::FeatureState::None};
    auto avatar = avatars->CreateInstance(&root, _actor.Owner().Name() + AVATAR_INSTANCE_ID, std::move(buildInfo));
    if (avatar == nullptr)
        return;
    _mesh = avatar;
    // Set before the build starts, because a completion that ran at once would clear it first, and
    // setting it afterwards would leave IsLoaded false for good.
    m_buildingAvatar = true;
    avatars->InitInstanceAsync(avatar, *look, std::nullopt)
        .OnCompleted(
            [this, life = std::weak_ptr<int>(m_life), avatar, rootRef = Engine::ObjectRef(&root.Owner())](const auto&)
            {
                // This test comes before any use of the captured this, which dangles once the
                // instance has gone. The avatar is captured by value and so can still be disposed.
                if (life.expired())
                {
                    avatar->Dispose(); // built for a playback that went
                    return;
                }
                m_buildingAvatar = false;
                // TakeOver reads this flag. Without it the avatar would be recorded as borrowed,
                // and Dispose would hand it back instead of disposing it.
                m_ownsModel = true;
                Engine::GameObject* model = avatar->Mesh();
                // The root may have been destroyed during the build, so it is looked up again
                // through its reference.
                Engine::GameObject* rootObject = rootRef.Get();
                _actor._meshInstance = model;
                if (model != nullptr && rootObject != nullptr)
                    TakeOver(*model, rootObject->GetTransform());
            });
}

bool SwappableCombatMeshActor::Instance::IsLoaded() const
{
    return !m_buildingAvatar && AnimatedActorInstance::IsLoaded();
}

void SwappableCombatMeshActor::Instance::OnTickStart()
{
    Cinematics::AnimationHelper* helper = Helper();
    // Expired visuals mean no idling, which covers both a model that never had them and a
    // character that has since gone.
    if (helper != nullptr && !_characterVisuals.expired())
    {
        // Both the flag and the clip must match. If an authored track plays the idle clip itself,
        // the flag is false and its time is left alone.
        if (_isPlayingIdle && helper->Clip() != nullptr && helper->Clip() == _idleAnimation)
        {
            Set(Attribute::Animation, std::any(_idleAnimation));
            const Engine::GameObject* model = GetRootGameObject();
            // The idle runs on frame time, not cutscene time: with frames of 0.02 s, successive
            // ticks set 0, 0.02 and 0.04.
            _idleAnimTime += model != nullptr ? model->GetRuntime().DeltaTime() : 0.0f;
            Set(Attribute::AnimationTime, _idleAnimTime);
            helper->Apply();
        }
        else if (helper->Clip() == nullptr && _idleAnimation != nullptr)
        {
            // No clip is current, so the idle starts from time 0, and it does so again after each
            // authored clip.
            Set(Attribute::Animation, std::any(_idleAnimation));
            _idleAnimTime = 0.0f;
            _isPlayingIdle = true;
            Set(Attribute::AnimationTime, 0.0f);
            helper->Apply();
        }
        else
        {
            _isPlayingIdle = false;
        }
    }
    AnimatedActorInstance::OnTickStart();
}

void SwappableCombatMeshActor::Instance::GiveBack(Engine::GameObject& model)
{
    for (auto* cancel : model.GetComponentsInChildren<Cinematics::RootMotionCancel>(IncludeInactive::Yes))
        cancel->Remove();
    // A model that was not borrowed has no former place to return to, so only the root motion
    // cancel is taken off.
    if (m_borrowed == nullptr)
        return;
    for (const Engine::ObjectRef& owner : m_borrowed->DisabledAnimationComponents)
        if (Engine::GameObject* object = owner.Get())
            if (auto* component = object->GetComponent<Animation::Playback::SimpleAnimationComponent>())
                component->SetEnabled(true);
    // Back where the fight had it: the playback's own scene goes when the cutscene ends, and would take the
    // character's model with it.
    Engine::Transform* parent = m_borrowed->ParentObject.Get() != nullptr ? m_borrowed->Parent : nullptr;
    Engine::Transform& placement = model.GetTransform();
    // Local values are relative to the parent, so the parent is restored first. If the old parent
    // has gone, the model is left without one.
    placement.SetParent(parent);
    placement.LocalPosition = m_borrowed->LocalPosition;
    placement.LocalRotation = m_borrowed->LocalRotation;
    placement.LocalScale = m_borrowed->LocalScale;
    Ruvadi::Core::MiscHelper::SetLayerRecursively(&model, m_borrowed->Layer);
    model.SetActive(m_borrowed->Active);
    m_borrowed.reset();
}

void SwappableCombatMeshActor::Instance::Dispose()
{
    if (Disposed())
        return;
    // Released first, so that an avatar build still running finds the instance gone and disposes
    // its own result.
    m_life.reset();
    if (_mesh != nullptr)
    {
        if (Engine::GameObject* model = _mesh->Mesh())
        {
            // Borrowing is tested before the casts, because a character's model may itself be an
            // avatar or disposable instance and must survive the cutscene.
            if (LiveCombat() && m_borrowed != nullptr)
                GiveBack(*model);
            else if (auto* avatar = dynamic_cast<Avatar::IAvatarInstance*>(_mesh.get()))
                avatar->Dispose();
            else if (auto* disposable = dynamic_cast<Avatar::Mesh::IDisposable*>(_mesh.get()))
                disposable->Dispose();
        }
        _mesh.reset();
    }
    // The base goes last: LiveCombat still needs the context above, and a borrowed model has by
    // now left the cutscene's root.
    AnimatedActorInstance::Dispose();
}

} // namespace Ruvadi::Combat::Presentation
