#pragma once
// A flat card in a cutscene: a sprite on its own object under the playback root, on the cutscene's layer, placed,
// scaled, shown and (when its object carries an animator) animated by the cutscene's attributes, with root motion.
// A card without a sprite shows an empty sprite renderer and works as usual. Main thread only.
//
//     auto& card = cutsceneObject.AddComponent<CardActor>();
//     card._sprite = portrait;

#include "cinematics/AnimationHelper.h"
#include "cinematics/api/AbstractActor.h"
#include "cinematics/api/AbstractActorInstance.h"
#include "engine/ObjectRef.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"

#include <any>
#include <memory>
#include <string>

namespace Ruvadi::Engine
{
class Sprite;
class SpriteRenderer;
} // namespace Ruvadi::Engine

namespace Ruvadi::Cinematics::Actors
{

class CardActor final : public AbstractActor
{
public:
    static constexpr const char* kKindName = "CardActor";

    std::shared_ptr<Engine::Sprite> _sprite;

    [[nodiscard]] std::unique_ptr<AbstractActorInstance> DoInstantiate(const IPlaybackContext& playback,
                                                                       CutsceneInstanceContext* context) override;
    // The sprite's name (else the class name); with ignoreCharInfo false the hero name it maps to when there is
    // one; else without "Ent_".
    [[nodiscard]] std::string GetActorName(bool ignoreCharInfo) const override;

    class Instance;
};

class CardActor::Instance final : public AbstractActorInstance
{
public:
    Instance(const CardActor& actor, const IPlaybackContext& ctx);
    ~Instance() override;

    [[nodiscard]] Engine::GameObject* RootObject() const override { return m_object.Get(); }
    void OnTickStart() override;
    void OnTickDone() override;
    void Dispose() override;

    [[nodiscard]] float GetFloat(Attribute attribute) const override;
    [[nodiscard]] Engine::Vector3 GetVector3(Attribute attribute) const override;
    [[nodiscard]] Engine::Quaternion GetQuaternion(Attribute attribute) const override;
    [[nodiscard]] std::any GetObject(Attribute attribute) const override;
    void Set(Attribute attribute, float value) override;
    void Set(Attribute attribute, Engine::Vector3 value) override;
    void Set(Attribute attribute, Engine::Vector4 value) override;
    void Set(Attribute attribute, Engine::Quaternion value) override;
    void Set(Attribute attribute, const std::any& value) override;

    [[nodiscard]] Engine::SpriteRenderer* Sprite() const;
    [[nodiscard]] AnimationHelper* Helper() const { return m_helper.get(); }

private:
    void CreateCard(Engine::GameObject* root);

    const CardActor& m_actor;
    const IPlaybackContext& m_ctx;
    Engine::ObjectRef m_object;
    Engine::Vector3 m_pos;
    Engine::Quaternion m_rot;
    float m_scale = 1.0f;
    float m_visibility = 1.0f;
    std::unique_ptr<AnimationHelper> m_helper;
    AnimatedActorTick m_tick;
};

} // namespace Ruvadi::Cinematics::Actors
