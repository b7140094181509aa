#pragma once
// A map cinematic actor whose model is not authored but supplied when the cinematic plays: the model the play's
// MapCutsceneInstanceContext gives for the actor's role (the player's avatar, the chosen hero) is copied under the
// playback's root, shown at the context's scale and moved and animated by the cutscene's attributes: its animator
// goes to the actor's animation helper (the copy's own animation component is switched off, so the cutscene alone
// animates it), and it carries a dissolve component for CharacterTransformVisibilityAction. Without a context, or
// for a role without a model, the actor shows nothing and still answers its attributes. Main thread only.
//
//     auto& actor = cutsceneObject.AddComponent<SwappableMapMeshActor>();
//     actor._role = Cameras::ActorRole::Avatar;

#include "cinematics/AbstractActor.h"
#include "cinematics/AnimatedActorInstance.h"
#include "cinematics/CutsceneKinds.h"
#include "engine/ObjectRef.h"
#include "map/cameras/ActorRole.h"

#include <memory>
#include <string>

namespace Ruvadi::Cinematics
{
class IPlaybackContext;
}

namespace Ruvadi::Map::Screens::Cutscenes
{

class SwappableMapMeshActor final : public Cinematics::AbstractActor
{
public:
    static constexpr const char* kKindName = "SwappableMapMeshActor";

    // The kind as cutscene descriptions name it: the field "role" is "NONE", "Avatar" or "ChosenCharacter" (the
    // default is "NONE"); any other field, or another role, refuses the description.
    [[nodiscard]] static Cinematics::CutsceneKinds::ActorFactory Factory();

    Cameras::ActorRole _role = Cameras::ActorRole::NONE;
    // The authored model object, used only for the actor's name.
    Engine::ObjectRef _mesh;

    [[nodiscard]] std::unique_ptr<Cinematics::AbstractActorInstance>
    DoInstantiate(Cinematics::IPlaybackContext& playback) override;
    [[nodiscard]] std::string GetActorName(bool ignoreCharInfo) const override;

    class Instance;
};

class SwappableMapMeshActor::Instance final : public Cinematics::AnimatedActorInstance
{
public:
    Instance(const SwappableMapMeshActor& actor, Cinematics::IPlaybackContext& playback,
             Cinematics::CutsceneInstanceContext* context);
    ~Instance() override;

    // The copied model, or null.
    [[nodiscard]] Engine::GameObject* Mesh() const { return _mesh.Get(); }

    // The helper's graph is disposed; a simulation's copy is destroyed, a real playback's keeps its place under
    // the playback root (the playback clears its root) and loses only its root-motion canceller.
    void Dispose() override;

protected:
    void MakeObject(Engine::Transform& root) override { CreateMesh(root); }

private:
    // Places the copy under root on the actor's character layer and hands its animator to the helper; nothing
    // without a copy.
    void CreateMesh(Engine::Transform& root);

    const SwappableMapMeshActor& m_actor;
    Engine::ObjectRef _mesh;
};

} // namespace Ruvadi::Map::Screens::Cutscenes
