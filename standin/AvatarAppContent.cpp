#include "standin/AvatarAppContent.h"

#include "animation/api/AnimatedNavigation.h"
#include "animation/api/IAnimationComponents.h"
#include "animation/api/IBasicAnimatedActor.h"
#include "animation/effects/CharacterTransformVisibility.h"
#include "app/common/AppLog.h"
#include "avatar/AvatarInstance.h"
#include "avatar/AvatarManager.h"
#include "avatar/AvatarMeshAssembler.h"
#include "avatar/PartSet.h"
#include "avatar/api/AvatarHelper.h"
#include "avatar/mesh/AbstractMeshAssembler.h"
#include "avatar/mesh/AttachPointProvider.h"
#include "avatar/mesh/ObjectMeshInstance.h"
#include "boot/content/GuidText.h"
#include "core/Format.h"
#include "core/Guid.h"
#include "core/Singleton.h"
#include "engine/AssetTable.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/ObjectTemplate.h"
#include "engine/Primitive.h"
#include "engine/Runtime.h"
#include "engine/TextAsset.h"
#include "engine/TextureAsset.h"
#include "engine/Transform.h"
#include "map/avatar/AvatarLocomotor.h"
#include "map/avatar/AvatarMapEntity.h"
#include "map/cameras/CameraComponentData.h"
#include "standin/AvatarContent.h"
#include "standin/MapActorModels.h"
#include "state/rules/FeatureStateHelper.h"

#include <functional>
#include <memory>
#include <random>
#include <utility>

namespace Ruvadi::App
{
namespace
{

// The capsule's head effect point, the one attach point the heroes' models have.
class CapsuleAttachPoints final : public Avatar::Mesh::AttachPointProvider
{
public:
    Engine::Transform* Head = nullptr;

    [[nodiscard]] Engine::Transform* QueryTransformComponent(Avatar::Mesh::AttachPoint attachPoint) override
    {
        return attachPoint == Avatar::Mesh::AttachPoint::VFX_Head ? Head : nullptr;
    }
};

// A hero's assembler: a capsule of its colour, ready to idle.
class CapsuleHeroAssembler final : public Avatar::Mesh::AbstractMeshAssembler
{
public:
    CapsuleHeroAssembler(std::string name, std::array<int, 3> colour) : m_name(std::move(name)), m_colour(colour) {}

protected:
    std::shared_ptr<Avatar::Mesh::IMeshInstance> DoCreateInstance(const Avatar::Mesh::AbstractMeshData& data,
                                                                  std::optional<int> /*layerOverride*/) override
    {
        Engine::GameObject& hero = AvatarAppContent::MakeCapsule(GetRuntime(), m_name, m_colour);
        hero.GetTransform().SetParent(data.Parent);
        hero.GetTransform().SetPositionAndRotation(data.Position, data.Rotation);
        // The basic animated actors load these heroes: they come ready to idle.
        MapActorModels::Equip(hero);
        return std::make_shared<Avatar::Mesh::ObjectMeshInstance>(hero);
    }

private:
    std::string m_name;
    std::array<int, 3> m_colour;
};

Engine::Color Channel(std::array<int, 3> colour)
{
    return Engine::Color{static_cast<float>(colour[0]) / 255.0f, static_cast<float>(colour[1]) / 255.0f,
                         static_cast<float>(colour[2]) / 255.0f, 1.0f};
}

// The avatar's animated navigation: the animation library's when the boot installed it (it turns the model towards
// the heading and blends the model's locomotion clips; the stand-in model has none), else the base that only keeps
// the destinations.
void AddNavigation(Engine::GameObject& avatar)
{
    // Get: a run without the animation library keeps the base navigation
    if (const auto* parts = Core::Singleton<Animation::IAnimationComponents>::Get())
        parts->AddAnimatedNavigation(avatar);
    else
        avatar.AddComponent<Animation::AnimatedNavigation>();
}

} // namespace

void AvatarAppContent::Create()
{
    auto manager = std::make_shared<Avatar::AvatarManager>();
    manager->SetObservers({.Made = &EquipModel});
    Core::Singleton<Avatar::IAvatarManager>::Set(manager);
#if RUVADI_DEVELOPMENT_BUILD
    Core::Singleton<Avatar::IAvatarManagerDev>::Set(manager);
#endif
    Core::Singleton<Avatar::IAvatarHelper>::Set(std::make_shared<Avatar::AvatarHelper>());
    auto& runtime = Core::Singleton<Engine::Runtime>::Require();
    AvatarContent::Register(runtime);
    GiveGuids(runtime, AvatarContent::PartAddresses());
    RegisterMapContent(runtime);
    RegisterEditorCamera(runtime);
}

void AvatarAppContent::ObserveManager(Avatar::AvatarManager::Observers road)
{
    // Get: a boot that did not run the method has no manager to observe.
    auto* manager = dynamic_cast<Avatar::AvatarManager*>(Core::Singleton<Avatar::IAvatarManager>::Get());
    if (manager == nullptr)
        return;
    road.Made = &EquipModel;
    manager->SetObservers(std::move(road));
}

void AvatarAppContent::RegisterEditorCamera(Engine::Runtime& runtime)
{
    auto& content = runtime.Content();
    content.Register(std::string(kEditorCamera),
                     [](Engine::Runtime& r) -> Engine::GameObject&
                     {
                         Engine::GameObject& rig = r.CreateObject(std::string(kEditorCamera), &r.PersistentScene());
                         // The camera manager's instance of it draws nothing of its own: the editor's picture and
                         // its portrait come from the screen's camera controls.
                         auto& description = rig.AddComponent<Map::Cameras::CameraComponentData>();
                         description._clearFlags = 4;
                         // A template: only its instances show.
                         rig.SetActive(false);
                         return rig;
                     });
    // One camera tag per editor camera state, from the whole body to the feet.
    content.Register(std::string(kEditorCameraStateTags),
                     std::make_shared<Engine::TextAsset>(
                         std::string(kEditorCameraStateTags),
                         std::string(R"({"FULL_BODY_CAMERA": "cam_full_body", "HEAD_CAMERA": "cam_head", )"
                                     R"("BACK_CAMERA": "cam_back", "NECK_CAMERA": "cam_neck", )"
                                     R"("UPPER_BODY_CAMERA": "cam_upper_body", "SHOULDERS_CAMERA": "cam_shoulders", )"
                                     R"("HIP_CAMERA": "cam_hip", "FEET_CAMERA": "cam_feet"})")));
    GiveGuids(runtime, {kEditorCamera, kEditorCameraStateTags});
}

void AvatarAppContent::GiveGuids(Engine::Runtime& runtime, const std::vector<std::string_view>& addresses)
{
    for (std::string_view address : addresses)
    {
        // The same GUID for an address in every run, as a catalog would keep it.
        std::mt19937_64 random(std::hash<std::string_view>{}(address));
        const std::string guid = Boot::Content::GuidText::ToCompact(Core::Guid::NewGuid(random));
        if (!runtime.Content().AddLabel(guid, address))
            AppLog().Error("avatar content {0} is not registered", address);
    }
}

void AvatarAppContent::EquipModel(Avatar::AvatarInstance& instance)
{
    MapActorModels::Equip(instance.Owner());
}

void AvatarAppContent::RegisterMapContent(Engine::Runtime& runtime)
{
    auto& content = runtime.Content();
    content.Register(Avatar::AvatarHelper::kMapAvatarAddress,
                     std::make_shared<Engine::ObjectTemplate>(Avatar::AvatarHelper::kMapAvatarAddress,
                                                              [](Engine::Runtime& r) -> Engine::GameObject&
                                                              {
                                                                  Engine::GameObject& avatar =
                                                                      r.CreateObject("MapAvatarEntity");
                                                                  avatar.AddComponent<Map::Avatar::AvatarLocomotor>();
                                                                  AddNavigation(avatar);
                                                                  avatar.AddComponent<Map::Avatar::AvatarMapEntity>();
                                                                  return avatar;
                                                              }));
    // The fallback hero, blue, the hero the map transition's stand-in data names, violet, and the beacon's hero.
    const auto registerHero = [&content](std::string character, std::array<int, 3> colour)
    {
        std::string address = "ent_" + character;
        content.Register(address,
                         [address, character = std::move(character), colour](Engine::Runtime& r) -> Engine::GameObject&
                         {
                             Engine::GameObject& hero = r.CreateObject(address);
                             hero.AddComponent<CapsuleHeroAssembler>(character, colour);
                             return hero;
                         });
    };
    // The player's avatar template, as the content ships it: the avatar assembler, which builds the look its
    // caller names (a preset such as the abduction's civilian, or the own player's look).
    const std::string avatarAddress =
        std::string(Animation::IBasicAnimatedActor::ENTITY_PREFIX) + Animation::IBasicAnimatedActor::PLAYER_AVATAR_ID;
    content.Register(avatarAddress,
                     [avatarAddress](Engine::Runtime& r) -> Engine::GameObject&
                     {
                         Engine::GameObject& avatar = r.CreateObject(avatarAddress);
                         avatar.AddComponent<Avatar::AvatarMeshAssembler>();
                         return avatar;
                     });
    registerHero("DefaultMapHero", {40, 90, 220});
    registerHero(std::string(kMapTransitionHero), {150, 60, 200});
    // The hero the fixture's beacon reveals, teal.
    registerHero("Mirel", {40, 170, 150});
    // The dissolve of the characters' swaps (the avatar's hero transformation, the map cinematics' visibility
    // actions): a 2 x 2 stand-in for the content's noise texture, which the stand-in materials never sample.
    content.Register(std::string(Animation::Effects::CharacterTransformVisibility::characterDissolveTextureAddress),
                     std::make_shared<Engine::TextureAsset>(
                         std::string(Animation::Effects::CharacterTransformVisibility::characterDissolveTextureAddress),
                         Engine::Texture2D(2, 2)));
}

Engine::GameObject& AvatarAppContent::MakeCapsule(Engine::Runtime& runtime, const std::string& name,
                                                  std::array<int, 3> colour)
{
    Engine::GameObject& root = runtime.CreateObject(name);
    Engine::GameObject& body = Engine::Primitive::Create(runtime, Engine::PrimitiveType::Capsule, "Body");
    body.GetTransform().SetParent(&root.GetTransform());
    // The primitive is 2 units from end to end around its centre: scaled to the height, it stands on the origin.
    const float scale = kHeroHeightM / 2.0f;
    body.GetTransform().LocalScale = Engine::Vector3(scale, scale, scale);
    body.GetTransform().LocalPosition = Engine::Vector3(0.0f, kHeroHeightM / 2.0f, 0.0f);
    auto material = std::make_shared<Engine::Material>(name);
    material->SetColor(Engine::Material::kMainColor, Channel(colour));
    body.GetComponent<Engine::MeshRenderer>()->SetMaterial(std::move(material));
    Engine::GameObject& head = runtime.CreateObject("VFX_Head");
    head.GetTransform().SetParent(&root.GetTransform());
    head.GetTransform().LocalPosition = Engine::Vector3(0.0f, kHeroHeightM - 0.15f, 0.0f);
    root.AddComponent<CapsuleAttachPoints>().Head = &head.GetTransform();
    return root;
}

std::string AvatarAppContent::LookLine(bool valid)
{
    return valid ? "avatar: look valid" : "avatar: look repaired";
}

std::string AvatarAppContent::SaveLine(std::string_view status)
{
    return Core::Format("avatar: UPDATE_AVATAR -> {0}", status);
}

std::string AvatarAppContent::ReadyLine(const std::string& player, State::FeatureState feature, std::size_t partSets,
                                        std::size_t atlases)
{
    return Core::Format("avatar {0}: {1} instance ready, {2} part sets, baked into {3} atlases", player,
                        FeatureName(feature), partSets, atlases);
}

std::string AvatarAppContent::FeatureName(State::FeatureState feature)
{
    return State::Rules::FeatureStateHelper::Name(feature);
}

} // namespace Ruvadi::App
