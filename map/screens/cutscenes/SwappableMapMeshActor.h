#pragma once
// A map cinematic actor whose model is not authored but supplied when the cinematic plays: the model the play's
// MapCutsceneInstanceContext gives for the actor's role (the player's avatar, the chosen hero) is copied under the
// playback's root and moved by the cutscene's attributes. Without a context, or for a role without a model, the
// actor shows nothing and still answers its attributes. Main thread only.
//
//     auto& actor = cutsceneObject.AddComponent<SwappableMapMeshActor>();
//     actor._role = Cameras::ActorRole::Avatar;

#include "cinematics/AbstractActor.h"
#include "cinematics/CutsceneKinds.h"
#include "engine/ObjectRef.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"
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

class SwappableMapMeshActor::Instance final : public Cinematics::AbstractActorInstance
{
public:
    Instance(const SwappableMapMeshActor& actor, const Cinematics::IPlaybackContext& playback,
             Cinematics::CutsceneInstanceContext* context);

    [[nodiscard]] Engine::GameObject* GetRootGameObject() const override { return _mesh.Get(); }
    // The copied model, or null.
    [[nodiscard]] Engine::GameObject* Mesh() const { return _mesh.Get(); }

    void Set(Cinematics::Attribute attribute, float value) override;
    void Set(Cinematics::Attribute attribute, Engine::Vector3 value) override;
    void Set(Cinematics::Attribute attribute, Engine::Vector4 value) override;
    void Set(Cinematics::Attribute attribute, Engine::Quaternion value) override;
    void Set(Cinematics::Attribute attribute, const std::any& value) override;
    [[nodiscard]] float GetFloat(Cinematics::Attribute attribute) const override;
    [[nodiscard]] Engine::Vector3 GetVector3(Cinematics::Attribute attribute) const override;
    [[nodiscard]] Engine::Quaternion GetQuaternion(Cinematics::Attribute attribute) const override;
    [[nodiscard]] std::any GetObject(Cinematics::Attribute attribute) const override;
    void Dispose() override;

private:
    void CreateMesh(Engine::Transform* root, int layer);
    void ApplyPose();

    const Cinematics::IPlaybackContext& _ctx;
    Engine::ObjectRef _mesh;
    Engine::Vector3 _pos;
    Engine::Quaternion _rot;
    float _scale = 1.0f;
    float _visibility = 1.0f;
    float _time = 0.0f;
    float m_previousTime = 0.0f;
    float _weight = 1.0f;
    bool m_rootMotion = false;
    std::any _clip;
    std::any m_previousClip;
    bool m_disposed = false;
};

} // namespace Ruvadi::Map::Screens::Cutscenes
