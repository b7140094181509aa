#pragma once
// The cutscene actor of a combat cutscene role. In a live combat playback it borrows the model of the combat
// character (or prop) standing in its role in the cutscene's CombatCutsceneInstanceContext, moves it with the
// cutscene's attributes, idles it between authored clips and gives it back afterwards where it stood, with its own
// animation and root motion restored. An actor that is also of the player-avatar kind (a PlayerAvatarActor on its
// object) and whose role nobody fills gets the player's own avatar, built for it as "{actor}_avatar_instance" and
// disposed with it. In a simulation, or a playback without a combat context, it makes a model of its authored
// template (_mesh), or a "[missing:NAME]" placeholder without one. Main thread only.
//
//     auto& actor = actorObject.AddComponent<SwappableCombatMeshActor>();
//     actor._role = ActorRole::User;
//     actor._mesh = gruntAssembler;            // what plays outside combat
//     actor.m_meshName = "Ent_Grunt";

#include "avatar/mesh/IMeshInstance.h"
#include "cinematics/AbstractActor.h"
#include "cinematics/AnimatedActorInstance.h"
#include "combat/presentation/board/ActorRole.h"
#include "engine/ObjectRef.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Avatar::Mesh
{
class IMeshAssembler;
}

namespace Ruvadi::Engine
{
class AnimationClip;
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::Combat::Presentation
{

class CharacterVisuals;

class SwappableCombatMeshActor final : public Cinematics::AbstractActor
{
public:
    static constexpr const char* kKindName = "SwappableCombatMeshActor";
    static constexpr const char* AVATAR_INSTANCE_ID = "_avatar_instance";

    ActorRole _role = ActorRole::NONE;
    // The authored template used when no combat model stands in; m_meshName is its object name.
    std::shared_ptr<Avatar::Mesh::IMeshAssembler> _mesh;
    std::string m_meshName;
    // The scene object shown for the actor now (its scene-object property); not kept alive.
    Engine::ObjectRef _meshInstance;

    [[nodiscard]] std::unique_ptr<Cinematics::AbstractActorInstance>
    DoInstantiate(Cinematics::IPlaybackContext& ctx) override;
    // The template's name (the kind's name without one); unless ignoreCharInfo, the character information's name
    // for it when there is one; otherwise that name with every "Ent_" removed.
    [[nodiscard]] std::string GetActorName(bool ignoreCharInfo) const override;

    class Instance;
};

class SwappableCombatMeshActor::Instance final : public Cinematics::AnimatedActorInstance
{
public:
    Instance(SwappableCombatMeshActor& actor, Cinematics::IPlaybackContext& ctx);
    ~Instance() override;

    // The model of the role's instance, else the actor's shown object, else none.
    [[nodiscard]] Engine::GameObject* GetRootGameObject() const override;
    // Idles a combat character while no authored clip is current, then the shared tick start.
    void OnTickStart() override;
    // False while the player's avatar is being built for the actor (the playback waits for it).
    [[nodiscard]] bool IsLoaded() const override;
    // Gives a borrowed model back (or disposes a made one), then the base's disposal.
    void Dispose() override;

    [[nodiscard]] const std::shared_ptr<Avatar::Mesh::IMeshInstance>& Mesh() const { return _mesh; }
    [[nodiscard]] bool IsPlayingIdle() const { return _isPlayingIdle; }

protected:
    void MakeObject(Engine::Transform& root) override { CreateMesh(root); }

private:
    // Algorithm of the model: made from the template outside combat, the borrowed one in combat; then set up for
    // the cutscene to drive.
    void CreateMesh(Engine::Transform& root);
    void TakeOver(Engine::GameObject& model, Engine::Transform& root);
    void GiveBack(Engine::GameObject& model);
    [[nodiscard]] bool LiveCombat() const;
    // The player's own avatar for an actor of the player-avatar kind whose role nobody fills.
    void BuildPlayerAvatar(Engine::Transform& root);

    SwappableCombatMeshActor& _actor;
    bool m_liveCombat = false;
    std::shared_ptr<const Engine::AnimationClip> _idleAnimation;
    bool _isPlayingIdle = false;
    std::weak_ptr<CharacterVisuals> _characterVisuals;
    float _idleAnimTime = 0.0f;
    std::shared_ptr<Avatar::Mesh::IMeshInstance> _mesh;

    // What a borrowed model had before the cutscene took it, so that it goes back as it was.
    struct Borrowed
    {
        Engine::Transform* Parent = nullptr;
        Engine::ObjectRef ParentObject;
        Engine::Vector3 LocalPosition;
        Engine::Quaternion LocalRotation;
        Engine::Vector3 LocalScale{1.0f, 1.0f, 1.0f};
        int Layer = 0;
        bool Active = true;
        std::vector<Engine::ObjectRef> DisabledAnimationComponents;
    };
    std::unique_ptr<Borrowed> m_borrowed;
    bool m_buildingAvatar = false;
    bool m_ownsModel = false; // the player's avatar built for the actor
    // Lets go of the avatar build's completion once the instance has gone.
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

} // namespace Ruvadi::Combat::Presentation
