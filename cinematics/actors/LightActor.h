#pragma once
// A light in a cutscene: a directional light under the playback root that lights only the cutscene's own layers
// (and, when asked, the engine's default or the project's scene layers), shown, dimmed, coloured and placed by the
// cutscene's attributes. Its authored world pose is taken as a pose under the playback root. Every float attribute
// it does not handle reads 1. No animation. Main thread only.
//
//     auto& key = cutsceneObject.AddComponent<LightActor>();
//     key._includeDefaultLayers = true;

#include "cinematics/AbstractActor.h"
#include "cinematics/AbstractActorInstance.h"
#include "engine/ObjectRef.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"

#include <any>
#include <memory>

namespace Ruvadi::Engine
{
class Light;
}

namespace Ruvadi::Cinematics::Actors
{

class LightActor final : public AbstractActor
{
public:
    static constexpr const char* kKindName = "LightActor";

    bool _includeDefaultLayers = false;
    bool _includeUserLayers = false;

    [[nodiscard]] std::unique_ptr<AbstractActorInstance> DoInstantiate(IPlaybackContext& context) override;

    class Instance;
};

class LightActor::Instance final : public AbstractActorInstance
{
public:
    Instance(const LightActor& actor, const IPlaybackContext& ctx);

    [[nodiscard]] Engine::GameObject* GetRootGameObject() const override { return m_object.Get(); }

    [[nodiscard]] float GetFloat(Attribute attribute) const override;
    [[nodiscard]] Engine::Vector3 GetVector3(Attribute attribute) const override;
    [[nodiscard]] Engine::Quaternion GetQuaternion(Attribute attribute) const override;
    void Set(Attribute attribute, float value) override;
    void Set(Attribute attribute, Engine::Vector3 value) override;
    void Set(Attribute attribute, Engine::Vector4 value) override;
    void Set(Attribute attribute, Engine::Quaternion value) override;
    void Set(Attribute attribute, const std::any& value) override;

    [[nodiscard]] Engine::Light* GetLight() const;

private:
    void CreateLight(Engine::Transform& root);

    const LightActor& m_actor;
    bool m_isSimulation;
    Engine::ObjectRef m_object;
    float m_lightIntensity = 1.0f;
    float m_visibility = 1.0f;
    Engine::Vector3 m_pos;
    Engine::Quaternion m_rot;
    Engine::Vector3 m_lightColor{1.0f, 1.0f, 1.0f};
};

} // namespace Ruvadi::Cinematics::Actors
