/*
 * Builds a placeholder model for an animated actor and hands it over before the call returns.
 * Create puts one shared instance into the singleton slot of the model interface. LoadModel makes
 * a root object with a stretched sphere and a head object below it, and gives the root a component
 * that answers attach point queries with the head's transform. The ready callback runs last, so
 * its receiver sees the finished hierarchy.
 */
#include "app/ActorModelsStandIn.h"

#include "avatar/api/IAttachPointProvider.h"
#include "core/Singleton.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Primitive.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

#include <memory>

namespace Ruvadi::App
{
namespace
{

// The model's one attach point: its head.
class HeadAttachPoint final : public Engine::Component, public Avatar::IAttachPointProvider
{
public:
    explicit HeadAttachPoint(Engine::Transform& head) : m_head(head) {}
    [[nodiscard]] Engine::Transform* QueryTransformComponent(Avatar::AttachPoint attachPoint) override
    {
        // VFX_Head (5) of the avatar's attach points.
        return static_cast<int>(attachPoint) == 5 ? &m_head : nullptr;
    }

private:
    // A reference without ownership: the head object has to live as long as this component can be
    // queried.
    Engine::Transform& m_head;
};

} // namespace

void ActorModelsStandIn::Create()
{
    Core::Singleton<Animation::IBasicAnimatedActorModels>::Set(std::make_shared<ActorModelsStandIn>());
}

void ActorModelsStandIn::LoadModel(Engine::Runtime& runtime, const Animation::BasicAnimatedActorRequest& request,
                                   ReadyFn ready)
{
    auto& model = runtime.CreateObject("Model " + request.ActorId);
    auto& body = Engine::Primitive::Create(runtime, Engine::PrimitiveType::Sphere, "Body");
    body.GetTransform().SetParent(&model.GetTransform());
    // Half the height scale, so the body spans 0.9 - 0.9 = 0 to 0.9 + 0.9 = 1.8 and stands on the
    // model's origin.
    body.GetTransform().LocalPosition = {0.0f, 0.9f, 0.0f};
    body.GetTransform().LocalScale = {0.6f, 1.8f, 0.6f};
    if (auto* renderer = body.GetComponent<Engine::MeshRenderer>())
        if (auto* material = renderer->GetMaterial())
            material->SetColor(Engine::Material::kMainColor,
                               request.AvatarPreset.empty() ? kCharacterColour : kAvatarColour);
    auto& head = runtime.CreateObject("Head", model.GetScene());
    // Parented to the unscaled root and not to the body, whose vertical scale of 1.8 would stretch
    // the 1.7 offset to 3.06.
    head.GetTransform().SetParent(&model.GetTransform());
    head.GetTransform().LocalPosition = {0.0f, kHeadHeightMetres, 0.0f};
    model.AddComponent<HeadAttachPoint>(head.GetTransform());
    if (ready)
        ready(&model);
}

} // namespace Ruvadi::App
