#include "standin/IncidentContent.h"

#include "activities/incident/cutscene/IncidentCutsceneKinds.h"
#include "activities/incident/minigame/RingMatchDisplay.h"
#include "animation/api/AnimationSet.h"
#include "animation/playback/RigTypeHelper.h"
#include "avatar/mesh/SimpleMeshAssembler.h"
#include "boot/SceneManager.h"
#include "engine/AnimationClip.h"
#include "engine/AssetTable.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/ObjectTemplate.h"
#include "engine/Primitive.h"
#include "engine/Runtime.h"
#include "engine/tween/Animator.h"

#include <array>
#include <memory>
#include <string>

namespace Ruvadi::App
{
namespace
{

// Both model names must begin with "ent_", because Figure cuts that many characters off the front.
constexpr std::string_view kStandInModel = "ent_IncidentStandIn";
constexpr std::string_view kBystanderModel = "ent_IncidentBystander";
constexpr std::string_view kReadySet = "IncidentReady";
// Used both for the set's entry and for the clip's content address, so the two cannot drift apart.
constexpr std::string_view kReadyClip = "incident_ready";
// The bystander's cheer after each ring that scores (the fixture cutscene's mini-game action).
constexpr std::string_view kCheerClip = "incident_cheer";
// Where the street lies; the fixture cutscene places its camera and actors on it.
constexpr Engine::Vector3 kStreetOrigin{0.0f, -5000.0f, 0.0f};

// Makes a new material at each call, so recolouring one block leaves the others as they are.
std::shared_ptr<Engine::Material> Flat(std::string name, Engine::Color color)
{
    auto material = std::make_shared<Engine::Material>(std::move(name));
    material->SetColor(Engine::Material::kMainColor, color);
    return material;
}

// Position and size are relative to the parent. They are written after SetParent, so the change of
// parent cannot disturb them. The name is copied for the object first and moved into the material
// at its last use.
Engine::GameObject& Block(Engine::Runtime& runtime, Engine::Transform& parent, std::string name, Engine::Vector3 at,
                          Engine::Vector3 size, Engine::Color color)
{
    auto& block = Engine::Primitive::Create(runtime, Engine::PrimitiveType::Cube, name);
    block.GetTransform().SetParent(&parent);
    block.GetTransform().LocalPosition = at;
    block.GetTransform().LocalScale = size;
    if (auto* renderer = block.GetComponent<Engine::MeshRenderer>())
        renderer->SetMaterial(Flat(std::move(name), color));
    return block;
}

// A figure about 1.8 m tall in one colour, on the common (Medium) rig, with its animator.
std::shared_ptr<Avatar::Mesh::IMeshAssembler> Figure(std::string name, Engine::Color color)
{
    auto assembler = std::make_shared<Avatar::Mesh::SimpleMeshAssembler>();
    assembler->ObjectGuid = name;
    // The function runs once per instance, maybe long after Figure has returned, so it captures
    // the name and colour by value.
    assembler->Mesh = std::make_shared<Engine::ObjectTemplate>(
        name,
        [name, color](Engine::Runtime& runtime) -> Engine::GameObject&
        {
            // "ent_IncidentStandIn" loses its first four characters and becomes
            // "Ent_IncidentStandIn". A name shorter than the prefix would make substr throw.
            auto& model = runtime.CreateObject("Ent_" + name.substr(std::string_view("ent_").size()));
            model.AddComponent<Engine::Animator>();
            model.AddComponent<Animation::Playback::RigTypeHelper>();
            // The body is 1.2 high around 0.9, so it spans 0.3 to 1.5. The head is 0.35 high
            // around 1.65, from 1.475 to 1.825, and so overlaps the body slightly and leaves no
            // gap at the neck.
            Block(runtime, model.GetTransform(), name + " body", {0.0f, 0.9f, 0.0f}, {0.6f, 1.2f, 0.4f}, color);
            Block(runtime, model.GetTransform(), name + " head", {0.0f, 1.65f, 0.0f}, {0.35f, 0.35f, 0.35f}, color);
            return model;
        });
    return assembler;
}

// The members are initialised in place, so making one object builds everything. Callers receive
// shared pointers to these same objects, and a change made through one is seen by all.
struct IncidentAssets
{
    std::shared_ptr<Avatar::Mesh::IMeshAssembler> StandIn =
        Figure(std::string(kStandInModel), Engine::Color{0.55f, 0.55f, 0.6f, 1.0f});
    std::shared_ptr<Avatar::Mesh::IMeshAssembler> Bystander =
        Figure(std::string(kBystanderModel), Engine::Color{0.85f, 0.65f, 0.3f, 1.0f});
    std::shared_ptr<Animation::AnimationSet> Ready = []
    {
        auto set = std::make_shared<Animation::AnimationSet>();
        set->Name = std::string(kReadySet);
        using Rig = Animation::AnimationRigType;
        set->Entries = {{std::string(kReadyClip),
                         Rig::Medium,
                         {Rig::Child, Rig::Large, Rig::Medium, Rig::Monster, Rig::Small, Rig::Tall, Rig::Tiny}}};
        return set;
    }();
    // This clip is set to loop, while the cheer below keeps the wrap mode a new clip starts with.
    std::shared_ptr<Engine::AnimationClip> ReadyClip = []
    {
        auto clip = std::make_shared<Engine::AnimationClip>(std::string(kReadyClip), 1.0f);
        clip->WrapMode = Engine::ClipWrapMode::Loop;
        return clip;
    }();
    std::shared_ptr<Engine::AnimationClip> CheerClip =
        std::make_shared<Engine::AnimationClip>(std::string(kCheerClip), 1.0f);
};

// A function-local static: built at the first call, whichever caller that is, and not before main
// as a global would be.
const IncidentAssets& Assets()
{
    static const IncidentAssets s_assets;
    return s_assets;
}

// A street at dusk: the asphalt, two rows of buildings, a kerb and a lamp, lit by a low sun.
void BuildStreets(Engine::Runtime& runtime, Engine::Scene& scene)
{
    // Only the root is created in the scene directly. Everything else is parented to it, so moving
    // the root moves the whole street.
    auto& root = runtime.CreateObject(std::string(kIncidentScene), &scene);
    // Far below the map's world, which may stay loaded beside the street: no camera of one sees the other.
    root.GetTransform().LocalPosition = kStreetOrigin;
    Engine::Transform& origin = root.GetTransform();
    auto& ground = Engine::Primitive::Create(runtime, Engine::PrimitiveType::Plane, "Street");
    ground.GetTransform().SetParent(&origin);
    ground.GetTransform().LocalScale = Engine::Vector3{3.0f, 1.0f, 3.0f};
    if (auto* renderer = ground.GetComponent<Engine::MeshRenderer>())
        renderer->SetMaterial(Flat("Street asphalt", Engine::Color{0.2f, 0.21f, 0.24f, 1.0f}));
    // One colour per building: the loop below indexes this by i, so its count and this size must
    // change together.
    constexpr std::array<Engine::Color, 4> kFronts{{{0.45f, 0.32f, 0.28f, 1.0f},
                                                    {0.32f, 0.36f, 0.45f, 1.0f},
                                                    {0.5f, 0.44f, 0.34f, 1.0f},
                                                    {0.3f, 0.4f, 0.36f, 1.0f}}};
    // The centres fall at x = -6, -2, 2 and 6, and a width of 3.6 leaves gaps of 0.4. The heights
    // are 5, 7, 9 and again 5, as i % 3 returns to 0 for the last one. Placing each centre at half
    // its height puts its foot at y = 0.
    for (int i = 0; i < 4; ++i)
    {
        const float x = -6.0f + 4.0f * static_cast<float>(i);
        const float height = 5.0f + 2.0f * static_cast<float>(i % 3);
        Block(runtime, origin, "Building " + std::to_string(i + 1), {x, height / 2.0f, 8.0f}, {3.6f, height, 3.0f},
              kFronts[static_cast<std::size_t>(i)]);
    }
    // The kerb covers z from 5 to 6, in front of the buildings, whose fronts are at 6.5. The lamp
    // post at z = 5.2 stands within it, its centre at half of its 3.5 height.
    Block(runtime, origin, "Kerb", {0.0f, 0.08f, 5.5f}, {20.0f, 0.16f, 1.0f}, Engine::Color{0.5f, 0.5f, 0.52f, 1.0f});
    Block(runtime, origin, "Lamp post", {-2.5f, 1.75f, 5.2f}, {0.12f, 3.5f, 0.12f},
          Engine::Color{0.15f, 0.15f, 0.17f, 1.0f});
    auto& sun = runtime.CreateObject("Sun");
    sun.GetTransform().SetParent(&origin);
    sun.GetTransform().LocalRotation = Engine::Quaternion::Euler({35.0f, -40.0f, 0.0f});
    auto& light = sun.AddComponent<Engine::Light>();
    light.LightColor = Engine::Color{1.0f, 0.85f, 0.7f, 1.0f};
}

} // namespace

Core::Result<void> AddIncidentContentKinds(Cinematics::ICutsceneKinds& kinds)
{
    Activities::Incident::IncidentCutsceneAssets assets;
    // Both lookups compare the whole name and answer null for one they do not know. They capture
    // nothing, so they stay valid however long the kinds keep them.
    assets.Assembler = [](std::string_view address) -> std::shared_ptr<Avatar::Mesh::IMeshAssembler>
    {
        if (address == kStandInModel)
            return Assets().StandIn;
        if (address == kBystanderModel)
            return Assets().Bystander;
        return nullptr;
    };
    assets.AnimationSet = [](std::string_view name) -> std::shared_ptr<const Animation::AnimationSet>
    {
        return name == kReadySet ? Assets().Ready : nullptr;
    };
    return Activities::Incident::AddIncidentCutsceneKinds(kinds, std::move(assets));
}

void RegisterIncidentContent(Engine::Runtime& runtime)
{
    Activities::Incident::RingMatchDisplay::Register(runtime);
    runtime.Content().Register(std::string(kReadyClip), Assets().ReadyClip);
    runtime.Content().Register(std::string(kCheerClip), Assets().CheerClip);
    // The builder is stored under the plain scene name, and the content address, which is the
    // scene manager's prefix plus that name, points to it. The second argument below must match
    // the name given here or the address leads to no builder.
    runtime.RegisterSceneBuilder(std::string(kIncidentScene), &BuildStreets);
    runtime.Content().RegisterScene(std::string(Boot::SceneManager::SCENE_PREFIX) + std::string(kIncidentScene),
                                    std::string(kIncidentScene));
}

} // namespace Ruvadi::App
