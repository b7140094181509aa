#include "standin/RiftRescueEnvironments.h"

#include "activities/riftrescue/RiftRescueCollisionHandlers.h"
#include "activities/riftrescue/RiftRescueMovers.h"
#include "activities/riftrescue/RiftRescueObject.h"
#include "activities/riftrescue/RiftRescueRemovers.h"
#include "activities/riftrescue/RiftRescueSceneObjects.h"
#include "boot/SceneManager.h"
#include "engine/AnimationCurve.h"
#include "engine/AxisRotation.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Primitive.h"
#include "engine/Rigidbody.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Transform.h"

#include <string>

namespace Ruvadi::App
{
namespace
{

namespace RR = Activities::RiftRescue;

// The obstacles stand on the ground (y = -2) between z = 9 and z = 12, beyond the target's plane (z = 6) and below
// the aim area's bottom edge, so a shot at the target ends before them and a shot beside it (aimed at the aim
// area's upper corners) rises above them. Positions are the Common environment's; the Rare one mirrors x.
constexpr float kCrateRunZ = 12.0f;
constexpr float kCrateY = -1.4f;        // a unit cube clear of the ground by 0.1
constexpr float kCrateRunFromX = -5.0f; // the run's start, open field
constexpr float kCrateRunToX = 4.9f;    // the run's end, 0.4 into the post
constexpr float kPostX = 5.2f;          // the post's faces at 5.0 and 5.4
constexpr float kBarrelX = -3.5f;
constexpr float kBarrelZ = 9.0f;
constexpr float kShieldPlateX = 3.5f;
constexpr float kShieldPlateZ = 9.0f;
constexpr float kShieldPlateTurn = 25.0f; // degrees about up, facing the field's centre

void Tint(Engine::GameObject& object, Engine::Color colour)
{
    if (auto* renderer = object.GetComponent<Engine::MeshRenderer>())
        if (auto* material = renderer->GetMaterial())
            material->SetColor(Engine::Material::kMainColor, colour);
}

Engine::GameObject& Piece(Engine::Runtime& runtime, Engine::GameObject& parent, Engine::PrimitiveType type,
                          std::string_view name, Engine::Vector3 position, Engine::Vector3 scale, Engine::Color colour)
{
    auto& piece = Engine::Primitive::Create(runtime, type, std::string(name));
    (void)piece.GetTransform().SetParent(&parent.GetTransform());
    piece.GetTransform().LocalPosition = position;
    piece.GetTransform().LocalScale = scale;
    Tint(piece, colour);
    return piece;
}

Engine::GameObject& Marker(Engine::Runtime& runtime, Engine::GameObject& parent, std::string_view name,
                           Engine::Vector3 position)
{
    auto& marker = runtime.CreateObject(std::string(name));
    (void)marker.GetTransform().SetParent(&parent.GetTransform());
    marker.GetTransform().LocalPosition = position;
    return marker;
}

// The crate: its body (no gravity, moved by its slide) carries the cube of its look, whose box is the body's
// collider; the slide runs it back and forth between its two ends, and the post at the far end stops it for good.
void PlaceCrate(Engine::Runtime& runtime, Engine::GameObject& root, float side)
{
    auto& crate = runtime.CreateObject(std::string(RiftRescueEnvironments::kCrate));
    (void)crate.GetTransform().SetParent(&root.GetTransform());
    crate.GetTransform().LocalPosition = {kCrateRunFromX * side, kCrateY, kCrateRunZ};
    (void)Piece(runtime, crate, Engine::PrimitiveType::Cube, "CrateLook", {}, {1.0f, 1.0f, 1.0f},
                {0.55f, 0.38f, 0.20f, 1.0f});
    crate.AddComponent<Engine::Rigidbody>().UseGravity = false;
    crate.AddComponent<RR::RiftRescueObject>(RR::ProjectileReactionType::Destroys, RR::ObjectType::Obstacle);
    crate.AddComponent<RR::RiftRescuePhysicsObstacleCollisionHandler>();
    crate.AddComponent<RR::RiftRescueObstacleDestroyer>();
    auto& slide = crate.AddComponent<RR::RiftRescueSlide>();
    slide._p1 = &Marker(runtime, root, "CrateRunStart", {kCrateRunFromX * side, kCrateY, kCrateRunZ}).GetTransform();
    slide._p2 = &Marker(runtime, root, "CrateRunEnd", {kCrateRunToX * side, kCrateY, kCrateRunZ}).GetTransform();
    slide._movementCurve =
        Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, RiftRescueEnvironments::kCrateRunSeconds, 1.0f);
    slide._movementCurve.PostWrapMode = Engine::CurveWrapMode::PingPong;
    (void)Piece(runtime, root, Engine::PrimitiveType::Cube, RiftRescueEnvironments::kCratePost,
                {kPostX * side, -1.0f, kCrateRunZ}, {0.4f, 2.0f, 0.4f}, {0.25f, 0.22f, 0.20f, 1.0f});
}

void PlaceBarrel(Engine::Runtime& runtime, Engine::GameObject& root, float side)
{
    auto& barrel = Piece(runtime, root, Engine::PrimitiveType::Capsule, RiftRescueEnvironments::kBarrel,
                         {kBarrelX * side, -1.4f, kBarrelZ}, {0.8f, 0.6f, 0.8f}, {0.70f, 0.25f, 0.15f, 1.0f});
    barrel.AddComponent<RR::RiftRescueObject>(RR::ProjectileReactionType::Destroys, RR::ObjectType::Obstacle);
    auto& health = barrel.AddComponent<RR::RiftRescueDestructibleObject>();
    health.SetMaxHealth(RiftRescueEnvironments::kBarrelHealth);
    health.SetCurrentHealth(RiftRescueEnvironments::kBarrelHealth);
    barrel.AddComponent<RR::RiftRescueObstacleDestroyer>();
}

void PlaceShieldPlate(Engine::Runtime& runtime, Engine::GameObject& root, float side)
{
    auto& plate = Piece(runtime, root, Engine::PrimitiveType::Cube, RiftRescueEnvironments::kShieldPlate,
                        {kShieldPlateX * side, -1.2f, kShieldPlateZ}, {1.8f, 1.4f, 0.15f}, {0.60f, 0.85f, 0.90f, 1.0f});
    plate.GetTransform().LocalRotation = Engine::AngleAxis(kShieldPlateTurn * side, Engine::Vector3::Up());
    plate.AddComponent<RR::RiftRescueObject>(RR::ProjectileReactionType::Reflects, RR::ObjectType::Obstacle);
}

// The ground under the playing field and a wall far behind the target, in the rarity's colour (Common grey-green,
// Rare blue, as the map's rarity markers have them), and the field's obstacles.
void BuildEnvironment(Engine::Runtime& runtime, Engine::Scene& scene, std::string_view name)
{
    const bool rare = name == RiftRescueEnvironments::kRareScene;
    const Engine::Color backdrop =
        rare ? Engine::Color{0.20f, 0.35f, 0.75f, 1.0f} : Engine::Color{0.45f, 0.55f, 0.45f, 1.0f};
    auto& root = runtime.CreateObject(std::string(name), &scene);
    (void)Piece(runtime, root, Engine::PrimitiveType::Plane, "ground", {0.0f, -2.0f, 8.0f}, {4.0f, 1.0f, 4.0f},
                {0.30f, 0.30f, 0.28f, 1.0f});
    (void)Piece(runtime, root, Engine::PrimitiveType::Cube, "backdrop", {0.0f, 3.0f, 30.0f}, {60.0f, 30.0f, 1.0f},
                backdrop);
    const float side = rare ? -1.0f : 1.0f;
    PlaceCrate(runtime, root, side);
    PlaceBarrel(runtime, root, side);
    PlaceShieldPlate(runtime, root, side);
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
