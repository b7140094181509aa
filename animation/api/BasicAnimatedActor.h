#pragma once
// The simple idle/fidget animated actor of map and interface models: a scene object "BAA_" + actor id under its
// parent that asks the installed IBasicAnimatedActorModels for its character model and holds it once it is ready,
// playing the animation state it is told. A model that arrives after the actor was disposed is destroyed, never
// attached to a gone object. Main thread only.
//
//     auto* actor = BasicAnimatedActor::Instantiate(runtime, "CI_Vexa", &parent, {1, 1, 1}, &idle, {}, {}, nullptr,
//                                                   std::nullopt, BasicAnimatedActor::kFeatureMap |
//                                                   BasicAnimatedActor::kFeatureRoster);
//     if (actor->IsReady()) actor->SetAnimState(idle.GetAllIdleStates().front(), EndBehaviour::Loop);

#include "animation/api/AnimationPrioritySet.h"
#include "animation/api/BAA_IdleFidgetConfig.h"
#include "animation/api/IBasicAnimatedActorModels.h"
#include "avatar/api/IMeshInstance.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ObjectRef.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/Vector3.h"
#include "engine/WeakRef.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace Ruvadi::Animation
{

class BasicAnimatedActor final : public Engine::Component
{
public:
    using AnimState = BAA_AnimCriteriaState::AnimState;
    enum class EndBehaviour
    {
        Once,
        Loop,
    };
    // The feature animation sets an actor loads, as flags.
    static constexpr std::uint32_t kFeatureMap = 64;
    static constexpr std::uint32_t kFeatureRoster = 128;

    using ReadyFn = std::function<void(BasicAnimatedActor&)>;

    [[nodiscard]] static const Core::LogGroup& Log()
    {
        static const Core::LogGroup& s_log =
            Core::LogGroup::Create("animation.basic_animated_actor", Core::LogLevel::Error);
        return s_log;
    }

    // A new actor under the parent at local position zero, no rotation and the scale; null (an Error) without an
    // idle configuration, which every actor plays from.
    static BasicAnimatedActor* Instantiate(Engine::Runtime& runtime, const std::string& actorId,
                                           Engine::Transform* parent, Engine::Vector3 scale,
                                           const BAA_IdleFidgetConfig* idleFidgetConfig, ReadyFn onActorReady,
                                           std::string avatarPreset, const AnimationPrioritySet* animationPrioritySet,
                                           std::optional<int> layerOverride, std::uint32_t featureAnimsToLoad)
    {
        if (idleFidgetConfig == nullptr)
        {
            Log().Error("No idle fidget configuration for actor {0}", actorId);
            return nullptr;
        }
        if (featureAnimsToLoad == 0)
            Log().Warning("No feature animations requested for actor {0}", actorId);
        auto& object = runtime.CreateObject("BAA_" + actorId, parent != nullptr ? parent->Owner().GetScene() : nullptr);
        auto& transform = object.GetTransform();
        transform.SetParent(parent);
        transform.LocalPosition = Engine::Vector3{};
        transform.LocalRotation = Engine::Quaternion::Identity();
        transform.LocalScale = scale;
        auto& actor = object.AddComponent<BasicAnimatedActor>();
        actor.m_actorId = actorId;
        actor.m_idleFidgetConfig = idleFidgetConfig;
        actor.m_prioritySet = animationPrioritySet;
        actor.m_layerOverride = layerOverride;
        actor.m_onReady = std::move(onActorReady);
        actor.RequestModel(BasicAnimatedActorRequest{actorId, std::move(avatarPreset), featureAnimsToLoad});
        return &actor;
    }
    // The shorter form: no avatar preset and no priority set.
    static BasicAnimatedActor* Instantiate(Engine::Runtime& runtime, const std::string& actorId,
                                           Engine::Transform* parent, Engine::Vector3 scale,
                                           const BAA_IdleFidgetConfig* idleFidgetConfig, ReadyFn onActorReady,
                                           std::optional<int> layerOverride, std::uint32_t featureAnimsToLoad)
    {
        return Instantiate(runtime, actorId, parent, scale, idleFidgetConfig, std::move(onActorReady), {}, nullptr,
                           layerOverride, featureAnimsToLoad);
    }

    [[nodiscard]] const std::string& ActorId() const { return m_actorId; }
    // The model and its animations are loaded.
    [[nodiscard]] bool IsReady() const { return m_mesh.Mesh() != nullptr; }
    // True once the model source answered without a model: the actor will never be ready.
    [[nodiscard]] bool Failed() const { return m_failed; }

    void SetAnimState(AnimState state, EndBehaviour endBehaviour)
    {
        m_state = state;
        m_endBehaviour = endBehaviour;
    }
    [[nodiscard]] AnimState CurrentAnimState() const { return m_state; }
    [[nodiscard]] EndBehaviour CurrentEndBehaviour() const { return m_endBehaviour; }

    // The model's mesh instance; its Mesh() is null until the actor is ready.
    [[nodiscard]] Avatar::IMeshInstance* GetMeshInstance() { return &m_mesh; }

    // Releases the actor: its object goes, with the model when it came.
    void Dispose()
    {
        if (!IsDestroyed())
            GetRuntime().Destroy(Owner());
    }

private:
    class ModelInstance final : public Avatar::IMeshInstance
    {
    public:
        [[nodiscard]] Engine::GameObject* Mesh() const override { return Model.Get(); }
        Engine::ObjectRef Model;
    };

    void RequestModel(const BasicAnimatedActorRequest& request)
    {
        auto* models = Core::Singleton<IBasicAnimatedActorModels>::Get(); // none: no model source, never ready
        if (models == nullptr)
        {
            Log().Warning("No model source for actor {0}", request.ActorId);
            return;
        }
        Engine::WeakRef<BasicAnimatedActor> self = Owner().GetComponentShared<BasicAnimatedActor>();
        Engine::Runtime& runtime = GetRuntime();
        models->LoadModel(runtime, request,
                          [self, &runtime](Engine::GameObject* model)
                          {
                              BasicAnimatedActor* actor = self.Get();
                              if (actor == nullptr || actor->Owner().IsDestroyed())
                              {
                                  if (model != nullptr)
                                      runtime.Destroy(*model);
                                  return;
                              }
                              actor->Adopt(model);
                          });
    }

    void Adopt(Engine::GameObject* model)
    {
        if (model == nullptr)
        {
            m_failed = true;
            Log().Error("No model for actor {0}", m_actorId);
            return;
        }
        auto& transform = model->GetTransform();
        transform.SetParent(&Owner().GetTransform());
        transform.LocalPosition = Engine::Vector3{};
        transform.LocalRotation = Engine::Quaternion::Identity();
        if (m_layerOverride)
            model->SetLayer(*m_layerOverride);
        m_mesh.Model = model;
        if (m_onReady)
            m_onReady(*this);
    }

    std::string m_actorId;
    const BAA_IdleFidgetConfig* m_idleFidgetConfig = nullptr;
    const AnimationPrioritySet* m_prioritySet = nullptr;
    std::optional<int> m_layerOverride;
    ReadyFn m_onReady;
    ModelInstance m_mesh;
    AnimState m_state = AnimState::None;
    EndBehaviour m_endBehaviour = EndBehaviour::Once;
    bool m_failed = false;
};

} // namespace Ruvadi::Animation
