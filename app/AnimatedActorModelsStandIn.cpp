#include "app/AnimatedActorModelsStandIn.h"

#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Primitive.h"
#include "engine/Transform.h"

#include <memory>

namespace Ruvadi::App
{

void AnimatedActorModelsStandIn::Create()
{
    Core::Singleton<Animation::IBasicAnimatedActorModels>::Set(std::make_shared<AnimatedActorModelsStandIn>());
}

void AnimatedActorModelsStandIn::LoadModel(Engine::Runtime& runtime,
                                           const Animation::BasicAnimatedActorRequest& request, ReadyFn ready)
{
    auto& model = Engine::Primitive::Create(runtime, Engine::PrimitiveType::Cube, "Model " + request.ActorId);
    // The map's entities stand in a frame scaled by 12 (the visuals parent's scale): a body about 1.8 m tall there
    // reads at map size.
    model.GetTransform().LocalScale = Engine::Vector3{0.5f, 1.8f, 0.5f};
    if (auto* renderer = model.GetComponent<Engine::MeshRenderer>())
    {
        auto material = std::make_shared<Engine::Material>("ActorStandIn");
        material->SetColor(Engine::Material::kMainColor, request.AvatarPreset.empty() ? kCharacterColor : kPresetColor);
        renderer->SetMaterial(std::move(material));
    }
    ready(&model);
}

} // namespace Ruvadi::App
