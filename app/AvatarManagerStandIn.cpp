/*
 * Builds coloured capsules in place of avatars and answers the avatar system's calls with them.
 * Create fills the singleton slots and registers the templates; loaded heroes then build their
 * capsule through their assembler, while CreateInstance builds a player's model directly. Both
 * paths go through MakeCapsule. The manager holds its instances weakly, so callers own them, and
 * lookups pass over those whose model is gone. The own player's data is stored by
 * UpdateAvatarInstance and sent out when an inventory event arrives.
 */
#include "app/AvatarManagerStandIn.h"

#include "animation/api/AnimatedNavigation.h"
#include "animation/api/IBasicAnimatedActor.h"
#include "app/MapActorModels.h"
#include "app/MapTransitionRoad.h"
#include "avatar/api/AbstractMeshAssembler.h"
#include "avatar/api/AvatarHelper.h"
#include "avatar/api/EvtAvatarDataUpdated.h"
#include "avatar/mesh/AttachPointProvider.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/AssetTable.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/ObjectTemplate.h"
#include "engine/Primitive.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "map/avatar/AvatarLocomotor.h"
#include "map/avatar/AvatarMapEntity.h"
#include "state/api/EvtInventoryReceived.h"
#include "state/api/IPlayerManager.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace Ruvadi::App
{
namespace
{

// The capsule's head effect point, the one attach point the stand-in's models have.
class CapsuleAttachPoints final : public Avatar::Mesh::AttachPointProvider
{
public:
    // Set by MakeCapsule right after the component is added; until then the head query also gives
    // null.
    Engine::Transform* Head = nullptr;

    [[nodiscard]] Engine::Transform* QueryTransformComponent(Avatar::AttachPoint attachPoint) override
    {
        return attachPoint == Avatar::AttachPoint::VFX_Head ? Head : nullptr;
    }
};

// A handle to a capsule model that does not keep the model alive. Dropping the handle leaves the
// model in the scene; Dispose is what destroys it.
class CapsuleInstance final : public Avatar::IAvatarInstance
{
public:
    CapsuleInstance(Engine::GameObject& mesh, std::string playerId, Avatar::AvatarBuildInfo info)
        : m_mesh(&mesh), m_life(mesh.LifeToken()), m_playerId(std::move(playerId)), m_info(std::move(info))
    {
    }
    // The life token tells whether the object still exists, so the raw pointer is never handed out
    // after the object has gone.
    [[nodiscard]] Engine::GameObject* Mesh() const override { return m_life.expired() ? nullptr : m_mesh; }
    [[nodiscard]] const std::string& PlayerId() const override { return m_playerId; }
    [[nodiscard]] const Avatar::AvatarBuildInfo& BuildInfo() const override { return m_info; }
    // Asks Mesh() first, so a model that is already gone is left alone.
    void Dispose() override
    {
        if (Engine::GameObject* mesh = Mesh())
            mesh->GetRuntime().Destroy(*mesh);
    }

private:
    Engine::GameObject* m_mesh;
    std::weak_ptr<const void> m_life;
    std::string m_playerId;
    Avatar::AvatarBuildInfo m_info;
};

// The fallback hero's assembler: a blue capsule.
class CapsuleHeroAssembler final : public Engine::Component, public Avatar::AbstractMeshAssembler
{
public:
    CapsuleHeroAssembler(std::string name, std::array<int, 3> colour) : m_name(std::move(name)), m_colour(colour) {}

    std::shared_ptr<Avatar::IMeshInstance> CreateInstance(const Avatar::AbstractMeshData& data,
                                                          std::optional<int> /*layerOverride*/) override
    {
        Engine::GameObject& hero =
            AvatarManagerStandIn::MakeCapsule(GetRuntime(), m_name, m_colour[0], m_colour[1], m_colour[2]);
        // The pose is set after the parent, so that the change of parent cannot shift it.
        hero.GetTransform().SetParent(data.Parent);
        hero.GetTransform().SetPositionAndRotation(data.Position, data.Rotation);
        // The basic animated actors load these heroes: they come ready to idle.
        MapActorModels::Equip(hero);
        // This instance has no player id and is not added to the manager's list, so
        // GetAvatarInstances does not return it.
        return std::make_shared<CapsuleInstance>(hero, "", Avatar::AvatarBuildInfo{});
    }

private:
    std::string m_name;
    std::array<int, 3> m_colour;
};

// Turns 0 to 255 channels into 0 to 1 floats, fully opaque: 220 becomes about 0.863 and 40 about
// 0.157. Values outside that range are not clamped.
Engine::Color Channel(int red, int green, int blue)
{
    return Engine::Color{static_cast<float>(red) / 255.0f, static_cast<float>(green) / 255.0f,
                         static_cast<float>(blue) / 255.0f, 1.0f};
}

} // namespace

AvatarManagerStandIn::AvatarManagerStandIn()
{
    // The handler captures this, so the subscription is kept in a member and must not outlive the
    // manager.
    m_subscriptions.Move(Core::StaticCh<State::EvtInventoryReceived>::Subscribe(
        [this](const State::EvtInventoryReceived&)
        {
            const auto* players = Core::Singleton<State::IPlayerManager>::Get(); // absent: no own player to announce
            const std::string id = players != nullptr ? players->PlayerId().value_or("") : std::string();
            // The id is empty when there is no player manager or it has no id yet; the event is
            // sent all the same.
            Core::StaticCh<Avatar::EvtAvatarDataUpdated>::Send(Avatar::EvtAvatarDataUpdated{id, m_playerAvatar});
        }));
}

void AvatarManagerStandIn::Create()
{
    Core::Singleton<Avatar::IAvatarManager>::Set(std::make_shared<AvatarManagerStandIn>());
    Core::Singleton<Avatar::AvatarHelper>::Set(std::make_shared<Avatar::AvatarHelper>());
    // Without an engine, as in a boot test, the singletons are still set but no content is
    // registered.
    if (auto* runtime = Core::Singleton<Engine::Runtime>::Get())
        RegisterContent(*runtime);
}

void AvatarManagerStandIn::RegisterContent(Engine::Runtime& runtime)
{
    auto& content = runtime.Content();
    content.Register(Avatar::AvatarHelper::kMapAvatarAddress,
                     std::make_shared<Engine::ObjectTemplate>(Avatar::AvatarHelper::kMapAvatarAddress,
                                                              [](Engine::Runtime& r) -> Engine::GameObject&
                                                              {
                                                                  Engine::GameObject& avatar =
                                                                      r.CreateObject("MapAvatarEntity");
                                                                  avatar.AddComponent<Map::Avatar::AvatarLocomotor>();
                                                                  avatar.AddComponent<Animation::AnimatedNavigation>();
                                                                  // Added last, when the locomotor and the navigation
                                                                  // are already on the object.
                                                                  avatar.AddComponent<Map::Avatar::AvatarMapEntity>();
                                                                  return avatar;
                                                              }));
    // The fallback hero, blue, and the hero the map transition's stand-in data names, violet.
    const auto registerHero = [&content](std::string character, std::array<int, 3> colour)
    {
        // Built before character is moved into the loader below, which would leave nothing to
        // build the address from.
        std::string address = "ent_" + character;
        content.Register(address,
                         [address, character = std::move(character), colour](Engine::Runtime& r) -> Engine::GameObject&
                         {
                             Engine::GameObject& hero = r.CreateObject(address);
                             // The loaded object carries just the assembler; the visible capsule
                             // is made when CreateInstance is called on it.
                             hero.AddComponent<CapsuleHeroAssembler>(character, colour);
                             return hero;
                         });
    };
    registerHero("DefaultMapHero", {40, 90, 220});
    registerHero(std::string(MapTransitionRoad::kHero), {150, 60, 200});
}

// Makes an unscaled root with two children, the body and the head point. The root's origin is at
// the feet, so placing the root places the model on the ground.
Engine::GameObject& AvatarManagerStandIn::MakeCapsule(Engine::Runtime& runtime, const std::string& name, int red,
                                                      int green, int blue)
{
    Engine::GameObject& root = runtime.CreateObject(name);
    Engine::GameObject& body = Engine::Primitive::Create(runtime, Engine::PrimitiveType::Capsule, "Body");
    body.GetTransform().SetParent(&root.GetTransform());
    // The primitive is 2 units from end to end around its centre: scaled to the height, it stands on the origin.
    const float scale = kHeightM / 2.0f;
    body.GetTransform().LocalScale = Engine::Vector3(scale, scale, scale);
    // With a height of 1.8 the scale is 0.9 and the centre sits at 0.9, so the body reaches from 0
    // to 1.8.
    body.GetTransform().LocalPosition = Engine::Vector3(0.0f, kHeightM / 2.0f, 0.0f);
    // Each capsule has its own material, so colouring one leaves the others as they are.
    auto material = std::make_shared<Engine::Material>(name);
    material->SetColor(Engine::Material::kMainColor, Channel(red, green, blue));
    body.GetComponent<Engine::MeshRenderer>()->SetMaterial(std::move(material));
    Engine::GameObject& head = runtime.CreateObject("VFX_Head");
    // The point hangs on the root, not on the body, so the body's scale does not change its
    // offset: it sits at 1.8 - 0.15 = 1.65.
    head.GetTransform().SetParent(&root.GetTransform());
    head.GetTransform().LocalPosition = Engine::Vector3(0.0f, kHeightM - 0.15f, 0.0f);
    root.AddComponent<CapsuleAttachPoints>().Head = &head.GetTransform();
    return root;
}

std::shared_ptr<Avatar::IAvatarInstance> AvatarManagerStandIn::CreateInstance(Engine::Transform* parent,
                                                                              const std::string& playerId,
                                                                              Avatar::AvatarBuildInfo buildInfo)
{
    // Unlike Create, this needs a running engine.
    auto& runtime = Core::Singleton<Engine::Runtime>::Require();
    Engine::GameObject& model = MakeCapsule(runtime, "Avatar_" + playerId, kRed, kGreen, kBlue);
    model.GetTransform().SetParent(parent);
    // Zeroed after the parent is set, so the model stands on the parent's origin wherever it was
    // made.
    model.GetTransform().LocalPosition = Engine::Vector3();
    // The avatar a basic animated actor asks for (the abduction's civilian) idles as the map's characters do.
    if (playerId == Animation::IBasicAnimatedActor::PLAYER_AVATAR_ID)
        MapActorModels::Equip(model);
    auto instance = std::make_shared<CapsuleInstance>(model, playerId, std::move(buildInfo));
    // Entries whose handle nobody holds any more are cleared here, so the list does not grow with
    // every avatar ever made. A disposed instance that is still held stays in it.
    std::erase_if(m_instances, [](const auto& weak) { return weak.expired(); });
    m_instances.push_back(instance);
    return instance;
}

std::vector<std::shared_ptr<Avatar::IAvatarInstance>>
AvatarManagerStandIn::GetAvatarInstances(const std::string& playerId, State::FeatureState feature) const
{
    std::vector<std::shared_ptr<Avatar::IAvatarInstance>> found;
    for (const auto& weak : m_instances)
    {
        auto instance = weak.lock();
        // A live handle is not enough: its model may have been destroyed, and such an instance is
        // left out.
        if (instance == nullptr || instance->Mesh() == nullptr || instance->PlayerId() != playerId)
            continue;
        // Features are compared as bit masks, and one shared bit is enough: an instance with 5
        // matches a query for 4 (5 & 4 = 4) but not for 2. A query for 0 finds nothing.
        if ((static_cast<std::int32_t>(instance->BuildInfo().Feature) & static_cast<std::int32_t>(feature)) != 0)
            found.push_back(std::move(instance));
    }
    return found;
}

namespace
{
// Completes the operation in the posted tasks of the frame that many frames on (nothing without a runtime).
void CompleteAfter(Engine::AsyncOperation operation, int frames)
{
    // Without a runtime the operation stays pending, as nothing else completes it.
    auto* runtime = Core::Singleton<Engine::Runtime>::Get();
    if (runtime == nullptr)
        return;
    // Each task posts the next with one frame less: a count of 3 takes three tasks, and the third
    // completes the operation. The count is in frames only while a task posted from a running task
    // waits for the next frame. The operation is captured by value, so this relies on copies
    // sharing one state.
    runtime->Post(
        [operation, frames]
        {
            if (frames <= 1)
                operation.Complete(nullptr);
            else
                CompleteAfter(operation, frames - 1);
        });
}
} // namespace

Engine::AsyncOperation AvatarManagerStandIn::InitInstanceAsync(const std::shared_ptr<Avatar::IAvatarInstance>& instance,
                                                               const Protos::Gmt::PlayerAvatar& /*playerData*/,
                                                               std::optional<int> /*layerOverride*/)
{
    // The capsule is whole from the start; a model that is gone has nothing to assemble.
    Engine::AsyncOperation ready;
    // Checked before the chosen behaviour, so a missing model fails even when the behaviour is
    // Never.
    if (instance == nullptr || instance->Mesh() == nullptr)
    {
        ready.Complete(nullptr, "the avatar model is gone");
        return ready;
    }
    switch (m_init.What)
    {
    case InitBehaviour::Kind::AtOnce:
        ready.Complete(nullptr);
        break;
    case InitBehaviour::Kind::Fail:
        ready.Complete(nullptr, "the avatar's parts did not load");
        break;
    // The operation is returned pending, so a caller can be tested while it waits.
    case InitBehaviour::Kind::Never:
        break;
    case InitBehaviour::Kind::AfterFrames:
        // A count of zero or less still waits for one posted task, so this case never completes
        // within the call.
        CompleteAfter(ready, std::max(m_init.Frames, 1));
        break;
    }
    return ready;
}

Engine::AsyncOperation AvatarManagerStandIn::UpdateAvatarInstance(const std::string& instanceId,
                                                                  const Protos::Gmt::PlayerAvatar& data)
{
    const auto* players = Core::Singleton<State::IPlayerManager>::Get(); // absent before login: no own player
    // Only the own player's data is stored, and nothing is announced here; the next inventory
    // event sends it.
    if (players != nullptr && instanceId == players->PlayerId().value_or(""))
        m_playerAvatar = data;
    // Recorded for every id, known or not, since Updates counts requests and not finished
    // rebuilds.
    m_updates.push_back(instanceId);
    Engine::AsyncOperation done;
    done.Complete(nullptr);
    return done;
}

// Counts by walking the whole request log; an id never asked for gives 0.
int AvatarManagerStandIn::Updates(const std::string& playerId) const
{
    return static_cast<int>(std::count(m_updates.begin(), m_updates.end(), playerId));
}

} // namespace Ruvadi::App
