#include "standin/RiftRescueEnvironments.h"

#include "boot/SceneManager.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Primitive.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Transform.h"

#include <string>

namespace Ruvadi::App
{
namespace
{

void Tint(Engine::GameObject& object, Engine::Color colour)
{
    if (auto* renderer = object.GetComponent<Engine::MeshRenderer>())
        if (auto* material = renderer->GetMaterial())
            material->SetColor(Engine::Material::kMainColor, colour);
}

// The ground under the playing field and a wall far behind the target, in the rarity's colour (Common grey-green,
// Rare blue, as the map's rarity markers have them).
void BuildEnvironment(Engine::Runtime& runtime, Engine::Scene& scene, std::string_view name)
{
    const Engine::Color backdrop = name == RiftRescueEnvironments::kRareScene
                                       ? Engine::Color{0.20f, 0.35f, 0.75f, 1.0f}
                                       : Engine::Color{0.45f, 0.55f, 0.45f, 1.0f};
    auto& root = runtime.CreateObject(std::string(name), &scene);
    auto& ground = Engine::Primitive::Create(runtime, Engine::PrimitiveType::Plane, "ground");
    (void)ground.GetTransform().SetParent(&root.GetTransform());
    ground.GetTransform().LocalPosition = {0.0f, -2.0f, 8.0f};
    ground.GetTransform().LocalScale = {4.0f, 1.0f, 4.0f};
    Tint(ground, {0.30f, 0.30f, 0.28f, 1.0f});
    auto& wall = Engine::Primitive::Create(runtime, Engine::PrimitiveType::Cube, "backdrop");
    (void)wall.GetTransform().SetParent(&root.GetTransform());
    wall.GetTransform().LocalPosition = {0.0f, 3.0f, 30.0f};
    wall.GetTransform().LocalScale = {60.0f, 30.0f, 1.0f};
    Tint(wall, backdrop);
}

} // namespace

void RiftRescueEnvironments::Register(Engine::Runtime& runtime)
{
    for (const std::string_view name : kScenes)
    {
        runtime.RegisterSceneBuilder(std::string(name), [name](Engine::Runtime& engine, Engine::Scene& scene)
                                     { BuildEnvironment(engine, scene, name); });
        runtime.Content().RegisterScene(std::string(Boot::SceneManager::SCENE_PREFIX) + std::string(name),
                                        std::string(name));
    }
}

} // namespace Ruvadi::App
